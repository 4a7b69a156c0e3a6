/*
 * Builds the collection screen and its popups as object trees in code, and hands each component
 * the elements it will drive. BuildCollectionPages is the entry: it adds the screen to the UI
 * manager's screens and the two popups to its popups. No cells are created here; the screen
 * receives a registered template to make them from. The buttons for the kinds come from the mode
 * registry as it stands at that moment, so collections must be registered before this runs.
 */
#include "shell/CollectionPages.h"

#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "services/PopupRemoveAds.h"
#include "shell/ItemCollection.h"
#include "shell/PopUpUnlockAds.h"
#include "shell/ScreenCollection.h"
#include "ui/PropIcons.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;

namespace {
// `kKinds` is the height kept free for the strip of kinds; its buttons are 20 lower, 110, which
// leaves a gap above the grid.
constexpr float kCellWidth = 300, kCellHeight = 340, kKinds = 130;

// One cell: background, icon, name and the ad badge of a locked item.
void BuildCell(SceneObject& root) {
    UiKit::Place(root, {0, 1}, {0, 0}, {kCellWidth, kCellHeight});
    auto& cell = root.AddComponent<ItemCollection>();
    engine::Image& bg = UiKit::AddImage(root, Color::White(), nullptr, 28, true);
    bg.color = Color::White();
    // The background has to fill the whole 300×340 cell, whatever the proportions of the sprite
    // that Init puts in it.
    bg.preserveAspect = false;
    cell.backGround = &bg;
    auto& button = root.AddComponent<engine::Button>();
    button.targetGraphic = &bg;
    button.colors.pressedColor = Color{0.85f, 0.85f, 0.85f, 1};
    cell.btnOnClick = &button;

    SceneObject& icon = UiKit::Centered(root.GetTransform(), "icon", {0, 34}, {230, 200});
    cell.icon = &UiKit::Picture(icon, nullptr);
    SceneObject& name = UiKit::Element(root.GetTransform(), "tmpName", {0.5f, 0}, {0.5f, 0}, {0, 52}, {276, 80});
    cell.tmpName = &UiKit::Label(name, "", 34, true, Palette::Text());

    SceneObject& badge = UiKit::Node(root.GetTransform(), "btnAds", {1, 1}, {1, 1}, {-12, -12}, {88, 88});
    engine::Image& badgeImg = UiKit::Picture(badge, PropIconSprite(PropIcon::Play, 88), true);
    // The badge has a button of its own on top of the cell's, so a touch on it is handled apart
    // from a touch on the cell.
    auto& badgeButton = badge.AddComponent<engine::Button>();
    badgeButton.targetGraphic = &badgeImg;
    cell.btnAds = &badgeButton;
    // Hidden until ItemCollection::Init switches it on for a locked item.
    badge.SetActive(false);
}

const engine::Prefab& CellTemplate() {
    // The static makes the registration happen once, however often the template is asked for, and
    // the screen can keep a pointer to the result.
    static const engine::Prefab& p = engine::Prefabs::Register("ItemCollection", BuildCell, true);
    return p;
}

ScreenCollection& BuildCollection(engine::Transform& pages) {
    // UiKit::Page fills this pointer in, so it can be stored in the screen only after that call.
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "ScreenCollection", group);
    UiKit::Panel(page, Palette::Background(), 0);
    auto& screen = page.AddComponent<ScreenCollection>();
    screen.cvGroup = group;
    screen.itemCollectionPrefabs = &CellTemplate();

    UiKit::TopBar bar = UiKit::BuildTopBar(page.GetTransform(), "");
    screen.btnBack = bar.back;
    screen.backButton = bar.back;
    screen.titleText = bar.title;
    screen.btnSettings = &UiKit::IconButton(bar.bar->GetTransform(), "btnSettings", {1, 0.5f}, {-UiKit::kMargin, 0},
                                            PropIconSprite(PropIcon::Gear, 96));

