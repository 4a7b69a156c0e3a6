/*
 * Fills a horizontal scroll view with one pooled cell for each catalogue entry and turns it a page
 * at a time. OnInit builds the cells and connects the controls, then Refresh writes the lock
 * states. An arrow press asks TimeBombRules for a target x based on the current scroll position,
 * and MoveTo tweens the content there. Scroll changes come back through OnScroll, which decides
 * which arrows stay usable.
 */
#include "modes/timebomb/SelectBombsList.h"

#include "audio/PoolManager.h"
#include "core/FrameWorkUtility.h"
#include "data/DataBombUser.h"
#include "engine/core/Assert.h"
#include "engine/ui/UiTweens.h"
#include "modes/timebomb/ChoseBombs.h"
#include "modes/timebomb/rules/TimeBombRules.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox::TimeBomb {

namespace {
constexpr float kEdge = 0.001f;   // a position this near an end counts as the end
}  // namespace

void SelectBombsList::OnInit() {
    _bombsAsset = ModeServices::Asset<BombsAsset>();
    _numberOfChild = _bombsAsset ? int(_bombsAsset->bombList.size()) : 0;
    scrollRate = _numberOfChild > 0 ? 1.0f / float(_numberOfChild) : 0;
    if (!_bombsAsset) engine::Log::Error("SelectBombsList: no bomb catalogue");
    // Cells are spawned only while the list is empty, so a repeated OnInit keeps the ones it has
    // and just refreshes them.
    if (_bombsAsset && cells.empty()) {
        PROPBOX_ASSERT(itemBombs && ModeServices::Pools(), "the bomb list has its cell template and a pool");
        if (itemBombs && ModeServices::Pools()) {
            for (const BombData& entry : _bombsAsset->bombList) {
                engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(itemBombs);
                ChoseBombs* cell = t ? t->GetSceneObject().GetComponent<ChoseBombs>() : nullptr;
                if (!cell) continue;
                GameobjectExtension::SetParent(*t, tfContent.Get());
                t->SetLocalScale({1, 1, 1});
                if (engine::RectTransform* rt = t->GetSceneObject().GetRectTransform()) rt->SetSizeDelta(cellSize);
                // The false is a placeholder: Refresh, called after the loop, sets the real unlock
                // state.
                cell->InitData(entry, false).SetActive(true);
                cells.emplace_back(cell);
            }
        }
    }
    Refresh();
    if (engine::Button* b = btnPrev.Get()) b->interactable = false;
    // OnInit is public and may run again; a second set of listeners would run each handler twice
    // per event.
    if (wired_) return;
    wired_ = true;
    UiKit::OnClick(btnPrev, [this] { PreviousPage(); });
    UiKit::OnClick(btnNext, [this] { NextPage(); });
    if (engine::ScrollRect* s = scrollRect.Get()) s->onValueChanged.AddListener([this](engine::Vector2 p) { OnScroll(p); });
}

void SelectBombsList::Refresh() {
    // Every cell shows whether its bomb is unlocked, as the catalogue of the main scene does.
    DataBombUser* user = ModeServices::Settings();
    // OnEnable may come before any cell exists, and the loop then does nothing. Without a settings
    // record every bomb shows as locked.
    for (auto& h : cells)
        if (ChoseBombs* cell = h.Get()) cell->InitData(cell->bombData, user && user->IsUnlockMode(cell->bombData.id));
}

void SelectBombsList::OnScroll(engine::Vector2 position) {
    // At x = 0.5 both arrows work; at 0.9995 next is off, because 0.9995 is not below 0.999.
    if (engine::Button* b = btnPrev.Get()) b->interactable = position.x > kEdge;
    if (engine::Button* b = btnNext.Get()) b->interactable = position.x < 1 - kEdge;
}

void SelectBombsList::MoveTo(float x) {
    auto* content = tfContent ? dynamic_cast<engine::RectTransform*>(tfContent.Get()) : nullptr;
    if (!content) return;
    // Leftover swipe movement and a tween still running would both pull at the same x, so both end
    // before the new tween starts.
    if (engine::ScrollRect* s = scrollRect.Get()) s->StopMovement();
    engine::Tweens::Kill(*content);
    engine::Tweens::AnchorPosX(*content, x, kPageSeconds);
}

void SelectBombsList::NextPage() {
    auto* content = tfContent ? dynamic_cast<engine::RectTransform*>(tfContent.Get()) : nullptr;
    engine::ScrollRect* s = scrollRect.Get();
    if (!content || !s) return;
    float x = 0;
    if (TimeBombRules::NextPageX(s->HorizontalNormalizedPosition(), content->Size().x, _numberOfChild, x)) MoveTo(x);
}

void SelectBombsList::PreviousPage() {
    auto* content = tfContent ? dynamic_cast<engine::RectTransform*>(tfContent.Get()) : nullptr;
    engine::ScrollRect* s = scrollRect.Get();
    if (!content || !s) return;
    float x = 0;
    if (TimeBombRules::PreviousPageX(s->HorizontalNormalizedPosition(), content->Size().x, _numberOfChild, x)) MoveTo(x);
}

}  // namespace propbox::TimeBomb
