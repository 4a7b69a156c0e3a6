// A mode's sounds are synthesised when the mode opens (one of its screens shows, or its scene
// loads), the app's own at start-up; past the sound budget, and when memory runs short, the
// sounds of the modes used longest ago are let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameAssets.h"
#include "engine/core/Engine.h"
#include "tests/support/AppWorld.h"
#include "ui/UIManager.h"

namespace {
using propbox::GameAssets;

// Whether every clip of the file holds its samples (or none does).
bool Held(const std::string& file, bool all = true) {
    const auto& clips = GameAssets::Get().sounds.files.at(file);
    for (const auto& clip : clips)
        if (clip->Held() != all) return false;
    return !clips.empty();
}

class ModeSounds : public testing_support::AppWorld {};
}  // namespace

TEST_F(ModeSounds, AModesSoundsAreMadeWhenItsScreenShowsAndTheOldestGoPastTheBudget) {
    GameAssets& assets = GameAssets::Get();
    EXPECT_TRUE(Held("ui.json")) << "the app's own sounds are made at start-up";
    assets.sounds.Release({"gun.json", "saber.json", "saber_unstable.json", "stungun.json"});
    LoadApp();
    ASSERT_TRUE(Held("gun.json", false));

    propbox::UIManager::Instance()->ShowScreen("ScreenGunCollection");
    EXPECT_TRUE(Held("gun.json")) << "the gun simulator opened";
    EXPECT_TRUE(Held("saber.json", false)) << "the saber did not";

    assets.OpenSounds({"saber.json", "saber_unstable.json"});
    assets.OpenSounds({"stungun.json"});
    EXPECT_TRUE(Held("gun.json", false)) << "past the budget the mode used longest ago lets go";
    EXPECT_TRUE(Held("saber.json") && Held("stungun.json"));
    EXPECT_LE(assets.sounds.HeldBytes(), GameAssets::kSoundBudget);

    engine::Engine::ReleaseMemory();   // the system's low-memory warning
    EXPECT_TRUE(Held("saber.json", false)) << "memory short: all but the mode used last go";
    EXPECT_TRUE(Held("stungun.json") && Held("ui.json"));
    EXPECT_GT(assets.sounds.Find("Shot_AK_47")->Frames(), 0) << "a clip let go is made again when it is played";
}
