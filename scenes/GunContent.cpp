// The gun simulator's part of the main scene: its records and catalogue, the pooled shot
// effects, the weather filters on the camera, the stage behind the gun, and the layouts of the
// gun collection, the in-game gun screen and the out-of-bullets popup.
#include "scenes/GunContent.h"

#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "data/AssetFiles.h"
#include "data/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFilterFogSmoke.h"
#include "engine/world/CameraFilterRain.h"
#include "engine/world/CameraFilterSnow.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/gun/BulletUi.h"
#include "modes/gun/CamEffect.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/DataUser.h"
#include "modes/gun/FireEvent.h"
#include "modes/gun/GunArt.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/GunTemplates.h"
#include "modes/gun/ListPlacer.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "modes/gun/ScreenGunCollection.h"
#include "modes/gun/ScreenInGameGun.h"
#include "scenes/GameAssets.h"
#include "scenes/MainSceneContent.h"
#include "services/LocalizedText.h"
#include "services/Widgets.h"
#include "ui/UIManager.h"

namespace scenes {

using namespace propbox;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Loaded once, on the first call, and kept until the program ends, so pointers to it may be
// stored, as BuildGunContent does. The templates are registered before the load so that they exist
// by the time the catalogue is read.
propbox::GunAsset& GunCatalogue() {
    static GunAsset asset = [] {
        GunTemplates::RegisterAll();
        return GunAsset::Load(AssetFiles::Path("catalogues/guns.json"), GameAssets::Get().sounds);
    }();
    return asset;
}

// A separate catalogue with its own one-time load. It registers the templates itself because
// either catalogue may be asked for first; RegisterAll therefore has to bear being called twice.
propbox::GunAssetBottle& GunBottleCatalogue() {
    static GunAssetBottle asset = [] {
        GunTemplates::RegisterAll();
        return GunAssetBottle::Load(AssetFiles::Path("catalogues/gunsBottle.json"), GameAssets::Get().sounds);
    }();
    return asset;
}

namespace {

// ---- look ----------------------------------------------------------------------------------

using Palette = Widgets::Palette;
const Color kStage = Palette::Background();
const Color kPanel = Palette::Panel();
const Color kRaised = Palette::Raised();
const Color kCyan = Palette::Cyan();
const Color kText = Palette::Text();
const Color kSubtle = Palette::SecondaryText();
// Measures for a page laid out 1080 wide: between the two margins 1080 - 2 * 48 = 984 remains, and
// several rows below are sized to fill exactly that.
constexpr float kMargin = 48, kRadius = 28, kTouch = 140;

// ---- layout helpers --------------------------------------------------------------------------

SceneObject& Ui(const std::string& name, engine::Transform& parent) {
    return engine::Engine::Current().CreateUIObject(name, &parent);
}

// Anchored at one point of the parent (0–1 each way), the pivot at the same fraction of itself.
engine::RectTransform& Place(SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    // Sharing one fraction between anchor and pivot makes `position` an offset from the matching
    // edge. With anchor {1, 0.5} and position {-48, 0}, the right edge of the object lies 48
    // inside the parent's right edge, whatever its size.
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// Stretched over the parent with insets (left, bottom, right, top).
engine::RectTransform& Fill(SceneObject& o, float left = 0, float bottom = 0, float right = 0, float top = 0) {
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetOffsetMin({left, bottom});
    // The insets are given as positive numbers, but the top right offset points inward when
    // negative. A top inset of 230 becomes -230 here.
    rt.SetOffsetMax({-right, -top});
    return rt;
}

// The aspect is kept when a sprite is passed in. An image whose sprite arrives later starts
// without that and has to set preserveAspect itself. `catches` is off by default, so decoration
// does not swallow touches meant for the control under it.
engine::Image& Picture(SceneObject& o, Color color, engine::Sprite sprite = nullptr, float radius = 0, bool catches = false) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    img.cornerRadius = radius;
    // Reads the member, because the parameter has been moved from by now.
    img.preserveAspect = img.sprite != nullptr;
    img.raycastTarget = catches;
    return img;
}

engine::Text& Label(SceneObject& o, std::string text, int size, bool bold, Color color,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = align;
    t.wrap = false;
    return t;
}

// A label that follows the selected language: the string of `key`.
engine::Text& Caption(SceneObject& o, const std::string& key, int size, bool bold, Color color,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    // Starts empty; the binding supplies the text, so a caption should not be given a fixed string
    // afterwards.
    engine::Text& t = Label(o, "", size, bold, color, align);
    LocalizedText::Bind(t, key);
    return t;
}

// A square icon button on a raised rounded panel.
engine::Button& IconButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                           engine::Sprite icon, engine::Image** iconImage = nullptr) {
    // The background catches the touch and the icon on top lets it through, so the whole 140
    // square reacts. An inset of 26 leaves the icon 140 - 52 = 88 wide. `iconImage` is for callers
    // that need the picture later, such as the zoom and weather buttons; null skips it.
    SceneObject& o = Ui(name, parent);
    Place(o, anchor, position, {kTouch, kTouch});
    engine::Image& bg = Picture(o, kRaised, nullptr, kRadius, true);
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    SceneObject& i = Ui("Icon", o.GetTransform());
    Fill(i, 26, 26, 26, 26);
    engine::Image& img = Picture(i, Color::White(), std::move(icon));
    if (iconImage) *iconImage = &img;
    return b;
}

engine::Button& TextButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& key, Color color, engine::Text** label = nullptr) {
    SceneObject& o = Ui(name, parent);
    Place(o, anchor, position, size);
    engine::Image& bg = Picture(o, color, nullptr, kRadius, true);
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    SceneObject& l = Ui("Label", o.GetTransform());
    Fill(l);
    // The label uses the dark stage colour, so `color` should be a bright one for the text to stay
    // readable.
    engine::Text& t = Caption(l, key, 48, true, kStage);
    if (label) *label = &t;
    return b;
}

