// The gun simulator's part of the main scene: its records and catalogue, the pooled shot
// effects, the weather filters on the camera, the stage behind the gun, and the layouts of the
// gun collection, the in-game gun screen and the out-of-bullets popup.
#include "modes/gun/GunContent.h"

#include "audio/PoolManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "data/AssetFiles.h"
#include "data/DataManager.h"
#include "engine/core/Assert.h"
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
#include "modes/gun/GunHomeContent.h"
#include "modes/gun/GunTemplates.h"
#include "modes/gun/GunWidgets.h"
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

// Built on the first call and kept for the rest of the program, so pointers into the catalogue
// stay valid after a scene is gone. The templates are registered before Load because entries look
// them up by name. Callers share this one object by reference, so a change made through it shows
// everywhere.
GunAsset& GunCatalogue() {
    static GunAsset asset = [] {
        GunTemplates::RegisterAll();
        return GunAsset::Load(AssetFiles::Path("catalogues/guns.json"), GameAssets::Get().sounds);
    }();
    return asset;
}

// Works like GunCatalogue but keeps its own object. It registers the templates itself, so either
// catalogue can be asked for first; when both are used, RegisterAll runs once for each.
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
// These colours are copied from the palette once, when the constants are initialised; a palette
// changed later would not reach them.
const Color kPanel = Palette::Panel();
const Color kText = Palette::Text();
const Color kSubtle = Palette::SecondaryText();
using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;
using GunWidgets::kIconInset;
using GunWidgets::TextButton;

// ---- the gun item template ---------------------------------------------------------------------

const engine::Prefab& GunItemTemplate() {
    // The static reference makes the registration happen on the first call, and later calls hand
    // back the same template. The lambda builds the tree under the root and stores pointers to its
    // parts in the GunItem, so a part added here also has to be wired there if the cell is to use
    // it.
    static const engine::Prefab& p = engine::Prefabs::Register("GunItem", [](SceneObject& root) {
        // This size is repeated as the grid's cellSize in BuildCollection; change both together or
        // the cells overlap or leave gaps.
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {480, 520});
        engine::Image& panel = UiKit::AddImage(root, kPanel, nullptr, kRadius, true);
        auto& item = root.AddComponent<GunItem>();
        auto& open = root.AddComponent<engine::Button>();
        open.targetGraphic = &panel;
        item.btnOnclick = &open;

        // The picture takes the top 360 of the cell's 520, leaving 160 for the name: 20 of bottom
        // margin, 120 of text and 20 of space under the picture.
        SceneObject& frame = UiKit::Node(root.GetTransform(), "PicturePanel", {0.5f, 1}, {0.5f, 1}, {0, 0}, {480, 360});
        UiKit::AddImage(frame, Color::Hex("#151821"), nullptr, kRadius);
        SceneObject& gun = UiKit::Node(frame.GetTransform(), "imgGun", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 260});
        item.imgGun = &UiKit::AddImage(gun, Color::White(), nullptr);
        item.imgGun->preserveAspect = true;
        // Added after the gun picture so that the rarity frame is drawn over it. It fills the
        // panel exactly, hence no preserved aspect.
        SceneObject& board = UiKit::Stretched(frame.GetTransform(), "imgBoard");
        item.imgBoard = &UiKit::AddImage(board, Color::White(), nullptr);
        item.imgBoard->preserveAspect = false;
        item.shineEffect = &frame.AddComponent<engine::ShineEffect>();

        SceneObject& lock = UiKit::Node(root.GetTransform(), "objLock", {0, 1}, {0, 1}, {20, -20}, {72, 72});
        UiKit::AddImage(lock, Color::White(), GunArt::Icon("lock"));
        // The lock starts hidden in the template, so a new cell looks unlocked until its lock is
        // switched on.
        lock.SetActive(false);

        SceneObject& name = UiKit::Node(root.GetTransform(), "tmpName", {0.5f, 0}, {0.5f, 0}, {0, 20}, {440, 120});
        item.tmpName = &UiKit::Label(name, "", 40, false, kText, engine::TextAlign::MiddleCenter, false);

        // Covers the whole cell and comes last among the root's children, so while it is active it
        // lies over the opening button and a tap reaches the unlock button instead. Children added
        // after it would be drawn on top of it.
        SceneObject& ads = UiKit::Stretched(root.GetTransform(), "btnAds");
        engine::Image& cover = UiKit::AddImage(ads, Color::Clear(), nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        // A locked cell shows its price, the ad badge, and nothing over the silhouette.
        SceneObject& badge = UiKit::Node(ads.GetTransform(), "Badge", {1, 1}, {1, 1}, {-16, -16}, {112, 112});
        UiKit::AddImage(badge, Color::White(), GunArt::Icon("ad"));
    }, true);
    return p;
}

// ---- pages -------------------------------------------------------------------------------------

