/*
 * Builds the shell's pages as scene objects in code and hands each page component the controls it
 * works with. BuildShellContent runs the builders: each makes a page under ctx.pages, adds its
 * component, then fills that component's fields with the buttons, toggles and images it creates.
 * The finished screens and popups are then added to the lists in ctx.ui. This code attaches no
 * press handlers; it only fills in the fields. The mode buttons come from ModeRegistry, so modes
 * have to be registered before the menu is built, or they get no button.
 */
#include "shell/ShellContent.h"


#include "core/GameManager.h"
#include "data/DataManager.h"
#include "engine/devices/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Toggle.h"
#include "services/PopupInternetConnection.h"
#include "services/RateUs.h"
#include "services/ServiceSettings.h"
#include "shell/CollectionPages.h"
#include "shell/ItemLanguage.h"
#include "shell/PopupSetting.h"
#include "shell/ScreenLanguage.h"
#include "shell/ScreenSelectMode.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

using engine::Color;
using engine::Vector2;

namespace {
using UiKit::kBannerHeight;

// The empty mark of a language entry. The function-local static is made on the first call and
// shared by later ones, so the SVG becomes a sprite once, however many entries the list has. Its
// 96 by 96 size matches the dot that shows it and the check mark of the active state.
engine::Sprite RingSprite() {
    static const engine::Sprite ring = engine::MakeSvgSprite("dot_off", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="100" fill="none" stroke="#3A4150" stroke-width="20"/></svg>)SVG", 96, 96);
    return ring;
}


// ---- language screen ----------------------------------------------------------------------

ScreenLanguage& BuildLanguageScreen(engine::Transform& pages) {
    // Page hands the canvas group back through this argument, so it is null until that call and is
    // stored in the screen only afterwards. The other builders follow the same order.
    engine::CanvasGroup* group = nullptr;
    engine::SceneObject& page = UiKit::Page(pages, "ScreenLanguage", group);
    auto& screen = page.AddComponent<ScreenLanguage>();
    screen.cvGroup = group;
    UiKit::Panel(page, Palette::Background(), 0);

    engine::SceneObject& globe = UiKit::Element(page.GetTransform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -150}, {150, 150});
    auto& gi = globe.AddComponent<engine::Image>();
    gi.sprite = PropIconSprite(PropIcon::Globe, 150);
    gi.raycastTarget = false;
    engine::SceneObject& title = UiKit::Element(page.GetTransform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -300}, {984, 110});
    UiKit::Caption(title, "language_title", 72, true, Palette::Text());

    engine::SceneObject& list = UiKit::Element(page.GetTransform(), "LanguageList", {0.5f, 1}, {0.5f, 1}, {0, -400},
                                           {936, 1100}, {0.5f, 1});
    // The column stretches the entries to its width but leaves their height alone, so each keeps
    // its own 150. The list does not scroll: six entries take 6 * 150 + 5 * 24 = 1020 of its 1100
    // units, while a seventh would bring that to 1194.
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 24;
    column.childControlWidth = true;
    column.childControlHeight = false;
    column.childForceExpandWidth = true;
    column.childAlignment = engine::TextAlign::UpperCenter;

    const auto& locales = engine::Localization::Locales();
    for (size_t i = 0; i < locales.size(); ++i) {
        engine::SceneObject& entry = UiKit::Element(list.GetTransform(), "toggleLang", {0, 1}, {0, 1}, {0, 0}, {936, 150});
        engine::Button& b = UiKit::AddButton(entry, Palette::Panel());
        auto& le = entry.AddComponent<engine::LayoutElement>();
        // Repeats the height given in the entry's size above; change the two together.
        le.preferredHeight = 150;
        entry.AddComponent<ItemLanguage>();
        auto& t = entry.AddComponent<toggleLang>();
        t.btnOnClick = &b;
        // The index into Locales(), from the same i that picks the caption below, so an entry
        // shows the name of the very locale its id selects.
        t.LanguageId = int32_t(i);
        t.colorActive = Palette::Cyan();
        t.iconActive = PropIconSprite(PropIcon::Check, 96);
        t.iconDisabled = RingSprite();
        engine::SceneObject& dot = UiKit::Element(entry.GetTransform(), "dot", {0, 0.5f}, {0, 0.5f}, {48 + 48, 0}, {96, 96});
        auto& di = dot.AddComponent<engine::Image>();
        // Entries start unmarked, whatever the current language is; the selected one gets its mark
        // later, outside this builder.
        di.sprite = t.iconDisabled;
        // The dot lies over the entry's button, so it must not catch presses meant for that
        // button.
        di.raycastTarget = false;
        t.dot = &di;
        engine::SceneObject& caption = UiKit::Element(entry.GetTransform(), "textLanguage", {0, 0.5f}, {0, 0.5f}, {200, 0},
                                                  {680, 110}, {0, 0.5f});
        // A language is named in its own language, whatever language is selected.
        t.textLanguage = &UiKit::Label(caption, locales[i].name, 48, true, Palette::Text(), engine::TextAlign::MiddleLeft);
        screen.toggleList.push_back(&t);
    }

    // Elements are placed by their centre here: 75 is half the button's height, which leaves a gap
    // of 48 between its lower edge and the banner area.
    engine::SceneObject& next = UiKit::Element(page.GetTransform(), "btnNext", {0.5f, 0}, {0.5f, 0},
                                           {0, kBannerHeight + 48 + 75}, {840, 150});
    screen.btnNext = &UiKit::AddButton(next, Palette::Cyan(), "language_next", 48, Palette::Background());
    screen.backButton = screen.btnNext;   // back leaves the language screen for the menu
    return screen;
}

