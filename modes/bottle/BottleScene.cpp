// The bottle shooter's scene: records and catalogues, pools warmed for the gun's projectiles, the
// world (backdrops, the display gun and its stand, the gun player, the level manager), and the
// layouts of the home, the game screen and the popups.
#include "modes/bottle/BottleScene.h"

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "data/AssetFiles.h"
#include "data/DataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFilterFogSmoke.h"
#include "engine/world/CameraFilterRain.h"
#include "engine/world/CameraFilterSnow.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/bottle/BottleArt.h"
#include "modes/bottle/BottleGunLevelAsset.h"
#include "modes/bottle/BottleShots.h"
#include "modes/bottle/FireEventBottle.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/PopupLose.h"
#include "modes/bottle/PopupSettingBottle.h"
#include "modes/bottle/PopupWin.h"
#include "modes/bottle/ScreenHomeGunBottle.h"
#include "modes/bottle/ScreenInGameGunBottle.h"
#include "modes/bottle/ShotSweep.h"
#include "modes/gun/GunArt.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/GunTemplates.h"
#include "modes/gun/GunWidgets.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/ListPlacer.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "modes/gun/TorchBoot.h"
#include "services/PopupInternetConnection.h"
#include "services/PopupRemoveAds.h"
#include "services/RateUs.h"
#include "services/ServiceSettings.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

// Loads the catalogue at the first call and keeps it for the rest of the program. Later scene
// builds get the same object, so the pointers handed to the data manager and the level manager
// stay valid and the file is read once.
BottleGunLevelAsset& BottleLevels() {
    static BottleGunLevelAsset asset = [] {
        BottleGunLevelAsset a = BottleGunLevelAsset::Load(AssetFiles::Path("catalogues/bottleLevels.json"));
        // A short list is reported but still used.
        if (int(a.dataList.size()) <= BottleRules::kMinReplayMaxLevel)
            engine::Log::Warning("catalogues/bottleLevels.json: {0} levels; the replay after the last one needs at "
                                 "least 7, so play starts again at the first",
                                 a.dataList.size());
        return a;
    }();
    return asset;
}

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using UiKit::kBannerHeight;
using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;
using GunWidgets::kIconInset;

// Where the game's gun stands: at the foot of the field, upright, the muzzle up.
constexpr engine::Vector3 kGunAt{0, -2.95f, 0};
constexpr float kGunScale = 0.42f;
// Canvas rows, from the top: the foot of the field (the controls begin under it) and the centre of
// the hint under the field's lowest bottles.
constexpr float kFieldFoot = 1422, kHintCentre = 1335;
// Where the drawn line of fire begins, just above the guns' muzzles, and its half length.
constexpr float kSightLineFoot = BottleShots::kLineOfFireFoot, kSightLineHalf = 2.92f;
// The display gun of the home, over its stand.
constexpr engine::Vector3 kShowcaseAt{0, 1.35f, 0};
// Multiplied by the gun's own ScreenHomeGunBottle::kGunScale, because the display gun hangs under
// a holder that carries this one.
constexpr float kShowcaseScale = 0.7f;
// The icons of MagazineDisplay are 20 wide and 6 apart, so twelve take 12 × 20 + 11 × 6 = 306
// units and fit the 340 of kSideWidth. Change the three together.
constexpr int kMagazineIcons = 12;
// The game's controls each side of the gun: two columns of fire modes, and the magazine and
// zoom slider, each clear of the middle where the gun stands.
constexpr float kModeWidth = 180, kSideWidth = 340;
// Made for each of the three projectile templates, so up to 48 shots, and 48 puffs of smoke for
// all guns together.
constexpr int kWarmShots = 16, kWarmSmoke = 48;

// ---- controls ----------------------------------------------------------------------------------

engine::Button& TextButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                           const std::string& key, Color fill, Color text = Palette::Background()) {
    // The anchor serves as the pivot too, so a position is the distance between matching corners
    // or edges: {1, 1} with (-40, -40) puts the control's top right corner 40 units in from the
    // parent's. The label helpers below do the same.
    SceneObject& o = UiKit::Node(parent, name, anchor, anchor, position, size);
    return UiKit::AddButton(o, fill, key, 48, text);
}

engine::Text& ValueLabel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                         const std::string& value, int fontSize, bool bold, Color color,
                         engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    // Shows the text exactly as given, for scores and counts that code fills in. Wording that has
    // to be translated goes through CaptionLabel.
    SceneObject& o = UiKit::Node(parent, name, anchor, anchor, position, size);
    return UiKit::Label(o, value, fontSize, bold, color, align, false);
}

engine::Text& CaptionLabel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                           const std::string& key, int fontSize, bool bold, Color color,
                           engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    // Takes a locale key where ValueLabel takes finished text; mixing the two up would put a raw
    // key on the screen.
    SceneObject& o = UiKit::Node(parent, name, anchor, anchor, position, size);
    return UiKit::Caption(o, key, fontSize, bold, color, align, false);
}

// A popup page: its group, a dim layer that catches the pointer, a centred panel.
struct Dialog {
    // Plain pointers into the scene, which owns the objects; a Dialog is just the way MakeDialog
    // hands them to a builder.
    SceneObject* page;
    engine::CanvasGroup* group;
    SceneObject* panel;
};
// Builds the shell that four of the popups share. The caller adds its popup component to `page`,
// stores `group` in the popup's canvasGroup and places its controls on `panel`, whose size it
// chose here.
Dialog MakeDialog(Transform& pages, const std::string& name, Vector2 size) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, name, group);
    UiKit::Panel(page, Color{0, 0, 0, 0.7f}, 0);
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "Panel", {0, 0}, size);
    UiKit::Panel(panel, Palette::Panel());
    return {&page, group, &panel};
}

// ---- templates -----------------------------------------------------------------------------------