// Hands the new CanvasGroup back through `group`, because the screen or popup component is added
// by the caller afterwards and needs a pointer to it.
SceneObject& Page(const std::string& name, engine::Transform& pages, engine::CanvasGroup*& group) {
    SceneObject& o = Ui(name, pages);
    Fill(o);
    group = &o.AddComponent<engine::CanvasGroup>();
    return o;
}

// ---- the gun item template ---------------------------------------------------------------------

const engine::Prefab& GunItemTemplate() {
    // The static reference makes the registration happen on the first call alone; later calls
    // return the same prefab, whose address the collection screen keeps.
    static const engine::Prefab& p = engine::Prefabs::Register("GunItem", [](SceneObject& root) {
        Place(root, {0.5f, 0.5f}, {0, 0}, {480, 520});
        engine::Image& panel = Picture(root, kPanel, nullptr, kRadius, true);
        auto& item = root.AddComponent<GunItem>();
        auto& open = root.AddComponent<engine::Button>();
        open.targetGraphic = &panel;
        item.btnOnclick = &open;

        SceneObject& frame = Ui("PicturePanel", root.GetTransform());
        Place(frame, {0.5f, 1}, {0, 0}, {480, 360});
        Picture(frame, Color::Hex("#151821"), nullptr, kRadius);
        SceneObject& gun = Ui("imgGun", frame.GetTransform());
        Place(gun, {0.5f, 0.5f}, {0, 0}, {400, 260});
        item.imgGun = &Picture(gun, Color::White(), nullptr);
        // Set by hand because no sprite is known yet and Picture has therefore switched it off.
        item.imgGun->preserveAspect = true;
        SceneObject& board = Ui("imgBoard", frame.GetTransform());
        Fill(board);
        item.imgBoard = &Picture(board, Color::White(), nullptr);
        // The board is meant to cover the whole picture panel, so it stretches instead of keeping
        // its proportions.
        item.imgBoard->preserveAspect = false;
        item.shineEffect = &frame.AddComponent<engine::ShineEffect>();

        SceneObject& lock = Ui("objLock", root.GetTransform());
        Place(lock, {0, 1}, {20, -20}, {72, 72});
        Picture(lock, Color::White(), GunArt::Icon("lock"));
        lock.SetActive(false);

        SceneObject& name = Ui("tmpName", root.GetTransform());
        Place(name, {0.5f, 0}, {0, 20}, {440, 120});
        item.tmpName = &Label(name, "", 40, false, kText);

        // Created last and filling the item, so this transparent button lies over the item's own
        // button and takes the touch first while it is active. It has to be inactive for
        // btnOnclick to be reached.
        SceneObject& ads = Ui("btnAds", root.GetTransform());
        Fill(ads);
        engine::Image& cover = Picture(ads, Color::Clear(), nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        SceneObject& badge = Ui("Badge", ads.GetTransform());
        Place(badge, {1, 1}, {-16, -16}, {112, 112});
        Picture(badge, Color::White(), GunArt::Icon("ad"));
        SceneObject& caption = Ui("Caption", ads.GetTransform());
        Place(caption, {1, 1}, {-16, -132}, {200, 44});
        Caption(caption, "gun_unlock", 32, true, Palette::Amber(), engine::TextAlign::MiddleRight);
    }, true);
    return p;
}

// ---- pages -------------------------------------------------------------------------------------

ScreenGunCollection& BuildCollection(MainSceneContext& ctx) {
    // Builds the frame of the page with an empty list. The screen gets the item prefab and the
    // content transform, which is what it needs to fill the list itself.
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = Page("ScreenGunCollection", ctx.pages, group);
    auto& screen = page.AddComponent<ScreenGunCollection>();
    screen.cvGroup = group;
    screen.gunPrefab = &GunItemTemplate();
    screen.gameManager = &ctx.game;
    SceneObject& background = Ui("Background", page.GetTransform());
    Fill(background);
    // Catches touches so that they do not reach whatever lies behind the page.
    Picture(background, kStage, nullptr, 0, true);

    SceneObject& bar = Ui("TopBar", page.GetTransform());
    Place(bar, {0.5f, 1}, {0, 0}, {1080, 230});
    screen.btnBack = &IconButton("btnBack", bar.GetTransform(), {0, 0.5f}, {kMargin, 0}, GunArt::Icon("back"));
    screen.btnSettings = &IconButton("btnSettings", bar.GetTransform(), {1, 0.5f}, {-kMargin, 0}, GunArt::Icon("settings"));
    SceneObject& title = Ui("Title", bar.GetTransform());
    Place(title, {0.5f, 0.5f}, {0, 0}, {700, 100});
    Caption(title, "gun_collection_title", 72, true, kText);

    SceneObject& view = Ui("Scroll", page.GetTransform());
    // The top inset equals the height of the top bar, so the list is clipped right below it.
    // Change both together.
    Fill(view, kMargin, 0, kMargin, 230);
    // Invisible, but it catches touches, so a drag that begins in a gap between two items still
    // scrolls.
    Picture(view, Color::Clear(), nullptr, 0, true);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    SceneObject& content = Ui("content", view.GetTransform());
    engine::RectTransform& crt = *content.GetRectTransform();
    // Stretched in width and pinned to the top with the pivot there, so added height extends the
    // content downward and the first row keeps its place.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    crt.SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<GridPlacer>();
    // The cell size has to match the size of the item template. Two columns and one gap take 480 +
    // 24 + 480 = 984, exactly the width of the view between its margins.
    grid.cellSize = {480, 520};
    grid.spacing = {24, 24};
    grid.columns = 2;
    grid.bottomPadding = kMargin;
    scroll.content = &crt;
    scroll.viewport = view.GetRectTransform();
    screen.content = &content.GetTransform();
    return screen;
}

engine::Toggle& ModeToggle(const std::string& name, engine::Transform& row, float x, const char* key,
                           engine::ToggleGroup& group, bool on) {
    SceneObject& o = Ui(name, row);
    Place(o, {0, 0.5f}, {x, 0}, {228, kTouch});
    engine::Image& bg = Picture(o, kRaised, nullptr, kRadius, true);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &bg;
    SceneObject& mark = Ui("Checkmark", o.GetTransform());
    Fill(mark);
    // Lies over the button's background as the mark of the selected state; at 0.38 opacity the
    // background still shows through.
    engine::Image& glow = Picture(mark, Color{kCyan.r, kCyan.g, kCyan.b, 0.38f}, nullptr, kRadius);
    toggle.graphic = &glow;
    SceneObject& label = Ui("Label", o.GetTransform());
    Fill(label);
    Caption(label, key, 36, true, kText);
    // The state is set silently and before joining the group, so building the row raises no change
    // event and the group receives a toggle that already has its starting state.
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGroup(&group);
    return toggle;
}

engine::Slider& ZoomSlider(engine::Transform& parent) {
    SceneObject& o = Ui("slider", parent);
    Place(o, {1, 0.5f}, {-kMargin, 0}, {780, 100});
    // A transparent catcher over the full 780 by 100 area, so a finger need not hit the thin
    // track.
    Picture(o, Color::Clear(), nullptr, 0, true);
    auto& slider = o.AddComponent<engine::Slider>();
    SceneObject& track = Ui("Background", o.GetTransform());
    engine::RectTransform& trt = *track.GetRectTransform();
    trt.SetAnchors({0, 0.5f}, {1, 0.5f});
    // With the anchors at both ends, -40 shortens the track by 20 on either side, in line with the
    // insets of the fill and handle areas.
    trt.SetSizeDelta({-40, 24});
    Picture(track, kRaised, nullptr, 12);
    SceneObject& fillArea = Ui("Fill Area", o.GetTransform());
    // Insets of 38 above and below leave 100 - 76 = 24, the height of the track, so the fill
    // covers it exactly.
    Fill(fillArea, 20, 38, 20, 38);
    SceneObject& fill = Ui("Fill", fillArea.GetTransform());
    Fill(fill);
    Picture(fill, kCyan, nullptr, 12);
    SceneObject& area = Ui("Handle Slide Area", o.GetTransform());
    Fill(area, 20, 0, 20, 0);
    SceneObject& handle = Ui("Handle", area.GetTransform());
    engine::RectTransform& hrt = *handle.GetRectTransform();
    hrt.SetSizeDelta({64, 0});
    engine::Image& knob = Picture(handle, kText, nullptr, 32, true);
    slider.fillRect = fill.GetRectTransform();
    slider.handleRect = &hrt;
    slider.targetGraphic = &knob;
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    // Starts at the low end without raising a change event.
    slider.SetValueWithoutNotify(0);
    return slider;
}

// Builds two displays in the same place, a row of round icons and a single round with a count. The
// icons and the count both start hidden, so nothing is visible until BulletUi switches something
// on.
BulletUi& MagazineDisplay(engine::Transform& parent, engine::Sprite firstRound) {
    SceneObject& o = Ui("bulletUi", parent);
    Place(o, {0.5f, 0}, {0, 650}, {1080 - 2 * kMargin, 110});
    auto& ui = o.AddComponent<BulletUi>();
    SceneObject& row = Ui("objBulletList", o.GetTransform());
    Fill(row);
    row.AddComponent<RowPlacer>().spacing = 8;
    // Thirty icons 20 wide with gaps of 8 need 600 + 232 = 832, which fits the 984 wide row. A
    // larger number, or wider icons, has to be checked against that width.
    constexpr int kIcons = 30;
    for (int i = 0; i < kIcons; ++i) {
        SceneObject& icon = Ui("Bullet", row.GetTransform());
        Place(icon, {0.5f, 0.5f}, {0, 0}, {20, 70});
        Picture(icon, Color::White(), firstRound).preserveAspect = true;
        // The icons are made up front and hidden, ready in bulletList to be shown when wanted.
        icon.SetActive(false);
        ui.bulletList.emplace_back(&icon);
    }
    SceneObject& text = Ui("objBulletUi", o.GetTransform());
    Fill(text);
    SceneObject& round = Ui("imgBullet", text.GetTransform());
    Place(round, {0.5f, 0.5f}, {-90, 0}, {40, 100});
    ui.imgBullet = &Picture(round, Color::White(), firstRound);
    SceneObject& count = Ui("tmpCout", text.GetTransform());
    Place(count, {0.5f, 0.5f}, {60, 0}, {240, 100});
    ui.tmpCout = &Label(count, "x0", 64, true, kText, engine::TextAlign::MiddleLeft);
    text.SetActive(false);
    ui.objBulletList = &row;
    ui.objBulletUi = &text;
    return ui;
}

CamEffect& WeatherPanel(engine::Transform& parent, ScreenInGameGun& screen) {
    // The panel slides down out of a clipped strip under the top bar.
    SceneObject& strip = Ui("EffectStrip", parent);
    // The right offset is 48 + 140 + 24 = 212, which puts the strip just left of the weather
    // button with a gap of 24. It shares that button's top offset of -240.
    Place(strip, {1, 1}, {-(kMargin + kTouch + 24), -240}, {560, 200});
    strip.AddComponent<engine::RectMask>();
    SceneObject& panel = Ui("rtfEffectButton", strip.GetTransform());
    // Raised by its own height of 170, the panel rests with its lower edge on the strip's upper
    // edge and is clipped away completely. Moving it to y = 0 brings it into view, so the offset
    // and the height have to stay equal.
    engine::RectTransform& prt = Place(panel, {1, 1}, {0, 170}, {548, 170});
    Picture(panel, kPanel, nullptr, kRadius, true);
    auto& weather = panel.AddComponent<CamEffect>();
    // Makes one button, stores its icon image through `image` and returns the button. The x
    // positions passed in advance by 140 + 24 = 164: 24, 188 and 352.
    auto add = [&](const char* name, float x, const char* icon, engine::Image*& image) {
        engine::Image* img = nullptr;
        engine::Button& b = IconButton(name, panel.GetTransform(), {0, 0.5f}, {x, 0}, GunArt::Icon(icon), &img);
        image = img;
        return &b;
    };
    engine::Image *rain = nullptr, *smoke = nullptr, *snow = nullptr;
    weather.btnRain = add("btnRain", 24, "rain", rain);
    weather.btnSmoke = add("btnSmoke", 24 + kTouch + 24, "smoke", smoke);
    weather.btnSnow = add("btnSnow", 24 + 2 * (kTouch + 24), "snow", snow);
    weather.imgRain = rain;
    weather.imgSmoke = smoke;
    weather.imgSnow = snow;
    // The normal sprites are the same icons the buttons were built with, so all three start out
    // looking unselected.
    weather.spriteRainNormal = GunArt::Icon("rain");
    weather.spriteRainSelect = GunArt::Icon("rain_select");
    weather.spriteSmokeNormal = GunArt::Icon("smoke");
    weather.spriteSmokeSelect = GunArt::Icon("smoke_select");
    weather.spriteSnowNormal = GunArt::Icon("snow");
    weather.spriteSnowSelect = GunArt::Icon("snow_select");
    // The screen receives the panel's rectangle, while CamEffect on the panel receives the buttons
    // and their sprites.
    screen.rtfEffectButton = &prt;
    return weather;
}

// The order of creation matters, since later siblings draw over earlier ones: the fire area comes
// first so that the controls lie above it, and the flash comes last to cover the page. `stage` is
// a world object and has to exist before this call.
ScreenInGameGun& BuildInGame(MainSceneContext& ctx, engine::SceneObject& stage) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = Page("ScreenInGameGun", ctx.pages, group);
    auto& screen = page.AddComponent<ScreenInGameGun>();
    screen.cvGroup = group;
    screen.gameManager = &ctx.game;
    screen.objStage = &stage;
    engine::Transform& root = page.GetTransform();

    // The fire area covers the lower part of the screen.
    SceneObject& fire = Ui("FireEvent", root);
    Place(fire, {0.5f, 0}, {0, 0}, {1080, 630});
    Picture(fire, Color{kPanel.r, kPanel.g, kPanel.b, 0.55f}, nullptr, 0, true);
    // FireEvent shares its object with the catching image, which is what makes the area touchable.
    // The crosshair and hint above it catch nothing, so a tap on them still lands here.
    fire.AddComponent<FireEvent>().screenInGameGun = &screen;
    SceneObject& mark = Ui("Crosshair", fire.GetTransform());
    Place(mark, {0.5f, 0.5f}, {0, 40}, {220, 220});
    Picture(mark, Color{1, 1, 1, 0.12f}, nullptr, 110);
    SceneObject& hint = Ui("Hint", fire.GetTransform());   // just above the banner strip
    Place(hint, {0.5f, 0}, {0, 180}, {800, 60});
    Caption(hint, "gun_tap_to_fire", 32, true, kSubtle);

    screen.bulletUi = &MagazineDisplay(root, GunArt::Round("rifle"));

    // Top bar: back, the gun's name, settings.
    SceneObject& bar = Ui("TopBar", root);
    Place(bar, {0.5f, 1}, {0, 0}, {1080, 230});
    screen.btnBack = &IconButton("btnBack", bar.GetTransform(), {0, 0.5f}, {kMargin, 0}, GunArt::Icon("back"));
    screen.btnSettings = &IconButton("btnSettings", bar.GetTransform(), {1, 0.5f}, {-kMargin, 0}, GunArt::Icon("settings"));
    SceneObject& name = Ui("txtGunName", bar.GetTransform());
    Place(name, {0.5f, 0.5f}, {0, 0}, {640, 100});
    screen.txtGunName = &Label(name, "", 56, true, kText);

    // The controls hidden while zoomed in.
    SceneObject& controls = Ui("btnGroup", root);
    // The holder has no image of its own, so its empty parts do not block the fire area
    // underneath.
    Fill(controls);
    screen.btnGroup = &controls;
    SceneObject& modes = Ui("Modes", controls.GetTransform());
    // The rows stack upward with gaps of 20: the fire area ends at 630, the magazine runs from 650
    // to 760 and the modes begin at 780.
    Place(modes, {0.5f, 0}, {0, 780}, {1080 - 2 * kMargin, kTouch});
    auto& modeGroup = modes.AddComponent<engine::ToggleGroup>();
    // Single is the one toggle built as on, which gives the group a definite first choice. The
    // toggles are 228 wide and 252 apart, so the last ends at 756 + 228 = 984, the full width of
    // the row.
    screen.toggleSingle = &ModeToggle("toggleSingle", modes.GetTransform(), 0, "gun_mode_single", modeGroup, true);
    screen.toggleBurst = &ModeToggle("toggleBurst", modes.GetTransform(), 252, "gun_mode_burst", modeGroup, false);
    screen.toggleAuto = &ModeToggle("toggleAuto", modes.GetTransform(), 504, "gun_mode_auto", modeGroup, false);
    screen.toggleShake = &ModeToggle("toggleShake", modes.GetTransform(), 756, "gun_mode_shake", modeGroup, false);
    screen.btnCamEffect = &IconButton("btnCamEffect", controls.GetTransform(), {1, 1}, {-kMargin, -240}, GunArt::Icon("weather"));
    screen.camEffect = &WeatherPanel(controls.GetTransform(), screen);

    // Placed under the page and not under btnGroup, so the zoom button remains available to zoom
    // back out when that group is hidden.
    SceneObject& zoomRow = Ui("ZoomRow", root);
    Place(zoomRow, {0.5f, 1}, {0, -460}, {1080, kTouch});
    engine::Image* zoomIcon = nullptr;
    screen.btnZoom = &IconButton("btnZoom", zoomRow.GetTransform(), {0, 0.5f}, {kMargin, 0}, GunArt::Icon("zoom_out"), &zoomIcon);
    screen.imgZoom = zoomIcon;
    screen.spriteZoomIn = GunArt::Icon("zoom_in");
    screen.spriteZoomOut = GunArt::Icon("zoom_out");
    SceneObject& sliderHolder = Ui("ZoomSlider", controls.GetTransform());
    // The same height as the zoom button's row, though in the hidden group. The button ends at 188
    // and the slider begins at 1080 - 48 - 780 = 252, so they do not overlap.
    Place(sliderHolder, {0.5f, 1}, {0, -460}, {1080, kTouch});
    screen.slider = &ZoomSlider(sliderHolder.GetTransform());

    // The white shot flash; its group keeps the peak short of blinding.
    SceneObject& flash = Ui("imgFlash", root);
    Fill(flash);
    // Starts fully transparent and catches no touches, so it can cover the page without blocking
    // the controls or the fire area.
    screen.imgFlash = &Picture(flash, Color{1, 1, 1, 0});
    // The group's alpha multiplies the image's: a flash driven to 1 appears at 0.55.
    flash.AddComponent<engine::CanvasGroup>().alpha = 0.55f;
    return screen;
}

