/*
 * Boots the registered scenes and checks that the managers become ready, that those meant to
 * outlive a scene sit in the kept scene, and that the first saved data is written. Scenes are
 * registered in the constructor, before any load. Readiness comes some frames after the main scene
 * does, so the tests run frames between a load and its checks.
 */
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/Master.h"
#include "data/DataBombUser.h"
#include "modes/gun/Player.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {
class Boot : public testing_support::TestWorld {
protected:
    Boot() { scenes::RegisterAll(E()); }
};
}  // namespace

TEST_F(Boot, TheAppBootsThroughTheLoadingSceneIntoTheMainSceneWithEveryManagerReady) {
    scenes::LoadFirst(E());
    int frames = 0;
    // The limit of 30 frames makes a boot that hangs fail the assertion below instead of looping
    // for ever.
    while (E().ActiveScene()->Name() != "MainScene" && frames < 30) { RunFrames(1); ++frames; }
    ASSERT_EQ(E().ActiveScene()->Name(), "MainScene");
    Master* master = Master::Instance();
    ASSERT_NE(master, nullptr);
    EXPECT_FALSE(master->isMasterReady) << "the boot routine waits a frame for the managers";
    RunFrames(3);
    EXPECT_TRUE(master->isMasterReady);
    EXPECT_TRUE(AudioManager::Instance()->isInit);
    EXPECT_TRUE(AudioManager::Instance()->musicSource->IsPlaying());
    EXPECT_EQ(master->GetSceneObject().GetScene(), &E().KeptScene());
    EXPECT_EQ(AudioManager::Instance()->GetSceneObject().GetScene(), &E().KeptScene());
    for (const char* key : {"DataBombUser", "DataCurrency", "DataLevel"}) EXPECT_TRUE(E().Saves().Exists(key)) << key;
    auto* settings = DataManager::Instance()->GetData<DataBombUser>();
    EXPECT_EQ(settings->DataSave().unlockModes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(E().Prefs().HasKey("Tutorials"));
}

TEST_F(Boot, TheBootRoutineWritesThePlayerDefaultsAgainWhenTheMainSceneStartsAgain) {
    E().LoadSceneNow("MainScene");
    RunFrames(3);
    Player* p = GameManager::Instance()->player.Get();
    ASSERT_NE(p, nullptr);
    // Both values differ from the defaults expected below, so a player that kept its old state
    // would fail.
    p->shootType = ShootType::Auto;
    p->rotateSpeed = 99;
    E().LoadScene("MainScene");
    RunFrames(4);
    Player* again = GameManager::Instance()->player.Get();
    ASSERT_NE(again, nullptr);
    // The old pointer is only compared, not followed, because the reload replaces the player.
    EXPECT_NE(again, p);
    EXPECT_EQ(again->shootType, ShootType::Single);
    EXPECT_EQ(again->rotateSpeed, 3.0f);
    EXPECT_TRUE(Master::Instance()->isMasterReady);
}
