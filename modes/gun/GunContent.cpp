// The gun simulator's part of the main scene: its records and catalogue, the pooled shot
// effects, the weather filters on the camera, the stage behind the gun, and the layouts of the
// gun collection, the in-game gun screen and the out-of-bullets popup.
#include "modes/gun/GunContent.h"

#include "audio/PoolManager.h"
#include "core/GameAssets.h"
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
#include "modes/gun/InputManager.h"
#include "modes/gun/ListPlacer.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "modes/gun/ScreenGunCollection.h"
#include "modes/gun/ScreenInGameGun.h"
#include "modes/gun/TorchBoot.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

GunAsset& GunCatalogue() {
    static GunAsset asset = [] {
        GunTemplates::RegisterAll();
        return GunAsset::Load(AssetFiles::Path("catalogues/guns.json"), GameAssets::Get().sounds);
    }();
    return asset;
}

GunAssetBottle& GunBottleCatalogue() {
    static GunAssetBottle asset = [] {
        GunTemplates::RegisterAll();
        return GunAssetBottle::Load(AssetFiles::Path("catalogues/gunsBottle.json"), GameAssets::Get().sounds);
    }();
    return asset;
}

namespace {

// ---- look ----------------------------------------------------------------------------------

const Color kStage = Palette::Background();
const Color kPanel = Palette::Panel();
const Color kRaised = Palette::Raised();
const Color kCyan = Palette::Cyan();
const Color kText = Palette::Text();
const Color kSubtle = Palette::SecondaryText();
using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;

// ---- composite controls ----------------------------------------------------------------------

// A square icon button on a raised rounded panel.
engine::Button& IconButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                           engine::Sprite icon, engine::Image** iconImage = nullptr) {
    SceneObject& o = UiKit::Child(parent, name);
    UiKit::Place(o, anchor, position, {kTouch, kTouch});
    engine::Image& bg = UiKit::AddImage(o, kRaised, nullptr, kRadius, true);
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    SceneObject& i = UiKit::Child(o.GetTransform(), "Icon");
    UiKit::Stretch(i, 26, 26, 26, 26);
    engine::Image& img = UiKit::AddImage(i, Color::White(), std::move(icon));
    if (iconImage) *iconImage = &img;
    return b;
}

engine::Button& TextButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& key, Color color, engine::Text** label = nullptr) {
    SceneObject& o = UiKit::Child(parent, name);
    UiKit::Place(o, anchor, position, size);
    engine::Image& bg = UiKit::AddImage(o, color, nullptr, kRadius, true);
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    SceneObject& l = UiKit::Child(o.GetTransform(), "Label");
    UiKit::Stretch(l);
    engine::Text& t = UiKit::Caption(l, key, 48, true, kStage, engine::TextAlign::MiddleCenter, false);
    if (label) *label = &t;
    return b;
}

SceneObject& Page(const std::string& name, engine::Transform& pages, engine::CanvasGroup*& group) {
    SceneObject& o = UiKit::Child(pages, name);
    UiKit::Stretch(o);
    group = &o.AddComponent<engine::CanvasGroup>();
    return o;
}

// ---- the gun item template ---------------------------------------------------------------------

