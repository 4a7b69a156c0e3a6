// The gun simulator's older pages: the home screen's list of guns (one row each, a native ad
// after every few), its top bar with the favourites filter and its tab bar; the older in-game
// screen, laid out as the in-game gun screen with a home button; the unlock popup.
#include "modes/gun/GunHomeContent.h"

#include "core/GameManager.h"
#include "engine/ui/RecyclableScrollList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ShineEffect.h"
#include "modes/gun/FireEvent.h"
#include "modes/gun/GunArt.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/GunItemNativeAds.h"
#include "modes/gun/GunWidgets.h"
#include "modes/gun/ListGun.h"
#include "modes/gun/PopupUnlockWeapon.h"
#include "modes/gun/RecycleGunScroller.h"
#include "modes/gun/ScreenHome.h"
#include "modes/gun/ScreenInGame.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using GunWidgets::TextButton;
using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;
using GunWidgets::kIconInset;

namespace {

// Serves twice, as the height of the top bar and as the top inset of the scroll view in BuildHome,
// so the list begins exactly where the bar ends.
constexpr float kTopBar = 230;
// Both row templates, the ListGun cell and the list's cellSize use this one height, which is what
// lets a cell hold a gun row or an ad row alike.
constexpr float kRow = 320;            // a row of the gun list
constexpr float kRowSpacing = 24;
// The bar is built by UiSelectMode itself and is not measured here. BuildHome computes the play
// button's place and the list's lower edge from this number, so it has to follow any change of the
// bar's height.
constexpr float kTabBar = 180;         // UiSelectMode's height
const Color kPictureBack = Color::Hex("#151821");

// ---- the list's templates ------------------------------------------------------------------------

// A gun row: the picture in its rarity frame on the left, the name and rarity beside it, the
// favourite switch on the right; a locked gun is covered by its unlock control.
const engine::Prefab& GunRowTemplate() {
    // A function static, built on the first call and kept until the program ends: the list cells
    // and ScreenHome store its address, so it must neither move nor be rebuilt.
    static const engine::Prefab p{"GunItem", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {1080 - 2 * kMargin, kRow});
        engine::Image& panel = UiKit::AddImage(root, Palette::Panel(), nullptr, kRadius, true);
        auto& item = root.AddComponent<GunItem>();
        // Sends the item down its home paths in GunItem: the unlock popup before any video, and
        // ScreenInGame instead of ScreenInGameGun.
        item.isHomeItem = true;
        auto& open = root.AddComponent<engine::Button>();
        open.targetGraphic = &panel;
        item.btnOnclick = &open;

        // Centred vertically, the 280 high frame leaves (320 - 280) / 2 = 20 above and below it in
        // the row, equal to its 20 from the left edge.
        SceneObject& frame = UiKit::Node(root.GetTransform(), "PicturePanel", {0, 0.5f}, {0, 0.5f}, {20, 0},
                                         {372, 280});
        UiKit::AddImage(frame, kPictureBack, nullptr, kRadius);
        // Picture and frame have fixed sizes rather than stretched ones because
        // GunItem::ReConfigAnaconda reads both through SizeDelta to work out how far the picture
        // may shift.
        SceneObject& gun = UiKit::Node(frame.GetTransform(), "imgGun", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {330, 220});
        item.imgGun = &UiKit::AddImage(gun, Color::White(), nullptr);
        item.imgGun->preserveAspect = true;
        // Added after the gun so that the rarity frame lies over the picture. It has no sprite
        // yet: GunItem::SetData picks one by rarity, and with preserveAspect off it fills the
        // whole picture panel.
        SceneObject& board = UiKit::Stretched(frame.GetTransform(), "imgBoard");
        item.imgBoard = &UiKit::AddImage(board, Color::White(), nullptr);
        item.imgBoard->preserveAspect = false;
        item.shineEffect = &frame.AddComponent<engine::ShineEffect>();

        SceneObject& lock = UiKit::Node(root.GetTransform(), "objLock", {0, 1}, {0, 1}, {36, -36}, {64, 64});
        UiKit::AddImage(lock, Color::White(), GunArt::Icon("lock"));
        lock.SetActive(false);

        // The text column starts at 420, which is 28 past the picture panel's right edge (20 + 372
        // = 392). Measured from the row's middle, the name covers -1 to 89, the rarity -51 to -1
        // and the unlock caption below -108 to -64, so the three lines never overlap; a taller
        // line needs the others moved.
        SceneObject& name = UiKit::Node(root.GetTransform(), "tmpName", {0, 0.5f}, {0, 0.5f}, {420, 44}, {380, 90});
        item.tmpName = &UiKit::Label(name, "", 44, true, Palette::Text(), engine::TextAlign::MiddleLeft, false);
        SceneObject& rarity = UiKit::Node(root.GetTransform(), "txtRarity", {0, 0.5f}, {0, 0.5f}, {420, -26},
                                          {380, 50});
        item.txtRarity = &UiKit::Caption(rarity, "gun_rarity_normal", 32, true, Palette::SecondaryText(),
                                         engine::TextAlign::MiddleLeft, false);

        // Transparent and stretched over the whole row, it comes after the open button's graphic
        // and so takes the taps meant for a locked gun. The ad badge and the unlock caption are
        // its children, so the single SetActive in GunItem::SetData shows or hides all of them
        // together.
        SceneObject& ads = UiKit::Stretched(root.GetTransform(), "btnAds");
        engine::Image& cover = UiKit::AddImage(ads, Color::Clear(), nullptr, kRadius, true);
        auto& unlock = ads.AddComponent<engine::Button>();
        unlock.targetGraphic = &cover;
        item.btnAds = &unlock;
        // Tucks the badge into the picture panel's top right corner: 20 + 372 - 96 - 12 = 284, so
        // it ends at 380, 12 short of the panel's edge at 392. The panel's top is 20 below the
        // row's, so -32 leaves 12 there too.
        SceneObject& badge = UiKit::Node(ads.GetTransform(), "Badge", {0, 1}, {0, 1}, {20 + 372 - 96 - 12, -32},
                                         {96, 96});
        UiKit::AddImage(badge, Color::White(), GunArt::Icon("ad"));
        SceneObject& caption = UiKit::Node(ads.GetTransform(), "Caption", {0, 0.5f}, {0, 0.5f}, {420, -86}, {380, 44});
        UiKit::Caption(caption, "gun_unlock", 32, true, Palette::Amber(), engine::TextAlign::MiddleLeft, false);

        // Over the unlock cover: a locked gun can be a favourite too.
        engine::Image* heart = nullptr;
        // IconButton hands back its inner image through `heart`; GunItem::ShowFavorite later swaps
        // that image's sprite between the two set below.
        item.btnFavorite = &UiKit::IconButton(root.GetTransform(), "btnFavorite", {1, 0.5f}, {-24, 0},
                                              GunArt::Icon("heart"), {.inset = kIconInset, .icon = &heart});
        item.imgFavorite = heart;
        item.spriteFavoriteOn = GunArt::Icon("heart_full");
        item.spriteFavoriteOff = GunArt::Icon("heart");
    }, true};
    return p;
}

