// The stun gun's part of the main scene: its record and catalogue, the discharge controller and
// the place its guns stand, the backdrop behind them, and the layouts of the catalogue, the
// simulation screen and the stun gun settings popup.
#include "modes/stungun/StunGunContent.h"

#include "audio/PoolManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "data/AssetFiles.h"
#include "data/DataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineEffect.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/PopUpStunGunSettings.h"
#include "modes/stungun/ScreenStunGunCollection.h"
#include "modes/stungun/ScreenStunGunSimulation.h"
#include "modes/stungun/StunGunArt.h"
#include "modes/stungun/StunGunInput.h"
#include "modes/stungun/StunGunItem.h"
#include "modes/stungun/StunGunTemplates.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;

// The catalogue is loaded at the first call and kept for the life of the process, so the pointers
// handed to the data manager and the collection page stay valid. That first call has to come after
// the sounds exist, because Load looks each crackle up by name in them.
StunGunAsset& StunGunCatalogue() {
    static StunGunAsset asset = StunGunAsset::Load(AssetFiles::Path("catalogues/stunguns.json"), GameAssets::Get().sounds);
    return asset;
}

namespace {

const Color kStage = Palette::Background();
const Color kPanel = Palette::Panel();
const Color kRaised = Palette::Raised();
const Color kText = Palette::Text();
const Color kSubtle = Palette::SecondaryText();

// Where the guns stand: the middle of the room between the top bar and the charge meter.
constexpr float kGunY = 1.45f;
// Heights in a layout 1080 wide. The meter's base at 680 leaves a gap of 40 above the trigger
// area, which ends at 640; raise one and the other has to follow.
constexpr float kTopBar = 230, kTriggerHeight = 640, kMeterY = 680;

// ---- the catalogue -----------------------------------------------------------------------------

const engine::Prefab& StunGunItemTemplate() {
    // The static reference makes the registration run once, however often the template is asked
    // for. The lambda lays out a cell of 480 by 560: 440 for the picture panel and 120 below it,
    // where the name takes 12 to 112 from the bottom.
    static const engine::Prefab& p = engine::Prefabs::Register("StunGunItem", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {480, 560});
        engine::Image& panel = UiKit::Panel(root, kPanel);
        panel.raycastTarget = true;
        auto& item = root.AddComponent<StunGunItem>();
        auto& open = root.AddComponent<engine::Button>();
        open.targetGraphic = &panel;
        item.btnOnclick = &open;

        SceneObject& frame = UiKit::Node(root.GetTransform(), "PicturePanel", {0.5f, 1}, {0.5f, 1}, {0, 0}, {480, 440});
        UiKit::AddImage(frame, Color::Hex("#151821"), nullptr, kRadius);
        SceneObject& glow = UiKit::Stretched(frame.GetTransform(), "Glow", 20);
        // Added before the picture so that it draws behind it; at an alpha of 0.10 it only tints
        // the dark panel.
        UiKit::AddImage(glow, Color{0.21f, 0.88f, 1, 0.10f}, StunGunArt::Glow());
        SceneObject& icon = UiKit::Stretched(frame.GetTransform(), "stunGunIcon", 28);
        item.stunGunIcon = &UiKit::Picture(icon, nullptr);
        item.shineEffect = &frame.AddComponent<engine::ShineEffect>();

        SceneObject& name = UiKit::Node(root.GetTransform(), "txtName", {0.5f, 0}, {0.5f, 0}, {0, 12}, {440, 100});
        item.txtName = &UiKit::Label(name, "", 40, false, kText, engine::TextAlign::MiddleCenter, false);

        // Added last, so that this layer lies over the whole cell: while it is active, its clear
        // image takes the pointer before the open button beneath. Turning the layer off is what
        // lets a press open the gun instead of unlocking it.
        SceneObject& ads = UiKit::Stretched(root.GetTransform(), "btnAds");
        engine::Image& cover = UiKit::AddImage(ads, Color::Clear(), nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        SceneObject& badge = UiKit::Node(ads.GetTransform(), "Badge", {1, 1}, {1, 1}, {-16, -16}, {112, 112});
        UiKit::Picture(badge, StunGunArt::Icon("ad"));
        SceneObject& caption = UiKit::Node(ads.GetTransform(), "Caption", {1, 1}, {1, 1}, {-16, -132}, {220, 44});
        UiKit::Caption(caption, "stungun_unlock", 32, true, Palette::Amber(), engine::TextAlign::MiddleRight, false);
    }, true);
    return p;
}