// ---- main menu ----------------------------------------------------------------------------

constexpr Vector2 kModeCell{456, 500};
// The gap between grid cells, between the grid and the row below it, and around the tab bar. The
// literal grid width 936 is 2 * 456 + 24, and the 468 in the bottom row is half of that, so a new
// gap or cell width means changing those numbers too.
constexpr float kSpacing = 24;
constexpr float kModesTop = 310;      // under the title and subtitle
constexpr float kPropsRow = 120;      // the height of the "All props" and "No ads" row
constexpr float kTabBarTop = kBannerHeight + kSpacing + UiSelectMode::kHeight;   // from the bottom

// Makes one cell of the mode grid; its position stays zero because the grid layout sets it. Each
// call adds one shine to shinyList and the caller then adds the button to modeButtons, so both
// lists are filled in the same mode order.
engine::Button& ModeButton(engine::Transform& grid, const ModeMenuEntry& entry, ScreenSelectMode& screen) {
    engine::SceneObject& o = UiKit::Element(grid, entry.button, {0, 1}, {0, 1}, {0, 0}, kModeCell);
    engine::Button& b = UiKit::AddButton(o, Palette::Raised());
    // Anchored to both upper corners, so the width is relative to the cell: 456 - 56 leaves a
    // stripe 400 wide and 12 high, centred along the top edge.
    engine::SceneObject& stripe = UiKit::Element(o.GetTransform(), "Accent", {0, 1}, {1, 1}, {0, 0}, {-56, 12}, {0.5f, 1});
    UiKit::Panel(stripe, entry.accent, 6).raycastTarget = false;
    // Measured from the cell's centre, the icon covers -100 to 180 and the caption below it -230
    // to -130. Both stay inside the cell's half height of 250, with 30 between them.
    engine::SceneObject& icon = UiKit::Centered(o.GetTransform(), "Icon", {0, 40}, {280, 280});
    // An entry may come without an icon function; the picture then gets a null sprite and the
    // caption alone names the mode.
    UiKit::Picture(icon, entry.icon ? entry.icon(280) : nullptr);
    engine::SceneObject& caption = UiKit::Centered(o.GetTransform(), "Caption", {0, -180}, {420, 100});
    UiKit::Caption(caption, entry.captionKey, 44, true, Palette::Text());
    engine::SceneObject& shine = UiKit::Stretched(o.GetTransform(), "ShineEffect");
    auto& fx = shine.AddComponent<engine::ShineEffect>();
    fx.color = Color{1, 1, 1, 0.35f};
    screen.shinyList.push_back(&fx);
    return b;
}