// A native-ad row: the promoted mode's picture, its headline, the advertiser with its small
// icon, the ad badge, a call to action and a close control.
const engine::Prefab& NativeRowTemplate() {
    // Has the same outer size as the gun row and is likewise a lasting static, since each cell
    // keeps a pointer to it beside the gun row's.
    static const engine::Prefab p{"GunItemNativeAds", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {1080 - 2 * kMargin, kRow});
        UiKit::AddImage(root, Palette::Panel(), nullptr, kRadius, true);
        auto& ad = root.AddComponent<GunItemNativeAds>();

        // The corner radius of 7 is half the bar's width of 14, which rounds its ends fully. Its
        // colour here is only a start: GunItemNativeAds::Show sets the creative's accent.
        SceneObject& accent = UiKit::Node(root.GetTransform(), "imgAccent", {0, 0.5f}, {0, 0.5f}, {0, 0},
                                          {14, kRow - 60});
        ad.imgAccent = &UiKit::AddImage(accent, Palette::Cyan(), nullptr, 7);
        // A radius of half the side makes the halo a circle. It spans 34 to 286 and the picture on
        // it 40 to 280, which leaves an even rim of 6.
        SceneObject& halo = UiKit::Node(root.GetTransform(), "Halo", {0, 0.5f}, {0, 0.5f}, {34, 0}, {252, 252});
        UiKit::AddImage(halo, kPictureBack, nullptr, 126);
        // The side of 240, like the 56 of the small icon below, is the size GunItemNativeAds::Show
        // asks the creative's icon for; change them together.
        SceneObject& big = UiKit::Node(root.GetTransform(), "bigIcon", {0, 0.5f}, {0, 0.5f}, {40, 0}, {240, 240});
        ad.bigIcon = &UiKit::Picture(big, nullptr);

        SceneObject& badge = UiKit::Node(root.GetTransform(), "AdBadge", {0, 1}, {0, 1}, {310, -28}, {96, 50});
        UiKit::AddImage(badge, Palette::Amber(), nullptr, 16);
        UiKit::StretchedCaption(badge.GetTransform(), "Caption", "ad_badge", 28, true, Palette::Background());
        SceneObject& headline = UiKit::Node(root.GetTransform(), "headline", {0, 1}, {0, 1}, {310, -88}, {480, 80});
        ad.headline = &UiKit::Caption(headline, "", 44, true, Palette::Text(), engine::TextAlign::MiddleLeft, false);
        SceneObject& small = UiKit::Node(root.GetTransform(), "smallIconChoice", {0, 0}, {0, 0}, {310, 40}, {56, 56});
        ad.smallIconChoice = &UiKit::Picture(small, nullptr);
        SceneObject& advertiser = UiKit::Node(root.GetTransform(), "advertiser", {0, 0}, {0, 0}, {380, 40}, {220, 56});
        ad.advertiser = &UiKit::Caption(advertiser, "", 32, false, Palette::SecondaryText(), engine::TextAlign::MiddleLeft, false);

        SceneObject& cta = UiKit::Node(root.GetTransform(), "btnCallToAction", {1, 0}, {1, 0}, {-24, 24}, {320, 140});
        ad.btnCallToAction = &UiKit::AddButton(cta, Palette::Cyan(), "ad_cta", 40, Palette::Background());
        // The button's text is found by its child's name. Should that name change, `cta` stays
        // empty and Show leaves the call to action unbound without any error.
        if (SceneObject* label = cta.FindChild("Caption")) ad.cta = label->GetComponent<engine::Text>();
        // The button is an invisible square of kTouch, and the disc inside it is only 84 across,
        // so the area that takes the tap does not depend on the size of the visible mark.
        SceneObject& close = UiKit::Node(root.GetTransform(), "btnClose", {1, 1}, {1, 1}, {-12, -12}, {kTouch, kTouch});
        ad.btnClose = &UiKit::AddButton(close, Color::Clear());
        SceneObject& glyph = UiKit::Node(close.GetTransform(), "Glyph", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
        UiKit::AddImage(glyph, Palette::Raised(), nullptr, 42);
        SceneObject& cross = UiKit::Stretched(glyph.GetTransform(), "Caption");
        UiKit::Label(cross, "\xC3\x97", 56, true, Palette::Text());
    }, true};
    return p;
}