// A gun of the carousel: its picture on the rarity frame and its name.
const engine::Prefab& GunItemTemplate() {
    // The static reference registers the template at the first call; later calls give the same
    // prefab. The function given to it builds one carousel item on an empty root and runs for the
    // items made from the template, not here.
    static const engine::Prefab& p = engine::Prefabs::Register("GunItemBottle", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {640, 300});
        UiKit::AddImage(root, Palette::Panel(), nullptr, kRadius);
        auto& item = root.AddComponent<GunItem>();
        SceneObject& frame = UiKit::Node(root.GetTransform(), "PicturePanel", {0.5f, 1}, {0.5f, 1}, {0, 0}, {640, 220});
        UiKit::AddImage(frame, Color::Hex("#151821"), nullptr, kRadius);
        SceneObject& gun = UiKit::Node(frame.GetTransform(), "imgGun", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 180});
        item.imgGun = &UiKit::AddImage(gun, Color::White(), nullptr);
        item.imgGun->preserveAspect = true;
        // Added after the picture's frame and before the name: later siblings are drawn on top, so
        // the board covers the picture and leaves the name readable.
        SceneObject& board = UiKit::Stretched(root.GetTransform(), "imgBoard");
        item.imgBoard = &UiKit::AddImage(board, Color::White(), nullptr);
        item.shineEffect = &frame.AddComponent<engine::ShineEffect>();
        SceneObject& name = UiKit::Node(root.GetTransform(), "tmpName", {0.5f, 0}, {0.5f, 0}, {0, 8}, {600, 72});
        item.tmpName = &UiKit::Label(name, "", 44, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    }, true);
    return p;
}

// Adds the gun effect for a pool type unless the asset already lists that type. The asset outlives
// this function, so the test keeps a repeated call from adding a second entry and leaves an
// existing template as it is.
void AddPoolTemplate(PoolAsset& asset, PoolType type) {
    for (const PoolData& d : asset.poolDataList)
        if (d.poolType == type) return;
    asset.poolDataList.push_back({type, GunTemplates::Effect(type)});
}

// The scene's pools, warmed for the guns' projectiles and smoke so that firing creates nothing.
PoolManager& BuildPools(engine::Engine& e) {
    // Taken by reference: the templates are added to the shared asset itself, before the pool
    // manager is given it.
    PoolAsset& asset = GameAssets::Get().pools;
    for (PoolType t : {PoolType::SmokeFx, PoolType::Explosion_2, PoolType::Explosion_6}) AddPoolTemplate(asset, t);
    SceneObject& o = e.CreateObject("PoolManager");
    auto& pm = o.AddComponent<PoolManager>();
    pm.poolAsset = &asset;
    // Both pools belong to the manager but sit in different places: this one is an object of its
    // own, the other a child of the manager's object. All the warming below goes into this one.
    auto& scenePool = e.CreateObject("PoolDestroy").AddComponent<engine::Pool>();
    pm.poolDestroy = &scenePool;
    pm.poolDontDestroy = &e.CreateObject("PoolDontDestroy", &o.GetTransform()).AddComponent<engine::Pool>();
    // A projectile template that is not registered is passed over. What gets warmed is the prefab
    // BottleShots::For gives for the gun's template, so firing has to ask for that same prefab to
    // draw on these copies.
    for (const char* shot : {"Bullet", "BulletHeavy", "BulletPellets"})
        if (const engine::Prefab* p = engine::Prefabs::Find(shot)) scenePool.Preload(BottleShots::For(p), kWarmShots);
    scenePool.Preload(GunTemplates::Effect(PoolType::SmokeFx), kWarmSmoke);
    return pm;
}

// Lower sorting orders lie further back: the backdrops use -100, the line of fire -90 and the
// stand -10. The position is set after the parent, as a world position, so `at` is not an offset
// from the parent.
engine::SpriteRenderer& WorldSprite(engine::Engine& e, const char* name, engine::Sprite sprite, int order,
                                    engine::Vector3 at, Transform* parent = nullptr) {
    SceneObject& o = e.CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    return r;
}

// ---- home ------------------------------------------------------------------------------------------

struct World {
    // Carries what BuildWorld made to the page builders. The pointers own nothing; the engine
    // holds the objects.
    SceneObject* homeBackdrop;
    SceneObject* stand;
    Player* showcase;
    SceneObject* fieldBackdrop;
    Player* player;
    SceneObject* manager;
};