const engine::Prefab& GunItemTemplate() {
    static const engine::Prefab& p = engine::Prefabs::Register("GunItem", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {480, 520});
        engine::Image& panel = UiKit::AddImage(root, kPanel, nullptr, kRadius, true);
        auto& item = root.AddComponent<GunItem>();
        auto& open = root.AddComponent<engine::Button>();
        open.targetGraphic = &panel;
        item.btnOnclick = &open;

        SceneObject& frame = UiKit::Child(root.GetTransform(), "PicturePanel");
        UiKit::Place(frame, {0.5f, 1}, {0, 0}, {480, 360});
        UiKit::AddImage(frame, Color::Hex("#151821"), nullptr, kRadius);
        SceneObject& gun = UiKit::Child(frame.GetTransform(), "imgGun");
        UiKit::Place(gun, {0.5f, 0.5f}, {0, 0}, {400, 260});
        item.imgGun = &UiKit::AddImage(gun, Color::White(), nullptr);
        item.imgGun->preserveAspect = true;
        SceneObject& board = UiKit::Child(frame.GetTransform(), "imgBoard");
        UiKit::Stretch(board);
        item.imgBoard = &UiKit::AddImage(board, Color::White(), nullptr);
        item.imgBoard->preserveAspect = false;
        item.shineEffect = &frame.AddComponent<engine::ShineEffect>();

        SceneObject& lock = UiKit::Child(root.GetTransform(), "objLock");
        UiKit::Place(lock, {0, 1}, {20, -20}, {72, 72});
        UiKit::AddImage(lock, Color::White(), GunArt::Icon("lock"));
        lock.SetActive(false);

        SceneObject& name = UiKit::Child(root.GetTransform(), "tmpName");
        UiKit::Place(name, {0.5f, 0}, {0, 20}, {440, 120});
        item.tmpName = &UiKit::Label(name, "", 40, false, kText, engine::TextAlign::MiddleCenter, false);

        SceneObject& ads = UiKit::Child(root.GetTransform(), "btnAds");
        UiKit::Stretch(ads);
        engine::Image& cover = UiKit::AddImage(ads, Color::Clear(), nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        SceneObject& badge = UiKit::Child(ads.GetTransform(), "Badge");
        UiKit::Place(badge, {1, 1}, {-16, -16}, {112, 112});
        UiKit::AddImage(badge, Color::White(), GunArt::Icon("ad"));
        SceneObject& caption = UiKit::Child(ads.GetTransform(), "Caption");
        UiKit::Place(caption, {1, 1}, {-16, -132}, {200, 44});
        UiKit::Caption(caption, "gun_unlock", 32, true, Palette::Amber(), engine::TextAlign::MiddleRight, false);
    }, true);
    return p;
}

// ---- pages -------------------------------------------------------------------------------------

ScreenGunCollection& BuildCollection(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = Page("ScreenGunCollection", ctx.pages, group);
    auto& screen = page.AddComponent<ScreenGunCollection>();
    screen.cvGroup = group;
    screen.gunPrefab = &GunItemTemplate();
    screen.gameManager = &ctx.game;
    SceneObject& background = UiKit::Child(page.GetTransform(), "Background");
    UiKit::Stretch(background);
    UiKit::AddImage(background, kStage, nullptr, 0, true);

    SceneObject& bar = UiKit::Child(page.GetTransform(), "TopBar");
    UiKit::Place(bar, {0.5f, 1}, {0, 0}, {1080, 230});
    screen.btnBack = &IconButton("btnBack", bar.GetTransform(), {0, 0.5f}, {kMargin, 0}, GunArt::Icon("back"));
    screen.backButton = screen.btnBack;
    screen.btnSettings = &IconButton("btnSettings", bar.GetTransform(), {1, 0.5f}, {-kMargin, 0}, GunArt::Icon("settings"));
    SceneObject& title = UiKit::Child(bar.GetTransform(), "Title");
    UiKit::Place(title, {0.5f, 0.5f}, {0, 0}, {700, 100});
    UiKit::Caption(title, "gun_collection_title", 72, true, kText, engine::TextAlign::MiddleCenter, false);

    SceneObject& view = UiKit::Child(page.GetTransform(), "Scroll");
    UiKit::Stretch(view, kMargin, 0, kMargin, 230);
    UiKit::AddImage(view, Color::Clear(), nullptr, 0, true);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    SceneObject& content = UiKit::Child(view.GetTransform(), "content");
    engine::RectTransform& crt = *content.GetRectTransform();
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    crt.SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<GridPlacer>();
    grid.cellSize = {480, 520};
    grid.spacing = {24, 24};
    grid.columns = 2;
    grid.bottomPadding = UiKit::kBannerHeight + kMargin;   // the last row ends above the banner
    scroll.content = &crt;
    scroll.viewport = view.GetRectTransform();
    screen.content = &content.GetTransform();
    return screen;
}

