// The bomb catalogue: lookups, the authored file, and the unlocks a fresh settings record starts
// with, whichever scene makes it first.
#include <gtest/gtest.h>

#include "data/DataBombUser.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "modes/timebomb/BombsAsset.h"
#include "services/ModeServices.h"
#include "tests/support/AppWorld.h"

using namespace propbox;

TEST(BombCatalogue, LookupByIdTakesTheFirstAndTheAuthoredFileIsWellFormed) {
    BombsAsset a;
    a.bombList = {{3, "x", nullptr, "", nullptr, false}, {3, "y", nullptr, "", nullptr, false}};
    ASSERT_NE(a.GetBombDataById(3), nullptr);
    EXPECT_EQ(a.GetBombDataById(3)->name, "x");
    EXPECT_EQ(a.GetBombDataById(9), nullptr);

    const BombsAsset& authored = BombsAsset::Catalogue();
    ASSERT_GE(authored.bombList.size(), 6u);
    for (size_t i = 0; i < authored.bombList.size(); ++i) {
        EXPECT_EQ(authored.bombList[i].id, int(i)) << "ids run 0…N−1";
        EXPECT_FALSE(authored.bombList[i].name.empty());
        ASSERT_TRUE(authored.bombList[i].bombImg);
        EXPECT_NE(authored.bombList[i].bombImg->svg.find("<svg"), std::string::npos) << authored.bombList[i].name;
        EXPECT_EQ(authored.bombList[i].unlocked, i < 2);
    }
}

class FreshSettings : public testing_support::AppWorld {};

TEST_F(FreshSettings, StartWithTheBombsTheCatalogueUnlocksInASceneWithoutTheTimeBomb) {
    LoadApp(kMinesweeperScene);
    DataBombUser* settings = ModeServices::Settings();
    ASSERT_NE(settings, nullptr);
    std::vector<int> unlocked;
    for (const BombData& b : BombsAsset::Catalogue().bombList)
        if (b.unlocked) unlocked.push_back(b.id);
    ASSERT_FALSE(unlocked.empty());
    EXPECT_EQ(settings->DataSave().unlockModes, unlocked);
    EXPECT_EQ(ModeServices::Asset<BombsAsset>(), nullptr) << "the catalogue belongs to the time bomb's scenes";
}
