/*
 * Tests the audio manager against a small world built by the fixture, with generated clips instead
 * of sound files. Launch creates the manager and its user data but leaves OnInit to each test,
 * because playback depends on it. Time passes in two separate ways: Play advances the mixer so
 * that clips end, and RunFrames advances the engine so that the source pool checks its sources
 * again.
 */
#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

namespace {
// Builds a clip of constant 0.25 samples, its length set by the sample count.
engine::AudioClipPtr Clip(const char* name, float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->SetSamples(std::vector<float>(size_t(seconds * engine::kAudioSampleRate), 0.25f));
    return c;
}

const engine::Prefab& SourceTemplate() {
    // The static makes the registration happen once per process, however many tests ask for the
    // template.
    static const engine::Prefab& p = engine::Prefabs::Register("TestAudioSource", [](engine::SceneObject& root) {
        root.AddComponent<engine::AudioSource>();
    });
    return p;
}

class Audio : public testing_support::TestWorld {
protected:
    Audio() {
        music = Clip("music", 5);
        click = Clip("click", 0.05f);
        win = Clip("win", 0.2f);
        hum = Clip("hum", 1);
        // CLICK is listed twice on purpose, first with click and then with win, to show which
        // entry a lookup picks.
        asset.audioDataSet = {{AudioType::BG_MUSIC, music}, {AudioType::CLICK, click}, {AudioType::WIN, win},
                              {AudioType::CLICK, win}};
        // The saber sets must exist before set 3 is edited below.
        asset.SpawnSaberSound();
        asset.saberSoundList[3].data[0].audioClip = hum;
        asset.saberSoundList[3].data.pop_back();   // set 3 has no swing
    }
    // Wires up the data and audio managers inside one batch, so their fields are filled before it
    // ends. The music setting is changed afterwards, still ahead of the caller's OnInit, which
    // reads it.
    AudioManager& Launch(bool musicOn = true) {
        E().BeginBatch();
        engine::SceneObject& d = E().CreateObject("DataManager");
        auto& dm = d.AddComponent<DataManager>();
        dm.gameDatasList = {&d.AddComponent<DataBombUser>()};
        engine::SceneObject& o = E().CreateObject("AudioManager");
        auto& am = o.AddComponent<AudioManager>();
        am.audioPrefab = &SourceTemplate();
        am.audioAsset = &asset;
        am.musicSource = &E().CreateObject("Music", &o.GetTransform()).AddComponent<engine::AudioSource>();
        am.soundSource = &E().CreateObject("Sound", &o.GetTransform()).AddComponent<engine::AudioSource>();
        E().EndBatch();
        if (!musicOn) dm.GetData<DataBombUser>()->SetMusic(false);
        return am;
    }
    void Play(float seconds) { engine::AudioSystem::GetMixer().Skip(int(seconds * engine::kAudioSampleRate)); }
    AudioAsset asset;
    engine::AudioClipPtr music, click, win, hum;
};
}  // namespace

TEST_F(Audio, NothingPlaysBeforeOnInitAndMusicStartsLoopingAtHalfVolume) {
    AudioManager& am = Launch();
    am.PlaySound(AudioType::CLICK, false);
    am.PlayMusic(AudioType::BG_MUSIC, 1, true);
    EXPECT_FALSE(am.soundSource->IsPlaying());
    EXPECT_FALSE(am.musicSource->IsPlaying());
    am.OnInit();
    // A second call must leave the music playing as the first one set it up.
    am.OnInit();
    EXPECT_TRUE(am.musicSource->IsPlaying());
    EXPECT_TRUE(am.musicSource->Loop());
    EXPECT_EQ(am.musicSource->Volume(), 0.5f);
    EXPECT_FALSE(am.musicSource->Mute());
}

TEST_F(Audio, MusicSwitchedOffStartsMutedAndTurnsOnWithoutRestarting) {
    AudioManager& am = Launch(false);
    am.OnInit();
    EXPECT_TRUE(am.musicSource->Mute());
    EXPECT_TRUE(am.musicSource->IsPlaying());
    am.SetMusic(true);
    EXPECT_FALSE(am.musicSource->Mute());
    // The clip is still the one OnInit chose, now heard because only the mute was lifted.
    EXPECT_EQ(am.musicSource->Clip(), music);
}

TEST_F(Audio, TheFirstEntryOfAKeyWinsAndASecondPlayReplacesTheFirst) {
    AudioManager& am = Launch();
    am.OnInit();
    am.PlaySound(AudioType::CLICK, false);
    EXPECT_EQ(am.soundSource->Clip(), click);
    am.PlaySound(AudioType::WIN, true);
    EXPECT_EQ(am.soundSource->Clip(), win);
    EXPECT_TRUE(am.soundSource->Loop());
}