// Fills in two components at once: the home screen, and the two score labels of the level manager
// that are shown on the home. The manager must therefore exist before this runs.
ScreenHomeGunBottle& BuildHome(engine::Engine& e, Transform& pages, const World& world, GameLevelManager& manager) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "ScreenHomeGunBottle", group);
    auto& home = page.AddComponent<ScreenHomeGunBottle>();
    home.cvGroup = group;
    home.gunAsset = &GunBottleCatalogue();
    home.gunPrefab = &GunItemTemplate();
    home.gunPlayer = world.showcase;
    home.BGHome = world.homeBackdrop;
    home.ShowGun = world.stand;
    Transform& t = page.GetTransform();

    // The display gun answers a touch anywhere above the carousel.
    SceneObject& touch = UiKit::Stretched(t, "FireEventBottle", 0, 1920 - 1040, 0, 380);
    // The image is fully clear but takes the pointer, which is what makes the empty area
    // touchable. The insets leave rows 380 to 1040 of the 1920, ending where the carousel starts.
    UiKit::AddImage(touch, Color::Clear(), nullptr, 0, true);
    // The callback holds a handle and tests it, so a touch that arrives after the screen is gone
    // does nothing.
    engine::Handle<ScreenHomeGunBottle> h(home);
    touch.AddComponent<FireEventBottle>().onDown = [h] { if (h) h->OnShootClick(); };

    // The home's back control leads to the main menu.
    engine::Button& back = UiKit::IconButton(t, "btnBack", {0, 1}, {kMargin, -kMargin}, GunArt::Icon("back"),
                                             {.inset = kIconInset});
    // The click is skipped where no audio manager exists, for instance when the scene runs without
    // one; leaving for the main menu does not depend on it.
    back.onClick.AddListener([&e] {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
        e.LoadScene("MainScene");
    });
    home.backButton = &back;
    // IconButton writes the address of the button's inner picture here through `.icon`, so that
    // the screen can get at the heart apart from the button around it. The arrows below use the
    // same route.
    engine::Image* heart = nullptr;
    home.btnSettings = &UiKit::IconButton(t, "btnSettings", {1, 1}, {-kMargin, -kMargin}, GunArt::Icon("settings"),
                                          {.inset = kIconInset});
    home.btnFavorite = &UiKit::IconButton(t, "btnFavorite", {1, 1}, {-kMargin - kTouch - 24, -kMargin},
                                          BottleArt::Icon("favorite"), {.inset = kIconInset, .icon = &heart});
    home.imgFavorite = heart;
    // The three buttons on the right step left by kTouch + 24 apiece: settings at none, favorite
    // at one step, this one at two. A fourth would go at three.
    home.btnNoAds = &UiKit::IconButton(t, "btnNoAds", {1, 1}, {-kMargin - 2 * (kTouch + 24), -kMargin},
                                       PropIconSprite(PropIcon::NoAds, 96), {.inset = kIconInset});
    home.spriteFavorite = BottleArt::Icon("favorite");
    home.spriteHome = BottleArt::Icon("home");
    CaptionLabel("Title", t, {0.5f, 1}, {0, -200}, {900, 100}, "bottle_title", 72, true, Palette::Cyan());
    // Placed on the home but handed to the level manager, which keeps the scores.
    manager.txtHightScore = &ValueLabel("txtHightScore", t, {0.5f, 1}, {0, -300}, {900, 80}, "Best: 0", 56, true, Palette::Amber());
    // Caption and number meet at the middle: this one ends 12 units left of it and the number
    // starts 12 units right. The gap stays at 24 however long the translated caption or the score
    // gets.
    SceneObject& lastRun = UiKit::Node(t, "LastRunCaption", {0.5f, 1}, {1, 1}, {-12, -380}, {440, 56});
    UiKit::Caption(lastRun, "bottle_last_run", 36, false, Palette::SecondaryText(), engine::TextAlign::MiddleRight, false);
    SceneObject& lastScore = UiKit::Node(t, "txtCurrentScore2", {0.5f, 1}, {0, 1}, {12, -380}, {440, 56});
    manager.txtCurrentScore2 = &UiKit::Label(lastScore, "0", 40, true, Palette::Text(), engine::TextAlign::MiddleLeft, false);

    // The carousel: one gun in view inside a clipped strip, an arrow each side.
    SceneObject& view = UiKit::Node(t, "Carousel", {0.5f, 1}, {0.5f, 1}, {0, -1040}, {660, 300});
    // Clear and deaf to the pointer, unlike the touch area above. The mask then clips the strip to
    // 660 units, which shows one item of 640 with 10 to spare on both sides.
    UiKit::AddImage(view, Color::Clear(), nullptr, 0, false);
    view.AddComponent<engine::RectMask>();
    // Starts with no width, centred in the view.
    SceneObject& strip = UiKit::Node(view.GetTransform(), "content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 300});
    home.content = &strip.GetTransform();
    engine::Image *left = nullptr, *right = nullptr;
    home.btnLeft = &UiKit::IconButton(t, "btnLeft", {0, 1}, {kMargin - 24, -1120}, BottleArt::Icon("left"),
                                      {.inset = kIconInset, .icon = &left});
    home.btnRight = &UiKit::IconButton(t, "btnRight", {1, 1}, {-kMargin + 24, -1120}, BottleArt::Icon("right"),
                                       {.inset = kIconInset, .icon = &right});
    home.imgLeft = left;
    home.imgRight = right;

    // Counted up from the bottom: the banner, a gap of 24, 180 for the tab bar, which
    // BuildBottleScene places at kBannerHeight + 24, and another 24. Moving the bar means moving
    // this as well.
    home.btnPlay = &TextButton("btnPlay", t, {0.5f, 0}, {0, kBannerHeight + 24 + 180 + 24}, {720, 160}, "bottle_play",
                               Palette::Green());
    return home;
}

// ---- game ------------------------------------------------------------------------------------------

engine::Toggle& ModeToggle(const std::string& name, Transform& parent, Vector2 position, const char* key,
                           engine::ToggleGroup& group, bool on) {
    SceneObject& o = UiKit::Node(parent, name, {0, 1}, {0, 1}, position, {kModeWidth, kTouch});
    engine::Image& bg = UiKit::AddImage(o, Palette::Raised(), nullptr, kRadius, true);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &bg;
    SceneObject& mark = UiKit::Stretched(o.GetTransform(), "Checkmark");
    // The mark is a cyan sheet over the whole control, at 0.38 opacity so that the raised
    // background shows through. The label is added after it and stays on top.
    const Color cyan = Palette::Cyan();
    toggle.graphic = &UiKit::AddImage(mark, Color{cyan.r, cyan.g, cyan.b, 0.38f}, nullptr, kRadius);
    SceneObject& label = UiKit::Stretched(o.GetTransform(), "Label", 8, 0, 8, 0);
    UiKit::Caption(label, key, 34, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    // The state is set without a callback, and before the toggle joins its group, so building the
    // row sets off no mode change. BuildGame passes true for one toggle of the group, so exactly
    // one starts out on.
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGroup(&group);
    return toggle;
}

// Builds two views of the ammunition on the same spot: a row of single rounds, and one round with
// a count beside it. Here the count and all the rounds are switched off; the BulletUi component
// gets both views and the icons so that it can choose between them.
BulletUi& MagazineDisplay(Transform& parent, Vector2 position, Vector2 size) {
    SceneObject& o = UiKit::Node(parent, "bulletUi", {1, 1}, {1, 1}, position, size);
    auto& ui = o.AddComponent<BulletUi>();
    SceneObject& row = UiKit::Stretched(o.GetTransform(), "objBulletList");
    row.AddComponent<RowPlacer>().spacing = 6;
    const engine::Sprite round = GunArt::Round("rifle");
    for (int i = 0; i < kMagazineIcons; ++i) {
        SceneObject& icon = UiKit::Node(row.GetTransform(), "Bullet", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 64});
        UiKit::AddImage(icon, Color::White(), round).preserveAspect = true;
        icon.SetActive(false);
        // The icons enter the list in the order they stand in the row.
        ui.bulletList.emplace_back(&icon);
    }
    SceneObject& text = UiKit::Stretched(o.GetTransform(), "objBulletUi");
    SceneObject& picture = UiKit::Node(text.GetTransform(), "imgBullet", {0.5f, 0.5f}, {0.5f, 0.5f}, {-80, 0},
                                       {36, 80});
    ui.imgBullet = &UiKit::AddImage(picture, Color::White(), round);
    ui.imgBullet->preserveAspect = true;
    SceneObject& count = UiKit::Node(text.GetTransform(), "tmpCout", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 80});
    ui.tmpCout = &UiKit::Label(count, "x0", 56, true, Palette::Text(), engine::TextAlign::MiddleLeft, false);
    text.SetActive(false);
    ui.objBulletList = &row;
    ui.objBulletUi = &text;
    return ui;
}