// The header buttons, titles and tab bar hang on the page itself and stay in place, while the mode
// grid and the row below it hang on the scroll content and move together.
ScreenSelectMode& BuildMainMenu(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    engine::SceneObject& page = UiKit::Page(pages, "ScreenSelectMode", group);
    auto& screen = page.AddComponent<ScreenSelectMode>();
    screen.cvGroup = group;
    screen.shinyCurrentcy = 4;
    UiKit::Panel(page, Palette::Background(), 0);

    engine::Transform& t = page.GetTransform();
    const UiKit::IconButtonOptions round{.inset = 28, .radius = UiKit::kTouch / 2};
    screen.btnLanguage = &UiKit::IconButton(t, "btnLanguage", {0, 1}, {48, -48}, PropIconSprite(PropIcon::Globe, 84),
                                            round);
    screen.btnSettings = &UiKit::IconButton(t, "btnSettings", {1, 1}, {-48, -48}, PropIconSprite(PropIcon::Gear, 84),
                                            round);
    engine::SceneObject& title = UiKit::Element(t, "Title", {0.5f, 1}, {0.5f, 1}, {0, -118}, {640, 120});
    UiKit::Caption(title, "app_title", 80, true, Palette::Cyan());
    engine::SceneObject& sub = UiKit::Element(t, "Subtitle", {0.5f, 1}, {0.5f, 1}, {0, -230}, {900, 70});
    UiKit::Caption(sub, "menu_subtitle", 40, false, Palette::SecondaryText());

    // The mode buttons, two a row, then the row of "All props" and "No ads", in a view that
    // scrolls once the rows pass the tab bar.
    const std::vector<const ModeMenuEntry*> entries = ModeRegistry::Get().MenuEntries();
    // Rounds up so that an odd last button still gets a row: five entries give (5 + 1) / 2 = 3.
    // The 2 has to match the grid's constraintCount below.
    const int rows = int((entries.size() + 1) / 2);
    // Three rows make 3 * 500 + 2 * 24 = 1548. Without the check, an empty registry would give
    // -24, a negative height that would also shift the row below.
    const float gridHeight = rows > 0 ? float(rows) * kModeCell.y + float(rows - 1) * kSpacing : 0;
    const UiKit::ScrollView view = UiKit::VerticalScroll(t, "ModeList", "content", 0, kTabBarTop + kSpacing, 0, kModesTop);
    view.scroll->movementType = engine::ScrollRect::MovementType::Clamped;   // rows that fit stay put
    // The scroll range comes from this height, so it must cover everything placed in the content:
    // for three rows 1548 + 24 + 120 = 1692. Anything added below the bottom row needs its height
    // added here.
    view.content->SetSizeDelta({0, gridHeight + kSpacing + kPropsRow});
    engine::Transform& c = view.content->GetSceneObject().GetTransform();

    engine::SceneObject& modes = UiKit::Node(c, "Modes", {0.5f, 1}, {0.5f, 1}, {0, 0}, {936, gridHeight});
    auto& grid = modes.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kModeCell;
    grid.spacing = {kSpacing, kSpacing};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = engine::TextAlign::UpperCenter;
    engine::Transform& g = modes.GetTransform();
    for (const ModeMenuEntry* entry : entries) {
        engine::Button& b = ModeButton(g, *entry, screen);
        // Keeps the button together with the screen it leads to, for every registered mode,
        // including those without a field of their own below.
        screen.modeButtons.push_back({&b, entry->screen});
        // These fields are set by button name and only when such a mode is registered; otherwise
        // they keep their initial value, so a renamed entry no longer fills its field.
        if (entry->button == "btnRealGun") screen.btnRealGun = &b;
        else if (entry->button == "btnLightSaber") screen.btnLightSaber = &b;
        else if (entry->button == "btnElectronicTouch") screen.btnElectronicTouch = &b;
        else if (entry->button == "btnTimeBomb") screen.btnTimeBomb = &b;
    }

    // Every prop of every kind in one list, and the store's "no ads".
    const float propsY = -(gridHeight + kSpacing);
    // "No ads" gets the room its longest translation ("Werbefrei") needs at its size.
    engine::SceneObject& all = UiKit::Node(c, "btnAllProps", {0.5f, 1}, {0.5f, 1}, {-468 + 270, propsY}, {540, kPropsRow});
    screen.btnAllProps = &UiKit::AddIconButton(all, Palette::Raised(), "menu_all_props", PropIconSprite(PropIcon::Collection, 80), 44);
    // The two buttons share the grid's 936 width: "All props" runs from -468 to 72 and "No ads"
    // from 96 to 468, leaving the usual 24 between them. Widening one means narrowing the other
    // and moving both centres.
    engine::SceneObject& noAds = UiKit::Node(c, "btnNoAds", {0.5f, 1}, {0.5f, 1}, {468 - 186, propsY}, {372, kPropsRow});
    screen.btnNoAds = &UiKit::AddIconButton(noAds, Palette::Raised(), "menu_no_ads", PropIconSprite(PropIcon::NoAds, 80), 38);

    // The offset has to agree with kTabBarTop, which adds the bar's height to this same sum to
    // find where the scroll view may begin.
    screen.tabBar = &UiSelectMode::Build(t, kBannerHeight + kSpacing);
    return screen;
}

