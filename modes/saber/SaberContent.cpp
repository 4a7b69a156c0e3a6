// The light saber's part of the main scene: its record and catalogues, the holder the sabers are
// spawned under and the backdrop behind them, and the layouts of the saber catalogue (both
// layouts), the saber screen, the recharge, backdrop and saber settings popups.
#include "modes/saber/SaberContent.h"

#include <cmath>

#include "audio/AudioType.h"
#include "services/ModeServices.h"

#include "core/GameManager.h"
#include "data/AssetFiles.h"
#include "data/DataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/saber/btnBGItem.h"
#include "modes/saber/ColorPicker.h"
#include "modes/saber/ColorSlider.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/ItemLightSaber.h"
#include "modes/saber/PopUpBGSaber.h"
#include "modes/saber/PopUpRecharge.h"
#include "modes/saber/PopUpSaberSettings.h"
#include "modes/saber/RotateByDrag.h"
#include "modes/saber/SaberArt.h"
#include "modes/saber/SaberFire.h"
#include "modes/saber/SaberItem.h"
#include "modes/saber/SaberShake.h"
#include "modes/saber/SaberTemplates.h"
#include "modes/saber/ScreenLightSaberCollection.h"
#include "modes/saber/ScreenSaberCollection.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "modes/saber/SpawnInCircle.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Builds the catalogue inside a function-local static, so both steps run once, at the first call,
// and each later call returns the same object. BuildSaberContent stores its address in the data
// manager's list, which works because a static lives until the program ends; a local copy would
// leave that pointer dangling.
SaberAssets& SaberCatalogue() {
    static SaberAssets asset = [] {
        // Must come before Load, which finds each entry's template among the registered ones. With
        // the order swapped, entries would be reported as lacking a template and left out.
        SaberTemplates::RegisterAll();
        return SaberAssets::Load(AssetFiles::Path("catalogues/sabers.json"));
    }();
    return asset;
}

// Works like SaberCatalogue: the file is read once, at the first call, and the one shared object
// is handed out by reference. Backdrops have pictures but no templates, so nothing has to be
// registered first.
SaberBGAsset& SaberBackdrops() {
    static SaberBGAsset asset = SaberBGAsset::Load(AssetFiles::Path("catalogues/saberBackgrounds.json"));
    return asset;
}