CamEffect& WeatherPanel(Transform& parent, ScreenInGameGunBottle& screen) {
    // The panel slides down into a clipped strip above the controls.
    SceneObject& strip = UiKit::Node(parent, "EffectStrip", {1, 1}, {1, 1}, {-kMargin, -1240}, {560, 200});
    // The mask hides the panel while it is up: its top edge is placed 170 above the strip's and it
    // is 170 high, so it ends exactly where the strip begins. Lowered by 170 it shows in full,
    // with 30 of the strip's 200 units left beneath.
    strip.AddComponent<engine::RectMask>();
    SceneObject& panel = UiKit::Child(strip.GetTransform(), "rtfEffectButton");
    engine::RectTransform& prt = UiKit::Place(panel, {1, 1}, {0, 170}, {548, 170});
    UiKit::AddImage(panel, Palette::Panel(), nullptr, kRadius, true);
    CamEffect& weather = GunWidgets::WeatherButtons(panel);
    // Every icon of the bottle shooter keeps its picture's proportions.
    for (engine::Image* icon : {weather.imgRain.Get(), weather.imgSmoke.Get(), weather.imgSnow.Get()}) icon->preserveAspect = true;
    // The screen gets the panel's rectangle to slide it; the strip stays where it is and does the
    // clipping.
    screen.rtfEffectButton = &prt;
    return weather;
}

// The boss's introduction: its title, its portrait and what it says, each grown from nothing.
void BossIntro(Transform& t, GameLevelManager& manager) {
    SceneObject& hi = UiKit::Stretched(t, "objHiBoss");
    // The dim sheet lets the pointer through, so the introduction does not itself block the field
    // under it.
    UiKit::Panel(hi, Color{0, 0, 0, 0.55f}, 0).raycastTarget = false;
    SceneObject& title = UiKit::Centered(hi.GetTransform(), "objTitle", {0, 560}, {420, 70});
    UiKit::Caption(title, "bottle_boss_title", 60, true, Palette::Magenta(), engine::TextAlign::MiddleCenter, false);
    SceneObject& boss = UiKit::Centered(hi.GetTransform(), "objBoss", {0, 150}, {80, 80});
    // No portrait yet, as it depends on the level: the loader puts it in the level's config.
    UiKit::Picture(boss, nullptr);
    SceneObject& chat = UiKit::Centered(hi.GetTransform(), "objChat", {0, -190}, {600, 170});
    UiKit::Picture(chat, BottleArt::ChatFrame()).preserveAspect = false;
    SceneObject& words = UiKit::Stretched(chat.GetTransform(), "Text", 24);
    UiKit::Caption(words, "bottle_boss_taunt", 48, true, Palette::Background(), engine::TextAlign::MiddleCenter, true);
    // Stretched left 24 units on all four sides; this raises the lower edge to 50 and so moves the
    // centred words up by half the difference, 13 units.
    words.GetRectTransform()->SetOffsetMin({24, 50});
    // Switched off once its parts are in place. The manager gets the root and the three parts,
    // which it needs to grow them one by one.
    hi.SetActive(false);
    manager.objHiBoss = &hi;
    manager.objTitle = &title;
    manager.objBoss = &boss;
    manager.objChat = &chat;
}

