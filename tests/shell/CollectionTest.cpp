/*
 * Drives the collection screen as a user would, with taps by name path, and compares its cells
 * with the catalogues and with the user's unlock data. Launch brings a returning user to the main
 * menu; from there tests open the list, switch kinds, unlock through a rewarded ad, buy the
 * removal of ads or go back. Cells are reused between kinds, so tests rely on ShownCount() and not
 * on the size of itemList. A separate fixture without the app's scenes covers a wrongly built cell
 * template.
 */
#include "data/DataManager.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/GunAsset.h"
#include "modes/gun/ScreenInGameGun.h"
#include "modes/stungun/StunGunAsset.h"
#include "modes/timebomb/BombsAsset.h"
#include "services/AdsManager.h"
#include "services/NoAds.h"
#include "services/PopupRemoveAds.h"
#include "shell/PopUpUnlockAds.h"
#include "shell/ScreenCollection.h"
#include "shell/ScreenSelectMode.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/ScopedModes.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {
class Collection : public services_test::ServicesWorld {
protected:
    // The main menu of a returning user, with the house ads loaded.
    void Launch(const std::string& services = R"({"consent": {"required": false}})") {
        // Must be set before the boot: with it the app opens on the main menu and not on the
        // language screen.
        E().Prefs().SetInt("Tutorials", 1);
        BootMainScene(services);
        InterstitialsDueNow();
        RunSeconds(1.5f);
        ASSERT_TRUE(Showing("ScreenSelectMode"));
    }
    ScreenCollection& Screen() { return *UIManager::Instance()->GetScreen<ScreenCollection>(); }
    // An unknown name gives false instead of a null access, so the test fails with a readable
    // message.
    bool Showing(const char* name) {
        ScreenBase* s = UIManager::Instance()->GetScreen(name);
        return s && s->isShowing;
    }
    bool PopupShown(const char* name) {
        PopupBase* p = UIManager::Instance()->GetPopup(name);
        return p && p->IsShown();
    }
    // at() throws on an index past the list. An index from ShownCount() up to the list's size
    // gives a cell that is not in use.
    ItemCollection& Cell(size_t i) { return *Screen().itemList.at(i).Get(); }
    std::string Caption(const std::string& path) {
        engine::SceneObject* o = Find(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The first gun cell that is locked.
    size_t FirstLockedGun() {
        for (size_t i = 0; i < Screen().ShownCount(); ++i)
            if (Cell(i).isAds) return i;
        // Records the failure without leaving the test; index 0 only gives the caller something to
        // go on with.
        ADD_FAILURE() << "every gun is unlocked";
        return 0;
    }
};
}  // namespace

TEST_F(Collection, EachKindListsItsCatalogueInOrderAndNoCellOfAnotherKindStays) {
    Launch();
    ASSERT_TRUE(Tap("ScreenSelectMode/btnAllProps"));
    ASSERT_TRUE(Showing("ScreenCollection"));
    ASSERT_FALSE(Showing("ScreenSelectMode"));
    GunAsset* guns = DataManager::Instance()->GetAsset<GunAsset>();
    DataGunUser* user = DataManager::Instance()->GetData<DataGunUser>();
    ASSERT_TRUE(guns && user);
    ASSERT_GT(guns->dataList.size(), 8u);
    EXPECT_EQ(Screen().ShownCount(), guns->dataList.size());
    EXPECT_EQ(Screen().titleText->text, "Guns") << "the title says what the switch says";
    EXPECT_FALSE(Screen().btnSettings->GetSceneObject().ActiveSelf()) << "every fill hides the settings button";
    // Compared position by position, so a wrong order fails as well as a wrong entry.
    for (size_t i = 0; i < guns->dataList.size(); ++i) {
        const GunData& g = guns->dataList[i];
        EXPECT_EQ(Cell(i).id, g.id);
        EXPECT_EQ(Cell(i).tmpName->text, g.gunName);
        EXPECT_EQ(Cell(i).isAds, !user->isUnLockGun(g)) << g.gunName;
        EXPECT_EQ(Cell(i).btnAds->GetSceneObject().ActiveSelf(), Cell(i).isAds);
        EXPECT_EQ(Cell(i).icon->color.r, Cell(i).isAds ? 0.0f : 1.0f) << "a locked icon is black";
    }

    // Fewer bombs than guns: the same cells, and the rest taken down.
    ASSERT_TRUE(Tap("ScreenCollection/Kinds/btnKind_bomb"));
    BombsAsset* bombs = DataManager::Instance()->GetAsset<BombsAsset>();
    ASSERT_TRUE(bombs && bombs->bombList.size() >= 3);
    EXPECT_EQ(Screen().ShownCount(), bombs->bombList.size());
    EXPECT_EQ(Screen().titleText->text, "Bombs");
    // itemList keeps one cell for each gun, while ShownCount() drops to the number of bombs.
    EXPECT_EQ(Screen().itemList.size(), guns->dataList.size()) << "no new cell for a shorter list";
    for (size_t i = 0; i < bombs->bombList.size(); ++i) {
        EXPECT_EQ(Cell(i).id, bombs->bombList[i].id);
        EXPECT_EQ(Cell(i).weaponType, "Bomb");
        // 0 when this bomb's id has the same parity as the first one's, and only then must the
        // sprites be equal. With a first id of 1, id 3 must share its background and id 2 must
        // not.
        const size_t same = bombs->bombList[0].id % 2 == bombs->bombList[i].id % 2 ? 0 : 1;
        EXPECT_EQ(Cell(i).backGround->sprite == Cell(0).backGround->sprite, same == 0)
            << "the background follows the id's parity";
    }
    // The bomb count used as an index names the first place after the last bomb, where a leftover
    // gun cell would show.
    EXPECT_FALSE(Visible("ScreenCollection/content/ItemCollection[" + std::to_string(bombs->bombList.size()) + "]"))
        << "no gun left among the bombs";

    ASSERT_TRUE(Tap("ScreenCollection/Kinds/btnKind_stungun"));
    StunGunAsset* stun = DataManager::Instance()->GetAsset<StunGunAsset>();
    ASSERT_TRUE(stun);
    EXPECT_EQ(Screen().ShownCount(), stun->dataList.size());
    EXPECT_EQ(Screen().titleText->text, "Stun guns");
    EXPECT_EQ(Cell(0).weaponType, "Stun gun");

    Back();
    EXPECT_TRUE(Showing("ScreenSelectMode"));
    EXPECT_EQ(Screen().ShownCount(), 0u) << "hiding takes every cell down";
}

TEST_F(Collection, ALockedItemUnlocksOnlyWhenTheRewardedAdPaysOut) {
    Launch();
    ASSERT_TRUE(Tap("ScreenSelectMode/btnAllProps"));
    const size_t index = FirstLockedGun();
    // The id and the name are copied now because the cell is later taken down with its screen, and
    // the last check still needs the id.
    const int id = Cell(index).id;
    const std::string name = Cell(index).tmpName->text;
    const std::string path = "ScreenCollection/content/ItemCollection[" + std::to_string(index) + "]";
    // Asks the user data afresh on each call, so it reports the stored unlock and not what the
    // cell displays.
    auto unlocked = [&] {
        const GunData* g = DataManager::Instance()->GetAsset<GunAsset>()->GetDataByID(id);
        return DataManager::Instance()->GetData<DataGunUser>()->isUnLockGun(*g);
    };

    ASSERT_TRUE(Tap(path));   // the cell itself, not only its badge, offers the unlock
    ASSERT_TRUE(PopupShown("PopUpUnlockAds"));
    EXPECT_FALSE(Showing("ScreenInGameGun")) << "a locked gun never opens unpaid";
    // The popup counts as shown at once; its texts and buttons are used only after this wait.
    RunSeconds(0.8f);
    EXPECT_EQ(Caption("PopUpUnlockAds/content/textName"), name);
    EXPECT_EQ(Caption("PopUpUnlockAds/content/titleText"), "Gun");
    ASSERT_TRUE(Tap("PopUpUnlockAds/content/btnClose"));
    EXPECT_FALSE(PopupShown("PopUpUnlockAds"));
    EXPECT_FALSE(unlocked());

    ASSERT_TRUE(Tap(path + "/btnAds"));
    RunSeconds(0.8f);
    ASSERT_TRUE(Tap("PopUpUnlockAds/content/btnOnClick"));
    RunSeconds(1);
    // One second in, the ad has not paid out yet, so closing it here must bring no reward.
    ASSERT_TRUE(Tap("HouseAdRewarded/btnClose")) << "the user gives up on the ad";
    RunSeconds(1);
    EXPECT_FALSE(unlocked()) << "an ad closed early unlocks nothing";
    EXPECT_TRUE(Showing("ScreenCollection"));

    RunSeconds(1);   // the next rewarded ad loads
    ASSERT_TRUE(PopupShown("PopUpUnlockAds")) << "the offer stays until the user decides";
    ASSERT_TRUE(Tap("PopUpUnlockAds/content/btnOnClick"));
    // Nobody taps the close control this time: the ad runs its course, pays out, and the unlock
    // and the opening of the gun follow without another tap.
    RunSeconds(5.5f);
    EXPECT_TRUE(unlocked());
    EXPECT_FALSE(PopupShown("PopUpUnlockAds"));
    ASSERT_TRUE(Showing("ScreenInGameGun"));
    EXPECT_FALSE(Showing("ScreenCollection"));
    EXPECT_EQ(UIManager::Instance()->GetScreen<ScreenInGameGun>()->gunData.id, id) << "the gun of that cell";
}

// Calls GrantUnlock directly, without an ad, to check that a cell with only one of the two actions
// works and that a cell with both runs the unlock before the opening.
TEST_F(Collection, TheUnlockRunsWhicheverOfItsTwoActionsTheCellHas) {
    Launch();
    ASSERT_TRUE(Tap("ScreenSelectMode/btnAllProps"));
    PopUpUnlockAds& popup = *UIManager::Instance()->GetPopup<PopUpUnlockAds>();
    struct Case { bool unlock, open; };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        std::vector<std::string> ran;
        // The replaced actions only record their names, so the gun stays locked and the next round
        // can find a locked cell again.
        ItemCollection& cell = Cell(FirstLockedGun());
        cell.SetActions(c.unlock ? std::function<void()>([&] { ran.push_back("unlock"); }) : nullptr,
                        c.open ? std::function<void()>([&] { ran.push_back("open"); }) : nullptr);
        UIManager::Instance()->ShowPopup<PopUpUnlockAds>();
        popup.SetUpInformation(cell);
        popup.GrantUnlock();
        std::vector<std::string> expected;
        if (c.unlock) expected.push_back("unlock");
        if (c.open) expected.push_back("open");
        EXPECT_EQ(ran, expected);
        EXPECT_FALSE(popup.IsShown());
    }
}