engine::Toggle& ModeToggle(const std::string& name, engine::Transform& row, float x, const char* key,
                           engine::ToggleGroup& group, bool on) {
    SceneObject& o = UiKit::Child(row, name);
    UiKit::Place(o, {0, 0.5f}, {x, 0}, {228, kTouch});
    engine::Image& bg = UiKit::AddImage(o, kRaised, nullptr, kRadius, true);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &bg;
    SceneObject& mark = UiKit::Child(o.GetTransform(), "Checkmark");
    UiKit::Stretch(mark);
    engine::Image& glow = UiKit::AddImage(mark, Color{kCyan.r, kCyan.g, kCyan.b, 0.38f}, nullptr, kRadius);
    toggle.graphic = &glow;
    SceneObject& label = UiKit::Child(o.GetTransform(), "Label");
    UiKit::Stretch(label);
    UiKit::Caption(label, key, 36, true, kText, engine::TextAlign::MiddleCenter, false);
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGroup(&group);
    return toggle;
}

engine::Slider& ZoomSlider(engine::Transform& parent) {
    SceneObject& o = UiKit::Child(parent, "slider");
    UiKit::Place(o, {1, 0.5f}, {-kMargin, 0}, {780, 100});
    UiKit::AddImage(o, Color::Clear(), nullptr, 0, true);
    auto& slider = o.AddComponent<engine::Slider>();
    SceneObject& track = UiKit::Child(o.GetTransform(), "Background");
    engine::RectTransform& trt = *track.GetRectTransform();
    trt.SetAnchors({0, 0.5f}, {1, 0.5f});
    trt.SetSizeDelta({-40, 24});
    UiKit::AddImage(track, kRaised, nullptr, 12);
    SceneObject& fillArea = UiKit::Child(o.GetTransform(), "Fill Area");
    UiKit::Stretch(fillArea, 20, 38, 20, 38);
    SceneObject& fill = UiKit::Child(fillArea.GetTransform(), "Fill");
    UiKit::Stretch(fill);
    UiKit::AddImage(fill, kCyan, nullptr, 12);
    SceneObject& area = UiKit::Child(o.GetTransform(), "Handle Slide Area");
    UiKit::Stretch(area, 20, 0, 20, 0);
    SceneObject& handle = UiKit::Child(area.GetTransform(), "Handle");
    engine::RectTransform& hrt = *handle.GetRectTransform();
    hrt.SetSizeDelta({64, 0});
    engine::Image& knob = UiKit::AddImage(handle, kText, nullptr, 32, true);
    slider.fillRect = fill.GetRectTransform();
    slider.handleRect = &hrt;
    slider.targetGraphic = &knob;
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetValueWithoutNotify(0);
    return slider;
}

BulletUi& MagazineDisplay(engine::Transform& parent, engine::Sprite firstRound) {
    SceneObject& o = UiKit::Child(parent, "bulletUi");
    UiKit::Place(o, {0.5f, 0}, {0, 650}, {1080 - 2 * kMargin, 110});
    auto& ui = o.AddComponent<BulletUi>();
    SceneObject& row = UiKit::Child(o.GetTransform(), "objBulletList");
    UiKit::Stretch(row);
    row.AddComponent<RowPlacer>().spacing = 8;
    constexpr int kIcons = 30;
    for (int i = 0; i < kIcons; ++i) {
        SceneObject& icon = UiKit::Child(row.GetTransform(), "Bullet");
        UiKit::Place(icon, {0.5f, 0.5f}, {0, 0}, {20, 70});
        UiKit::AddImage(icon, Color::White(), firstRound).preserveAspect = true;
        icon.SetActive(false);
        ui.bulletList.emplace_back(&icon);
    }
    SceneObject& text = UiKit::Child(o.GetTransform(), "objBulletUi");
    UiKit::Stretch(text);
    SceneObject& round = UiKit::Child(text.GetTransform(), "imgBullet");
    UiKit::Place(round, {0.5f, 0.5f}, {-90, 0}, {40, 100});
    ui.imgBullet = &UiKit::AddImage(round, Color::White(), firstRound);
    SceneObject& count = UiKit::Child(text.GetTransform(), "tmpCout");
    UiKit::Place(count, {0.5f, 0.5f}, {60, 0}, {240, 100});
    ui.tmpCout = &UiKit::Label(count, "x0", 64, true, kText, engine::TextAlign::MiddleLeft, false);
    text.SetActive(false);
    ui.objBulletList = &row;
    ui.objBulletUi = &text;
    return ui;
}