// Wires screen and level manager both ways: the screen gets the manager's object, and the manager
// gets the screen with the score, heart, banner and introduction controls. Later siblings are
// drawn over earlier ones and met first by the pointer, so the order in which the parts are made
// here is part of the layout.
ScreenInGameGunBottle& BuildGame(Transform& pages, const World& world, GameLevelManager& manager) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "ScreenInGameGunBottle", group);
    auto& screen = page.AddComponent<ScreenInGameGunBottle>();
    screen.cvGroup = group;
    screen.gameLevelManager = world.manager;
    screen.objStage = world.fieldBackdrop;
    manager.screenInGame = &screen;
    Transform& t = page.GetTransform();
    engine::Handle<ScreenInGameGunBottle> h(screen);

    // The fire button is the field itself: a touch anywhere on it fires straight up.
    SceneObject& fire = UiKit::Stretched(t, "btnFire", 0, kBannerHeight, 0, 260);
    UiKit::AddImage(fire, Color::Clear(), nullptr, 0, true);
    auto& fireEvent = fire.AddComponent<FireEventBottle>();
    // One touch makes both calls, the click before the press, and the release is passed on by
    // onUp. The handle guards against a screen that is already gone.
    fireEvent.onDown = [h] {
        if (!h) return;
        h->OnShootClick();
        h->OnShootPress();
    };
    fireEvent.onUp = [h] { if (h) h->OnPressUp(); };
    // How to aim, on a dark pill between the field and the controls (the line of fire runs
    // behind it).
    SceneObject& hint = UiKit::Child(fire.GetTransform(), "Hint");
    // Measured from the foot of the fire area, which itself begins above the banner, so the
    // banner's height is taken off. The 48 is half the pill's height, which puts its middle on row
    // 1335.
    UiKit::Place(hint, {0.5f, 0}, {0, 1920 - kBannerHeight - kHintCentre - 48}, {940, 96});
    UiKit::AddImage(hint, Color{0.063f, 0.071f, 0.094f, 0.72f}, nullptr, 48);
    SceneObject& hintText = UiKit::Stretched(hint.GetTransform(), "Text", 8);
    UiKit::Caption(hintText, "bottle_fire_line", 32, true, Palette::SecondaryText());
    manager.btnFire = &fire;

    // Top bar: home, the score, settings; under it the best score and the level.
    engine::Button& home = UiKit::IconButton(t, "btnHome", {0, 1}, {kMargin, -40}, BottleArt::Icon("home"),
                                             {.inset = kIconInset});
    screen.btnHome = &home;
    // The back key does what the home button does, since both are the same button.
    screen.backButton = &home;
    screen.btnSettings = &UiKit::IconButton(t, "btnSettings", {1, 1}, {-kMargin, -40}, GunArt::Icon("settings"),
                                            {.inset = kIconInset});
    manager.txtCurrentScore = &ValueLabel("txtCurrentScore", t, {0.5f, 1}, {0, -50}, {500, 120}, "0", 96, true, Palette::Text());
    manager.txtHightScoreInGame = &ValueLabel("txtHightScoreInGame", t, {0, 1}, {kMargin, -196}, {460, 56}, "Best: 0", 40,
                                              true, Palette::Amber(), engine::TextAlign::MiddleLeft);
    manager.txtLevel = &CaptionLabel("txtLevel", t, {1, 1}, {-kMargin, -196}, {460, 56}, "", 40, true,
                                     Palette::SecondaryText(), engine::TextAlign::MiddleRight);
    // Eight places of 76 units make 608. A heart is 68 wide and starts 4 units into its place, so
    // the row has 4 units free at either end and 8 between hearts.
    SceneObject& hearts = UiKit::Node(t, "Hearts", {0.5f, 1}, {0.5f, 1}, {0, -262},
                                      {BottleArt::kMaxHearts * 76.0f, 68});
    for (int i = 0; i < BottleArt::kMaxHearts; ++i) {
        SceneObject& heart = UiKit::Node(hearts.GetTransform(), "Heart", {0, 0.5f}, {0, 0.5f}, {float(i) * 76 + 4, 0},
                                         {68, 68});
        manager.hearts.emplace_back(&UiKit::Picture(heart, BottleArt::Icon("heart")));
        // All hearts start hidden. The loader accepts no boss with more than kMaxHearts hit
        // points, so the row never runs short.
        heart.SetActive(false);
    }

    // The play control: the bottles wait for it. It dims the field, not the controls beneath,
    // and says so on a pill under the field, where it covers no bottle and no shelf.
    SceneObject& play = UiKit::Child(t, "Play");
    // Leaves rows 260 to 1422, the field alone. As it is made after the fire area it lies over it,
    // and while it is shown a touch on the field starts the run and does not fire.
    UiKit::Stretch(play, 0, 1920 - kFieldFoot, 0, 260);
    engine::Button& playButton = UiKit::AddButton(play, Color{0, 0, 0, 0.45f});
    SceneObject& playPill = UiKit::Child(play.GetTransform(), "Pill");
    // Sits on the same row as the hint: 1422 - 1335 - 56 = 31 above the field's foot, plus half
    // its height of 112, is 87 up, which is row 1335. Being as wide as the hint and taller, it
    // covers it.
    UiKit::Place(playPill, {0.5f, 0}, {0, kFieldFoot - kHintCentre - 56}, {940, 112});
    UiKit::AddImage(playPill, Palette::Panel(), nullptr, 56);
    SceneObject& playIcon = UiKit::Child(playPill.GetTransform(), "Icon");
    UiKit::Place(playIcon, {0, 0.5f}, {40, 0}, {84, 84});
    UiKit::Picture(playIcon, GunArt::Icon("play"));
    CaptionLabel("Caption", playPill.GetTransform(), {0.5f, 0.5f}, {40, 0}, {760, 100}, "bottle_tap_to_start", 64, true,
                 Palette::Text());
    screen.btnPlay = &playButton;

    // The controls, beside the gun: fire modes on the left; magazine, zoom slider and buttons
    // on the right. Zoomed in, they give the field the whole view but for the zoom button.
    SceneObject& controls = UiKit::Stretched(t, "btnGroup");
    screen.btnGroup = &controls;
    Transform& c = controls.GetTransform();
    SceneObject& modes = UiKit::Stretched(c, "Modes");
    auto& modeGroup = modes.AddComponent<engine::ToggleGroup>();
    Transform& m = modes.GetTransform();
    // Rows are counted from the bottom and turned into distances from the top: two rows of kTouch
    // with 16 between them end 24 units above the banner. row1 is the top of the upper row, row2
    // of the lower.
    const float row1 = -(1920 - kBannerHeight - 24 - 2 * kTouch - 16), row2 = row1 - kTouch - 16;
    // Each side keeps clear of the middle 260 units, where the upright gun and its smoke stand.
    screen.toggleSigle = &ModeToggle("toggleSigle", m, {kMargin, row1}, "gun_mode_single", modeGroup, true);
    screen.toggleBurst = &ModeToggle("toggleBurst", m, {kMargin + kModeWidth + 16, row1}, "gun_mode_burst", modeGroup, false);
    screen.toggleAuto = &ModeToggle("toggleAuto", m, {kMargin, row2}, "gun_mode_auto", modeGroup, false);
    screen.toggleShake = &ModeToggle("toggleShake", m, {kMargin + kModeWidth + 16, row2}, "gun_mode_shake", modeGroup, false);
    // The magazine takes the first 64 units of the upper row and the slider begins right under it,
    // so its offset of 64 must follow the magazine's height.
    screen.bulletUi = &MagazineDisplay(c, {-kMargin, row1}, {kSideWidth, 64});
    screen.slider = &GunWidgets::ZoomSlider(c, {1, 1}, {-kMargin, row1 - 64}, {kSideWidth, 80}, 56);
    screen.btnCamEffect = &UiKit::IconButton(c, "btnCamEffect", {1, 1}, {-kMargin - kTouch - 16, row2},
                                             GunArt::Icon("weather"), {.inset = kIconInset});
    // Built under the controls, so the weather panel goes when they do.
    screen.camEffect = &WeatherPanel(c, screen);
    engine::Image* zoomIcon = nullptr;
    // A child of the page and not of btnGroup: were it hidden with the other controls, there would
    // be no button left to zoom back with.
    screen.btnZoom = &UiKit::IconButton(t, "btnZoom", {1, 1}, {-kMargin, row2}, GunArt::Icon("zoom_out"),
                                        {.inset = kIconInset, .icon = &zoomIcon});
    screen.imgZoom = zoomIcon;
    screen.spriteZoomIn = GunArt::Icon("zoom_in");
    screen.spriteZoomOut = GunArt::Icon("zoom_out");


    // The level's banner, on a dark pill between the field's lowest bottles and the hint.
    SceneObject& banner = UiKit::Child(t, "objBanner");
    // The 165 is the 123 between the two centres plus 42, half the banner's height, because the
    // position gives its top edge: 1335 - 165 = 1170, and the centre is at 1212.
    UiKit::Place(banner, {0.5f, 1}, {0, -(kHintCentre - 165)}, {980, 84});   // centred 123 above the hint
    UiKit::AddImage(banner, Color{0.063f, 0.071f, 0.094f, 0.86f}, nullptr, 42);
    manager.txtNotifi = &ValueLabel("txtNotifi", banner.GetTransform(), {0.5f, 0.5f}, {0, 0}, {940, 80}, "", 52, true,
                                    Color{1, 0, 0, 1});
    manager.objBanner = &banner;
    banner.SetActive(false);

    // Comes after the controls and the banner, so that its dim sheet covers them.
    BossIntro(t, manager);

    // The white shot flash; its group keeps the peak short of blinding.
    SceneObject& flash = UiKit::Stretched(t, "imgFlash");
    screen.imgFlash = &UiKit::AddImage(flash, Color{1, 1, 1, 0});
    // The group's opacity multiplies the image's: a flash driven to full opacity shows at 0.45.
    // The image itself starts at 0, so nothing is seen before the first shot.
    flash.AddComponent<engine::CanvasGroup>().alpha = 0.45f;
    return screen;
}

