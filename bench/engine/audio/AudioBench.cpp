// AudioBench.cpp — start-up cost of the sound set, and the audio thread's cost per buffer.
#include "audio/SoundRecipeBlocks.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipes.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The whole app set as the app loads it at start-up (all cores), then on one thread.
void BM_RenderSoundSet(benchmark::State& state) {
    propbox::sounds::RegisterSoundBlocks();
    const int threads = static_cast<int>(state.range(0));
    size_t clips = 0;
    for (auto _ : state) {
        engine::SoundSet set = engine::LoadSoundFolder(PROPBOX_SOUNDS_DIR, threads);
        clips = set.clips.size();
        benchmark::DoNotOptimize(set);
    }
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_RenderSoundSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) {
    std::ifstream in(std::string(PROPBOX_SOUNDS_DIR) + "/music.json");
    std::ostringstream text;
    text << in.rdbuf();
    const engine::synth::ParsedSounds parsed = engine::synth::ParseSoundFile(text.str(), "music.json");
    if (parsed.recipes.empty()) {
        state.SkipWithError("music.json did not parse");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::synth::Synth::Render(parsed.recipes.front()));
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

// One SDL-sized buffer (512 frames) with 32 voices, each looping a clip at half volume.
void BM_Mix32Voices(benchmark::State& state) {
    auto clip = std::make_shared<engine::AudioClip>();
    std::vector<float> wave(48000);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
    clip->SetSamples(wave);
    engine::Mixer mixer;
    for (int v = 0; v < 32; ++v) {
        const engine::VoiceId voice = mixer.CreateVoice();
        mixer.SetLoop(voice, true);
        mixer.SetVolume(voice, 0.5f);
        mixer.Play(voice, clip);
    }
    std::vector<float> out(512);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Mix32Voices);

}  // namespace

BENCHMARK_MAIN();
