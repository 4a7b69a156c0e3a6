/*
 * Boots the app's real scenes and checks what stands once the managers are ready. One test walks
 * in through the loading scene as a new user would; the others enter MainScene directly and then
 * load it again, to see what is reset and what is kept. Readiness comes a few frames after a scene
 * appears, so each load is followed by some frames before the managers are read. The sound table
 * test needs no world and reads the authored assets alone.
 */
#include <set>

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "core/GameAssets.h"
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
    Boot() {
        scenes::AppFlags flags;
        flags.noAds = true;   // no app-open ad to close on the way in
        // Registering loads nothing: each test picks its own way in, LoadFirst or LoadSceneNow.
        scenes::RegisterAll(E(), flags);
    }
};
}  // namespace

TEST_F(Boot, TheAppBootsThroughTheLoadingSceneIntoTheMainSceneWithEveryManagerReady) {
    scenes::LoadFirst(E());
    // Bounds the wait at 900 frames, so a boot that hangs fails the assertion below instead of
    // looping forever.
    int frames = 0;
    // The loading scene fills its bar for its configured time (6 s unless told otherwise), then
    // a new user answers the consent question.
    while (E().ActiveScene()->Name() != "MainScene" && frames < 60 * 15) {
        // Looked for on every pass, since the dialog appears at some point within the wait and
        // MainScene is not reached until it is answered.
        if (Visible("ConsentDialog/btnAccept")) Tap("ConsentDialog/btnAccept");
        RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(E().ActiveScene()->Name(), "MainScene");
    Master* master = Master::Instance();
    ASSERT_NE(master, nullptr);
    EXPECT_FALSE(master->isMasterReady) << "the boot routine waits a frame for the managers";
    RunFrames(3);
    EXPECT_TRUE(master->isMasterReady);
    EXPECT_TRUE(AudioManager::Instance()->isInit);
    EXPECT_TRUE(AudioManager::Instance()->musicSource->IsPlaying());
    // Objects in the kept scene are not destroyed when another scene is loaded.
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
    // Both values differ from the defaults expected below, so the checks can tell a rewritten
    // default from a value carried over.
    p->shootType = ShootType::Auto;
    p->rotateSpeed = 99;
    E().LoadScene("MainScene");
    RunFrames(4);
    Player* again = GameManager::Instance()->player.Get();
    ASSERT_NE(again, nullptr);
    // The old pointer is compared as an address and not read, since its player went with the first
    // scene.
    EXPECT_NE(again, p);
    EXPECT_EQ(again->shootType, ShootType::Single);
    EXPECT_EQ(again->rotateSpeed, 3.0f);
    EXPECT_TRUE(Master::Instance()->isMasterReady);
}

TEST(SoundTable, EveryKeyAndEverySaberSetHasItsOwnClip) {
    auto& audio = propbox::GameAssets::Get().audio;
    // Shared by both loops below, so a saber clip may repeat neither a clip of the main table nor
    // one of another saber set; insert gives false in second for a pointer already seen.
    std::set<const engine::AudioClip*> seen;
    for (const AudioData& d : audio.audioDataSet) {
        ASSERT_TRUE(d.audioClip) << AudioTypeName(d.audioType);
        EXPECT_TRUE(seen.insert(d.audioClip.get()).second) << AudioTypeName(d.audioType) << " shares a clip";
    }
    EXPECT_EQ(audio.audioDataSet.size(), AllAudioTypes().size() - 4) << "every key but the four saber ones";
    ASSERT_EQ(audio.saberSoundList.size(), 14u) << "one set per saber id whose sounds are authored (0-13)";
    for (const SaberSound& set : audio.saberSoundList)
        for (const AudioData& d : set.data) {
            ASSERT_TRUE(d.audioClip) << "saber " << set.id << " " << AudioTypeName(d.audioType);
            EXPECT_TRUE(seen.insert(d.audioClip.get()).second);
        }
    // Expects the music as the first entry; anything else there gives null and stops at the
    // assertion before the length is read.
    auto* music = audio.audioDataSet.front().audioType == AudioType::BG_MUSIC ? audio.audioDataSet.front().audioClip.get() : nullptr;
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->Seconds(), 20.0);
}

TEST_F(Boot, StartingTheMainSceneAgainLeavesOneOfEachKeptManager) {
    E().LoadSceneNow("MainScene");
    RunFrames(3);
    // The second start meets managers that survived the first, so any copy it brings must be gone
    // within these frames, and the music must still be playing on the one left.
    E().LoadScene("MainScene");
    RunFrames(4);
    EXPECT_EQ(E().FindObjectsOfType<AudioManager>(true).size(), 1u) << "one music, not two";
    EXPECT_EQ(E().FindObjectsOfType<Master>(true).size(), 1u);
    EXPECT_EQ(E().FindObjectsOfType<PoolManager>(true).size(), 1u);
    EXPECT_TRUE(AudioManager::Instance()->musicSource->IsPlaying());
}
