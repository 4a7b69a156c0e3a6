// The older gun home: its list (native-ad rows, favourites), the older in-game screen reached
// from it, the unlock popup and the one-time rating offer, driven as a user would.
#include <fstream>

#include "engine/ui/RecyclableScrollList.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/DataUser.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/ListGun.h"
#include "modes/gun/PopupUnlockWeapon.h"
#include "modes/gun/ScreenHome.h"
#include "modes/gun/ScreenInGame.h"
#include "modes/gun/tests/GunWorld.h"
#include "services/ModeServices.h"
#include "services/Purchases.h"
#include "services/RateUs.h"

using namespace propbox;

namespace {

// Boots the app for each test with a URL opener that records instead of opening a browser. The
// screen and popup pointers belong to one boot: after Reboot they are stale until Start fetches
// them again, so the tests call the two as a pair.
class GunHome : public gun_tests::GunWorld {
protected:
    void SetUp() override { Start(); }
    // The opener is set on Devices, not on the fixture, and it writes into this fixture's record.
    // The desktop one is put back so that nothing writes there once the fixture is gone.
    ~GunHome() override { engine::Devices::SetUrlOpener(std::make_unique<engine::DesktopUrlOpener>()); }

    // An ASSERT failing in here leaves only Start. When a test calls Start itself, the test body
    // goes on.
    void Start() {
        engine::Devices::SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>(record));
        Boot();
        home = ui->GetScreen<ScreenHome>();
        older = ui->GetScreen<ScreenInGame>();
        unlock = ui->GetPopup<PopupUnlockWeapon>();
        ASSERT_TRUE(home && older && unlock);
        // The rating offer counts as made, so that it covers no page; its own test starts at 0.
        ModeServices::SetPref("show_rate", 2);
    }
    // The home, through the collection's list button as a user reaches it.
    void EnterHome() {
        // btnList sits on the collection screen, so that screen has to be showing before the tap.
        EnterCollection();
        ASSERT_TRUE(Tap("ScreenGunCollection/TopBar/btnList"));
        RunFrames(1);
        ASSERT_TRUE(home->isShowing);
    }
    RecycleGunScroller& Source() { return *home->scroller.Get(); }
    engine::RecyclableScrollList& View() { return *Source()._scrollView.Get(); }
    // The list's rows: the entry id of each gun row, -1 - n for native ad n.
    std::vector<int> Rows() {
        // Read from the scroller's rows rather than from cells, so rows out of view are included.
        // The -1 keeps ads apart from guns: ad 0 becomes -1 and ad 1 becomes -2, while 0 is a real
        // id, kM1.
        std::vector<int> out;
        for (int r = 0; r < Source().RowCount(); ++r) {
            const auto row = Source().RowAt(r);
            out.push_back(row.nativeAd ? -1 - row.index : Source().GunAt(row.index)->id);
        }
        return out;
    }
    // Scrolls to list row `row` and gives its cell.
    ListGun* Cell(int row) {
        // Cells exist only for rows near the view, so the row is scrolled to and given a frame
        // first; a row that still has no cell gives null.
        View().ScrollToIndex(row);
        RunFrames(1);
        engine::SceneObject* cell = View().CellForIndex(row);
        return cell ? cell->GetComponent<ListGun>() : nullptr;
    }
    // The row item of catalogue entry `id`, scrolled into view.
    GunItem* Row(int id) {
        // A row number is not an id, because ads take rows too: with an ad after each eighth gun,
        // the 17th gun stands in row 18, counted from 0. An entry that the current filter leaves
        // out gives null.
        const std::vector<int> rows = Rows();
        auto at = std::find(rows.begin(), rows.end(), id);
        if (at == rows.end()) return nullptr;
        // The cell is recycled, so the item is good only until the list scrolls on. Fetch it again
        // for each use, as the tests do.
        ListGun* cell = Cell(int(at - rows.begin()));
        return cell ? cell->gunItem.Get() : nullptr;
    }
    bool RateShown() {
        auto* rate = ui->GetPopup<RateUs>();
        return rate && rate->IsShown();
    }
    // Opens entry `id` from the home (through the unlock popup when locked) and comes back home.
    void PlayAndComeHome(int id) {
        GunItem* item = Row(id);
        ASSERT_NE(item, nullptr);
        // The entry must already be unlocked; a locked one stops here.
        ASSERT_TRUE(item->IsUnlocked());
        item->btnOnclick->Press();
        RunFrames(1);
        ASSERT_TRUE(older->isShowing);
        ASSERT_TRUE(Tap("ScreenInGame/TopBar/btnHome"));
        RunFrames(1);
        ASSERT_TRUE(home->isShowing);
    }