// ---- popups ----------------------------------------------------------------------------------------

PopupOutOfBullet& BuildOutOfBullet(Transform& pages, GameLevelManager& manager) {
    // One popup serves two occasions. It is built with the wording and picture for an empty
    // magazine, and the level manager gets its icon, its caption and the red bottle's picture so
    // that it can dress the popup for a wrong target. Code that changes either look has to put the
    // other back.
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(pages, "PopupOutOfBullet", group);
    auto& popup = page.AddComponent<PopupOutOfBullet>();
    popup.canvasGroup = group;
    SceneObject& dim = UiKit::Stretched(page.GetTransform(), "Dim");
    UiKit::AddImage(dim, Color{0, 0, 0, 0.6f}, nullptr, 0, true);
    SceneObject& panel = UiKit::Child(page.GetTransform(), "tfContent");
    // The popup gets the panel's rectangle as well as the group of the whole page, so the panel
    // can move or grow apart from the dim layer behind it.
    popup.tfContent = &UiKit::Place(panel, {0.5f, 0.5f}, {0, 0}, {780, 620});
    UiKit::AddImage(panel, Palette::Panel(), nullptr, kRadius, true);
    SceneObject& icon = UiKit::Node(panel.GetTransform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -60}, {150, 150});
    manager.imgPopupIcon = &UiKit::AddImage(icon, Color::White(), GunArt::ReloadPrompt());
    manager.imgPopupIcon->preserveAspect = true;
    manager.wrongTargetIcon = BottleArt::Bottle(BottleType::Red);
    popup.txtTitle = &CaptionLabel("txtTitle", panel.GetTransform(), {0.5f, 1}, {0, -240}, {700, 90}, "gun_out_of_ammo", 72,
                                   true, Palette::Text());
    manager.txtPopupCaption = &CaptionLabel("Caption", panel.GetTransform(), {0.5f, 1}, {0, -330}, {700, 60}, "gun_reload_hint",
                                            40, false, Palette::SecondaryText());
    SceneObject& close = UiKit::Node(panel.GetTransform(), "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 60}, {520, 150});
    engine::Image& bg = UiKit::AddImage(close, Palette::Green(), nullptr, kRadius, true);
    auto& button = close.AddComponent<engine::Button>();
    button.targetGraphic = &bg;
    SceneObject& label = UiKit::Stretched(close.GetTransform(), "Label");
    popup.txtClick = &UiKit::Caption(label, "gun_reload", 48, true, Palette::Background(), engine::TextAlign::MiddleCenter, false);
    popup.btnClose = &button;
    // Back and close share a button, so this popup cannot be left without going through its one
    // action.
    popup.backButton = &button;
    // The ad mark is a child of the button, at its left end, and moves with it.
    SceneObject& ad = UiKit::Node(close.GetTransform(), "imgADS", {0, 0.5f}, {0, 0.5f}, {28, 0}, {80, 80});
    popup.imgADS = &UiKit::AddImage(ad, Color::White(), GunArt::Icon("ad"));
    return popup;
}