// Builds the catalogue page with a background, the top bar and an empty scroll content. No cells
// are made here; the screen is handed the template and the catalogue to make them from.
ScreenStunGunCollection& BuildCollection(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenStunGunCollection", group);
    auto& screen = page.AddComponent<ScreenStunGunCollection>();
    screen.cvGroup = group;
    screen.stunGunItemPrefabs = &StunGunItemTemplate();
    screen.stunGunAsset = &StunGunCatalogue();
    // Catches the pointer so that presses between the cells do not reach whatever lies under the
    // page.
    UiKit::Panel(UiKit::Stretched(page.GetTransform(), "Background"), kStage, 0).raycastTarget = true;

    const UiKit::TopBar bar = UiKit::BuildTopBar(page.GetTransform(), "stungun_collection_title",
                                                 StunGunArt::Icon("back"));
    screen.btnBack = bar.back;
    screen.backButton = screen.btnBack;

    // The view starts below the top bar and runs to the bottom edge of the page, so rows pass
    // behind the banner strip; the bottom padding set below lifts the last one clear.
    const UiKit::ScrollView view = UiKit::VerticalScroll(page.GetTransform(), "Scroll", "content", kMargin, 0, kMargin, kTopBar);
    SceneObject& content = view.content->GetSceneObject();
    screen.content = &content.GetTransform();
    screen.bottomPadding = UiKit::kBannerHeight + kMargin;   // the last row ends above the banner
    return screen;
}

// ---- the simulation screen ---------------------------------------------------------------------

void BuildTrigger(ScreenStunGunSimulation& screen, engine::Transform& root) {
    // Spans the layout's width at the bottom, so a press anywhere in the 1080 by 640 area reaches
    // StunGunInput, not only one on the drawn trigger.
    SceneObject& area = UiKit::Node(root, "stunGunInput", {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, kTriggerHeight});
    UiKit::AddImage(area, Color{kPanel.r, kPanel.g, kPanel.b, 0.55f}, nullptr, 0, true);
    screen.stunGunInput = &area.AddComponent<StunGunInput>();
    // A round trigger with a bolt on it, above the banner strip.
    SceneObject& ring = UiKit::Node(area.GetTransform(), "Trigger", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {300, 300});
    // Radii are half the sizes, which makes circles: 300 gives 150, and the face, inset by 16 on
    // each side, is 300 - 32 = 268 and gets 134.
    UiKit::AddImage(ring, Color{0.21f, 0.88f, 1, 0.9f}, nullptr, 150);
    SceneObject& face = UiKit::Stretched(ring.GetTransform(), "Face", 16);
    UiKit::AddImage(face, kRaised, nullptr, 134);
    SceneObject& gloss = UiKit::Node(face.GetTransform(), "Highlight", {0.5f, 1}, {0.5f, 1}, {0, -16}, {170, 60});
    UiKit::AddImage(gloss, Color{1, 1, 1, 0.08f}, nullptr, 30);
    SceneObject& bolt = UiKit::Stretched(face.GetTransform(), "Icon", 62);
    UiKit::Picture(bolt, StunGunArt::Icon("bolt"));
    // The pivot at 0.2 across and 0.9 up puts the upper left of the hand, not its middle, on the
    // given offset, which falls inside the round trigger.
    SceneObject& hand = UiKit::Node(area.GetTransform(), "handTap", {0.5f, 0.5f}, {0.2f, 0.9f}, {60, 20}, {180, 180});
    UiKit::Picture(hand, StunGunArt::Icon("hand"));
    screen.handTap = &hand;
}

