// The time bomb scene: ModeTimeBombUI with the bomb list (one bomb a page, the tab bar under
// it), the detail screen that SpawnBomb fills, the cracked-glass popup and an empty popup, a
// scene pool for the cells and the explosions, and the backdrop in the world.
#include "modes/timebomb/TimeBombScene.h"

#include "audio/PoolManager.h"
#include "core/GameAssets.h"
#include "data/DataManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "modes/timebomb/BombArt.h"
#include "modes/timebomb/BombDetailScreen.h"
#include "modes/timebomb/BombListScreen.h"
#include "modes/timebomb/BombTemplates.h"
#include "modes/timebomb/BrokenScreenPopup.h"
#include "modes/timebomb/ContentSize.h"
#include "modes/timebomb/DisableBombList.h"
#include "modes/timebomb/NotiPopup.h"
#include "modes/timebomb/SelectBombsList.h"
#include "modes/timebomb/SpawnBomb.h"
#include "modes/timebomb/TimeBombPages.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using UiKit::kTopBar;

namespace {

// A page is one cell plus one gap: the cell is 760 - 40 = 720 wide. The layout padding, the cell
// size and ContentSize all depend on this sum, so change them together.
constexpr float kPageWidth = 760, kPageHeight = 900, kCellGap = 40;

// The scene's own pool for the list cells and the explosions. A pool manager kept from the
// main scene lost its scene pool with that scene; it takes this one.
void ScenePool(engine::Engine& e) {
    PoolManager* pm = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
    // Only a scene entered without a manager makes one here, along with its asset list and the
    // lasting pool, which is a child of the manager's object.
    if (!pm) {
        SceneObject& o = e.CreateObject("PoolManager");
        pm = &o.AddComponent<PoolManager>();
        pm->poolAsset = &GameAssets::Get().pools;
        pm->poolDontDestroy = &e.CreateObject("PoolDontDestroy", &o.GetTransform()).AddComponent<engine::Pool>();
    }
    // Runs for a new manager and a kept one alike. The pool is a root object of its own and not a
    // child of the manager, so it goes away with the scene.
    pm->poolDestroy = &e.CreateObject("PoolDestroy").AddComponent<engine::Pool>();
}

BombListScreen& BuildList(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "BombListScreen", group);
    UiKit::Panel(page, Palette::Background(), 0);
    auto& screen = page.AddComponent<BombListScreen>();
    screen.cvGroup = group;
    UiKit::TopBar bar = UiKit::BuildTopBar(page.GetTransform(), "timebomb_choose", BombArt::Icon("back"));
    screen.btnBack = bar.back;
    screen.backButton = bar.back;

    // The list view: one bomb a page between the arrows, a page bar under it.
    SceneObject& view = UiKit::Node(page.GetTransform(), "BombList", {0.5f, 1}, {0.5f, 1}, {0, -kTopBar - 10},
                                    {1080, kPageHeight + 80});
    auto& list = view.AddComponent<TimeBomb::SelectBombsList>();
    SceneObject& port = UiKit::Centered(view.GetTransform(), "Viewport", {0, 40}, {kPageWidth, kPageHeight});
    // The clear image draws nothing but gives the viewport a graphic to hit, so a swipe can also
    // begin in the gap between two cells.
    UiKit::AddImage(port, Color::Clear(), nullptr, 0, true);
    port.AddComponent<engine::RectMask>();
    auto& scroll = port.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    scroll.snapToPages = true;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    SceneObject& content = UiKit::Child(port.GetTransform(), "tfContent");
    engine::RectTransform& crt = *content.GetRectTransform();
    // Anchored and pivoted at the left edge, the content has x = 0 on the first page and x = -760
    // on the second. SelectBombsList::MoveTo tweens this same x, so another anchor or pivot would
    // shift every page.
    crt.SetAnchors({0, 0.5f}, {0, 0.5f});
    crt.SetPivot({0, 0.5f});
    crt.SetAnchoredPosition({0, 0});
    crt.SetSizeDelta({kPageWidth, kPageHeight});
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    // The layout only places the cells; their size stays as SelectBombsList sets it from cellSize.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = engine::TextAlign::MiddleLeft;
    // Half a gap on the left centres each cell in its page. The first spans 20 to 740, and the
    // second starts at 740 + 40 = 780, again 20 into the page that begins at 760.
    row.padding.left = kCellGap / 2;
    row.spacing = kCellGap;
    scroll.content = &crt;
    scroll.viewport = port.GetRectTransform();

