// One whole 1080×1920 frame drawn by the software renderer: 300 world sprites (the argument is
// how many of them are turned), 150 UI images (rounded panels, sprites, filled meters) and 30
// labels; the threads the compositor chose, and the time on one thread to compare.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {
// Two benchmarks draw one generated scene of badge sprites, UI images and labels. The first
// updates the scene once and then times only the renderer's draw, so every timed frame shows the
// same still picture. The second runs whole engine frames through the headless backend, whose
// render callback decides when to draw, and ends each run with a screenshot. The badges come in
// two colours, chosen by odd or even index, but each has its own name.
Sprite MakeBadge(int i) {
    std::string colour = i % 2 ? "#35E0FF" : "#FFB020";
    return MakeSvgSprite("badge" + std::to_string(i), R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#C9CED8"/><stop offset="100%" stop-color=")SVG" + colour + R"SVG("/></linearGradient></defs>
  <circle cx="48" cy="48" r="44" fill="url(#g)" stroke="#272C38" stroke-width="4"/></svg>)SVG", 96, 96);
}

// Positions come from the engine's random numbers in call order. A turned sprite takes one more
// number for its angle, so changing the count of turned sprites, or adding a call, also moves the
// sprites and images made later.
void BuildScene(Engine& e, int turned) {
    Random& random = e.GetRandom();
    SceneObject& camera = e.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    Sprite badges[4] = {MakeBadge(0), MakeBadge(1), MakeBadge(2), MakeBadge(3)};
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = e.CreateObject("Sprite");
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = badges[i % 4];
        // Four badges against three orders repeat only every 12 sprites, so every badge appears in
        // every sorting order.
        s.sortingOrder = i % 3;
        o.GetTransform().SetPosition({random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f), 0});
        if (i < turned) o.GetTransform().SetEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
    }
    SceneObject& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 150; ++i) {
        SceneObject& o = e.CreateUIObject("Image", &canvas.GetTransform());
        RectTransform& rt = *o.GetRectTransform();
        // With both anchors at one point, the size delta is the element's own size and does not
        // depend on the canvas.
        rt.SetAnchors({0, 0}, {0, 0});
        // Five widths (120 to 280) and three heights (100 to 160) give 15 sizes; i = 7 is 200 by
        // 130.
        rt.SetSizeDelta({float(120 + (i % 5) * 40), float(100 + (i % 3) * 30)});
        rt.SetAnchoredPosition({random.Range(100.0f, 980.0f), random.Range(100.0f, 1820.0f)});
        auto& image = o.AddComponent<Image>();
        image.color = Color::Hex("#272C38");
        if (i % 3 == 0) {
            image.cornerRadius = 28;
        } else if (i % 3 == 1) {
            image.sprite = badges[i % 4];
            // Replaces the dark colour set above, which is meant for the plain panels.
            image.color = Color::White();
            image.preserveAspect = true;
        } else {
            image.type = ImageType::Filled;
            image.fillAmount = 0.6f;
            image.color = Color::Hex("#35E0FF");
        }
    }
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = e.CreateUIObject("Label", &canvas.GetTransform());
        RectTransform& rt = *o.GetRectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({600, 120});
        // Labels step down by 62, so the last, i = 29, sits at 60 + 1798 = 1858, still within
        // 1920. The boxes are 120 high and overlap, but the fonts of 40 and 48 are smaller than
        // the step.
        rt.SetAnchoredPosition({540, 60 + float(i) * 62});
        auto& text = o.AddComponent<Text>();
        // The number makes all 30 strings different, so no label can reuse another's text.
        text.text = "Label number " + std::to_string(i) + " — ammo 30/90";
        text.fontSize = i % 2 ? 40 : 48;
        text.bold = i % 2 == 0;
        text.color = Color::Hex("#F2F4F8");
    }
}

void BM_SoftwareFrame1080x1920(benchmark::State& state) {
    Log::SetEnabled(false);
    EngineConfig config;
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    Engine engine(config);
    BuildScene(engine, int(state.range(0)));
    engine.Frame(1.0f / 60);
    SoftwareRenderer screen(false, state.range(1) == 1 ? 1 : 0);
    screen.SetDamageTracking(false);   // a whole frame each time: the scene does not change
    // Warm the caches: steady scales are drawn from pictures of their own size after half a second.
    for (int i = 0; i < 40; ++i) screen.Draw(engine);
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        long long before = bench_support::Allocations();
        screen.Draw(engine);
        allocations += bench_support::Allocations() - before;
        ++frames;
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(screen.GetRenderer()->LastFrame().quads);
    state.counters["threads"] = double(screen.GetRenderer()->LastFrame().threads);
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max(frames, 1LL));
    Log::SetEnabled(true);
}
// threads 0: as many as the frame's work keeps busy (of up to four); 1: one, to compare.
BENCHMARK(BM_SoftwareFrame1080x1920)
    ->ArgNames({"turned", "threads"})
    ->Args({0, 0})->Args({100, 0})->Args({0, 1})->Args({100, 1})
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