void BuildMeter(ScreenStunGunSimulation& screen, engine::Transform& root) {
    SceneObject& group = UiKit::Node(root, "objPowerProgress", {0.5f, 0}, {0.5f, 0}, {0, kMeterY}, {1080 - 2 * kMargin, 100});
    screen.objPowerProgress = &group;
    SceneObject& power = UiKit::Node(group.GetTransform(), "objPower", {0, 0.5f}, {0, 0.5f}, {0, 0}, {80, 80});
    UiKit::Picture(power, StunGunArt::Icon("bolt"));
    screen.objPower = &power;
    SceneObject& caption = UiKit::Node(group.GetTransform(), "Caption", {0, 1}, {0, 1}, {100, 4}, {600, 44});
    UiKit::Caption(caption, "stungun_charge", 32, true, kSubtle, engine::TextAlign::MiddleLeft, false);
    // Starts at 100, past the 80 wide bolt and a gap of 20, and its width takes the same 100 off,
    // so it ends flush with the group's right edge.
    SceneObject& track = UiKit::Node(group.GetTransform(), "Track", {0, 0.5f}, {0, 0.5f}, {100, -14}, {1080 - 2 * kMargin - 100, 24});
    UiKit::AddImage(track, kRaised, nullptr, 12);
    SceneObject& fill = UiKit::Stretched(track.GetTransform(), "imgSlider");
    engine::Image& meter = UiKit::AddImage(fill, Palette::Cyan(), nullptr, 12);
    // A filled image is cut off by fillAmount instead of being resized: 1 shows the whole bar,
    // 0.25 a quarter of it, and the layout stays untouched.
    meter.type = engine::ImageType::Filled;
    meter.fillMethod = engine::FillMethod::Horizontal;
    meter.fillAmount = 1;
    screen.imgSlider = &meter;
}

void BuildHint(ScreenStunGunSimulation& screen, engine::Transform& root) {
    // Stands at the same height as the charge meter and is added after it, so it covers the meter
    // while both are active.
    SceneObject& hint = UiKit::Node(root, "objTutorials", {0.5f, 0}, {0.5f, 0}, {0, kMeterY}, {1080 - 2 * kMargin, 110});
    UiKit::Panel(hint, Color{kPanel.r, kPanel.g, kPanel.b, 0.85f});
    UiKit::StretchedCaption(hint.GetTransform(), "Caption", "stungun_hint", 40, true, kText);
    screen.objTutorials = &hint;
}

void BuildTopBar(ScreenStunGunSimulation& screen, engine::Transform& group) {
    SceneObject& bar = UiKit::Node(group, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, kTopBar});
    UiKit::AddImage(bar, Color{kStage.r, kStage.g, kStage.b, 0.55f});
    screen.btnBack = &UiKit::IconButton(bar.GetTransform(), "btnBack", {0, 0.5f}, {kMargin, 0},
                                        StunGunArt::Icon("back"));
    screen.backButton = screen.btnBack;
    screen.btnSettings =
        &UiKit::IconButton(bar.GetTransform(), "btnSettings", {1, 0.5f}, {-kMargin, 0}, StunGunArt::Icon("settings"));
    // Sits one touch size and a gap of 24 further in than the settings button; the name uses the
    // same step from the left to clear the back button.
    screen.btnStunGunSettings = &UiKit::IconButton(bar.GetTransform(), "btnStunGunSettings", {1, 0.5f},
                                                   {-(kMargin + kTouch + 24), 0}, StunGunArt::Icon("stun_settings"));
    SceneObject& name = UiKit::Node(bar.GetTransform(), "txtName", {0, 0.5f}, {0, 0.5f}, {kMargin + kTouch + 24, 0}, {500, 100});
    screen.txtName = &UiKit::Label(name, "", 52, true, kText, engine::TextAlign::MiddleLeft, false);
}