// ---- settings popup -----------------------------------------------------------------------

engine::Toggle& SettingRow(engine::Transform& panel, const char* rowName, const char* toggleName, const char* labelKey,
                           float y) {
    // Rows are 130 high and the caller sets them 150 apart, which leaves 20 between neighbours.
    // The label is held to the left edge and the switch to the right.
    engine::SceneObject& row = UiKit::Element(panel, rowName, {0.5f, 1}, {0.5f, 1}, {0, y}, {840, 130});
    engine::SceneObject& label = UiKit::Element(row.GetTransform(), "Label", {0, 0.5f}, {0, 0.5f}, {0, 0}, {560, 100}, {0, 0.5f});
    UiKit::Caption(label, labelKey, 44, false, Palette::Text(), engine::TextAlign::MiddleLeft);
    engine::SceneObject& sw = UiKit::Node(row.GetTransform(), toggleName, {1, 0.5f}, {1, 0.5f}, {0, 0}, UiKit::kSwitch);
    engine::Toggle& toggle = UiKit::Switch(sw);
    // Shows the switch as on without raising its change event, so building the popup does not look
    // like a user's choice.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

PopupSetting& BuildSettings(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    engine::SceneObject& page = UiKit::Page(pages, "PopupSetting", group);
    auto& popup = page.AddComponent<PopupSetting>();
    popup.canvasGroup = group;
    // A black layer at 70 percent over the whole page dims what lies behind the popup; the panel
    // is drawn on top of it.
    UiKit::Panel(page, Color{0, 0, 0, 0.7f}, 0);
    engine::SceneObject& panel = UiKit::Centered(page.GetTransform(), "Panel", {0, 60}, {936, 1240});
    UiKit::Panel(panel, Palette::Panel());
    engine::Transform& p = panel.GetTransform();
    engine::SceneObject& title = UiKit::Element(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -100}, {840, 110});
    UiKit::Caption(title, "settings_title", 72, true, Palette::Text());
    popup.toggleMusic = &SettingRow(p, "RowMusic", "toggleMusic", "settings_music", -250);
    popup.toggleSound = &SettingRow(p, "RowSound", "toggleSound", "settings_sound", -400);
    popup.toggleHaptic = &SettingRow(p, "RowHaptic", "toggleHaptic", "settings_vibration", -550);
    popup.toggleEffect = &SettingRow(p, "RowEffect", "toggleEffect", "settings_effects", -700);
    popup.toggleFlash = &SettingRow(p, "RowFlash", "toggleFlash", "settings_flash", -850);
    engine::SceneObject& close = UiKit::Element(p, "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75}, {840, 150});
    popup.btnClose = &UiKit::AddButton(close, Palette::Cyan(), "settings_close", 48, Palette::Background());
    // Going back does the same as pressing the close button, so there is one way out of the popup
    // to maintain.
    popup.backButton = popup.btnClose;
    return popup;
}

// ---- rating popup -------------------------------------------------------------------------

RateUs& BuildRateUs(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    engine::SceneObject& page = UiKit::Page(pages, "RateUs", group);
    auto& popup = page.AddComponent<RateUs>();
    popup.canvasGroup = group;
    popup.goldStar = PropIconSprite(PropIcon::StarGold, 150);
    popup.silverStar = PropIconSprite(PropIcon::StarSilver, 150);
    // Read once while the popup is built, as is the store page address below, so ServiceSettings
    // has to be filled in before this runs.
    popup.androidId = ServiceSettings::Current().applicationId;
    UiKit::Panel(page, Color{0, 0, 0, 0.7f}, 0);
    engine::SceneObject& panel = UiKit::Centered(page.GetTransform(), "Panel", {0, 0}, {936, 900});
    UiKit::Panel(panel, Palette::Panel());
    engine::Transform& p = panel.GetTransform();
    engine::SceneObject& title = UiKit::Element(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -100}, {840, 110});
    UiKit::Caption(title, "rate_title", 64, true, Palette::Text());
    engine::SceneObject& text = UiKit::Element(p, "Text", {0.5f, 1}, {0.5f, 1}, {0, -210}, {840, 100});
    UiKit::Caption(text, "rate_text", 40, false, Palette::SecondaryText());
    engine::SceneObject& stars = UiKit::Element(p, "Stars", {0.5f, 1}, {0.5f, 1}, {0, -390}, {840, 160});
    for (int i = 0; i < 5; ++i) {
        // Centres fall at -332, -166, 0, 166 and 332; with stars 150 wide that leaves gaps of 16
        // and keeps the row, 814 in all, inside the 840 wide parent.
        engine::SceneObject& star = UiKit::Centered(stars.GetTransform(), "btnArray", {float(i - 2) * 166, 0}, {150, 150});
        auto& img = star.AddComponent<engine::Image>();
        img.sprite = popup.silverStar;
        img.preserveAspect = true;
        auto& b = star.AddComponent<engine::Button>();
        // This button is put together by hand rather than through UiKit, so its graphic has to be
        // assigned here. The same image goes into imgArray, which puts a star's button and image
        // at the same index of the two lists.
        b.targetGraphic = &img;
        popup.btnArray.push_back(&b);
        popup.imgArray.push_back(&img);
    }
    // Sits 170 above the "later" button: one button height of 150 plus a gap of 20.
    engine::SceneObject& rate = UiKit::Element(p, "btnRate", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75 + 170}, {840, 150});
    popup.btnRate = &UiKit::AddButton(rate, Palette::Cyan(), "rate_button", 48, Palette::Background());
    engine::SceneObject& later = UiKit::Element(p, "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75}, {840, 150});
    popup.btnClose = &UiKit::AddButton(later, Palette::Raised(), "rate_later");
    popup.backButton = popup.btnClose;
    engine::SceneObject& review = UiKit::Stretched(p, "ReviewClient");
    auto& client = review.AddComponent<ReviewClient>();
    client.storePageAddress = ServiceSettings::Current().StorePageAddress();
    popup.reviewClient = &client;
    return popup;
}

}  // namespace

