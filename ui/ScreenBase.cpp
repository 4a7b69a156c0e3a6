#include "ui/ScreenBase.h"

#include "engine/world/WorldTweens.h"

namespace propbox {

namespace {
// The fade of a page has no duration: its alpha is set at once.
void Reveal(engine::CanvasGroup* g, bool on) {
    if (!g) return;
    engine::Tweens::Kill(*g);
    g->alpha = on ? 1.0f : 0.0f;
    g->blocksRaycasts = on;
}
}  // namespace

void ScreenBase::OnShow() { Reveal(cvGroup.Get(), true); isShowing = true; }
void ScreenBase::OnHide() { Reveal(cvGroup.Get(), false); isShowing = false; }
void PopupBase::OnShow() { Reveal(canvasGroup.Get(), true); }
void PopupBase::OnHide() { Reveal(canvasGroup.Get(), false); }
void PopupBase::StretchFull() {
    if (auto* rt = GetSceneObject().GetRectTransform()) rt->Stretch();
}
void TabBase::OnShowTab() { Reveal(groupTab.Get(), true); }
void TabBase::OnHideTab() { Reveal(groupTab.Get(), false); }

}  // namespace propbox