// A cell of the recyclable list; the view sizes it to the row.
engine::Prefab ListGunTemplate() {
    // Returned by value, unlike the row templates, because the list keeps its own copy in
    // cellTemplate. The cell itself only points to the two row templates, which is why those are
    // statics.
    return engine::Prefab{"ListGun", [](SceneObject& root) {
        UiKit::Place(root, {0.5f, 1}, {0, 0}, {1080 - 2 * kMargin, kRow});
        auto& cell = root.AddComponent<ListGun>();
        cell.gunItemPf = &GunRowTemplate();
        cell.nativeAdsItemPf = &NativeRowTemplate();
    }, true};
}

// ---- pages ----------------------------------------------------------------------------------------

ScreenHome& BuildHome(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenHome", group);
    auto& screen = page.AddComponent<ScreenHome>();
    screen.cvGroup = group;
    screen.gameManager = &ctx.game;
    screen.gunPrefab = &GunRowTemplate();
    SceneObject& background = UiKit::Stretched(page.GetTransform(), "Background");
    UiKit::AddImage(background, Palette::Background(), nullptr, 0, true);

    // The buttons on the right are laid out from the edge inwards in steps of kTouch + 24:
    // settings at kMargin, the favourites filter one step further in, no-ads two steps.
    SceneObject& bar = UiKit::Node(page.GetTransform(), "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, kTopBar});
    screen.btnBack = &UiKit::IconButton(bar.GetTransform(), "btnBack", {0, 0.5f}, {kMargin, 0}, GunArt::Icon("back"),
                                        {.inset = kIconInset});
    screen.backButton = screen.btnBack;
    screen.btnSetting = &UiKit::IconButton(bar.GetTransform(), "btnSetting", {1, 0.5f}, {-kMargin, 0},
                                           GunArt::Icon("settings"), {.inset = kIconInset});
    engine::Image* filter = nullptr;
    screen.btnFavorite = &UiKit::IconButton(bar.GetTransform(), "btnFavorite", {1, 0.5f}, {-(kMargin + kTouch + 24), 0},
                                            GunArt::Icon("heart_full"), {.inset = kIconInset, .icon = &filter});
    screen.imgFavorite = filter;
    screen.btnNoAds = &UiKit::IconButton(bar.GetTransform(), "btnNoAds", {1, 0.5f}, {-(kMargin + 2 * (kTouch + 24)), 0},
                                         PropIconSprite(PropIcon::NoAds, 96), {.inset = kIconInset});
    screen.spriteFavorite = GunArt::Icon("heart_full");
    screen.spriteHome = GunArt::Icon("list");
    // The title between the back button and the three on the right.
    SceneObject& title = UiKit::Node(bar.GetTransform(), "Title", {0, 0.5f}, {0, 0.5f}, {kMargin + kTouch + 24, 0},
                                     {1080 - 2 * kMargin - 4 * kTouch - 4 * 24, 100});
    screen.txtTitle = &UiKit::Caption(title, "gun_home_title", 64, true, Palette::Text(), engine::TextAlign::MiddleLeft, false);

    // The play button above the tab bar, which sits above the banner strip; the list ends above it.
    const float playAt = UiKit::kBannerHeight + 24 + kTabBar + 24;
    SceneObject& play = UiKit::Node(page.GetTransform(), "btnPlay", {0.5f, 0}, {0.5f, 0}, {0, playAt}, {720, 150});
    screen.btnPlay = &UiKit::AddButton(play, Palette::Green(), "gun_home_play", 48);
    // Adds the button's own height of 150, which must match the size given above, and a gap of 24.
    // The list thus ends 402 above the banner strip.
    const float bottom = playAt + 150 + 24;
    SceneObject& view = UiKit::Stretched(page.GetTransform(), "Scroll", kMargin, bottom, kMargin, kTopBar);
    UiKit::AddImage(view, Color::Clear(), nullptr, 0, true);
    // Clips the rows to the scroll view; without it a row scrolled partly out would show over the
    // top bar or behind the play button.
    view.AddComponent<engine::RectMask>();
    auto& list = view.AddComponent<engine::RecyclableScrollList>();
    list.horizontal = false;
    list.vertical = true;
    list.movementType = engine::ScrollRect::MovementType::Elastic;
    list.cellTemplate = ListGunTemplate();
    // Has to equal the height of the row templates. With the spacing, one row begins 344 after the
    // one before it.
    list.cellSize = kRow;
    list.spacing = kRowSpacing;
    list.paddingEnd = kRowSpacing;
    // The moving content is a child of the view, and the view itself is the viewport. The list and
    // the screen are both given this same content object.
    SceneObject& content = UiKit::Child(view.GetTransform(), "content");
    list.content = content.GetRectTransform();
    list.viewport = view.GetRectTransform();
    screen.content = &content.GetTransform();
    // The scroller and the list are separate components on one object, so they are tied together
    // by hand: the scroller gets the list to work on and the screen gets the scroller.
    auto& source = view.AddComponent<RecycleGunScroller>();
    source._scrollView = &list;
    screen.scroller = &source;

    SceneObject& empty = UiKit::Node(page.GetTransform(), "txtEmpty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 200});
    screen.txtEmpty = &UiKit::Caption(empty, "gun_home_empty", 40, false, Palette::SecondaryText());
    // Built hidden, so that the message does not lie over the list before the screen has decided
    // whether there is anything to show.
    empty.SetActive(false);

    // Repeats the offset that `playAt` starts from; if only one of the two changes, the play
    // button no longer clears the tab bar.
    screen.uiSelectMode = &UiSelectMode::Build(page.GetTransform(), UiKit::kBannerHeight + 24);
    return screen;
}

// Puts a ScreenInGame on the shared game layout and then links up what differs from the other gun
// screen. The stage belongs to the caller and is only referred to here.
ScreenInGame& BuildOlderInGame(MainSceneContext& ctx, SceneObject& stage) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "ScreenInGame", group);
    auto& screen = page.AddComponent<ScreenInGame>();
    screen.cvGroup = group;
    screen.objStage = &stage;
    const GunWidgets::GameLayout l = GunWidgets::BuildGameLayout(page.GetTransform(), "btnHome", "home");
    GunWidgets::TakeLayout(screen, l);
    // The layout's fire control is built without knowing its page, so it is pointed at this screen
    // here.
    l.fire->screenInGame = &screen;
    // The leave button that BuildGameLayout was asked to make as "btnHome" comes back under the
    // layout's general name; it also serves as the page's back button.
    screen.btnHome = l.btnLeave;
    screen.backButton = screen.btnHome;
    screen.toggleSigle = l.toggleSingle;
    screen.toggleBurst = l.toggleBurst;
    screen.toggleAuto = l.toggleAuto;
    screen.toggleShake = l.toggleShake;
    return screen;
}