    // The switch of kinds, one button a registered collection.
    SceneObject& kinds = UiKit::Node(page.GetTransform(), "Kinds", {0.5f, 1}, {0.5f, 1}, {0, -UiKit::kTopBar},
                                     {1080 - 2 * UiKit::kMargin, kKinds - 20});
    auto& row = kinds.AddComponent<engine::HorizontalLayoutGroup>();
    // The row sizes its buttons itself and shares its width among them, so the strip adapts to the
    // number of registered kinds.
    row.spacing = 16;
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = true;
    row.childForceExpandHeight = true;
    for (const ModeCollection* c : ModeRegistry::Get().Collections()) {
        SceneObject& o = UiKit::Element(kinds.GetTransform(), "btnKind_" + c->kind, {0, 1}, {0, 1}, {0, 0}, {300, kKinds - 20});
        // Equal weights keep the buttons equally wide; the 300 given above is only a starting
        // width.
        o.AddComponent<engine::LayoutElement>().flexibleWidth = 1;
        // A collection may come without an icon function; it is tested before the call, and the
        // button then gets no sprite.
        engine::Button& b = UiKit::AddIconButton(o, Palette::Raised(), c->switchKey, c->icon ? c->icon(72) : nullptr, 38);
        screen.kindButtons.push_back({&b, o.GetComponent<engine::Image>(), c->kind});
    }

    // Three columns of 300 take 900 of the 1080 units, and the rest is left for margins and gaps.
    // The last inset starts the list below both the top bar and the strip of kinds.
    UiKit::GridScrollView view = UiKit::GridScroll(page.GetTransform(), "Scroll", "content", {kCellWidth, kCellHeight}, 3,
                                                   UiKit::kMargin, 0, UiKit::kMargin, UiKit::kTopBar + kKinds);
    view.grid->padding.top = 12;
    view.grid->padding.bottom = UiKit::kBannerHeight + UiKit::kMargin;   // the last row ends above the banner
    screen.scrollRect = view.scroll;
    screen.content = view.content;

    SceneObject& empty = UiKit::Centered(page.GetTransform(), "txtEmpty", {0, 0}, {900, 120});
    screen.txtEmpty = &UiKit::Caption(empty, "collection_empty", 44, false, Palette::SecondaryText());
    // Starts hidden, so that no message about an empty collection shows before the screen has
    // looked at its items.
    empty.SetActive(false);
    return screen;
}

PopUpUnlockAds& BuildUnlockPopup(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "PopUpUnlockAds", group);
    auto& popup = page.AddComponent<PopUpUnlockAds>();
    popup.canvasGroup = group;
    // The dimming lies on the page itself and the panel is its child, so the panel is drawn over
    // it at full strength.
    UiKit::Panel(page, Color{0, 0, 0, 0.7f}, 0);
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "content", {0, 40}, {900, 1180});
    UiKit::Panel(panel, Palette::Panel());
    popup.content = &panel.GetTransform();
    engine::Transform& p = panel.GetTransform();
    SceneObject& title = UiKit::Element(p, "titleText", {0.5f, 1}, {0.5f, 1}, {0, -100}, {800, 100});
    // Title, picture and name are built blank, because one popup serves whichever locked cell
    // opens it.
    popup.titleText = &UiKit::Label(title, "", 56, true, Palette::SecondaryText());
    SceneObject& picture = UiKit::Element(p, "stunGunImg", {0.5f, 1}, {0.5f, 1}, {0, -390}, {560, 420});
    popup.stunGunImg = &UiKit::Picture(picture, nullptr);
    SceneObject& name = UiKit::Element(p, "textName", {0.5f, 1}, {0.5f, 1}, {0, -670}, {800, 110});
    popup.textName = &UiKit::Label(name, "", 64, true, Palette::Text());
    // Offsets are from the panel's foot to the button's centre. Close sits at 48 + 75 = 123 and
    // spans 48 to 198; this one is 170 higher, at 293, and spans 218 to 368, which leaves 20
    // between them.
    SceneObject& unlock = UiKit::Element(p, "btnOnClick", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75 + 170}, {800, 150});
    popup.btnOnClick = &UiKit::AddIconButton(unlock, Palette::Amber(), "unlock_watch_ad", PropIconSprite(PropIcon::PlayOnAccent, 96), 44);
    SceneObject& close = UiKit::Element(p, "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75}, {800, 150});
    popup.btnClose = &UiKit::AddButton(close, Palette::Raised(), "unlock_not_now");
    // Going back and "not now" share one button, so both leave the popup in the same way.
    popup.backButton = popup.btnClose;
    return popup;
}

}  // namespace

void BuildCollectionPages(MainSceneContext& ctx) {
    ScreenCollection& collection = BuildCollection(ctx.pages);
    ctx.ui.arrScreens.push_back(&collection);
    ctx.ui.arrPopups.push_back(&BuildUnlockPopup(ctx.pages));
    ctx.ui.arrPopups.push_back(&PopupRemoveAds::Build(ctx.pages));
}

}  // namespace propbox