TEST_F(Collection, RemovingAdsFromTheMenuLastsAcrossARestartAndAFailedPurchaseSaysSo) {
    Launch(R"({"consent": {"required": false}, "purchases": {"outcome": "failed", "failureMessage": "no network"}})");
    ASSERT_TRUE(Tap("ScreenSelectMode/btnNoAds"));
    RunSeconds(0.8f);
    ASSERT_TRUE(PopupShown("PopupRemoveAds"));
    EXPECT_EQ(Caption("PopupRemoveAds/tfContent/btnRemoveAds/Caption"), "Remove ads · $1.99");
    ASSERT_TRUE(Tap("PopupRemoveAds/tfContent/btnRemoveAds"));
    // Read before any further frame is run: the caption must change with the tap itself, before
    // the store has answered.
    EXPECT_EQ(Caption("PopupRemoveAds/tfContent/btnRemoveAds/Caption"), "Asking the store…");
    RunSeconds(1.2f);
    // The text in brackets is the failureMessage from the settings passed to Launch.
    EXPECT_EQ(Count("toast:The purchase failed (no network). Nothing was charged."), 1);
    EXPECT_TRUE(PopupShown("PopupRemoveAds")) << "the offer stays open";
    EXPECT_FALSE(NoAds::Bought(E()));
    ASSERT_TRUE(Tap("PopupRemoveAds/tfContent/btnAdsHome"));
    // A tap on the menu at once, while the offer still folds away, is taken.
    ASSERT_TRUE(Tap("ScreenSelectMode/btnRealGun"));
    RunSeconds(1);
    EXPECT_FALSE(PopupShown("PopupRemoveAds"));
    EXPECT_TRUE(Visible("ScreenGunCollection"));
    ASSERT_TRUE(Tap("ScreenGunCollection/TopBar/btnBack"));
    RunSeconds(1);

    Reboot();
    // Launch writes services.json anew with its default text, which replaces the failing purchase
    // outcome set above.
    Launch();   // the shipped settings: the purchase goes through
    ASSERT_TRUE(Tap("ScreenSelectMode/btnNoAds"));
    RunSeconds(0.8f);
    ASSERT_TRUE(Tap("PopupRemoveAds/tfContent/btnRemoveAds"));
    RunSeconds(2);
    EXPECT_TRUE(NoAds::Bought(E()));
    EXPECT_EQ(Count("toast:Ads removed. Thank you!"), 1);
    EXPECT_FALSE(PopupShown("PopupRemoveAds"));
    EXPECT_FALSE(Visible("ScreenSelectMode/btnNoAds")) << "nothing left to buy";

    // No purchase is made after this restart, so Bought() can be true only through what the
    // previous launch stored.
    Reboot();
    Launch();
    EXPECT_TRUE(NoAds::Bought(E()));
    EXPECT_FALSE(Visible("ScreenSelectMode/btnNoAds"));
    EXPECT_FALSE(Visible("HouseAdBanner")) << "no banner after a restart";
}