namespace {

// ---- look ----------------------------------------------------------------------------------

using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;
constexpr float kBanner = 170;   // the bottom strip the banner ad covers
// The top bar's height, and also the base for what hangs under it: the meter starts 20 below it,
// the colour toggle 120 below it and the press area 110 below it. Changing it moves them all
// together.
constexpr float kTopBar = 230;

// The pivot is fixed at the button's centre, so `position` places the centre and not an edge. A
// caller that wants a 150-high button 48 above the bottom of its panel anchors it at {0.5, 0} and
// passes y = 48 + 75 = 123. The label takes the page background colour, so `fill` has to contrast
// with that.
engine::Button& TextButton(engine::Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& key, Color fill) {
    SceneObject& o = UiKit::Node(parent, name, anchor, {0.5f, 0.5f}, position, size);
    return UiKit::AddButton(o, fill, key, 48, Palette::Background());
}

// Lays a 70% black sheet over the whole page. Callers add it before their panel, since later
// siblings are drawn in front; added afterwards it would darken the panel too.
SceneObject& Dim(SceneObject& page) {
    SceneObject& dim = UiKit::Stretched(page.GetTransform(), "Dim");
    UiKit::Panel(dim, Color{0, 0, 0, 0.7f}, 0);
    return dim;
}

// A vertical scroll view whose content is a grid of `columns` cells.
engine::Transform& GridScroll(engine::Transform& parent, const std::string& name, Vector2 cell, int columns, float left,
                              float bottom, float right, float top) {
    UiKit::GridScrollView view = UiKit::GridScroll(parent, name, "content", cell, columns, left, bottom, right, top);
    // Room under the last row, so that it does not end flush against the lower edge when scrolled
    // right down.
    view.grid->padding.bottom = kMargin;
    return *view.content;
}

// The round ad badge at a cell's top-right: a white play triangle on amber.
void AdBadge(engine::Transform& parent, float size) {
    SceneObject& badge = UiKit::Node(parent, "Badge", {1, 1}, {1, 1}, {-16, -16}, {size, size});
    UiKit::Picture(badge, SaberArt::Icon("ad"));
}

// `y` runs from the panel's top edge to the row's top edge, so it is negative. Rows are 130 high,
// so the caller's steps of 150 leave gaps of 20: a row at -210 ends at -340 and the next starts at
// -360. The caption hangs from the left end and the switch from the right.
engine::Toggle& SettingRow(engine::Transform& panel, const char* rowName, const char* toggleName, const char* key, float y) {
    SceneObject& row = UiKit::Node(panel, rowName, {0.5f, 1}, {0.5f, 1}, {0, y}, {760, 130});
    SceneObject& label = UiKit::Node(row.GetTransform(), "Label", {0, 0.5f}, {0, 0.5f}, {0, 0}, {520, 100});
    UiKit::Caption(label, key, 44, false, Palette::Text(), engine::TextAlign::MiddleLeft);
    SceneObject& sw = UiKit::Node(row.GetTransform(), toggleName, {1, 0.5f}, {1, 0.5f}, {0, 0}, UiKit::kSwitch);
    engine::Toggle& toggle = UiKit::Switch(sw);
    // Gives the switch its starting state without calling change listeners, so building the row
    // does not count as the player flipping it.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

// ---- templates of the cells ------------------------------------------------------------------

const engine::Prefab& ItemLightSaberTemplate() {
    // The static reference makes registration happen once, however often a page asks for the
    // template. The builder fills in the component's pointers by hand, so a new field of
    // ItemLightSaber that refers to a child has to be set here as well.
    static const engine::Prefab& p = engine::Prefabs::Register("ItemLightSaber", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {480, 620});
        engine::Image& panel = UiKit::AddImage(root, Palette::Panel(), nullptr, kRadius, true);
        auto& item = root.AddComponent<ItemLightSaber>();
        auto& open = root.AddComponent<engine::Button>();
        open.targetGraphic = &panel;
        item.btnOnClick = &open;

        SceneObject& frame = UiKit::Node(root.GetTransform(), "PicturePanel", {0.5f, 1}, {0.5f, 1}, {0, 0}, {480, 500});
        item.picturePanel = &UiKit::AddImage(frame, Color::Hex("#151821"), nullptr, kRadius);
        // Copied from the image just built, so the remembered colour and the drawn one stay equal
        // when the hex value is changed.
        item.frameColor = item.picturePanel->color;
        // Built before the picture so that it lies behind it, and with the picture's own 420 by
        // 460 box so that the two line up. Resize both together.
        item.outline.Build(frame.GetTransform(), {420, 460});
        SceneObject& pic = UiKit::Centered(frame.GetTransform(), "saberImg", {0, 0}, {420, 460});
        item.saberImg = &UiKit::AddImage(pic, Color::White(), nullptr);
        item.saberImg->preserveAspect = true;
        auto& shine = frame.AddComponent<engine::ShineEffect>();
        shine.color = Color{1, 1, 1, 0.35f};
        item.shineEffect = &shine;

        // The name in the band under the picture panel (120 units), centred.
        SceneObject& name = UiKit::Node(root.GetTransform(), "txtName", {0.5f, 0}, {0.5f, 0}, {0, 15}, {440, 90});
        item.txtName = &UiKit::Label(name, "", 40, false, Palette::Text(), engine::TextAlign::MiddleCenter, false);

        // Added last and stretched over the whole cell, so it lies in front of the picture and the
        // name. While this object is active it meets the tap before the cell's own button does;
        // switched off, it leaves that button free.
        SceneObject& ads = UiKit::Stretched(root.GetTransform(), "btnAds");
        engine::Image& cover = UiKit::AddImage(ads, Color::Clear(), nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        // The badge is a child of the unlock button, so it appears and disappears with it and
        // needs no switching of its own.
        AdBadge(ads.GetTransform(), 112);
    }, true);
    return p;
}

// The cell is stacked from back to front by creation order: selection frame, border, picture,
// tick, then the unlock cover. The picture is inset by 8, which leaves the border showing as a rim
// 8 wide. Moving a block here changes what covers what.
const engine::Prefab& BgItemTemplate() {
    static const engine::Prefab& p = engine::Prefabs::Register("btnBGItem", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {272, 440});
        auto& item = root.AddComponent<btnBGItem>();
        // The selection frame sits behind the cell and shows round it.
        SceneObject& active = UiKit::Stretched(root.GetTransform(), "activeObj", -8);
        // The negative inset makes the frame 8 larger on each side: a 272 by 440 cell gets a frame
        // of 288 by 456. The corner radius grows too, so the rim follows the cell's rounded
        // corners.
        UiKit::AddImage(active, Palette::Cyan(), nullptr, kRadius + 6);
        item.activeObj = &active;
        SceneObject& border = UiKit::Stretched(root.GetTransform(), "imgBorder");
        item.imgBorder = &UiKit::AddImage(border, Palette::Line(), nullptr, kRadius, true);
        auto& choose = root.AddComponent<engine::Button>();
        choose.targetGraphic = item.imgBorder.Get();
        item.btnOnClick = &choose;
        SceneObject& pic = UiKit::Stretched(root.GetTransform(), "imgBG", 8);
        item.imgBG = &UiKit::AddImage(pic, Color::White(), nullptr);
        // The backdrop is stretched to fill the cell, so a picture of other proportions leaves no
        // empty bands inside the border.
        item.imgBG->preserveAspect = false;
        SceneObject& tick = UiKit::Node(root.GetTransform(), "greenTickObj", {1, 1}, {1, 1}, {-14, -14}, {72, 72});
        UiKit::Picture(tick, SaberArt::Icon("tick"));
        item.greenTickObj = &tick;

        SceneObject& ads = UiKit::Stretched(root.GetTransform(), "btnAds");
        // One image does two jobs: it darkens the picture by 55% and is the button's target. The
        // badge and the padlock are its children, so turning btnAds off clears the whole locked
        // look at once.
        engine::Image& cover = UiKit::AddImage(ads, Color{0, 0, 0, 0.55f}, nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        AdBadge(ads.GetTransform(), 96);
        SceneObject& lock = UiKit::Centered(ads.GetTransform(), "Lock", {0, 0}, {96, 96});
        UiKit::Picture(lock, SaberArt::Icon("lock"));
        // The template starts unselected and unticked, so a fresh cell shows neither mark until
        // something turns it on.
        active.SetActive(false);
        tick.SetActive(false);
    }, true);
    return p;
}

