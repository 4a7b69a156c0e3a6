/*
 * Builds the process's one set of sounds and audio data on first use, then keeps the modes' sounds
 * within a memory budget. The first Get registers the sound blocks, reads the sound folder, makes
 * the sounds no mode claims and fills the audio lists. After that OpenSounds and ReleaseSounds
 * share opened_, ordered from longest unused to last used, to decide whose files are let go. Modes
 * must be registered before the first Get, because their blocks and file claims are read just that
 * once.
 */
#include "core/GameAssets.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "audio/SoundRecipeBlocks.h"
#include "core/ModeModule.h"
#include "data/AssetFiles.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace propbox {


namespace {
void BuildAudio(AudioAsset& audio, const engine::SoundSet& sounds) {
    for (AudioType t : AllAudioTypes()) {
        if (t == AudioType::Idle_Saber || t == AudioType::start_Saber || t == AudioType::end_Saber ||
            t == AudioType::swing_Saber)
            continue;   // those belong to the saber sets
        // A type without a clip is logged and left out, so audioDataSet gets no entry with a null
        // clip.
        if (engine::AudioClipPtr clip = sounds.Find(AudioTypeName(t))) audio.audioDataSet.push_back({t, clip});
        else engine::Log::Error("No sound is authored for {0}", AudioTypeName(t));
    }
    audio.SpawnSaberSound();
    // A saber id past the ten sets has one too when its sounds are authored (Saber{id}_Idle ...).
    for (const auto& [name, clip] : sounds.clips) {
        if (name.rfind("Saber", 0) != 0) continue;
        size_t end = name.find('_', 5);
        // The id is one to four digits between "Saber" and the underscore: in "Saber12_Idle" the
        // underscore is at 7, so the id is 12. The cap at 9 also keeps std::stoi in range.
        if (end == std::string::npos || end == 5 || end > 9) continue;
        if (name.find_first_not_of("0123456789", 5) != end) continue;
        int id = std::stoi(name.substr(5, end - 5));
        if (!audio.getSaberSound(id)) audio.saberSoundList.emplace_back(id);
    }
    std::sort(audio.saberSoundList.begin(), audio.saberSoundList.end(),
              [](const SaberSound& a, const SaberSound& b) { return a.id < b.id; });
    for (SaberSound& set : audio.saberSoundList) {
        const char* parts[] = {"Idle", "Start", "End", "Swing"};
        // Entry i takes the clip named by parts[i], so the order of data must match parts and data
        // may hold at most four entries.
        for (size_t i = 0; i < set.data.size(); ++i)
            set.data[i].audioClip = sounds.Find("Saber" + std::to_string(set.id) + "_" + parts[i]);
    }
}
}  // namespace

GameAssets& GameAssets::Get() {
    static GameAssets assets = [] {
        GameAssets a;
        propbox::sounds::RegisterSoundBlocks();
        for (const ModeModule& m : ModeRegistry::Get().Modules())
            if (m.registerSoundBlocks) m.registerSoundBlocks();
        // Read now; made now only the app's own (the files no mode claims), the rest when
        // their mode opens.
        a.sounds = engine::LoadSoundFolder(AssetFiles::Path("sounds"), 0, false);
        std::vector<std::string> own;
        for (const auto& [file, clips] : a.sounds.files) {
            bool claimed = false;
            for (const ModeModule& m : ModeRegistry::Get().Modules())
                claimed = claimed || std::find(m.soundFiles.begin(), m.soundFiles.end(), file) != m.soundFiles.end();
            if (!claimed) own.push_back(file);
        }
        a.sounds.Prepare(own);
        BuildAudio(a.audio, a.sounds);
        return a;
    }();
    // Registered once, and after assets is built, because the callback itself calls Get.
    static const bool releaser = (engine::Engine::AddMemoryReleaser([] { Get().ReleaseSounds(); }), true);
    (void)releaser;
    return assets;
}

void GameAssets::OpenSounds(const std::vector<std::string>& files) {
    if (files.empty()) return;
    // A list equal in names and order moves to the back instead of being held twice.
    opened_.erase(std::remove(opened_.begin(), opened_.end(), files), opened_.end());
    opened_.push_back(files);
    const size_t before = sounds.HeldBytes();
    const auto start = std::chrono::steady_clock::now();
    sounds.Prepare(files);
    const size_t made = sounds.HeldBytes() - before;
    if (made > 0)
        engine::Log::Debug("Sounds of {0} made: {1} KB in {2} ms", files.front(), made / 1024,
                           std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    // Oldest first, never a file the mode just opened needs.
    for (size_t i = 0; i + 1 < opened_.size() && sounds.HeldBytes() > kSoundBudget;) {
        // i stays 0, since each erase brings the next oldest list to the front. With A, B and C
        // opened in that order, A goes first, then B if the total is still over budget; C stays
        // even when it alone exceeds it.
        std::vector<std::string> old;
        for (const std::string& f : opened_[i])
            if (std::find(files.begin(), files.end(), f) == files.end()) old.push_back(f);
        sounds.Release(old);
        opened_.erase(opened_.begin() + long(i));
    }
}

void GameAssets::ReleaseSounds() {
    if (opened_.empty()) return;
    // Points into opened_, so it must not be used after the erase below, which shifts the last
    // list to the front.
    const std::vector<std::string>& last = opened_.back();
    size_t freed = 0;
    for (size_t i = 0; i + 1 < opened_.size(); ++i) {
        std::vector<std::string> old;
        for (const std::string& f : opened_[i])
            if (std::find(last.begin(), last.end(), f) == last.end()) old.push_back(f);
        freed += sounds.Release(old);
    }
    opened_.erase(opened_.begin(), opened_.end() - 1);
    engine::Log::Info("Memory runs short: {0} KB of sounds let go", freed / 1024);
}

}  // namespace propbox