PopupOutOfBullet& BuildOutOfBullet(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = Page("PopupOutOfBullet", ctx.pages, group);
    auto& popup = page.AddComponent<PopupOutOfBullet>();
    popup.canvasGroup = group;
    SceneObject& dim = Ui("Dim", page.GetTransform());
    Fill(dim);
    // Besides darkening the view, it catches touches so that the pages behind cannot be used while
    // the popup is up.
    Picture(dim, Color{0, 0, 0, 0.6f}, nullptr, 0, true);
    SceneObject& panel = Ui("tfContent", page.GetTransform());
    engine::RectTransform& prt = Place(panel, {0.5f, 0.5f}, {0, 0}, {780, 620});
    Picture(panel, kPanel, nullptr, kRadius, true);
    popup.tfContent = &prt;
    SceneObject& icon = Ui("Icon", panel.GetTransform());
    // Measured from the top of the 620 high panel, the icon takes 60 to 210, the title 240 to 330,
    // the hint 330 to 390 and the button, placed from the bottom, 410 to 560.
    Place(icon, {0.5f, 1}, {0, -60}, {150, 150});
    Picture(icon, Color::White(), GunArt::ReloadPrompt());
    SceneObject& title = Ui("txtTitle", panel.GetTransform());
    Place(title, {0.5f, 1}, {0, -240}, {700, 90});
    popup.txtTitle = &Caption(title, "gun_out_of_ammo", 72, true, kText);
    SceneObject& sub = Ui("Caption", panel.GetTransform());
    Place(sub, {0.5f, 1}, {0, -330}, {700, 60});
    Caption(sub, "gun_reload_hint", 40, false, kSubtle);
    engine::Text* click = nullptr;
    popup.btnClose = &TextButton("btnClose", panel.GetTransform(), {0.5f, 0}, {0, 60}, {520, 150}, "gun_reload",
                                 Palette::Green(), &click);
    popup.txtClick = click;
    // A child of the button that catches nothing, so a tap on the ad icon still presses the
    // button.
    SceneObject& ad = Ui("imgADS", popup.btnClose->GetTransform());
    Place(ad, {0, 0.5f}, {28, 0}, {80, 80});
    popup.imgADS = &Picture(ad, Color::White(), GunArt::Icon("ad"));
    return popup;
}