// A cell of the sideways strip, anchored at the left middle. Creation order is again the stacking
// order: selection frame, glow with its sparks, background, outline, icon, and the clear select
// button over everything.
const engine::Prefab& SaberItemTemplate() {
    static const engine::Prefab& p = engine::Prefabs::Register("SaberItem", [](SceneObject& root) {
        UiKit::Place(root, {0, 0.5f}, {0, 0}, {260, 380});
        auto& item = root.AddComponent<SaberItem>();
        SceneObject& selected = UiKit::Stretched(root.GetTransform(), "selectedObj", -8);
        UiKit::AddImage(selected, Palette::Cyan(), nullptr, kRadius + 6);
        item.selectedObj = &selected;
        SceneObject& lightning = UiKit::Stretched(root.GetTransform(), "lightningEffect", -20);
        UiKit::AddImage(lightning, Color{0.21f, 0.88f, 1, 0.22f}, nullptr, kRadius + 16);
        // Sparks round the selected cell, placed by the designer's circle tool.
        auto& circle = lightning.AddComponent<SpawnInCircle>();
        circle.radius = 150;
        // Puts one spark near each corner: i = 0 gives (-120, 170), 1 gives (120, 170), 2 gives
        // (-120, -170) and 3 gives (120, -170). Odd and even choose the side, the first and second
        // pair the top or bottom. The sparks are children of the glow, so they are shown and
        // hidden with it.
        for (int i = 0; i < 4; ++i) {
            SceneObject& spark = UiKit::Node(lightning.GetTransform(), "Spark", {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {i % 2 ? 120.0f : -120.0f, i < 2 ? 170.0f : -170.0f}, {28, 28});
            UiKit::AddImage(spark, Palette::Text(), nullptr, 14);
            circle.tfList.emplace_back(&spark.GetTransform());
        }
        item.lightningEffect = &lightning;
        SceneObject& bg = UiKit::Stretched(root.GetTransform(), "background");
        item.background = &UiKit::AddImage(bg, Color::White(), nullptr, kRadius);
        item.background->preserveAspect = false;
        // Both backgrounds are kept on the item, so it can change between the plain and the locked
        // panel without having them made again. The image itself starts with no picture.
        item.defaultBG = SaberArt::CellBackground(false);
        item.adsBG = SaberArt::CellBackground(true);
        // The box is the 260 by 380 cell less 20 on each side, which is the area the icon below
        // gets from its inset of 20. If one changes the other must follow, or the outline no
        // longer fits the saber.
        item.outline.Build(root.GetTransform(), {220, 340}, 4);
        SceneObject& icon = UiKit::Stretched(root.GetTransform(), "saberIcon", 20);
        item.saberIcon = &UiKit::AddImage(icon, Color::White(), nullptr);
        item.saberIcon->preserveAspect = true;
        SceneObject& select = UiKit::Stretched(root.GetTransform(), "btnSelect");
        // Fully transparent, but needed: it gives the button a graphic covering the whole cell, so
        // a tap on the icon or on the background counts alike.
        engine::Image& hit = UiKit::AddImage(select, Color::Clear(), nullptr, kRadius, true);
        auto& b = select.AddComponent<engine::Button>();
        b.targetGraphic = &hit;
        item.btnSelect = &b;
        selected.SetActive(false);
        lightning.SetActive(false);
    }, true);
    return p;
}

// ---- pages ----------------------------------------------------------------------------------

ScreenLightSaberCollection& BuildCatalogue(MainSceneContext& ctx) {
    // UiKit::Page fills this in through its last argument, so the screen can take it only after
    // that call. The other page builders below follow the same pattern.
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenLightSaberCollection", group);
    auto& screen = page.AddComponent<ScreenLightSaberCollection>();
    screen.cvGroup = group;
    screen.itemLightSaberPrefab = &ItemLightSaberTemplate();
    UiKit::Panel(page, Palette::Background(), 0);
    engine::Transform& t = page.GetTransform();
    SceneObject& bar = UiKit::Node(t, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, kTopBar});
    screen.btnBack = &UiKit::IconButton(bar.GetTransform(), "btnBack", {0, 0.5f}, {kMargin, 0}, SaberArt::Icon("back"),
                                        {.inset = 28});
    screen.backButton = screen.btnBack;
    // The other layout of the catalogue: one saber large, turned by a drag, over a strip.
    engine::Button& layout =
        UiKit::IconButton(bar.GetTransform(), "btnShowcase", {1, 0.5f}, {-kMargin, 0}, SaberArt::Icon("showcase"),
                          {.inset = 28});
    // Swaps the two catalogue layouts by name. The strings are the names the pages are created
    // with in this document's builders, so renaming a page means changing them here as well. The
    // instance check makes a click do nothing when there is no UI manager.
    UiKit::OnClick(&layout, [] {
        if (UIManager::HasInstance()) {
            UIManager::Instance()->HideScreen("ScreenLightSaberCollection");
            UIManager::Instance()->ShowScreen("ScreenSaberCollection");
        }
    });
    SceneObject& title = UiKit::Centered(bar.GetTransform(), "Title", {0, 0}, {700, 100});
    UiKit::Caption(title, "saber_collection_title", 72, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    // The cell size repeats the 480 by 620 that ItemLightSaberTemplate gives its root; change both
    // together. The insets keep the list above the banner strip and below the top bar.
    screen.content = &GridScroll(t, "Scroll", {480, 620}, 2, kMargin, kBanner, kMargin, kTopBar);
    return screen;
}

// The colour bar: a panel that slides in from the right edge with the bar picture, its slider
// and the handle that picks the colour under it.
ColorSlider& BuildColorBar(engine::Transform& parent) {
    // The panel's pivot is its centre, so the x offset places its middle, not its edge, relative
    // to the right side of the screen. With a width of 200 it reaches 100 to either side of that
    // point.
    SceneObject& panel = UiKit::Node(parent, "ColorSlider", {1, 0.5f}, {0.5f, 0.5f}, {ScreenSaberSimulation::kBarIn, -80},
                                     {200, 1000});
    UiKit::AddImage(panel, Color{0.11f, 0.125f, 0.16f, 0.9f}, nullptr, kRadius, true);
    auto& bar = panel.AddComponent<ColorSlider>();
    SceneObject& pic = UiKit::Centered(panel.GetTransform(), "ColorPicker", {0, 0}, {64, 880});
    engine::Image& img = UiKit::AddImage(pic, Color::White(), SaberArt::ColorBar(), 12, true);
    // The bar picture is 32 by 512 and the slot 64 by 880. Keeping the proportions would draw it
    // only 55 wide, so it is stretched to fill the slot. Its height then matches the slider's full
    // travel.
    img.preserveAspect = false;
    auto& slider = pic.AddComponent<engine::Slider>();
    // Value 0 is at the bottom and 1 at the top, the same direction as the rows of ColorBarPixel
    // and the result of ColorBarValue. Reversed, the handle would stand over a different colour
    // from the one its value means.
    slider.direction = engine::SlideDirection::BottomToTop;
    slider.transition = engine::Selectable::Transition::None;
    SceneObject& handle = UiKit::Child(pic.GetTransform(), "Handle");
    engine::RectTransform& hrt = *handle.GetRectTransform();
    hrt.SetSizeDelta({64, 64});
    // A radius of 32 on a 64-wide square makes a disc. The dark disc inside it is inset by 10, so
    // it is 44 wide with radius 22, and a light ring 10 thick remains.
    UiKit::AddImage(handle, Palette::Text(), nullptr, 32);
    SceneObject& inner = UiKit::Stretched(handle.GetTransform(), "Ring", 10);
    UiKit::AddImage(inner, Palette::Background(), nullptr, 22);
    slider.handleRect = &hrt;
    // The range is the 0 to 1 that ColorBarValue returns, so its result can be used as a slider
    // value without scaling. It is set before the value so that the value lands inside it.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetValueWithoutNotify(0.5f);   // the bar rests at its middle, where a new saber's colour is read
    auto& picker = pic.AddComponent<ColorPicker>();
    picker.slider = &slider;
    // The same rect the slider moves, so the picker looks at the place where the handle really
    // stands.
    picker.handlePos = &hrt;
    bar.colorPicker = &picker;
    return bar;
}

// The stacking order of this page decides who gets a tap: the press area comes first and lies at
// the back, the bar, meter and colour toggle come over it, then the full-screen button that closes
// the colour bar, and the colour bar itself in front. Keep that order when adding controls. The
// stage and backdrop are world objects made by the caller; the screen only holds pointers to them.
ScreenSaberSimulation& BuildSaberScreen(MainSceneContext& ctx, SceneObject& stage, engine::SpriteRenderer& backdrop) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenSaberSimulation", group);
    auto& screen = page.AddComponent<ScreenSaberSimulation>();
    screen.cvGroup = group;
    screen.gameManager = &ctx.game;
    screen.stage = &stage;
    screen.BackGround = &backdrop;
    engine::Transform& t = page.GetTransform();

    // The press area covers the screen between the meter and the banner strip.
    SceneObject& fire = UiKit::Stretched(t, "SaberFire", 0, kBanner, 0, kTopBar + 110);
    // Clear, yet it gives the press area a surface to be hit on. The area ends 230 + 110 = 340
    // below the top, while the meter spans 250 to 322, so pressing the meter does not fall on it.
    UiKit::AddImage(fire, Color::Clear(), nullptr, 0, true);
    auto& saberFire = fire.AddComponent<SaberFire>();
    saberFire.screenSaberSimulation = &screen;
    SceneObject& hint = UiKit::Node(fire.GetTransform(), "Hint", {0.5f, 0}, {0.5f, 0}, {0, 20}, {800, 60});
    UiKit::Caption(hint, "saber_hold_to_light", 32, true, Palette::SecondaryText(), engine::TextAlign::MiddleCenter, false);

    // This object draws nothing and only carries the swing component. It is made after the press
    // area because it needs a pointer to that as well as to the screen.
    SceneObject& shake = UiKit::Child(t, "SaberShake");
    auto& swing = shake.AddComponent<SaberShake>();
    swing.screenSaberSimulation = &screen;
    swing.saberFire = &saberFire;

    // Top bar: back, the saber's name, backdrop and settings.
    SceneObject& bar = UiKit::Node(t, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, kTopBar});
    engine::Transform& b = bar.GetTransform();
    screen.btnBack = &UiKit::IconButton(b, "btnBack", {0, 0.5f}, {kMargin, 0}, SaberArt::Icon("back"), {.inset = 28});
    screen.backButton = screen.btnBack;
    screen.btnSettings = &UiKit::IconButton(b, "btnSettings", {1, 0.5f}, {-kMargin, 0},
                                            PropIconSprite(PropIcon::Gear, 96), {.inset = 28});
    // Buttons are laid out from the right edge in steps of one touch size plus 24: settings at
    // step 0, backdrop at step 1, the saber's switches at step 2. The next one would use 3 *
    // (kTouch + 24).
    screen.btnBackGround =
        &UiKit::IconButton(b, "btnBackGround", {1, 0.5f}, {-kMargin - kTouch - 24, 0}, SaberArt::Icon("backdrop"),
                           {.inset = 28});
    // The saber's own switches (shake, vibration, sound, torch), beside the app's settings.
    engine::Button& saberSettings =
        UiKit::IconButton(b, "btnSaberSettings", {1, 0.5f}, {-kMargin - 2 * (kTouch + 24), 0},
                          SaberArt::Icon("sliders"), {.inset = 28});
    UiKit::OnClick(&saberSettings, [] {
        if (UIManager::HasInstance()) UIManager::Instance()->ShowPopup("PopUpSaberSettings");
    });
    SceneObject& name = UiKit::Node(b, "txtName", {0, 0.5f}, {0, 0.5f}, {kMargin + kTouch + 24, 0}, {300, 100});
    screen.txtName = &UiKit::Label(name, "", 56, true, Palette::Text(), engine::TextAlign::MiddleLeft, false);

    // The energy meter under the bar.
    SceneObject& meter = UiKit::Node(t, "Energy", {0.5f, 1}, {0.5f, 1}, {0, -kTopBar - 20}, {1080 - 2 * kMargin, 72});
    SceneObject& bolt = UiKit::Node(meter.GetTransform(), "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 64});
    UiKit::Picture(bolt, SaberArt::Icon("bolt"));
    SceneObject& label = UiKit::Node(meter.GetTransform(), "Label", {0, 0.5f}, {0, 0.5f}, {76, 0}, {220, 60});
    UiKit::Caption(label, "saber_energy", 32, true, Palette::SecondaryText(), engine::TextAlign::MiddleLeft, false);
    SceneObject& track = UiKit::Node(meter.GetTransform(), "Track", {1, 0.5f}, {1, 0.5f}, {0, 0}, {660, 24});
    UiKit::AddImage(track, Palette::Raised(), nullptr, 12);
    SceneObject& fill = UiKit::Stretched(track.GetTransform(), "imgEnergyFill");
    engine::Image& fillImg = UiKit::AddImage(fill, Palette::Cyan(), nullptr, 12);
    // With a filled image the amount cuts the bar off sideways without squeezing it: 0.5 shows 330
    // of the track's 660 units. It starts at 1, a full bar.
    fillImg.type = engine::ImageType::Filled;
    fillImg.fillMethod = engine::FillMethod::Horizontal;
    fillImg.fillAmount = 1;
    screen.imgEnergyFill = &fillImg;

    // The colour toggle, at the right under the meter.
    SceneObject& toggleObj = UiKit::Node(t, "btnToggleColor", {1, 1}, {1, 1}, {-kMargin, -kTopBar - 120}, {kTouch, kTouch});
    engine::Image& toggleBg = UiKit::AddImage(toggleObj, Palette::Raised(), nullptr, kRadius, true);
    auto& toggle = toggleObj.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &toggleBg;
    SceneObject& ring = UiKit::Stretched(toggleObj.GetTransform(), "Checkmark", -6);
    engine::Image& ringImg = UiKit::AddImage(ring, Color{0.21f, 0.88f, 1, 0.45f}, nullptr, kRadius + 6);
    // The toggle shows this ring while it is on, so it serves as the sign that the colour bar is
    // in use.
    toggle.graphic = &ringImg;
    SceneObject& icon = UiKit::Stretched(toggleObj.GetTransform(), "Icon", 24);
    UiKit::Picture(icon, SaberArt::Icon("colour"));
    // The ring has to stay ahead of the icon among the children, or its cyan tint would be drawn
    // over the icon.
    ring.GetTransform().SetAsFirstSibling();
    screen.btnToggleColor = &toggle;

    // While the bar is out a tap anywhere else puts it away.
    SceneObject& off = UiKit::Stretched(t, "btnColorPickerOff");
    engine::Image& offImg = UiKit::AddImage(off, Color::Clear(), nullptr, 0, true);
    auto& offButton = off.AddComponent<engine::Button>();
    offButton.targetGraphic = &offImg;
    offButton.transition = engine::Selectable::Transition::None;
    screen.btnColorPickerOff = &offButton;
    // Starts switched off. It covers the whole page, so while active it takes taps meant for the
    // press area and the buttons of the top bar.
    off.SetActive(false);

    // Built after btnColorPickerOff so that it stands in front of it. Taps on the bar reach the
    // slider and taps beside it reach the closing button; in the other order the bar could not be
    // dragged.
    screen.colorSlider = &BuildColorBar(t);
    return screen;
}