PopupUnlockWeapon& BuildUnlockPopup(MainSceneContext& ctx) {
    engine::CanvasGroup* group = nullptr;
    SceneObject& page = UiKit::Page(ctx.pages, "PopupUnlockWeapon", group);
    auto& popup = page.AddComponent<PopupUnlockWeapon>();
    popup.canvasGroup = group;
    SceneObject& dim = UiKit::Stretched(page.GetTransform(), "Dim");
    UiKit::AddImage(dim, Color{0, 0, 0, 0.6f}, nullptr, 0, true);
    SceneObject& panel = UiKit::Child(page.GetTransform(), "tfContent");
    // The panel sits 40 above the middle of the page. Its rect is kept as the popup's tfContent,
    // while the dim behind it stays a separate child and is not part of that content.
    engine::RectTransform& prt = UiKit::Place(panel, {0.5f, 0.5f}, {0, 40}, {900, 1260});
    UiKit::AddImage(panel, Palette::Panel(), nullptr, kRadius, true);
    popup.tfContent = &prt;
    engine::Transform& p = panel.GetTransform();

    SceneObject& title = UiKit::Node(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -56}, {820, 100});
    UiKit::Caption(title, "gun_unlock_title", 60, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    // The upper parts hang from the panel's top edge: title 56 to 156, picture 190 to 610, name
    // 630 to 720, text 730 to 830. The two buttons stand on the lower edge and reach 372 up, to
    // 888 from the top, which leaves 58 free for longer text.
    SceneObject& frame = UiKit::Node(p, "PicturePanel", {0.5f, 1}, {0.5f, 1}, {0, -190}, {780, 420});
    UiKit::AddImage(frame, kPictureBack, nullptr, kRadius);
    SceneObject& weapon = UiKit::Node(frame.GetTransform(), "imgWeapon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {700, 360});
    popup.imgWeapon = &UiKit::AddImage(weapon, Color::White(), nullptr);
    popup.imgWeapon->preserveAspect = true;
    SceneObject& name = UiKit::Node(p, "tmpName", {0.5f, 1}, {0.5f, 1}, {0, -630}, {820, 90});
    popup.tmpName = &UiKit::Label(name, "", 52, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    SceneObject& text = UiKit::Node(p, "Text", {0.5f, 1}, {0.5f, 1}, {0, -730}, {820, 100});
    UiKit::Caption(text, "gun_unlock_text", 40, false, Palette::SecondaryText());

    // Stands on top of the "later" button: its offset of 222 is that button's 48 from the edge,
    // its height of 150 and a gap of 24.
    popup.btnUnlock = &TextButton("btnUnlock", p, {0.5f, 0}, {0, 48 + 150 + 24}, {780, 150}, "gun_unlock", Palette::Green());
    SceneObject& ad = UiKit::Node(popup.btnUnlock->GetTransform(), "imgADS", {0, 0.5f}, {0, 0.5f}, {28, 0}, {84, 84});
    UiKit::AddImage(ad, Color::White(), GunArt::Icon("ad"));
    SceneObject& later = UiKit::Node(p, "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 48}, {780, 150});
    popup.btnClose = &UiKit::AddButton(later, Palette::Raised(), "gun_unlock_later");
    // Going back does the same as "later": the popup closes through one button in both cases.
    popup.backButton = popup.btnClose;
    return popup;
}

}  // namespace

// Builds all three pages first and then moves them into place from the lowest index up, so that a
// later move does not push an earlier page off its index. With firstSibling 5 the home screen gets
// 5, the in-game screen 6 and the popup 7, and 8 is returned for the next page.
int BuildGunHomeContent(MainSceneContext& ctx, SceneObject& stage, int firstSibling) {
    ScreenHome& home = BuildHome(ctx);
    ScreenInGame& inGame = BuildOlderInGame(ctx, stage);
    PopupUnlockWeapon& unlock = BuildUnlockPopup(ctx);
    home.GetTransform().SetSiblingIndex(firstSibling);
    inGame.GetTransform().SetSiblingIndex(firstSibling + 1);
    unlock.GetTransform().SetSiblingIndex(firstSibling + 2);
    ctx.ui.arrScreens.push_back(&home);
    ctx.ui.arrScreens.push_back(&inGame);
    // The popup goes into its own list, apart from the screens: GunItem opens it with ShowPopup
    // and the other two with ShowScreen.
    ctx.ui.arrPopups.push_back(&unlock);
    return firstSibling + 3;
}

}  // namespace propbox