    ScreenHome* home = nullptr;
    ScreenInGame* older = nullptr;
    PopupUnlockWeapon* unlock = nullptr;
    static constexpr int kM1 = 0, kWalnut = 16, kGrenadeF1 = 2;
};

}  // namespace

TEST_F(GunHome, EveryGunIsARowInCatalogueOrderWithANativeAdAfterEveryEighthButTheLast) {
    EnterHome();
    const auto& guns = GunCatalogue().dataList;
    std::vector<int> expected;
    for (size_t k = 0; k < guns.size(); ++k) {
        expected.push_back(guns[k].id);
        // k counts from 0, so k = 7 is the eighth gun and gives ad 0, written -1; k = 15 gives -2.
        // The second condition drops an ad that would end the list: 24 guns would get ads after 8
        // and 16, but none after 24.
        if ((k + 1) % RecycleGunScroller::kNativeAdsEvery == 0 && k + 1 < guns.size())
            expected.push_back(-1 - int((k + 1) / RecycleGunScroller::kNativeAdsEvery - 1));
    }
    ASSERT_EQ(Rows(), expected);
    EXPECT_EQ(View().ItemCount(), int(expected.size()));
    EXPECT_LE(View().CellCount(), 8) << "cells only for the rows in view";
    EXPECT_GT(Rows().back(), -1) << "the list ends with a gun";

    // The first ad row: a house ad of another mode, badge, call to action and close.
    ListGun* cell = Cell(RecycleGunScroller::kNativeAdsEvery);
    ASSERT_NE(cell, nullptr);
    GunItemNativeAds* ad = cell->gunItemNativeAds.Get();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->GetSceneObject().ActiveInHierarchy());
    // A cell serves gun rows and ad rows alike; when it shows an ad it must hold no gun items.
    EXPECT_TRUE(cell->gunItemList.empty());
    ASSERT_NE(ad->Creative(), nullptr);
    EXPECT_NE(ad->Creative()->id, "gun") << "the gun list does not advertise itself";
    EXPECT_FALSE(ad->headline->text.empty());
    EXPECT_EQ(home->GetSizeNativeads(), 1);
    ad->btnClose->Press();
    RunFrames(1);
    // Eight guns stand before the first ad, so its index equals kNativeAdsEvery. Only that row
    // goes: the next ad stays -2 and is not renumbered, and no gun moves out of order.
    std::vector<int> closed = expected;
    closed.erase(closed.begin() + RecycleGunScroller::kNativeAdsEvery);
    EXPECT_EQ(Rows(), closed) << "a closed ad leaves the list";
    EXPECT_EQ(home->GetSizeNativeads(), 0);

    // Bought out of ads: no ad rows at all, nor in the favourites.
    ModeServices::SetPref("Noads", 1);
    home->SpawnList();
    EXPECT_EQ(Source().RowCount(), int(guns.size()));
    // Ads are switched on again first, so that the empty favourites list below owes nothing to the
    // purchase.
    ModeServices::SetPref("Noads", 0);
    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnFavorite"));
    EXPECT_EQ(Source().RowCount(), 0) << "no favourites yet, and no ads among them";
}

TEST_F(GunHome, TheFavouritesFilterShowsTheChosenEntriesInTheOrderChosenAndKeepsThem) {
    EnterHome();
    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnFavorite"));
    EXPECT_EQ(Source().RowCount(), 0);
    RunFrames(1);
    EXPECT_TRUE(Visible("ScreenHome/txtEmpty")) << "an empty favourites view says how to fill it";
    EXPECT_EQ(home->imgFavorite->sprite, home->spriteHome) << "the button now leads back to every gun";
    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnFavorite"));
    EXPECT_FALSE(home->isFavorite);

    // A finish of a kind is its own favourite: the walnut M1 J, not the first M1 J.
    for (int id : {kWalnut, kAk}) {
        // The walnut is chosen first although the AK stands earlier in the catalogue, so the order
        // of the rows below tells the order of choice from catalogue order.
        GunItem* item = Row(id);
        ASSERT_NE(item, nullptr);
        item->btnFavorite->Press();
        EXPECT_EQ(item->imgFavorite->sprite, item->spriteFavoriteOn);
    }
    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnFavorite"));
    EXPECT_EQ(Rows(), (std::vector<int>{kWalnut, kAk}));
    EXPECT_FALSE(Visible("ScreenHome/txtEmpty"));
    // One for each of the three taps on the home's own btnFavorite; the presses on the rows'
    // buttons do not count.
    EXPECT_EQ(home->count, 3);

    // Taken out in the favourites view, the row goes.
    Row(kWalnut)->btnFavorite->Press();
    RunFrames(1);
    EXPECT_EQ(Rows(), std::vector<int>{kAk});

    Reboot();
    Start();
    auto* user = DataManager::Instance()->GetData<DataUser>();
    EXPECT_EQ(user->DataSave().gunFavoriteIdList, std::vector<int32_t>{kAk}) << "kept across launches";
}