CamEffect& WeatherPanel(engine::Transform& parent, ScreenInGameGun& screen) {
    // The panel slides down out of a clipped strip under the top bar.
    SceneObject& strip = UiKit::Child(parent, "EffectStrip");
    UiKit::Place(strip, {1, 1}, {-(kMargin + kTouch + 24), -240}, {560, 200});
    strip.AddComponent<engine::RectMask>();
    SceneObject& panel = UiKit::Child(strip.GetTransform(), "rtfEffectButton");
    engine::RectTransform& prt = UiKit::Place(panel, {1, 1}, {0, 170}, {548, 170});
    UiKit::AddImage(panel, kPanel, nullptr, kRadius, true);
    auto& weather = panel.AddComponent<CamEffect>();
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
    weather.spriteRainNormal = GunArt::Icon("rain");
    weather.spriteRainSelect = GunArt::Icon("rain_select");
    weather.spriteSmokeNormal = GunArt::Icon("smoke");
    weather.spriteSmokeSelect = GunArt::Icon("smoke_select");
    weather.spriteSnowNormal = GunArt::Icon("snow");
    weather.spriteSnowSelect = GunArt::Icon("snow_select");
    screen.rtfEffectButton = &prt;
    return weather;
}

ScreenInGameGun& BuildInGame(MainSceneContext& ctx, engine::SceneObject& stage) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = Page("ScreenInGameGun", ctx.pages, group);
    auto& screen = page.AddComponent<ScreenInGameGun>();
    screen.cvGroup = group;
    screen.gameManager = &ctx.game;
    screen.objStage = &stage;
    engine::Transform& root = page.GetTransform();

    // The fire area covers the lower part of the screen, a trigger button in its middle showing
    // the fire mode's icon, and under it how to fire in that mode.
    SceneObject& fire = UiKit::Child(root, "FireEvent");
    UiKit::Place(fire, {0.5f, 0}, {0, 0}, {1080, 630});
    UiKit::AddImage(fire, Color{kPanel.r, kPanel.g, kPanel.b, 0.55f}, nullptr, 0, true);
    fire.AddComponent<FireEvent>().screenInGameGun = &screen;
    SceneObject& trigger = UiKit::Child(fire.GetTransform(), "Trigger");
    UiKit::Place(trigger, {0.5f, 0.5f}, {0, 50}, {260, 260});
    UiKit::AddImage(trigger, Color{kCyan.r, kCyan.g, kCyan.b, 0.9f}, nullptr, 130);   // the ring
    SceneObject& face = UiKit::Child(trigger.GetTransform(), "Face");
    UiKit::Stretch(face, 14, 14, 14, 14);
    UiKit::AddImage(face, kRaised, nullptr, 116);
    SceneObject& gloss = UiKit::Child(face.GetTransform(), "Highlight");   // light from the top
    UiKit::Place(gloss, {0.5f, 1}, {0, -14}, {150, 56});
    UiKit::AddImage(gloss, Color{1, 1, 1, 0.08f}, nullptr, 28);
    SceneObject& icon = UiKit::Child(face.GetTransform(), "imgTrigger");
    UiKit::Place(icon, {0.5f, 0.5f}, {0, 0}, {140, 140});
    screen.imgTrigger = &UiKit::AddImage(icon, Color::White(), GunArt::Icon("mode_single"));
    screen.spriteSingle = GunArt::Icon("mode_single");
    screen.spriteBurst = GunArt::Icon("mode_burst");
    screen.spriteAuto = GunArt::Icon("mode_auto");
    screen.spriteShake = GunArt::Icon("mode_shake");
    SceneObject& hint = UiKit::Child(fire.GetTransform(), "Hint");   // just above the banner strip
    UiKit::Place(hint, {0.5f, 0}, {0, 180}, {960, 60});
    screen.txtFireHint = &UiKit::Caption(hint, "gun_hint_single", 32, true, kSubtle, engine::TextAlign::MiddleCenter, false);

    screen.bulletUi = &MagazineDisplay(root, GunArt::Round("rifle"));

    // Top bar: back, the gun's name, settings.
    SceneObject& bar = UiKit::Child(root, "TopBar");
    UiKit::Place(bar, {0.5f, 1}, {0, 0}, {1080, 230});
    screen.btnBack = &IconButton("btnBack", bar.GetTransform(), {0, 0.5f}, {kMargin, 0}, GunArt::Icon("back"));
    screen.backButton = screen.btnBack;
    screen.btnSettings = &IconButton("btnSettings", bar.GetTransform(), {1, 0.5f}, {-kMargin, 0}, GunArt::Icon("settings"));
    SceneObject& name = UiKit::Child(bar.GetTransform(), "txtGunName");
    UiKit::Place(name, {0.5f, 0.5f}, {0, 0}, {640, 100});
    screen.txtGunName = &UiKit::Label(name, "", 56, true, kText, engine::TextAlign::MiddleCenter, false);

    // The controls hidden while zoomed in.
    SceneObject& controls = UiKit::Child(root, "btnGroup");
    UiKit::Stretch(controls);
    screen.btnGroup = &controls;
    SceneObject& modes = UiKit::Child(controls.GetTransform(), "Modes");
    UiKit::Place(modes, {0.5f, 0}, {0, 780}, {1080 - 2 * kMargin, kTouch});
    auto& modeGroup = modes.AddComponent<engine::ToggleGroup>();
    screen.toggleSingle = &ModeToggle("toggleSingle", modes.GetTransform(), 0, "gun_mode_single", modeGroup, true);
    screen.toggleBurst = &ModeToggle("toggleBurst", modes.GetTransform(), 252, "gun_mode_burst", modeGroup, false);
    screen.toggleAuto = &ModeToggle("toggleAuto", modes.GetTransform(), 504, "gun_mode_auto", modeGroup, false);
    screen.toggleShake = &ModeToggle("toggleShake", modes.GetTransform(), 756, "gun_mode_shake", modeGroup, false);
    screen.btnCamEffect = &IconButton("btnCamEffect", controls.GetTransform(), {1, 1}, {-kMargin, -240}, GunArt::Icon("weather"));
    screen.camEffect = &WeatherPanel(controls.GetTransform(), screen);

    SceneObject& zoomRow = UiKit::Child(root, "ZoomRow");
    UiKit::Place(zoomRow, {0.5f, 1}, {0, -460}, {1080, kTouch});
    engine::Image* zoomIcon = nullptr;
    screen.btnZoom = &IconButton("btnZoom", zoomRow.GetTransform(), {0, 0.5f}, {kMargin, 0}, GunArt::Icon("zoom_out"), &zoomIcon);
    screen.imgZoom = zoomIcon;
    screen.spriteZoomIn = GunArt::Icon("zoom_in");
    screen.spriteZoomOut = GunArt::Icon("zoom_out");
    SceneObject& sliderHolder = UiKit::Child(controls.GetTransform(), "ZoomSlider");
    UiKit::Place(sliderHolder, {0.5f, 1}, {0, -460}, {1080, kTouch});
    screen.slider = &ZoomSlider(sliderHolder.GetTransform());

    // The white shot flash; its group keeps the peak short of blinding.
    SceneObject& flash = UiKit::Child(root, "imgFlash");
    UiKit::Stretch(flash);
    screen.imgFlash = &UiKit::AddImage(flash, Color{1, 1, 1, 0});
    flash.AddComponent<engine::CanvasGroup>().alpha = 0.55f;
    return screen;
}