TEST_F(Audio, SoundSwitchedOffSilencesGuardedCallsAndPausesTheCurrentSound) {
    AudioManager& am = Launch();
    am.OnInit();
    am.PlaySound(AudioType::WIN, true);
    am.SetSound(false);
    EXPECT_TRUE(am.soundSource->IsPaused());
    am.PlaySound(AudioType::CLICK, false);
    // The bomb variant obeys the same switch.
    am.PlaySoundBomb(AudioType::CLICK, false);
    EXPECT_EQ(am.soundSource->Clip(), win) << "guarded calls do nothing";
    am.SetSound(true);
    EXPECT_FALSE(am.soundSource->IsPaused());
    EXPECT_TRUE(am.soundSource->IsPlaying());
}

TEST_F(Audio, BombSoundsTakePooledSourcesCheckedOncePerFrame) {
    AudioManager& am = Launch();
    am.OnInit();
    for (int i = 0; i < 3; ++i) am.PlaySoundBomb(AudioType::CLICK, false);
    ASSERT_TRUE(am.audioSourcePool);
    EXPECT_EQ(am.audioSourcePool->InUseCount(), 3u);
    // The three clicks are still in use, so this request makes a fourth source.
    engine::AudioSource* first = am.audioSourcePool->Get();   // same frame: no check
    EXPECT_EQ(am.audioSourcePool->InUseCount(), 4u);
    first->Stop();
    // 0.2 s outlasts the 0.05 s clicks, yet the pool counts them as free only after the next
    // frame's check.
    Play(0.2f);   // every click has ended
    RunFrames(1);
    // The check frees all four sources and one is handed out again, leaving 1 in use and 3 free.
    engine::AudioSource* again = am.GetSource();
    EXPECT_EQ(am.audioSourcePool->InUseCount(), 1u);
    EXPECT_EQ(am.audioSourcePool->FreeCount(), 3u);
    EXPECT_TRUE(again->GetSceneObject().ActiveSelf());
    EXPECT_EQ(again->GetTransform().Parent(), &am.GetTransform()) << "the oldest free source comes back";
}

TEST_F(Audio, APoolThatKeepsASpareDoesNotGrowWithEverySound) {
    AudioManager& am = Launch();
    am.OnInit();
    engine::AudioSource* a = am.audioSourcePool->Get();
    engine::AudioSource* b = am.audioSourcePool->Get();
    a->Stop();
    b->Stop();
    RunFrames(1);
    am.audioSourcePool->Get()->Stop();
    // Both stopped sources were reclaimed and one was taken again, so the total here is 2 and must
    // stay 2 through the 300 rounds.
    const size_t sources = am.audioSourcePool->InUseCount() + am.audioSourcePool->FreeCount();
    for (int i = 0; i < 300; ++i) {
        am.audioSourcePool->Get()->Stop();   // one sound a frame, always one source to spare
        RunFrames(1);
    }
    EXPECT_LE(am.audioSourcePool->StoredCount(), 4u);
    EXPECT_EQ(am.audioSourcePool->InUseCount() + am.audioSourcePool->FreeCount(), sources)
        << "no source is lost or made";
}

TEST_F(Audio, OneShotsMakeASourceWhenThereIsNone) {
    AudioManager& am = Launch();
    am.OnInit();
    // With the handle emptied, PlayOnceShot has to add a source to the manager's own object.
    am.soundSource.Reset();
    am.PlayOnceShot(AudioType::CLICK);
    ASSERT_TRUE(am.soundSource);
    EXPECT_EQ(&am.soundSource->GetSceneObject(), &am.GetSceneObject());
    EXPECT_TRUE(am.soundSource->IsPlaying());
}

TEST_F(Audio, MissingKeysAndSaberSetsAreReported) {
    AudioManager& am = Launch();
    am.OnInit();
    // Capture begins after OnInit, so the counts cover only the calls below.
    engine::LogCapture logs;
    am.PlaySound(AudioType::Kill5, false);
    EXPECT_EQ(logs.Count("Missing audio type :Kill5"), 1);
    am.PlayMusic(AudioType::LOSE, 1, false);
    EXPECT_EQ(logs.Count("Miss AudioType :LOSE"), 1);
    EXPECT_FALSE(am.musicSource->IsPlaying());
    logs.Clear();
    am.PlaySoundSaber(3, AudioType::swing_Saber, false);
    EXPECT_TRUE(logs.Lines().empty()) << "a key missing from a saber's set plays nothing, silently";
    am.PlaySoundSaber(42, AudioType::Idle_Saber, false);
    EXPECT_TRUE(logs.Contains("[Exception]")) << "an unknown saber set is a caught failure";
    // A valid request still plays after the caught failure, using the clip the fixture put in set
    // 3.
    am.PlaySoundSaber(3, AudioType::Idle_Saber, true);
    EXPECT_EQ(am.soundSource->Clip(), hum);
}