// Builds one row: the caption at the left end, the switch at the right. BuildSettings places the
// rows 150 apart, and at 130 high they leave 20 between them.
engine::Toggle& SettingRow(Transform& panel, const char* name, const char* key, float y) {
    SceneObject& row = UiKit::Node(panel, std::string("Row") + name, {0.5f, 1}, {0.5f, 1}, {0, y}, {840, 130});
    CaptionLabel("Label", row.GetTransform(), {0, 0.5f}, {0, 0}, {560, 100}, key, 44, false, Palette::Text(),
                 engine::TextAlign::MiddleLeft);
    SceneObject& sw = UiKit::Node(row.GetTransform(), std::string("toggle") + name, {1, 0.5f}, {1, 0.5f}, {0, 0},
                                  {200, 100});
    // The switch is two pictures of the same size: "off" stays put as the track, and "on" is laid
    // over it as the toggle's graphic, which shows while the toggle is on.
    auto& track = sw.AddComponent<engine::Image>();
    track.sprite = BottleArt::Get("switch_off", 200, 100);
    auto& toggle = sw.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &track;
    SceneObject& on = UiKit::Stretched(sw.GetTransform(), "On");
    auto& onImage = on.AddComponent<engine::Image>();
    onImage.sprite = BottleArt::Get("switch_on", 200, 100);
    // Left to the track, so that a touch meets the same target in both positions.
    onImage.raycastTarget = false;
    toggle.graphic = &onImage;
    // Set without a callback: drawing the switches as on must not be taken for the player changing
    // a setting.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

PopupSettingBottle& BuildSettings(Transform& pages) {
    // The fifth row ends 800 + 130 = 930 units down the panel and the close button begins at 1240
    // - 48 - 150 = 1042. That leaves 112, too little for a sixth row at the same spacing.
    Dialog d = MakeDialog(pages, "PopupSettingBottle", {936, 1240});
    auto& popup = d.page->AddComponent<PopupSettingBottle>();
    popup.canvasGroup = d.group;
    Transform& p = d.panel->GetTransform();
    CaptionLabel("Title", p, {0.5f, 1}, {0, -50}, {840, 110}, "settings_title", 72, true, Palette::Text());
    popup.toggleMusic = &SettingRow(p, "Music", "settings_music", -200);
    popup.toggleSound = &SettingRow(p, "Sound", "settings_sound", -350);
    popup.toggleHaptic = &SettingRow(p, "Haptic", "settings_vibration", -500);
    popup.toggleEffect = &SettingRow(p, "Effect", "settings_effects", -650);
    popup.toggleFlash = &SettingRow(p, "Flash", "settings_flash", -800);
    popup.btnClose = &TextButton("btnClose", p, {0.5f, 0}, {0, 48}, {840, 150}, "settings_close", Palette::Cyan());
    popup.backButton = popup.btnClose;
    return popup;
}

RateUs& BuildRateUs(Transform& pages) {
    Dialog d = MakeDialog(pages, "RateUs", {936, 900});
    auto& popup = d.page->AddComponent<RateUs>();
    popup.canvasGroup = d.group;
    popup.goldStar = PropIconSprite(PropIcon::StarGold, 150);
    popup.silverStar = PropIconSprite(PropIcon::StarSilver, 150);
    popup.androidId = ServiceSettings::Current().applicationId;
    Transform& p = d.panel->GetTransform();
    CaptionLabel("Title", p, {0.5f, 1}, {0, -50}, {840, 110}, "rate_title", 64, true, Palette::Text());
    CaptionLabel("Text", p, {0.5f, 1}, {0, -160}, {840, 100}, "rate_text", 40, false, Palette::SecondaryText());
    SceneObject& stars = UiKit::Node(p, "Stars", {0.5f, 1}, {0.5f, 1}, {0, -310}, {840, 160});
    for (int i = 0; i < 5; ++i) {
        // The index is shifted by 2 to centre the five stars: -332, -166, 0, 166 and 332. At 150
        // wide they stand 16 apart and span 814 of the row's 840 units.
        SceneObject& star = UiKit::Centered(stars.GetTransform(), "btnArray", {float(i - 2) * 166, 0}, {150, 150});
        auto& img = star.AddComponent<engine::Image>();
        img.sprite = popup.silverStar;
        img.preserveAspect = true;
        auto& b = star.AddComponent<engine::Button>();
        b.targetGraphic = &img;
        // Button and picture of a star are added together, so the same index finds both. Keep the
        // two lists in step.
        popup.btnArray.emplace_back(&b);
        popup.imgArray.emplace_back(&img);
    }
    // The lower button reaches from 48 to 198, and this one starts at 218, which leaves 20 between
    // them.
    popup.btnRate = &TextButton("btnRate", p, {0.5f, 0}, {0, 48 + 170}, {840, 150}, "rate_button", Palette::Cyan());
    popup.btnClose = &TextButton("btnClose", p, {0.5f, 0}, {0, 48}, {840, 150}, "rate_later", Palette::Raised(), Palette::Text());
    popup.backButton = popup.btnClose;
    // The review client draws nothing here; it gets a node of its own in the panel, and so lives
    // as long as the popup.
    SceneObject& review = UiKit::Stretched(p, "ReviewClient");
    auto& client = review.AddComponent<ReviewClient>();
    client.storePageAddress = ServiceSettings::Current().StorePageAddress();
    popup.reviewClient = &client;
    return popup;
}

PopupWin& BuildWin(Transform& pages) {
    Dialog d = MakeDialog(pages, "PopupWin", {880, 700});
    auto& popup = d.page->AddComponent<PopupWin>();
    popup.canvasGroup = d.group;
    Transform& p = d.panel->GetTransform();
    CaptionLabel("Title", p, {0.5f, 1}, {0, -60}, {800, 110}, "bottle_win_title", 72, true, Palette::Green());
    SceneObject& pic = UiKit::Node(p, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -190}, {200, 200});
    UiKit::Picture(pic, BottleArt::Decoration("star"));
    popup.btnNext = &TextButton("btnNext", p, {0.5f, 0}, {0, 60}, {720, 150}, "bottle_next", Palette::Green());
    // The back key leads on to the next level, as there is no other way out of this popup.
    popup.backButton = popup.btnNext;
    return popup;
}

PopupLose& BuildLose(Transform& pages) {
    Dialog d = MakeDialog(pages, "PopupLose", {880, 860});
    auto& popup = d.page->AddComponent<PopupLose>();
    popup.canvasGroup = d.group;
    Transform& p = d.panel->GetTransform();
    CaptionLabel("Title", p, {0.5f, 1}, {0, -60}, {800, 110}, "bottle_lose_title", 72, true, Palette::Red());
    SceneObject& pic = UiKit::Node(p, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -190}, {200, 200});
    UiKit::Picture(pic, BottleArt::Bottle(BottleType::Red));
    // Home takes 60 to 210 and replay starts at 234, so the gap is 24.
    popup.btnReplay = &TextButton("btnReplay", p, {0.5f, 0}, {0, 60 + 174}, {720, 150}, "bottle_replay", Palette::Cyan());
    popup.btnHome = &TextButton("btnHome", p, {0.5f, 0}, {0, 60}, {720, 150}, "bottle_home", Palette::Raised(), Palette::Text());
    // Back means leaving for the home, not trying again.
    popup.backButton = popup.btnHome;
    return popup;
}

// ---- world -----------------------------------------------------------------------------------------