void BuildColorPanel(ScreenStunGunSimulation& screen, engine::Transform& group) {
    // The panel rests just past the right edge with its tab showing, and slides in from there.
    constexpr float kWidth = 540, kHeight = 600;
    // Anchored on the right screen edge with the pivot on its own left side, so x = 0 leaves the
    // panel just outside the view. Moving it by minus its width and one margin brings it in fully,
    // with kMargin left free at the edge.
    SceneObject& panel = UiKit::Node(group, "rtfColor", {1, 0.66f}, {0, 0.5f}, {0, 0}, {kWidth, kHeight});
    UiKit::Panel(panel, kPanel).raycastTarget = true;
    screen.rtfColor = panel.GetRectTransform();
    screen.hidePos = 0;
    screen.showPos = -(kWidth + kMargin);
    // Distance over time, from the same terms as showPos, so a new width keeps the same slide
    // time.
    screen.colorSlideSpeed = (kWidth + kMargin) / 0.28f;   // a full slide in about a quarter second
    SceneObject& picker = UiKit::Node(panel.GetTransform(), "colorPicker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {kWidth - 2 * kMargin, kHeight - 2 * kMargin});
    screen.colorPicker = &picker.AddComponent<engine::ColorPicker>();
    // The tab: the palette above the arrow button, whose mirroring turns the arrow.
    SceneObject& tab = UiKit::Node(panel.GetTransform(), "Tab", {0, 0.5f}, {1, 0.5f}, {0, 0}, {kTouch, 250});
    UiKit::Panel(tab, kRaised).raycastTarget = true;
    SceneObject& palette = UiKit::Node(tab.GetTransform(), "Palette", {0.5f, 1}, {0.5f, 1}, {0, -18}, {84, 84});
    UiKit::Picture(palette, StunGunArt::Icon("palette"));
    // The pivot is in the middle so that mirroring the button turns the arrow in place; the lift
    // of half its height puts its lower side on the tab's bottom edge.
    SceneObject& button = UiKit::Node(tab.GetTransform(), "btnColor", {0.5f, 0}, {0.5f, 0.5f}, {0, kTouch / 2}, {kTouch, kTouch});
    screen.btnColor = &UiKit::AddButton(button, kRaised);
    SceneObject& arrow = UiKit::Stretched(button.GetTransform(), "Arrow", 38);
    UiKit::Picture(arrow, StunGunArt::Icon("arrow"));
}

void BuildChargePanel(ScreenStunGunSimulation& screen, engine::Transform& root) {
    // The shade only dims: the trigger under it can still be pressed, and is blocked.
    SceneObject& shade = UiKit::Stretched(root, "chargePanel");
    UiKit::Panel(shade, Color{0, 0, 0, 0.6f}, 0).raycastTarget = false;
    SceneObject& panel = UiKit::Centered(shade.GetTransform(), "Panel", {0, 80}, {840, 660});
    // Unlike the shade, the panel catches the pointer, so a press beside the recharge button does
    // not fall through to what lies under it.
    UiKit::Panel(panel, kPanel).raycastTarget = true;
    SceneObject& icon = UiKit::Node(panel.GetTransform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -50}, {160, 160});
    UiKit::Picture(icon, StunGunArt::Icon("recharge"));
    SceneObject& title = UiKit::Node(panel.GetTransform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -230}, {760, 90});
    UiKit::Caption(title, "stungun_empty_title", 64, true, kText, engine::TextAlign::MiddleCenter, false);
    SceneObject& text = UiKit::Node(panel.GetTransform(), "Text", {0.5f, 1}, {0.5f, 1}, {0, -320}, {760, 100});
    UiKit::Caption(text, "stungun_empty_text", 40, false, kSubtle);
    SceneObject& button = UiKit::Node(panel.GetTransform(), "btnRecharge", {0.5f, 0}, {0.5f, 0}, {0, 56}, {620, 150});
    screen.btnRecharge = &UiKit::AddButton(button, Palette::Green(), "stungun_recharge", 48, kStage);
    SceneObject& ad = UiKit::Node(button.GetTransform(), "imgADS", {0, 0.5f}, {0, 0.5f}, {24, 0}, {84, 84});
    UiKit::Picture(ad, StunGunArt::Icon("ad"));
    // Starts hidden. The screen gets the shade rather than the inner panel, so one switch shows or
    // hides both.
    shade.SetActive(false);
    screen.chargePanel = &shade;
}