PopupOutOfBullet& BuildOutOfBullet(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = Page("PopupOutOfBullet", ctx.pages, group);
    auto& popup = page.AddComponent<PopupOutOfBullet>();
    popup.canvasGroup = group;
    SceneObject& dim = UiKit::Child(page.GetTransform(), "Dim");
    UiKit::Stretch(dim);
    UiKit::AddImage(dim, Color{0, 0, 0, 0.6f}, nullptr, 0, true);
    SceneObject& panel = UiKit::Child(page.GetTransform(), "tfContent");
    engine::RectTransform& prt = UiKit::Place(panel, {0.5f, 0.5f}, {0, 0}, {780, 620});
    UiKit::AddImage(panel, kPanel, nullptr, kRadius, true);
    popup.tfContent = &prt;
    SceneObject& icon = UiKit::Child(panel.GetTransform(), "Icon");
    UiKit::Place(icon, {0.5f, 1}, {0, -60}, {150, 150});
    UiKit::AddImage(icon, Color::White(), GunArt::ReloadPrompt());
    SceneObject& title = UiKit::Child(panel.GetTransform(), "txtTitle");
    UiKit::Place(title, {0.5f, 1}, {0, -240}, {700, 90});
    popup.txtTitle = &UiKit::Caption(title, "gun_out_of_ammo", 72, true, kText, engine::TextAlign::MiddleCenter, false);
    SceneObject& sub = UiKit::Child(panel.GetTransform(), "Caption");
    UiKit::Place(sub, {0.5f, 1}, {0, -330}, {700, 60});
    UiKit::Caption(sub, "gun_reload_hint", 40, false, kSubtle, engine::TextAlign::MiddleCenter, false);
    engine::Text* click = nullptr;
    popup.btnClose = &TextButton("btnClose", panel.GetTransform(), {0.5f, 0}, {0, 60}, {520, 150}, "gun_reload",
                                 Palette::Green(), &click);
    popup.txtClick = click;
    popup.backButton = popup.btnClose;
    SceneObject& ad = UiKit::Child(popup.btnClose->GetTransform(), "imgADS");
    UiKit::Place(ad, {0, 0.5f}, {28, 0}, {80, 80});
    popup.imgADS = &UiKit::AddImage(ad, Color::White(), GunArt::Icon("ad"));
    return popup;
}