// The parts are placed from the panel's top: icon 60 to 260, title 290 to 390, hint 400 to 510.
// The button stands 48 above the bottom of the 780-high panel, so it takes 582 to 732 and leaves
// 72 under the hint. Longer text needs a taller panel.
PopUpRecharge& BuildRecharge(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "PopUpRecharge", group);
    auto& popup = page.AddComponent<PopUpRecharge>();
    popup.canvasGroup = group;
    Dim(page);
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "Panel", {0, 60}, {840, 780});
    UiKit::Panel(panel, Palette::Panel());
    engine::Transform& p = panel.GetTransform();
    SceneObject& icon = UiKit::Node(p, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -60}, {200, 200});
    UiKit::Picture(icon, SaberArt::Icon("battery"));
    SceneObject& title = UiKit::Node(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -290}, {760, 100});
    UiKit::Caption(title, "saber_out_of_energy", 64, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    SceneObject& text = UiKit::Node(p, "Text", {0.5f, 1}, {0.5f, 1}, {0, -400}, {760, 110});
    UiKit::Caption(text, "saber_recharge_hint", 40, false, Palette::SecondaryText());
    engine::Button& recharge = TextButton(p, "btnRecharge", {0.5f, 0}, {0, 48 + 75}, {640, 150}, "saber_recharge", Palette::Green());
    SceneObject& ad = UiKit::Node(recharge.GetTransform(), "imgADS", {0, 0.5f}, {0, 0.5f}, {24, 0}, {88, 88});
    UiKit::Picture(ad, SaberArt::Icon("ad"));
    popup.btnRecharge = &recharge;
    return popup;
}