// Fills the lists in ctx.ui in a fixed order, the language screen before the menu and settings
// before rating; code that relies on positions in those lists depends on it. The shared bar and
// the connection overlay are parented to the canvas instead of ctx.pages, so they belong to no
// single page.
void BuildShellContent(MainSceneContext& ctx) {
    ScreenLanguage& language = BuildLanguageScreen(ctx.pages);
    ScreenSelectMode& menu = BuildMainMenu(ctx.pages);
    ctx.ui.arrScreens.push_back(&language);
    ctx.ui.arrScreens.push_back(&menu);
    ctx.ui.arrPopups.push_back(&BuildSettings(ctx.pages));
    ctx.ui.arrPopups.push_back(&BuildRateUs(ctx.pages));
    BuildCollectionPages(ctx);

    // The bar the mode home screens show and hide; the main menu carries its own.
    UiSelectMode& bar = UiSelectMode::Build(ctx.canvas.GetTransform(), kBannerHeight + 24);
    // Starts hidden, since the menu has its own bar at the same height and two would overlap.
    bar.GetSceneObject().SetActive(false);
    ctx.game.uiSelectMode = &bar;

    ctx.ui.popupInternetConnection = &PopupInternetConnection::Build(ctx.canvas.GetTransform());
}

}  // namespace propbox