TEST_F(GunHome, AFavouriteKindOfAnOlderRecordStandsForTheFirstEntryOfItsKind) {
    // SetUp has already booted once, so the app is taken down and the older record put in place
    // before Start boots it again to read it.
    Reboot();
    std::ofstream(DataDir() + "/DataUser.json") << R"({"gunFavoriteTypeList": [7]})";   // M1_J
    Start();
    EnterHome();
    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnFavorite"));
    // The kind has several entries, yet only one row may appear; listing them all would turn one
    // old favourite into many.
    EXPECT_EQ(Rows(), std::vector<int>{kM1});
    GunItem* first = Row(kM1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->imgFavorite->sprite, first->spriteFavoriteOn);
    first->btnFavorite->Press();
    RunFrames(1);
    EXPECT_TRUE(Rows().empty());
    // The kind itself must leave the old list, or the entry would be a favourite again on the next
    // launch.
    EXPECT_TRUE(DataManager::Instance()->GetData<DataUser>()->DataSave().gunFavoriteTypeList.empty());
}

TEST_F(GunHome, BothListsEquipTheirInGameScreenWithTheChosenEntry) {
    OpenGun(kAk);
    EXPECT_TRUE(screen->isShowing);
    EXPECT_EQ(Gun()->data.id, kAk);
    ASSERT_TRUE(Tap("ScreenInGameGun/TopBar/btnBack"));
    RunFrames(1);

    struct Case { int id; bool locked; };
    // An unlocked gun opens straight from its row, a locked one through the unlock popup; both
    // must end on the same screen with the chosen gun in hand.
    for (const Case& c : {Case{kAk, false}, Case{kPythonChrome, true}}) {
        SCOPED_TRACE(c.id);
        EnterHome();
        GunItem* item = Row(c.id);
        ASSERT_NE(item, nullptr);
        // Stops the test if the first-start unlocks change, since the branch below would then
        // press the wrong button.
        ASSERT_EQ(!item->IsUnlocked(), c.locked);
        if (c.locked) {
            ASSERT_TRUE(item->btnAds->GetSceneObject().ActiveSelf());
            item->btnAds->Press();
            RunSeconds(0.8f);
            ASSERT_TRUE(unlock->IsShown());
            EXPECT_EQ(unlock->tmpName->text, item->data.gunName);
            EXPECT_EQ(unlock->imgWeapon->sprite, item->data.sprite);
            ASSERT_TRUE(Tap("PopupUnlockWeapon/tfContent/btnUnlock"));   // the reward comes at once here
            RunSeconds(0.7f);
            EXPECT_FALSE(unlock->IsShown());
            // Uses the id as an index, which holds because this entry's id equals its place in the
            // catalogue.
            EXPECT_TRUE(DataManager::Instance()->GetData<DataGunUser>()->isUnLockGun(GunCatalogue().dataList[size_t(c.id)]));
        } else {
            item->btnOnclick->Press();
            RunFrames(1);
        }
        ASSERT_TRUE(older->isShowing);
        EXPECT_FALSE(home->isShowing);
        ASSERT_NE(Gun(), nullptr);
        EXPECT_EQ(Gun()->data.id, c.id);
        EXPECT_EQ(older->txtGunName->text, Gun()->data.gunName);
        InputManager* input = InputManager::Instance();
        EXPECT_TRUE(input->GetSceneObject().ActiveSelf()) << "the game screen switches the touch state on";

        // Shots are compared with a count taken just before, so those of the earlier round do not
        // matter. The shot is expected while the touch is still held, not on release.
        const int before = Shots();
        ASSERT_TRUE(Hold("ScreenInGame/FireEvent"));
        RunFrames(1);
        EXPECT_EQ(Shots(), before + 1);
        EXPECT_TRUE(input->isDown);
        const engine::Vector2 at = E().GetInput().PointerPosition();
        EXPECT_EQ(input->mousePos, (engine::Vector3{at.x, at.y, 0})) << "where the fire touch went down";
        Release();
        EXPECT_FALSE(input->isDown);

        ASSERT_TRUE(Tap("ScreenInGame/TopBar/btnHome"));
        RunFrames(1);
        EXPECT_TRUE(home->isShowing);
        EXPECT_FALSE(older->isShowing);
        EXPECT_EQ(Gun(), nullptr) << "the gun is put away";
        EXPECT_FALSE(input->GetSceneObject().ActiveSelf());
        // Back to the collection, where the next round's EnterHome finds its list button.
        ASSERT_TRUE(Tap("ScreenHome/TopBar/btnBack"));
        RunFrames(1);
    }
}