PopUpBGSaber& BuildBackdropPicker(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "PopUpBGSaber", group);
    auto& popup = page.AddComponent<PopUpBGSaber>();
    popup.canvasGroup = group;
    popup.btnBGprefab = &BgItemTemplate();
    Dim(page);
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "panel", {0, 40}, {984, 1560});
    UiKit::Panel(panel, Palette::Panel());
    popup.panel = panel.GetRectTransform();
    engine::Transform& p = panel.GetTransform();
    SceneObject& title = UiKit::Node(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -40}, {900, 100});
    UiKit::Caption(title, "saber_backdrop_title", 64, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    // The bottom inset is the button's gap of 48, its height of 150 and 36 of air, 234 in all. The
    // top inset of 170 clears the title, which ends at 140. Across, 984 less 36 on each side is
    // 912, so three columns of 272 leave 96 for the spaces between them.
    popup.content = &GridScroll(p, "Scroll", {272, 440}, 3, 36, 48 + 150 + 36, 36, 170);
    popup.btnClose = &TextButton(p, "btnClose", {0.5f, 0}, {0, 48 + 75}, {840, 150}, "saber_close", Palette::Cyan());
    popup.backButton = popup.btnClose;
    return popup;
}

ScreenSaberCollection& BuildPreviewCatalogue(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenSaberCollection", group);
    auto& screen = page.AddComponent<ScreenSaberCollection>();
    screen.cvGroup = group;
    screen.itemSaberPrefab = &SaberItemTemplate();
    UiKit::Panel(page, Palette::Background(), 0);
    engine::Transform& t = page.GetTransform();

    // The bottom inset of 760 is the height of mainPanel below, so the two share the page without
    // overlapping. Change both numbers together.
    SceneObject& preview = UiKit::Stretched(t, "previewPanel", 0, 760, 0, 0);
    // A second canvas group, apart from the page's own, so the preview half can be faded without
    // touching the strip of cells.
    screen.previewPanel = &preview.AddComponent<engine::CanvasGroup>();
    engine::Transform& pv = preview.GetTransform();
    screen.btnBack = &UiKit::IconButton(pv, "btnBack", {0, 1}, {kMargin, -kMargin}, SaberArt::Icon("back"),
                                        {.inset = 28});
    screen.backButton = screen.btnBack;
    SceneObject& name = UiKit::Node(pv, "weaponName", {0.5f, 1}, {0.5f, 1}, {0, -70}, {700, 100});
    screen.weaponName = &UiKit::Label(name, "", 64, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    SceneObject& image = UiKit::Centered(pv, "previewImage", {0, 20}, {980, 320});
    screen.previewImage = &UiKit::AddImage(image, Color::White(), nullptr, 0, true);
    screen.previewImage->preserveAspect = true;
    auto& spin = image.AddComponent<RotateByDrag>();
    spin.axis = Axis::Y;
    spin.rotationSpeed = 0.4f;
    spin.rotationDamping = 30;
    engine::Button& play = TextButton(pv, "btnPlay", {0.5f, 0}, {0, 110}, {520, 150}, "saber_play", Palette::Cyan());
    SceneObject& adIcon = UiKit::Node(play.GetTransform(), "IconAdsOfPlayBtn", {0, 0.5f}, {0, 0.5f}, {24, 0}, {88, 88});
    UiKit::Picture(adIcon, SaberArt::Icon("ad"));
    screen.btnPlay = &play;
    // Kept as an object apart from btnPlay, so the ad mark can be shown or hidden while the button
    // stays usable.
    screen.IconAdsOfPlayBtn = &adIcon;

    SceneObject& main = UiKit::Node(t, "mainPanel", {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 760});
    UiKit::Panel(main, Palette::Panel());
    screen.mainPanel = main.GetRectTransform();
    SceneObject& caption = UiKit::Node(main.GetTransform(), "Caption", {0.5f, 1}, {0.5f, 1}, {0, -30}, {900, 70});
    UiKit::Caption(caption, "saber_choose", 40, false, Palette::SecondaryText());
    // The insets leave 760 - 194 - 120 = 446 in height. A cell is 380 high and its glow reaches 20
    // beyond it above and below, 420 in all, so the mask does not cut the glow off. A taller cell
    // needs these numbers checked again.
    SceneObject& view = UiKit::Stretched(main.GetTransform(), "Scroll", 24, kBanner + 24, 24, 120);
    // The clear image lets a drag that starts between two cells still land on the scroll view.
    UiKit::AddImage(view, Color::Clear(), nullptr, 0, true);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    SceneObject& content = UiKit::Child(view.GetTransform(), "content");
    engine::RectTransform& crt = *content.GetRectTransform();
    // Pinned to the left edge and stretched over the view's full height, with the pivot on the
    // left, so added width grows to the right and the first cell stays in place. The width starts
    // at 0 and is left to the size fitter.
    crt.SetAnchors({0, 0}, {0, 1});
    crt.SetPivot({0, 0.5f});
    crt.SetSizeDelta({0, 0});
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 32;
    // The padding of 24 is more than the 20 by which a selected cell's glow sticks out, so the
    // first and last cells are not clipped. The spacing of 32 likewise keeps the glow off the
    // neighbouring cell.
    row.padding.left = row.padding.right = 24;
    row.childAlignment = engine::TextAlign::MiddleLeft;
    // The fitter makes the content as wide as its row. Three cells need 48 + 3 * 260 + 2 * 32 =
    // 892, which fits the view's 1032; four need 1184, and from there on the strip scrolls.
    content.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &crt;
    scroll.viewport = view.GetRectTransform();
    screen.content = &content.GetTransform();
    return screen;
}

// Four rows at steps of 150 from -210, so the last ends 790 below the top. The close button's
// upper edge is at 1080 - 198 = 882, which leaves 92 free: a fifth row would not fit without a
// taller panel.
PopUpSaberSettings& BuildSaberSettings(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "PopUpSaberSettings", group);
    auto& popup = page.AddComponent<PopUpSaberSettings>();
    popup.canvasGroup = group;
    Dim(page);
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "Panel", {0, 60}, {936, 1080});
    UiKit::Panel(panel, Palette::Panel());
    engine::Transform& p = panel.GetTransform();
    SceneObject& title = UiKit::Node(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -60}, {840, 110});
    UiKit::Caption(title, "saber_settings_title", 64, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    popup.toggleShake = &SettingRow(p, "RowShake", "toggleShake", "saber_shake", -210);
    popup.toggleHaptic = &SettingRow(p, "RowHaptic", "toggleHaptic", "saber_vibration", -360);
    popup.toggleSound = &SettingRow(p, "RowSound", "toggleSound", "saber_sound", -510);
    popup.toggleFlash = &SettingRow(p, "RowFlash", "toggleFlash", "saber_flash", -660);
    popup.btnClose = &TextButton(p, "btnClose", {0.5f, 0}, {0, 48 + 75}, {840, 150}, "saber_close", Palette::Cyan());
    popup.backButton = popup.btnClose;
    return popup;
}

}  // namespace

