#include "core/GameAssets.h"

#include <algorithm>
#include <string>

#include "audio/SoundRecipeBlocks.h"
#include "core/ModeModule.h"
#include "data/AssetFiles.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace propbox {


namespace {
void BuildAudio(AudioAsset& audio, const engine::SoundSet& sounds) {
    for (AudioType t : AllAudioTypes()) {
        if (t == AudioType::Idle_Saber || t == AudioType::start_Saber || t == AudioType::end_Saber ||
            t == AudioType::swing_Saber)
            continue;   // those belong to the saber sets
        if (engine::AudioClipPtr clip = sounds.Find(AudioTypeName(t))) audio.audioDataSet.push_back({t, clip});
        else engine::Log::Error("No sound is authored for {0}", AudioTypeName(t));
    }
    audio.SpawnSaberSound();
    // A saber id past the ten sets has one too when its sounds are authored (Saber{id}_Idle ...).
    for (const auto& [name, clip] : sounds.clips) {
        if (name.rfind("Saber", 0) != 0) continue;
        size_t end = name.find('_', 5);
        if (end == std::string::npos || end == 5 || end > 9) continue;
        if (name.find_first_not_of("0123456789", 5) != end) continue;
        int id = std::stoi(name.substr(5, end - 5));
        if (!audio.getSaberSound(id)) audio.saberSoundList.emplace_back(id);
    }
    std::sort(audio.saberSoundList.begin(), audio.saberSoundList.end(),
              [](const SaberSound& a, const SaberSound& b) { return a.id < b.id; });
    for (SaberSound& set : audio.saberSoundList) {
        const char* parts[] = {"Idle", "Start", "End", "Swing"};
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
        a.sounds = engine::LoadSoundFolder(AssetFiles::Path("sounds"));
        BuildAudio(a.audio, a.sounds);
        return a;
    }();
    return assets;
}

}  // namespace propbox
