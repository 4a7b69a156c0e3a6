#include "ui/ScreenBase.h"

#include "ui/BackKey.h"

#include "engine/world/WorldTweens.h"

namespace propbox {

namespace {
// The fade of a page has no duration: its alpha is set at once.
void Reveal(engine::CanvasGroup* g, bool on) {
    if (!g) return;
    // Stops a running fade from overwriting the alpha set next.
    engine::Tweens::Kill(*g);
    g->alpha = on ? 1.0f : 0.0f;
    g->blocksRaycasts = on;
}
}  // namespace

void ScreenBase::OnShow() {
    // A page shown again while shown keeps its first time: the stay goes on.
    if (!isShowing) {
        shownAt = GetSceneObject().GetEngine().GetTime().unscaledTime;
        returnTo.clear();
    }
    Reveal(cvGroup.Get(), true);
    isShowing = true;
}
void ScreenBase::OnHide() { Reveal(cvGroup.Get(), false); isShowing = false; }
bool ScreenBase::OnBack() { return isShowing && BackKey::PressIfShown(backButton.Get()); }

// Without a canvas group a popup counts as hidden.
bool PopupBase::IsShown() const {
    const engine::CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0 && g->blocksRaycasts && GetSceneObject().ActiveInHierarchy();
}

bool PopupBase::OnBack() {
    if (!IsShown()) return false;
    // The result is ignored: a shown popup takes the key even when its button can't be pressed.
    BackKey::PressIfShown(backButton.Get());
    return true;
}

void PopupBase::OnShow() { Reveal(canvasGroup.Get(), true); }
void PopupBase::OnHide() { Reveal(canvasGroup.Get(), false); }
void PopupBase::StretchFull() {
    if (auto* rt = GetSceneObject().GetRectTransform()) rt->Stretch();
}
void TabBase::OnShowTab() { Reveal(groupTab.Get(), true); }
void TabBase::OnHideTab() { Reveal(groupTab.Get(), false); }

}  // namespace propbox