// Each screen has toggles of its own while the mode belongs to the player, so a screen must set
// its toggles from the player when it is shown. The test changes the mode on one screen, reads it
// on the other, then does the same the other way round.
TEST_F(GunHome, EachGunScreenShowsTheFireModeChosenOnTheOther) {
    OpenGun(kAk);
    ASSERT_TRUE(Tap("ScreenInGameGun/btnGroup/Modes/toggleAuto"));
    ASSERT_TRUE(Tap("ScreenInGameGun/TopBar/btnBack"));
    RunFrames(1);
    EnterHome();
    Row(kAk)->btnOnclick->Press();
    RunFrames(1);
    ASSERT_TRUE(older->isShowing);
    EXPECT_TRUE(older->toggleAuto->IsOn()) << "the player still fires in automatic";
    EXPECT_FALSE(older->toggleSigle->IsOn());

    ASSERT_TRUE(Tap("ScreenInGame/btnGroup/Modes/toggleBurst"));
    ASSERT_TRUE(Tap("ScreenInGame/TopBar/btnHome"));
    RunFrames(1);
    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnBack"));
    RunFrames(1);
    OpenGun(kAk);
    EXPECT_TRUE(screen->toggleBurst->IsOn());
    EXPECT_FALSE(screen->toggleAuto->IsOn());
}

TEST_F(GunHome, TheOlderScreenShowsTheMagazineAndTakesTouchesAgainAfterTheReload) {
    EnterHome();
    Row(kAk)->btnOnclick->Press();
    RunFrames(1);
    ASSERT_TRUE(Tap("ScreenInGame/FireEvent"));
    // One shot takes one round, so x34 means the magazine started at 35.
    EXPECT_EQ(older->bulletUi->tmpCout->text, "x34") << "the shown screen's magazine counts the shot";
    EXPECT_NE(screen->bulletUi->tmpCout->text, "x34");
    ASSERT_TRUE(Tap("ScreenInGame/TopBar/btnHome"));
    RunFrames(1);

    // A single throw empties the grenade, which makes it the shortest way to the out-of-bullets
    // popup.
    Row(kGrenadeF1)->btnOnclick->Press();
    RunFrames(1);
    ASSERT_TRUE(Tap("ScreenInGame/FireEvent"));
    EXPECT_FALSE(older->cvGroup->blocksRaycasts) << "the emptying throw stops the screen's touches";
    // The popup comes kOutOfBulletsDelay after the last round; the extra 0.8 s lets it finish
    // appearing before it is tapped.
    RunSeconds(Weapon::kOutOfBulletsDelay + 0.8f);
    ASSERT_TRUE(PopupShown());
    ASSERT_TRUE(Tap("PopupOutOfBullet/tfContent/btnClose"));
    RunSeconds(0.8f);
    EXPECT_FALSE(PopupShown());
    // Closing the popup has to do both: fill the magazine and give the screen its touches back.
    // With the touches still blocked the gun could not be fired again.
    EXPECT_TRUE(older->cvGroup->blocksRaycasts);
    EXPECT_EQ(Gun()->bulletCout, Gun()->data.gunConfig.maxBullet);
}

