/*
 * A tapped cell posts its own pointer with the SaberSelect event, and each listening cell compares
 * that pointer with itself. One event therefore marks the new cell and clears the old one, with no
 * list of cells needed.
 */
#include "modes/saber/SaberItem.h"

#include "services/ModeServices.h"

namespace propbox {

void SaberItem::Awake() {
    if (listening_) return;
    ModeServices::Listen(EventID::SaberSelect, EventHandler(this, &SaberItem::OnSelect));
    listening_ = true;
}

void SaberItem::Start() {
    if (btnSelect) btnSelect->onClick.AddListener([this] { ModeServices::Post(EventID::SaberSelect, this); });
}

void SaberItem::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::SaberSelect, EventHandler(this, &SaberItem::OnSelect));
}

void SaberItem::OnSelect(std::any arg) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored instead of throwing.
    if (SaberItem* const* item = std::any_cast<SaberItem*>(&arg)) OnSelected(*item);
}

void SaberItem::Init(const SaberData& data, bool isUnLock) {
    saberData = data;
    outline.Apply(saberIcon.Get(), data.fullSprite, !isUnLock);
    if (engine::Image* bg = background.Get()) bg->sprite = isUnLock ? defaultBG : adsBG;
}

void SaberItem::OnSelected(SaberItem* item) {
    const bool me = item == this;
    if (engine::SceneObject* o = selectedObj.Get()) o->SetActive(me);
    if (engine::SceneObject* o = lightningEffect.Get()) o->SetActive(me);
}

}  // namespace propbox