// A cell template that lacks the cell is the builder's own mistake: a debug build stops there
// (a release build logs it and lists nothing), where bad catalogue data is only reported.
class CollectionWiring : public testing_support::TestWorld {};

// In a release build the body is empty and the test passes without checking anything.
TEST_F(CollectionWiring, ACellTemplateWithoutItsCellStopsADebugBuild) {
#ifndef NDEBUG
    // This style runs the test binary again for the child process instead of continuing from a
    // plain fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The registered prefab adds no component, so Spawn gets an object without an ItemCollection
    // as soon as it lists the single entry of kind "one". The cleared registry and the extra
    // objects exist only in the child process.
    EXPECT_DEATH(
        {
            testing_support::ScopedModes modes;
            ModeRegistry::Get().Clear();
            ModeModule m;
            m.name = "one";
            ModeCollection c;
            c.kind = "one";
            c.fill = [](std::vector<CollectionCell>& out) { out.emplace_back(); };
            m.collections.push_back(c);
            ModeRegistry::Get().Add(std::move(m));
            engine::SceneObject& o = E().CreateUIObject("ScreenCollection");
            auto& screen = o.AddComponent<ScreenCollection>();
            screen.itemCollectionPrefabs = &engine::Prefabs::Register("BareCell", [](engine::SceneObject&) {});
            screen.content = &E().CreateUIObject("content", &o.GetTransform()).GetTransform();
            screen.Spawn("one");
        },
        "the collection's cell template carries an ItemCollection");
#endif
}