// Prepares the torch at boot (once per player; a second request only logs).
class TorchBoot : public engine::Component {
public:
    // A handle instead of a plain pointer, because Start runs later than the building code and the
    // player may be gone by then; Get() is checked for that.
    engine::Handle<Player> player;
    void Start() override {
        if (Player* p = player.Get()) p->InitFlash();
        // Removes itself after its one run, whether or not there was a player to prepare.
        engine::Destroy(*this);
    }
};

// Keeps one entry per type: an entry that is already present wins, and repeating the call on the
// same asset changes nothing. Without an asset there is nothing to add to, and the call returns
// quietly.
void AddPoolTemplate(PoolAsset* asset, PoolType type) {
    if (!asset) return;
    for (const PoolData& d : asset->poolDataList)
        if (d.poolType == type) return;
    asset->poolDataList.push_back({type, GunTemplates::Effect(type)});
}

}  // namespace

// Goes from data to view: catalogue and records first, then the pool templates, the camera, the
// player and the stage, then the pages. The stage has to precede BuildInGame, which stores a
// pointer to it, and the pages have to exist before they are ordered and handed to the UI lists.
void BuildGunContent(MainSceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    GunAsset& guns = GunCatalogue();

    // Records and catalogue. The unlock record seeds itself from the catalogue.
    engine::SceneObject& data = ctx.data.GetSceneObject();
    ctx.data.assetsList.push_back(&guns);
    ctx.data.gameDatasList.push_back(&data.AddComponent<DataGunUser>());
    ctx.data.gameDatasList.push_back(&data.AddComponent<DataUser>());

    for (PoolType t : {PoolType::SmokeFx, PoolType::Explosion_2, PoolType::Explosion_6}) AddPoolTemplate(ctx.pools.poolAsset, t);

    // Weather filters on the main camera, off until the gun screen shows them.
    if (auto* cam = e.FindObjectOfType<engine::Camera>(true)) {
        engine::SceneObject& o = cam->GetSceneObject();
        // The filters sit on the camera that the whole main scene uses, so they are added switched
        // off to leave the other views unchanged.
        o.AddComponent<engine::CameraFilterRain>().SetEnabled(false);
        o.AddComponent<engine::CameraFilterFogSmoke>().SetEnabled(false);
        o.AddComponent<engine::CameraFilterSnow>().SetEnabled(false);
    } else {
        // Building goes on without a camera: the gun pages are still made, but no weather filter
        // exists for them.
        engine::Log::Error("The main scene has no camera for the gun screen's weather");
    }

    // The player holds the gun a little above the middle of the view.
    Player* player = ctx.game.player.Get();
    // Without a player, both the placement and the torch preparation are skipped and the pages are
    // built all the same.
    if (player) {
        player->GetTransform().SetPosition({0, 1, 0});
        e.CreateObject("TorchBoot", &player->GetTransform()).AddComponent<TorchBoot>().player = player;
    }
    engine::SceneObject& stage = e.CreateObject("GunStage", &ctx.world);
    auto& backdrop = stage.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = GunArt::Stage();
    // A low sorting order puts the backdrop behind sprites with higher ones, the gun among them as
    // long as its own order stays above -100.
    backdrop.sortingOrder = -100;
    stage.GetTransform().SetLocalScale({2.4f, 2.4f, 1});
    // Hidden at first; the in-game screen holds it as objStage.
    stage.SetActive(false);

    ScreenGunCollection& collection = BuildCollection(ctx);
    ScreenInGameGun& inGame = BuildInGame(ctx, stage);
    PopupOutOfBullet& popup = BuildOutOfBullet(ctx);
    // The gun pages go first among the pages, so that the shared popups (settings) draw over them.
    collection.GetTransform().SetSiblingIndex(0);
    // Assigning 0, 1 and 2 in rising order leaves the three side by side with the popup last, so
    // it draws over both gun screens, and pushes pages that were there before to 3 and beyond.
    inGame.GetTransform().SetSiblingIndex(1);
    popup.GetTransform().SetSiblingIndex(2);
    ctx.ui.arrScreens.push_back(&collection);
    ctx.ui.arrScreens.push_back(&inGame);
    ctx.ui.arrPopups.push_back(&popup);
}

}  // namespace scenes