ScreenGunCollection& BuildCollection(MainSceneContext& ctx) {
    // UiKit::Page fills this pointer in, so it can be handed to the screen only after that call.
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenGunCollection", group);
    auto& screen = page.AddComponent<ScreenGunCollection>();
    screen.cvGroup = group;
    screen.gunPrefab = &GunItemTemplate();
    screen.gameManager = &ctx.game;
    SceneObject& background = UiKit::Stretched(page.GetTransform(), "Background");
    UiKit::AddImage(background, kStage, nullptr, 0, true);

    // The bar's height of 230 is the same number VerticalScroll gets below as its last inset; the
    // two have to agree for the list to begin right under the bar.
    SceneObject& bar = UiKit::Node(page.GetTransform(), "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 230});
    screen.btnBack = &UiKit::IconButton(bar.GetTransform(), "btnBack", {0, 0.5f}, {kMargin, 0}, GunArt::Icon("back"),
                                        {.inset = kIconInset});
    screen.backButton = screen.btnBack;
    screen.btnSettings = &UiKit::IconButton(bar.GetTransform(), "btnSettings", {1, 0.5f}, {-kMargin, 0},
                                            GunArt::Icon("settings"), {.inset = kIconInset});
    // Beside the back button, the way to the gun list with its favourites.
    screen.btnList = &UiKit::IconButton(bar.GetTransform(), "btnList", {0, 0.5f}, {kMargin + kTouch + 24, 0},
                                        GunArt::Icon("list"), {.inset = kIconInset});
    SceneObject& title = UiKit::Node(bar.GetTransform(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 100});
    UiKit::Caption(title, "gun_collection_title", 72, true, kText, engine::TextAlign::MiddleCenter, false);

    const UiKit::ScrollView view = UiKit::VerticalScroll(page.GetTransform(), "Scroll", "content", kMargin, 0, kMargin, 230);
    SceneObject& content = view.content->GetSceneObject();
    // Two cells of 480 and one gap of 24 make a row 984 wide, which fits the 1080 of the top bar
    // with 96 left for both side margins. A third column would need 1488.
    auto& grid = content.AddComponent<GridPlacer>();
    grid.cellSize = {480, 520};
    grid.spacing = {24, 24};
    grid.columns = 2;
    grid.bottomPadding = UiKit::kBannerHeight + kMargin;   // the last row ends above the banner
    screen.content = &content.GetTransform();
    return screen;
}

// The shared game layout is built first, TakeLayout hands its common widgets to the screen, and
// the lines after it wire what this screen has besides: the leave button, the three fire mode
// toggles and the shake toggle. The stage belongs to the scene; the screen keeps just a pointer to
// it.
ScreenInGameGun& BuildInGame(MainSceneContext& ctx, engine::SceneObject& stage) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenInGameGun", group);
    auto& screen = page.AddComponent<ScreenInGameGun>();
    screen.cvGroup = group;
    screen.gameManager = &ctx.game;
    screen.objStage = &stage;
    const GunWidgets::GameLayout l = GunWidgets::BuildGameLayout(page.GetTransform(), "btnBack", "back");
    GunWidgets::TakeLayout(screen, l);
    // The fire control needs this link back to its screen, which exists before the layout does but
    // is unknown to BuildGameLayout.
    l.fire->screenInGameGun = &screen;
    screen.btnBack = l.btnLeave;
    screen.backButton = screen.btnBack;
    screen.toggleSingle = l.toggleSingle;
    screen.toggleBurst = l.toggleBurst;
    screen.toggleAuto = l.toggleAuto;
    screen.toggleShake = l.toggleShake;
    return screen;
}

PopupOutOfBullet& BuildOutOfBullet(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "PopupOutOfBullet", group);
    auto& popup = page.AddComponent<PopupOutOfBullet>();
    popup.canvasGroup = group;
    SceneObject& dim = UiKit::Stretched(page.GetTransform(), "Dim");
    UiKit::AddImage(dim, Color{0, 0, 0, 0.6f}, nullptr, 0, true);
    SceneObject& panel = UiKit::Child(page.GetTransform(), "tfContent");
    // Measured from the top of the 620 high panel, the icon spans 60 to 210, the title 240 to 330,
    // the caption 330 to 390 and the button 410 to 560. A taller caption therefore soon runs into
    // the button.
    engine::RectTransform& prt = UiKit::Place(panel, {0.5f, 0.5f}, {0, 0}, {780, 620});
    UiKit::AddImage(panel, kPanel, nullptr, kRadius, true);
    popup.tfContent = &prt;
    SceneObject& icon = UiKit::Node(panel.GetTransform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -60}, {150, 150});
    UiKit::AddImage(icon, Color::White(), GunArt::ReloadPrompt());
    SceneObject& title = UiKit::Node(panel.GetTransform(), "txtTitle", {0.5f, 1}, {0.5f, 1}, {0, -240}, {700, 90});
    popup.txtTitle = &UiKit::Caption(title, "gun_out_of_ammo", 72, true, kText, engine::TextAlign::MiddleCenter, false);
    SceneObject& sub = UiKit::Node(panel.GetTransform(), "Caption", {0.5f, 1}, {0.5f, 1}, {0, -330}, {700, 60});
    UiKit::Caption(sub, "gun_reload_hint", 40, false, kSubtle, engine::TextAlign::MiddleCenter, false);
    engine::Text* click = nullptr;
    popup.btnClose = &TextButton("btnClose", panel.GetTransform(), {0.5f, 0}, {0, 60}, {520, 150}, "gun_reload",
                                 Palette::Green(), &click);
    popup.txtClick = click;
    // The back action and the visible button are one and the same, so both ways of leaving the
    // popup run the same handler.
    popup.backButton = popup.btnClose;
    // A child of the button, so the ad icon moves and hides together with it.
    SceneObject& ad = UiKit::Node(popup.btnClose->GetTransform(), "imgADS", {0, 0.5f}, {0, 0.5f}, {28, 0}, {80, 80});
    popup.imgADS = &UiKit::AddImage(ad, Color::White(), GunArt::Icon("ad"));
    return popup;
}

