// The time bomb's part of the main scene: the bomb catalogue behind the main menu's time bomb
// button, and the detail screen that holds the chosen bomb over a backdrop in the world, with
// the cracked glass over everything after an explosion.
#include "modes/timebomb/TimeBombContent.h"

#include "data/DataManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "modes/timebomb/BombArt.h"
#include "modes/timebomb/BombTemplates.h"
#include "modes/timebomb/ScreenBombCollection.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "modes/timebomb/TimeBombPages.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using TimeBombPages::kTopBar;

namespace {

ScreenBombCollection& BuildCollection(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = TimeBombPages::Page(ctx.pages, "ScreenBombCollection", group);
    UiKit::Panel(page, Palette::Background(), 0);
    auto& screen = page.AddComponent<ScreenBombCollection>();
    screen.cvGroup = group;
    screen.bombPrefabs = &BombTemplates::Cell();
    TimeBombPages::TopBar bar = TimeBombPages::BuildTopBar(page.GetTransform(), "timebomb_collection_title");
    screen.btnBack = bar.back;
    screen.backButton = bar.back;

    SceneObject& view = UiKit::Stretched(page.GetTransform(), "Scroll");
    UiKit::Stretch(view, UiKit::kMargin, 0, UiKit::kMargin, kTopBar);
    UiKit::AddImage(view, Color::Clear(), nullptr, 0, true);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    SceneObject& content = UiKit::Child(view.GetTransform(), "tfContent");
    engine::RectTransform& crt = *content.GetRectTransform();
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {468, 560};
    grid.spacing = {24, 24};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = engine::TextAlign::UpperCenter;
    grid.padding.bottom = UiKit::kBannerHeight + UiKit::kMargin;   // the last row ends above the banner
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &crt;
    scroll.viewport = view.GetRectTransform();
    screen.scrollRect = &scroll;
    screen.tfContent = &content.GetTransform();
    return screen;
}

ScreenBombDetail& BuildDetail(MainSceneContext& ctx, SceneObject& stage) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = TimeBombPages::Page(ctx.pages, "ScreenBombDetail", group);
    auto& screen = page.AddComponent<ScreenBombDetail>();
    screen.cvGroup = group;
    screen.objStage = &stage;
    // The bomb between the top bar and the banner; the backdrop is the world behind the page.
    SceneObject& holder = UiKit::Stretched(page.GetTransform(), "parentTrans");
    UiKit::Stretch(holder, 0, UiKit::kBannerHeight, 0, kTopBar);
    screen.parentTrans = &holder.GetTransform();
    TimeBombPages::TopBar bar = TimeBombPages::BuildTopBar(page.GetTransform(), "");
    screen.backBtn = bar.back;
    screen.backButton = bar.back;
    screen.txtName = bar.title;
    screen.btnSettings = &TimeBombPages::IconButton(bar.bar->GetTransform(), "btnSettings", {1, 0.5f},
                                                    {-UiKit::kMargin, 0}, PropIconSprite(PropIcon::Gear, 96));
    screen.brokenScreenBtn = &TimeBombPages::CrackedGlass(page.GetTransform(), "brokenScreenBtn");
    return screen;
}

}  // namespace

void BuildTimeBombContent(MainSceneContext& ctx) {
    BombTemplates::RegisterAll();
    TimeBombPages::AddRecords(ctx.data);
    SceneObject& stage = TimeBombPages::Stage(ctx.engine, &ctx.world);
    stage.SetActive(false);
    ScreenBombCollection& collection = BuildCollection(ctx);
    ScreenBombDetail& detail = BuildDetail(ctx, stage);
    // The bomb pages go first among the pages, so that the shared popups (settings) draw over them.
    collection.GetTransform().SetAsFirstSibling();
    detail.GetTransform().SetSiblingIndex(1);
    ctx.ui.arrScreens.push_back(&collection);
    ctx.ui.arrScreens.push_back(&detail);
}

}  // namespace propbox
