// The time bomb's part of the main scene: the bomb catalogue behind the main menu's time bomb
// button, and the detail screen that holds the chosen bomb over a backdrop in the world, with
// the cracked glass over everything after an explosion.
#include "modes/timebomb/TimeBombContent.h"

#include "data/DataManager.h"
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
using UiKit::kTopBar;

namespace {

ScreenBombCollection& BuildCollection(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenBombCollection", group);
    UiKit::Panel(page, Palette::Background(), 0);
    auto& screen = page.AddComponent<ScreenBombCollection>();
    screen.cvGroup = group;
    screen.bombPrefabs = &BombTemplates::Cell();
    UiKit::TopBar bar = UiKit::BuildTopBar(page.GetTransform(), "timebomb_collection_title", BombArt::Icon("back"));
    screen.btnBack = bar.back;
    screen.backButton = bar.back;

    UiKit::GridScrollView view =
        UiKit::GridScroll(page.GetTransform(), "Scroll", "tfContent", {468, 560}, 2, UiKit::kMargin, 0, UiKit::kMargin, kTopBar);
    view.grid->padding.bottom = UiKit::kBannerHeight + UiKit::kMargin;   // the last row ends above the banner
    screen.scrollRect = view.scroll;
    screen.tfContent = view.content;
    return screen;
}

ScreenBombDetail& BuildDetail(MainSceneContext& ctx, SceneObject& stage) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenBombDetail", group);
    auto& screen = page.AddComponent<ScreenBombDetail>();
    screen.cvGroup = group;
    screen.objStage = &stage;
    // The bomb between the top bar and the banner; the backdrop is the world behind the page.
    SceneObject& holder = UiKit::Stretched(page.GetTransform(), "parentTrans");
    UiKit::Stretch(holder, 0, UiKit::kBannerHeight, 0, kTopBar);
    screen.parentTrans = &holder.GetTransform();
    UiKit::TopBar bar = UiKit::BuildTopBar(page.GetTransform(), "", BombArt::Icon("back"));
    screen.backBtn = bar.back;
    screen.backButton = bar.back;
    screen.txtName = bar.title;
    screen.btnSettings = &UiKit::IconButton(bar.bar->GetTransform(), "btnSettings", {1, 0.5f}, {-UiKit::kMargin, 0},
                                            PropIconSprite(PropIcon::Gear, 96));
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