void AddPoolTemplate(PoolAsset* asset, PoolType type) {
    if (!asset) return;
    for (const PoolData& d : asset->poolDataList)
        if (d.poolType == type) return;
    asset->poolDataList.push_back({type, GunTemplates::Effect(type)});
}

}  // namespace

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
        o.AddComponent<engine::CameraFilterRain>().SetEnabled(false);
        o.AddComponent<engine::CameraFilterFogSmoke>().SetEnabled(false);
        o.AddComponent<engine::CameraFilterSnow>().SetEnabled(false);
    } else {
        engine::Log::Error("The main scene has no camera for the gun screen's weather");
    }

    // The player holds the gun a little above the middle of the view.
    Player& player = e.CreateObject("Player", &ctx.world).AddComponent<Player>();
    ctx.game.player = &player;
    player.GetTransform().SetPosition({0, 1, 0});
    e.CreateObject("TorchBoot", &player.GetTransform()).AddComponent<TorchBoot>().player = &player;
    // The touch state of the older gun screens and the bottle shooter.
    e.CreateObject("InputManager").AddComponent<InputManager>();
    engine::SceneObject& stage = e.CreateObject("GunStage", &ctx.world);
    auto& backdrop = stage.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = GunArt::Stage();
    backdrop.sortingOrder = -100;
    stage.GetTransform().SetLocalScale({2.4f, 2.4f, 1});
    stage.SetActive(false);

    ScreenGunCollection& collection = BuildCollection(ctx);
    ScreenInGameGun& inGame = BuildInGame(ctx, stage);
    PopupOutOfBullet& popup = BuildOutOfBullet(ctx);
    // The gun pages go first among the pages, so that the shared popups (settings) draw over them.
    collection.GetTransform().SetSiblingIndex(0);
    inGame.GetTransform().SetSiblingIndex(1);
    popup.GetTransform().SetSiblingIndex(2);
    ctx.ui.arrScreens.push_back(&collection);
    ctx.ui.arrScreens.push_back(&inGame);
    ctx.ui.arrPopups.push_back(&popup);
}

}  // namespace propbox