TEST_F(Collection, EveryGunFacesRightInAllPropsAndItsUnlockOffer) {
    Launch();
    ASSERT_TRUE(Tap("ScreenSelectMode/btnAllProps"));
    // Counting these guns makes sure they are really listed; without the count, the check for
    // mirrored sprites would also pass if they had dropped out.
    int anacondas = 0;
    for (size_t i = 0; i < Screen().ShownCount(); ++i) {
        const engine::Image* icon = Cell(i).icon.Get();
        ASSERT_TRUE(icon && icon->sprite);
        EXPECT_FALSE(icon->sprite->name.ends_with("/mirrored")) << icon->sprite->name;
        anacondas += icon->sprite->name.find("ANACONDA") != std::string::npos;
    }
    EXPECT_EQ(anacondas, 3);
}

// A prop opened from All props leads back there; opened from its own list, back to that list.
TEST_F(Collection, BackFromAPropOpenedHereComesBackHere) {
    Launch();
    AdsManager::Instance()->isDebug = true;   // every way back goes on at once
    struct Kind {
        const char* kind;
        const char* page;
        const char* back;
        const char* list;
    } kinds[] = {
        {"gun", "ScreenInGameGun", "ScreenInGameGun/TopBar/btnBack", "ScreenGunCollection"},
        {"stungun", "ScreenStunGunSimulation", "ScreenStunGunSimulation/objGroup/TopBar/btnBack", "ScreenStunGunCollection"},
        {"bomb", "ScreenBombDetail", "ScreenBombDetail/TopBar/btnBack", "ScreenBombCollection"},
    };
    // Each round has to end on the main menu, because the next one starts by tapping a button
    // there.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(Tap("ScreenSelectMode/btnAllProps"));
        ASSERT_TRUE(Tap(std::string("ScreenCollection/Kinds/btnKind_") + k.kind));
        size_t open = 0;
        while (open < Screen().ShownCount() && Cell(open).isAds) ++open;
        // Checked before the tap: if every item were locked, open would equal ShownCount() and
        // name no cell in use.
        ASSERT_LT(open, Screen().ShownCount()) << "an unlocked item";
        ASSERT_TRUE(Tap("ScreenCollection/content/ItemCollection[" + std::to_string(open) + "]"));
        RunFrames(2);
        ASSERT_TRUE(Showing(k.page));
        ASSERT_TRUE(Tap(k.back));
        RunFrames(2);
        EXPECT_TRUE(Showing("ScreenCollection")) << "back where it was opened";
        // The prop's own list is the other place the button can lead to, so it must not be
        // showing.
        EXPECT_FALSE(Showing(k.list));
        ASSERT_TRUE(Tap("ScreenCollection/TopBar/btnBack"));
        RunFrames(2);
        ASSERT_TRUE(Showing("ScreenSelectMode"));
    }
}