// Puts the saber mode into the scene in dependency order: catalogues, the player's record, the
// world objects, then the pages that point at them. The managers' lists hold plain addresses of
// the two static catalogues and of components on scene objects, so those have to outlive the
// lists.
void BuildSaberContent(MainSceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    SaberAssets& sabers = SaberCatalogue();
    SaberBGAsset& backdrops = SaberBackdrops();

    // Catalogues first: the record seeds its unlocks from them.
    ctx.data.assetsList.push_back(&sabers);
    ctx.data.assetsList.push_back(&backdrops);
    ctx.data.gameDatasList.push_back(&ctx.data.GetSceneObject().AddComponent<DataSaberUser>());

    // The sabers stand a little under the middle of the view, in front of the backdrop.
    SceneObject& holder = e.CreateObject("SaberHolder", &ctx.world);
    holder.GetTransform().SetLocalPosition({0, -0.25f, 0});
    ctx.game.SaberHolder = &holder.GetTransform();
    // The stage is a sibling of SaberHolder, not its parent, and carries only the backdrop.
    // Switching it off hides the picture behind the sabers and leaves the sabers alone.
    SceneObject& stage = e.CreateObject("SaberStage", &ctx.world);
    SceneObject& bgObject = e.CreateObject("BackGround", &stage.GetTransform());
    auto& backdrop = bgObject.AddComponent<engine::SpriteRenderer>();
    // Far below the default order of 0, so sprites in front need no special order of their own.
    // Something ordered under -100 would vanish behind the backdrop.
    backdrop.sortingOrder = -100;
    // Hidden from the start. ScreenSaberSimulation gets the pointer to it, so the backdrop does
    // not show behind the catalogue pages.
    stage.SetActive(false);

    ScreenLightSaberCollection& catalogue = BuildCatalogue(ctx);
    // Needs the stage and backdrop made above, so it cannot move ahead of them. The cell templates
    // need no such care: each page builder asks for its own, which registers it at that moment.
    ScreenSaberSimulation& screen = BuildSaberScreen(ctx, stage, backdrop);
    ScreenSaberCollection& preview = BuildPreviewCatalogue(ctx);
    ctx.ui.arrScreens.push_back(&catalogue);
    ctx.ui.arrScreens.push_back(&screen);
    ctx.ui.arrScreens.push_back(&preview);
    // Popups go into a list of their own, separate from the screens. A page that is built but put
    // in neither list would exist in the scene without the UI manager being told of it here.
    ctx.ui.arrPopups.push_back(&BuildRecharge(ctx));
    ctx.ui.arrPopups.push_back(&BuildBackdropPicker(ctx));
    ctx.ui.arrPopups.push_back(&BuildSaberSettings(ctx));
}

}  // namespace propbox
