// SaberItem.h — one cell of the catalogue layout with a preview panel: the saber's picture on an
// unlocked or locked background (locked: a silhouette with a light outline), selected by a tap (the SaberSelect event with the cell), the
// selected cell marked and lit.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "modes/saber/LockedOutline.h"
#include "modes/saber/SaberData.h"

namespace propbox {

class SaberItem : public engine::Component {
    PROPBOX_TYPE_NAME(SaberItem)
public:
    engine::Handle<engine::Image> background, saberIcon;
    engine::Handle<engine::Button> btnSelect;
    engine::Handle<engine::SceneObject> lightningEffect;
    SaberData saberData;
    engine::Sprite defaultBG, adsBG;
    engine::Handle<engine::SceneObject> selectedObj;
    LockedOutline outline;   // a locked saber shows as an outlined silhouette, as in the grid

    void Awake() override;   // listens from its creation, so a selection posted before its first frame reaches it
    void Start() override;
    void OnDestroy() override;
    void Init(const SaberData& data, bool isUnLock);
    void OnSelected(SaberItem* item);

private:
    void OnSelect(std::any arg);
    bool listening_ = false;
};

}  // namespace propbox