TEST_F(GunHome, TheRatingIsOfferedOnceOnTheFirstReturnHomeAndEachOfItsPathsWorks) {
    enum class Path { Later, FiveStars };
    // The offer is made once, so each answer to it needs a launch of its own.
    for (Path path : {Path::Later, Path::FiveStars}) {
        SCOPED_TRACE(int(path));
        Reboot();
        record.events.clear();
        Start();
        // Has to follow Start, which sets the pref to 2 to keep the offer away from the other
        // tests.
        ModeServices::SetPref("show_rate", 0);   // a first start
        EnterHome();
        EXPECT_FALSE(RateShown()) << "not before a game";
        // Coming from the collection does not count as a return from a game, so the pref stays at
        // 0. The first real return takes it to 2 with the offer, and the second to 3 without one.
        EXPECT_EQ(ModeServices::GetPref("show_rate"), 0);
        PlayAndComeHome(kAk);
        EXPECT_EQ(ModeServices::GetPref("show_rate"), 2);
        ASSERT_TRUE(RateShown());
        if (path == Path::Later) {
            ASSERT_TRUE(Tap("RateUs/Panel/btnClose"));
            EXPECT_FALSE(RateShown());
        } else {
            // Counted from 0, so this is the fifth star.
            ASSERT_TRUE(Tap("RateUs/Panel/Stars/btnArray[4]"));
            RunSeconds(0.6f);
            ASSERT_TRUE(Tap("RateUs/Panel/btnRate"));
            RunSeconds(1.2f);
            EXPECT_FALSE(RateShown());
            // The record was cleared at the start of this round, so exactly one opening of the
            // store page is counted.
            EXPECT_EQ(std::count(record.events.begin(), record.events.end(),
                                 "url:https://play.google.com/store/apps/details?id=com.propbox.toyprops"),
                      1)
                << "the review flow falls back to the store page";
        }
        PlayAndComeHome(kAk);
        EXPECT_EQ(ModeServices::GetPref("show_rate"), 3);
        EXPECT_FALSE(RateShown()) << "offered once";
    }
}

TEST_F(GunHome, TheBackKeyLeavesEachOlderPageByItsOwnControl) {
    EnterHome();
    Row(kPythonChrome)->btnAds->Press();
    RunSeconds(0.8f);
    ASSERT_TRUE(unlock->IsShown());
    // Back acts on the topmost page only: with the popup open it closes that and leaves the home
    // showing. The later presses each go one page further back.
    Back();
    RunSeconds(0.7f);
    EXPECT_FALSE(unlock->IsShown()) << "the popup closes";
    EXPECT_TRUE(home->isShowing);

    Row(kAk)->btnOnclick->Press();
    RunFrames(1);
    Back();
    RunFrames(1);
    EXPECT_TRUE(home->isShowing) << "the game screen goes home";
    Back();
    RunFrames(1);
    EXPECT_TRUE(collection->isShowing) << "the home goes back to the collection";
    EXPECT_FALSE(home->isShowing);
}

TEST_F(GunHome, EachInGameScreenShowsTheCameraWithItsOwnZoom) {
    EnterHome();
    Row(kAk)->btnOnclick->Press();
    RunFrames(1);
    engine::Camera* cam = engine::Camera::Main();
    const float full = older->camSize;
    older->slider->SetValue(0.5f);
    ASSERT_TRUE(Tap("ScreenInGame/ZoomRow/btnZoom"));
    RunSeconds(1.1f);
    // The size is the full size times one plus the slider, and times kZoomIn while zoomed in. The
    // slider at 0.5 gives the 1.5, and at 0 the full size, as the other screen shows at the end.
    EXPECT_FLOAT_EQ(cam->orthographicSize, full * ScreenInGame::kZoomIn * 1.5f);
    ASSERT_TRUE(Tap("ScreenInGame/TopBar/btnHome"));
    RunFrames(1);
    // Leaving drops the kZoomIn factor but keeps the slider's 1.5. Both screens use the one main
    // camera, so a zoom left on would carry over to the other.
    EXPECT_FLOAT_EQ(cam->orthographicSize, full * 1.5f) << "left zoomed in, the shared camera comes back";
    EXPECT_FLOAT_EQ(player->GetTransform().Position().y, 1);

    ASSERT_TRUE(Tap("ScreenHome/TopBar/btnBack"));
    RunFrames(1);
    OpenGun(kAk);
    EXPECT_FLOAT_EQ(cam->orthographicSize, full) << "the other screen's slider stands at 0";
}

TEST_F(GunHome, ThePlayButtonPlaysAGunAndTheNoAdsButtonOffersThePurchaseUntilItIsBought) {
    EnterHome();
    ASSERT_TRUE(Tap("ScreenHome/btnNoAds"));
    RunFrames(2);
    EXPECT_TRUE(ui->GetPopup("PopupRemoveAds")->IsShown());
    // The popup is hidden first so that it does not cover btnPlay for the next tap.
    ui->HidePopup("PopupRemoveAds");
    RunFrames(2);
    ASSERT_TRUE(Tap("ScreenHome/btnPlay"));
    RunFrames(2);
    EXPECT_TRUE(older->isShowing);
    EXPECT_FALSE(home->isShowing);
    // No row was pressed, so the button itself must have handed the screen a gun; an entry without
    // a template would mean it had none.
    ASSERT_NE(older->data.gunPf, nullptr) << "with the first unlocked gun";

    Purchases::GrantNoAds(E());
    home->OnShow();
    EXPECT_FALSE(Visible("ScreenHome/btnNoAds")) << "nothing left to buy";
}