// Builds the page from back to front, since later children draw over earlier ones: trigger, meter
// and hint, then the controls, the flicker, and the charge panel on top. The stage and backdrop
// live in the world and are only handed over here, so they must exist before the call.
ScreenStunGunSimulation& BuildSimulation(MainSceneContext& ctx, SceneObject& stage, engine::SpriteRenderer& backdrop) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenStunGunSimulation", group);
    auto& screen = page.AddComponent<ScreenStunGunSimulation>();
    screen.cvGroup = group;
    screen.stage = &stage;
    screen.backGround = &backdrop;
    engine::Transform& root = page.GetTransform();

    BuildTrigger(screen, root);
    BuildMeter(screen, root);
    BuildHint(screen, root);
    // A node of its own for the top bar and the colour panel, so the two can be hidden together
    // while the trigger and meter stay.
    SceneObject& controls = UiKit::Stretched(root, "objGroup");
    screen.objGroup = &controls;
    BuildTopBar(screen, controls.GetTransform());
    BuildColorPanel(screen, controls.GetTransform());
    // The flicker covers the whole screen; it never catches the pointer.
    SceneObject& flash = UiKit::Stretched(root, "imgFlash");
    screen.imgFlash = &UiKit::AddImage(flash, Color{1, 1, 1, 0});
    BuildChargePanel(screen, root);
    return screen;
}

// ---- the settings popup ------------------------------------------------------------------------

engine::Button& SwitchTile(engine::Transform& row, const char* name, float x, const char* icon, const char* key) {
    // Tiles are 250 wide and the popup sets them 280 apart, which leaves gaps of 30; three of them
    // span 810 of the row's 840.
    SceneObject& o = UiKit::Node(row, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {250, 290});
    engine::Button& b = UiKit::AddButton(o, kRaised);
    // Its picture says on or off: struck through and dimmed while off (the popup switches them).
    SceneObject& i = UiKit::Node(o.GetTransform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -36}, {130, 130});
    UiKit::Picture(i, StunGunArt::Icon(icon));
    SceneObject& off = UiKit::Node(o.GetTransform(), "IconOff", {0.5f, 1}, {0.5f, 1}, {0, -36}, {130, 130});
    // The off picture is asked for by name, so "sound" becomes "sound_off". It has the same place
    // and size as the on picture, so just one of the two should be active at a time.
    UiKit::Picture(off, StunGunArt::Icon(std::string(icon) + "_off")).color = {1, 1, 1, 0.6f};
    off.SetActive(false);
    SceneObject& caption = UiKit::Node(o.GetTransform(), "Caption", {0.5f, 0}, {0.5f, 0}, {0, 30}, {230, 80});
    UiKit::Caption(caption, key, 36, true, kText, engine::TextAlign::MiddleCenter, false);
    return b;
}