World BuildWorld(engine::Engine& e, SceneObject& camera) {
    // Starts with all pointers null and fills them one after another; they are complete when the
    // function returns. The page builders use them without a test.
    World w{};
    // The camera object handed in must already carry a Camera, as the result is used untested.
    camera.GetComponent<engine::Camera>()->backgroundColor = Palette::Background();
    // Weather filters on the camera, off until the game screen shows them.
    camera.AddComponent<engine::CameraFilterRain>().SetEnabled(false);
    camera.AddComponent<engine::CameraFilterFogSmoke>().SetEnabled(false);
    camera.AddComponent<engine::CameraFilterSnow>().SetEnabled(false);

    w.homeBackdrop = &WorldSprite(e, "BGHome", BottleArt::HomeBackdrop(), -100, {0, 0, 0}).GetSceneObject();
    // Both backdrops share the middle of the world and the same sorting order, so they start
    // switched off and should be shown one at a time.
    w.homeBackdrop->SetActive(false);
    // The line of fire added below is its child. That sprite is 560 pixels at 96 to the unit, 5.83
    // units long, and is placed by its middle, so half its length, 2.92, is added to the foot.
    w.fieldBackdrop = &WorldSprite(e, "FieldStage", BottleArt::FieldBackdrop(), -100, {0, 0, 0}).GetSceneObject();
    // The line of fire, faint over the backdrop, from just above the muzzle to the field's top.
    WorldSprite(e, "LineOfFire", BottleArt::SightLine(), -90, {BottleShots::kLineOfFireX, kSightLineFoot + kSightLineHalf, 0},
                &w.fieldBackdrop->GetTransform());
    // Hides the line of fire along with the backdrop.
    w.fieldBackdrop->SetActive(false);

    // The display gun over its stand; the holder keeps the largest gun inside the view.
    w.stand = &WorldSprite(e, "ShowGun", BottleArt::Stand(), -10, {0, kShowcaseAt.y - 0.95f, 0}).GetSceneObject();
    w.stand->SetActive(false);
    // Position and outer scale sit on a holder, so the gun object under it can be scaled anew for
    // another gun without losing the 0.7.
    SceneObject& holder = e.CreateObject("GunShowcase");
    holder.GetTransform().SetPosition(kShowcaseAt);
    holder.GetTransform().SetLocalScale({kShowcaseScale, kShowcaseScale, 1});
    SceneObject& showcase = e.CreateObject("gunPlayer", &holder.GetTransform());
    showcase.GetTransform().SetLocalScale({ScreenHomeGunBottle::kGunScale, ScreenHomeGunBottle::kGunScale, 1});
    w.showcase = &showcase.AddComponent<Player>();
    showcase.SetActive(false);

    // The game's gun, upright at the foot of the field.
    SceneObject& playerObject = e.CreateObject("Player");
    playerObject.GetTransform().SetPosition(kGunAt);
    // The gun pictures lie on their side; the quarter turn stands the gun up, in line with shots
    // that fly straight up. Children such as the torch turn and shrink with it.
    playerObject.GetTransform().SetLocalEulerAngles({0, 0, -90});
    playerObject.GetTransform().SetLocalScale({kGunScale, kGunScale, 1});
    w.player = &playerObject.AddComponent<Player>();
    // Called at once, so the player is set up before the torch and the game manager are given it.
    w.player->OnInit();
    e.CreateObject("TorchBoot", &playerObject.GetTransform()).AddComponent<TorchBoot>().player = w.player;

    // The level manager holds the levels; its sweep finds what the projectiles hit. It wakes
    // with the scene, so that the home shows the best score from the start; the game screen's
    // registration switches it off until a run begins.
    SceneObject& manager = e.CreateObject("GameLevelManager");
    // The sweep goes on here, while the level manager's own component follows in BuildBottleScene,
    // on this same object. Until then `manager` is a plain scene object.
    manager.AddComponent<ShotSweep>();
    w.manager = &manager;
    return w;
}

}  // namespace

// Puts the scene together in the order its parts need each other: catalogues and pools, then the
// world, then the level manager, then the pages. The page builders take references to the world
// and the manager and write their controls into the manager, so neither can come later. The first
// screen is asked for at the very end, when the screens and popups are all listed.
void BuildBottleScene(SceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    ctx.data.assetsList.push_back(&GunBottleCatalogue());
    ctx.data.assetsList.push_back(&BottleLevels());

    BuildPools(e);
    e.CreateObject("InputManager").AddComponent<InputManager>();
    World world = BuildWorld(e, ctx.camera);
    auto& game = e.CreateObject("GameManager").AddComponent<GameManager>();
    // The game's gun, not the display gun of the home; that one is given to the home screen alone.
    game.player = world.player;
    auto& manager = world.manager->AddComponent<GameLevelManager>();
    // The same object that was just listed with the data manager, so both see one list of levels.
    manager.levelAsset = &BottleLevels();

    SceneObject& uiRoot = e.CreateUIObject("UIManager", &ctx.canvas);
    uiRoot.GetRectTransform()->Stretch();
    auto& ui = uiRoot.AddComponent<UIManager>();
    Transform& pages = uiRoot.GetTransform();
    ScreenHomeGunBottle& home = BuildHome(e, pages, world, manager);
    ScreenInGameGunBottle& screen = BuildGame(pages, world, manager);
    PopupOutOfBullet& outOfBullet = BuildOutOfBullet(pages, manager);
    // Set here because the popup is built after the screen that opens it.
    screen.popupOutOfBullet = &outOfBullet;
    // The popups' pages are made after both screens under the same parent, so they are drawn over
    // them. A new screen or popup has to be added to its list here as well as built.
    ui.arrScreens.emplace_back(&home);
    ui.arrScreens.emplace_back(&screen);
    ui.arrPopups.emplace_back(&outOfBullet);
    ui.arrPopups.emplace_back(&BuildWin(pages));
    ui.arrPopups.emplace_back(&BuildLose(pages));
    ui.arrPopups.emplace_back(&BuildRateUs(pages));
    ui.arrPopups.emplace_back(&BuildSettings(pages));
    ui.arrPopups.emplace_back(&PopupRemoveAds::Build(pages));

    // The tab bar lies under the pages, so that a popup over the home covers it.
    UiSelectMode& bar = UiSelectMode::Build(ctx.canvas, kBannerHeight + 24);
    // Taking the pages' index pushes them up by one: with the pages at 2 and the new bar at 3, the
    // bar ends at 2 and the pages at 3.
    bar.GetTransform().SetSiblingIndex(uiRoot.GetTransform().GetSiblingIndex());
    // Hidden for now; the game manager gets the bar on the next line.
    bar.GetSceneObject().SetActive(false);
    game.uiSelectMode = &bar;
    // Built on the canvas and not among the pages, and after them, so it lies over every page and
    // the tab bar.
    ui.popupInternetConnection = &PopupInternetConnection::Build(ctx.canvas);
    UIManager::ShowAtStart(ScreenHomeGunBottle::kTypeName);
}

}  // namespace propbox