constexpr int kWarmSmoke = 48;

// Adds the effect's template unless the asset already lists that type. An entry already there
// wins, so a repeated call adds no duplicate; with Explosion_2 listed, for example, only the other
// two types are appended. A null asset is left alone.
void AddPoolTemplate(PoolAsset* asset, PoolType type) {
    if (!asset) return;
    for (const PoolData& d : asset->poolDataList)
        if (d.poolType == type) return;
    asset->poolDataList.push_back({type, GunTemplates::Effect(type)});
}

}  // namespace

// Order matters here: the catalogue comes first, the pool templates before the smoke is preloaded,
// the stage before the pages that take it by reference, and the pages before their drawing order
// is set.
void BuildGunContent(MainSceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    GunAsset& guns = GunCatalogue();

    // Records and catalogue. The unlock record seeds itself from the catalogue.
    engine::SceneObject& data = ctx.data.GetSceneObject();
    ctx.data.assetsList.push_back(&guns);
    ctx.data.gameDatasList.push_back(&data.AddComponent<DataGunUser>());
    ctx.data.gameDatasList.push_back(&data.AddComponent<DataUser>());

    for (PoolType t : {PoolType::SmokeFx, PoolType::Explosion_2, PoolType::Explosion_6}) AddPoolTemplate(ctx.pools.poolAsset, t);
    // The smoke of every shot comes from the scene pool, made now: the first bursts of the
    // fastest gun create nothing (as many as its shots leave smoke at once).
    if (engine::Pool* pool = ctx.pools.poolDestroy.Get()) pool->Preload(GunTemplates::Effect(PoolType::SmokeFx), kWarmSmoke);

    // Weather filters on the main camera, off until the gun screen shows them.
    if (auto* cam = e.FindObjectOfType<engine::Camera>(true)) {
        engine::SceneObject& o = cam->GetSceneObject();
        // Each filter is disabled as soon as it is added, so none shows at the start.
        o.AddComponent<engine::CameraFilterRain>().SetEnabled(false);
        o.AddComponent<engine::CameraFilterFogSmoke>().SetEnabled(false);
        o.AddComponent<engine::CameraFilterSnow>().SetEnabled(false);
    } else {
        PROPBOX_ASSERT(false, "the main scene has its main camera for the gun screen's weather");
    }

    // The player holds the gun a little above the middle of the view.
    Player& player = e.CreateObject("Player", &ctx.world).AddComponent<Player>();
    // The game keeps a plain pointer, while the player object itself hangs under the world.
    ctx.game.player = &player;
    player.GetTransform().SetPosition({0, 1, 0});
    e.CreateObject("TorchBoot", &player.GetTransform()).AddComponent<TorchBoot>().player = &player;
    // The touch state of the older gun screens and the bottle shooter.
    e.CreateObject("InputManager").AddComponent<InputManager>();
    engine::SceneObject& stage = e.CreateObject("GunStage", &ctx.world);
    auto& backdrop = stage.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = GunArt::Stage();
    // The low order keeps the backdrop behind sprites of the default order.
    backdrop.sortingOrder = -100;
    stage.GetTransform().SetLocalScale({2.4f, 2.4f, 1});
    // Hidden at the start; the in-game screen and the home pages share this one stage.
    stage.SetActive(false);

    ScreenGunCollection& collection = BuildCollection(ctx);
    ScreenInGameGun& inGame = BuildInGame(ctx, stage);
    PopupOutOfBullet& popup = BuildOutOfBullet(ctx);
    // The gun pages go first among the pages, so that the shared popups (settings) draw over them;
    // the older home and in-game screens and the unlock popup come between.
    collection.GetTransform().SetSiblingIndex(0);
    inGame.GetTransform().SetSiblingIndex(1);
    ctx.ui.arrScreens.push_back(&collection);
    ctx.ui.arrScreens.push_back(&inGame);
    // The home pages take sibling places from 2 on, and the returned index is the next free one,
    // which goes to the popup. Were three places used, 2 to 4, the popup would get 5 and draw over
    // all the gun pages.
    const int next = BuildGunHomeContent(ctx, stage, 2);
    popup.GetTransform().SetSiblingIndex(next);
    ctx.ui.arrPopups.push_back(&popup);
}

}  // namespace propbox