    SceneObject& track = UiKit::Node(view.GetTransform(), "Scrollbar", {0.5f, 0}, {0.5f, 0}, {0, 12}, {kPageWidth, 24});
    engine::Image& trackImage = UiKit::Panel(track, Palette::Raised(), 12);
    auto& scrollbar = track.AddComponent<engine::Scrollbar>();
    scrollbar.targetGraphic = &trackImage;
    SceneObject& slide = UiKit::Stretched(track.GetTransform(), "Sliding Area");
    SceneObject& handle = UiKit::Stretched(slide.GetTransform(), "Handle");
    UiKit::Panel(handle, Palette::Cyan(), 12);
    scrollbar.handleRect = handle.GetRectTransform();
    scroll.horizontalScrollbar = &scrollbar;

    // The content's size follows its cells, one page each.
    auto& sizer = content.AddComponent<ContentSize>();
    // This is the full page step of 760, gap included, not the 720 of the cell. Three bombs thus
    // need 2280, and the last page keeps its half gap on the right.
    sizer.cellWidth = kPageWidth;
    sizer.height = kPageHeight;
    sizer.width = kPageWidth;
    sizer.scrollbar = &scrollbar;

    // SelectBombsList::OnInit spawns from this template and connects the buttons and the scroll
    // view once, so these fields must be set before its Start runs.
    list.itemBombs = &BombTemplates::Cell();
    list.tfContent = &content.GetTransform();
    list.scrollRect = &scroll;
    // Gives 720 by 860, which leaves 20 free on each side of the cell within the 760 by 900
    // viewport.
    list.cellSize = {kPageWidth - kCellGap, kPageHeight - 40};
    // The arrows are children of the view, not of the viewport, so the mask does not clip them.
    // Their y of 40 matches the viewport's own offset, which keeps them level with the middle of
    // the cell.
    list.btnPrev = &UiKit::IconButton(view.GetTransform(), "btnPrev", {0, 0.5f}, {12, 40}, BombArt::Icon("prev"));
    list.btnNext = &UiKit::IconButton(view.GetTransform(), "btnNext", {1, 0.5f}, {-12, 40}, BombArt::Icon("next"));
    page.AddComponent<DisableBombList>().bombListView = &view;

    screen.tabBar = &UiSelectMode::Build(page.GetTransform(), UiKit::kBannerHeight + 24);
    return screen;
}

BombDetailScreen& BuildDetail(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "BombDetailScreen", group);
    auto& screen = page.AddComponent<BombDetailScreen>();
    screen.cvGroup = group;
    // The first child holds the screen's controls; SpawnBomb places the bombs after it.
    SceneObject& chrome = UiKit::Stretched(page.GetTransform(), "Controls");
    // The title starts empty because SpawnBomb writes the bomb's name into it with each bomb it
    // places.
    UiKit::TopBar bar = UiKit::BuildTopBar(chrome.GetTransform(), "", BombArt::Icon("back"));
    screen.backBtn = bar.back;
    screen.backButton = bar.back;
    // SpawnBomb parents its copies to the object it sits on, so it has to be on the page itself
    // for the bombs to land beside the controls.
    page.AddComponent<SpawnBomb>().title = bar.title;
    return screen;
}

TimeBomb::BrokenScreenPopup& BuildBroken(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "BrokenScreenPopup", group);
    auto& popup = page.AddComponent<TimeBomb::BrokenScreenPopup>();
    popup.canvasGroup = group;
    engine::Button& glass = TimeBombPages::CrackedGlass(page.GetTransform(), "closeButton");
    // CrackedGlass returns its button inactive. Here the popup page around it is what gets shown
    // or hidden, so the glass itself stays on; without this the popup would open empty.
    glass.GetSceneObject().SetActive(true);
    popup.closeButton = &glass;
    popup.backButton = &glass;
    return popup;
}

// This popup has a page and a canvas group but no picture or text of its own.
NotiPopup& BuildNoti(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "NotiPopup", group);
    auto& popup = page.AddComponent<NotiPopup>();
    popup.canvasGroup = group;
    return popup;
}

}  // namespace

void BuildTimeBombScene(SceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    // The templates come first, since BuildList takes the cell template from them.
    BombTemplates::RegisterAll();
    TimeBombPages::AddRecords(ctx.data);
    ScenePool(e);
    // With no parent the backdrop is a root object in the world, outside the canvas, and unlike in
    // the main scene it is active from the start.
    TimeBombPages::Stage(e, nullptr);

    SceneObject& uiObject = UiKit::Stretched(ctx.canvas, "ModeTimeBombUI");
    auto& ui = uiObject.AddComponent<ModeTimeBombUI>();
    BombListScreen& list = BuildList(uiObject.GetTransform());
    BombDetailScreen& detail = BuildDetail(uiObject.GetTransform());
    // The popups are built after the screens, which makes them later siblings, so they draw over
    // the list and the detail screen.
    TimeBomb::BrokenScreenPopup& broken = BuildBroken(uiObject.GetTransform());
    NotiPopup& noti = BuildNoti(uiObject.GetTransform());
    ui.arrScreens = {&list, &detail};
    ui.arrPopups = {&broken, &noti};
}

}  // namespace propbox
