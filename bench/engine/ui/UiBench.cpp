// Costs of the UI layer on a tree of 1,110 elements (10 panels × 10 rows × 10 cells, each an
// image): finding the receiver under the pointer, routing a press-drag-release, and the
// layout pass that runs every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILayout.h"

using namespace engine;

namespace {

struct Tree {
    std::unique_ptr<Engine> engine;
    EventSystem* events = nullptr;
    RectTransform* root = nullptr;

    explicit Tree(bool withLayout) {
        EngineConfig c;
        c.dataFolder = (std::filesystem::temp_directory_path() / "propbox-bench").string();
        engine = std::make_unique<Engine>(c);
        events = &engine->CreateObject("EventSystem").AddComponent<EventSystem>();
        SceneObject& canvas = engine->CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        root = canvas.GetRectTransform();
        auto place = [](SceneObject& o, Rect r) {
            RectTransform& rt = *o.GetRectTransform();
            rt.SetAnchors({0, 0}, {0, 0});
            rt.SetPivot({0, 0});
            rt.SetSizeDelta(r.Size());
            rt.SetAnchoredPosition({r.x, r.y});
        };
        for (int p = 0; p < 10; ++p) {
            SceneObject& panel = engine->CreateUIObject("panel", root);
            place(panel, {0, 192.0f * float(p), 1080, 192});
            panel.AddComponent<Image>();
            if (withLayout) panel.AddComponent<VerticalLayoutGroup>().childControlHeight = true;
            for (int r = 0; r < 10; ++r) {
                SceneObject& row = engine->CreateUIObject("row", &panel.GetTransform());
                place(row, {0, 19.2f * float(r), 1080, 19.2f});
                row.AddComponent<Image>();
                if (withLayout) row.AddComponent<HorizontalLayoutGroup>().childControlWidth = true;
                for (int k = 0; k < 10; ++k) {
                    SceneObject& cell = engine->CreateUIObject("cell", &row.GetTransform());
                    place(cell, {108.0f * float(k), 0, 108, 19.2f});
                    cell.AddComponent<Image>();
                    cell.AddComponent<Button>();
                }
            }
        }
        engine->Frame(1.0f / 60);
    }
    Vector2 Screen(Vector2 canvasPoint) const { return Canvas::CanvasToScreen(*engine, canvasPoint); }
};

// The first-drawn cell: the walk from the top visits nearly every element before it.
void RaycastHitDeepestFirstDrawn(benchmark::State& state) {
    Tree t(false);
    Vector2 at = t.Screen({50, 10});
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast(*t.engine, at));
    state.SetLabel("1110 elements; the worst hit");
}
BENCHMARK(RaycastHitDeepestFirstDrawn)->Unit(benchmark::kMicrosecond);

void RaycastHitLastDrawn(benchmark::State& state) {
    Tree t(false);
    Vector2 at = t.Screen({1030, 1910});
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast(*t.engine, at));
    state.SetLabel("1110 elements; the best hit");
}
BENCHMARK(RaycastHitLastDrawn)->Unit(benchmark::kMicrosecond);

// One frame's routing each: press, four moves (one crossing into a new cell, starting no drag
// as no handler drags), release — delivered to buttons in the first-drawn panel.
void RoutePressMoveRelease(benchmark::State& state) {
    Tree t(false);
    Input& in = t.engine->GetInput();
    TimeState& time = t.engine->GetTime();
    auto frame = [&] {
        in.Latch();
        ++time.frameCount;
        t.events->Process();
    };
    for (auto _ : state) {
        in.FeedPointerDown(t.Screen({50, 10}));
        frame();
        for (int i = 1; i <= 4; ++i) {
            in.FeedPointerMove(t.Screen({50 + 20.0f * float(i), 10}));
            frame();
        }
        in.FeedPointerUp(t.Screen({130, 10}));
        frame();
    }
    state.SetItemsProcessed(state.iterations() * 6);
    state.SetLabel("per iteration: 6 routed frames");
}
BENCHMARK(RoutePressMoveRelease)->Unit(benchmark::kMicrosecond);

void LayoutPassOverTheTree(benchmark::State& state) {
    Tree t(true);
    for (auto _ : state) UILayout::Rebuild(*t.root);
    state.SetLabel("110 layout groups over 1110 elements");
}
BENCHMARK(LayoutPassOverTheTree)->Unit(benchmark::kMicrosecond);

// A whole idle frame: every button's tint check and the canvas's layout pass.
void IdleFrameWithTheTree(benchmark::State& state) {
    Tree t(true);
    for (auto _ : state) t.engine->Frame(1.0f / 60);
}
BENCHMARK(IdleFrameWithTheTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