PopUpStunGunSettings& BuildSettings(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "PopUpStunGunSettings", group);
    auto& popup = page.AddComponent<PopUpStunGunSettings>();
    popup.canvasGroup = group;
    popup.onColor = Color::Hex("#1E8FA8");
    popup.offColor = Palette::Line();
    // Covers the page and catches the pointer, so the screen under the popup gets no presses while
    // it is open.
    UiKit::Panel(page, Color{0, 0, 0, 0.7f}, 0).raycastTarget = true;
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "Panel", {0, 60}, {936, 800});
    UiKit::Panel(panel, kPanel);
    popup.panel = &panel.GetTransform();
    engine::Transform& p = panel.GetTransform();
    SceneObject& title = UiKit::Node(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -60}, {840, 100});
    UiKit::Caption(title, "stungun_settings_title", 64, true, kText, engine::TextAlign::MiddleCenter, false);
    // With the pivot in the middle, a centre 370 below the top makes the row cover 225 to 515. The
    // title ends at 160 and the close button begins at 800 - 56 - 150 = 594, so the three stay
    // apart.
    SceneObject& row = UiKit::Node(p, "Switches", {0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {840, 290});
    popup.btnSound = &SwitchTile(row.GetTransform(), "btnSound", -280, "sound", "stungun_sound");
    popup.btnHaptic = &SwitchTile(row.GetTransform(), "btnHaptic", 0, "haptic", "stungun_haptic");
    popup.btnFlash = &SwitchTile(row.GetTransform(), "btnFlash", 280, "flash", "stungun_flash");
    SceneObject& close = UiKit::Node(p, "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 56}, {840, 150});
    popup.btnClose = &UiKit::AddButton(close, Palette::Cyan(), "stungun_close", 48, kStage);
    popup.backButton = popup.btnClose;
    return popup;
}

// The index among the pages where the mode's pages go: before the shared popups, so that the
// app settings popup opened from the simulation screen draws over it.
int FirstSharedPopup(MainSceneContext& ctx) {
    // The page is found by its name, so renaming it changes the result: without a match the child
    // count is returned, one past the last page.
    for (int i = 0; i < ctx.pages.ChildCount(); ++i)
        if (engine::Transform* t = ctx.pages.GetChild(i); t && t->GetSceneObject().Name() == "PopupSetting") return i;
    return ctx.pages.ChildCount();
}

}  // namespace

// Works in order of need: catalogue and record, then the controller and the world backdrop, then
// the pages, which take the stage and backdrop, and last their place and registration. The shared
// popups must already be among the pages, or FirstSharedPopup finds nothing to go before.
void BuildStunGunContent(MainSceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    StunGunAsset& catalogue = StunGunCatalogue();

    // Record and catalogue; the record seeds its unlocks from the catalogue.
    ctx.data.assetsList.push_back(&catalogue);
    ctx.data.gameDatasList.push_back(&ctx.data.GetSceneObject().AddComponent<DataStunGunUser>());

    // The controller, and under it the place its guns stand, shown with the simulation screen.
    SceneObject& player = e.CreateObject("PlayerStunGun", &ctx.world);
    player.GetTransform().SetPosition({0, kGunY, 0});
    auto& controller = player.AddComponent<PlayerStunGun>();
    SceneObject& holder = e.CreateObject("StunGunHolder", &player.GetTransform());
    // Only the holder is switched off: the controller sits on its parent and stays active while
    // the guns are hidden.
    holder.SetActive(false);
    controller.gunHolder = &holder.GetTransform();
    ctx.game.playerStunGun = &controller;

    // The backdrop in the world behind the gun (the canvas draws over the world); its parent
    // fits it to the view, so mirroring it leaves it covering the view.
    SceneObject& stage = e.CreateObject("StunGunStage", &ctx.world);
    SceneObject& back = e.CreateObject("backGround", &stage.GetTransform());
    auto& backdrop = back.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = StunGunArt::Backdrop();
    backdrop.sortingOrder = StunGunTemplates::kOrderBackdrop;
    stage.SetActive(false);

    ScreenStunGunCollection& collection = BuildCollection(ctx);
    ScreenStunGunSimulation& simulation = BuildSimulation(ctx, stage, backdrop);
    PopUpStunGunSettings& settings = BuildSettings(ctx);
    // Taken once, after the three pages exist, and then counted up. With PopupSetting at 5 and the
    // new pages behind it, they move to 5, 6 and 7 and push it to 8, so the drawing order is
    // catalogue, simulation, stun gun settings, shared popups.
    const int at = FirstSharedPopup(ctx);
    collection.GetTransform().SetSiblingIndex(at);
    simulation.GetTransform().SetSiblingIndex(at + 1);
    settings.GetTransform().SetSiblingIndex(at + 2);
    ctx.ui.arrScreens.push_back(&collection);
    ctx.ui.arrScreens.push_back(&simulation);
    ctx.ui.arrPopups.push_back(&settings);
}

}  // namespace propbox
