/*
 * Draws debug figures over the running app and lets one key show or hide them. Each overlay
 * smooths the frame time in Update and issues its label in LateUpdate. The counter overlay starts
 * its recorders when enabled and disposes of them when disabled; in between it rebuilds its text
 * every frame from the recorders that are valid. Install puts the overlays and the key on one
 * object that outlives scene loads, and the key is a component of its own, so it can bring back
 * overlays that are disabled.
 */
#include "core/Diagnostics.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace propbox {

using engine::ProfilerCategory;
namespace counters = engine::counters;

namespace {
// Moves a tenth of the way from the old value to this frame's unscaled time, so one slow frame
// shows only as a small bump. From 0.010 s, a frame of 0.030 s gives 0.012 s. An average that
// starts at 0 reads too low, and its rate too high, for the first few dozen frames.
float Smoothed(float current) {
    return current + (engine::Time::UnscaledDeltaTime() - current) * 0.1f;
}

// A frame time of 0, as before the first update, gives a rate of 0 instead of a division by zero.
float Rate(float deltaTime) { return deltaTime > 0 ? 1.0f / deltaTime : 0.0f; }

// Appends `value` with a comma between groups of three digits ("12,345").
void AppendGrouped(std::string& out, int64_t value) {
    // Works on the printed digits, so the sign is set apart first and never counts towards a
    // group. For 12345 the comma follows the 2, where three digits are left; none follows the last
    // digit.
    char digits[32];
    int n = std::snprintf(digits, sizeof digits, "%" PRId64, value);
    int start = digits[0] == '-' ? 1 : 0;
    if (start) out.push_back('-');
    for (int i = start; i < n; ++i) {
        out.push_back(digits[i]);
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
}

// Appends a count in thousands with one decimal ("1,234.6" for 1 234 567).
void AppendThousands(std::string& out, int64_t value) {
    // Adding 50 before the division rounds to the nearest tenth of a thousand: 1 234 567 gives 12
    // 346 tenths, hence "1,234" and then "6". The count must not be negative, as the last digit is
    // taken straight from the remainder.
    const int64_t tenths = (value + 50) / 100;
    AppendGrouped(out, tenths / 10);
    out.push_back('.');
    out.push_back(char('0' + tenths % 10));
}

// Formats on the stack, so the only memory that can grow is the caller's string.
template <class... A> void AppendLine(std::string& out, const char* format, A... args) {
    char line[96];
    int n = std::snprintf(line, sizeof line, format, args...);
    // snprintf returns the length the full text would have had, so the length is capped at the 95
    // characters the buffer can hold; a longer line is cut.
    if (n > 0) out.append(line, size_t(std::min(n, int(sizeof line) - 1)));
    out.push_back('\n');
}

// With the switch off, the recorder is left as it was, and BuildText depends on Valid() to pass
// over one that is not running.
void StartIf(engine::ProfilerRecorder& r, bool on, ProfilerCategory category, std::string_view name, int capacity = 1) {
    if (on) r = engine::ProfilerRecorder::StartNew(category, name, capacity);
}
}  // namespace

// ---- LitmitFps ----------------------------------------------------------------------------

void LitmitFps::Start() {
    // These settings belong to the engine, not to this component, so they hold for every scene,
    // and nothing here restores the old values.
    engine::TimeState& t = GetSceneObject().GetEngine().GetTime();
    t.vSyncCount = 0;
    t.targetFrameRate = 60;
}

// ---- FPSDisplay ---------------------------------------------------------------------------

void FPSDisplay::Format(float dt, char* out, size_t size) {
    // 0.0167 s reads "16.7 ms (60 fps)".
    std::snprintf(out, size, "%.1f ms (%.0f fps)", double(dt) * 1000.0, double(Rate(dt)));
}

void FPSDisplay::Update() { deltaTime = Smoothed(deltaTime); }

void FPSDisplay::LateUpdate() {
    engine::Engine& e = GetSceneObject().GetEngine();
    const int w = e.ScreenWidth(), h = e.ScreenHeight();
    char text[64];
    Format(deltaTime, text, sizeof text);
    // The box is as wide as the screen and 2% of its height, rounded down: 38 on a screen 1920
    // high.
    engine::Gui::Label({0, 0, float(w), float(h * 2 / 100)}, text, h * 2 / 50, {1, 1, 0, 1},
                       engine::TextAlign::UpperLeft, {0, 0, 0, 0.7f});
}

// ---- RenderStatsScript --------------------------------------------------------------------

void RenderStatsScript::Awake() { statsText.reserve(500); }

// A new counter needs a StartIf here, its recorder in the OnDisable list and its line in
// BuildText.
void RenderStatsScript::OnEnable() {
    StartIf(setPassCallsRecorder, setPassCall, ProfilerCategory::Render, counters::kSetPassCalls);
    StartIf(drawCallsRecorder, drawCall, ProfilerCategory::Render, counters::kDrawCalls);
    StartIf(verticesRecorder, vertices, ProfilerCategory::Render, counters::kVertices);
    StartIf(trianglesRecorder, triangles, ProfilerCategory::Render, counters::kTriangles);
    StartIf(systemMemoryRecorder, memory, ProfilerCategory::Memory, counters::kSystemMemory);
    StartIf(gcMemoryRecorder, GC, ProfilerCategory::Memory, counters::kGcMemory);
    StartIf(mainThreadTimeRecorder, mainThread, ProfilerCategory::Internal, counters::kMainThread, 15);
    StartIf(updateTimeRecorder, updateTime, ProfilerCategory::Internal, counters::kUpdateTime);
    StartIf(drawTimeRecorder, drawTime, ProfilerCategory::Internal, counters::kRenderTime);
    StartIf(liveObjectsRecorder, liveObjects, ProfilerCategory::Internal, counters::kLiveObjects);
    StartIf(pooledObjectsRecorder, pooledObjects, ProfilerCategory::Internal, counters::kPooledObjects);
    StartIf(heapAllocationsRecorder, heapAllocations, ProfilerCategory::Memory, counters::kHeapAllocations);
}

// Goes through every recorder whatever the switches say now, since a switch may have been turned
// off after its recorder was started.
void RenderStatsScript::OnDisable() {
    for (engine::ProfilerRecorder* r : {&setPassCallsRecorder, &drawCallsRecorder, &verticesRecorder, &trianglesRecorder,
                                        &systemMemoryRecorder, &gcMemoryRecorder, &mainThreadTimeRecorder,
                                        &updateTimeRecorder, &drawTimeRecorder, &liveObjectsRecorder,
                                        &pooledObjectsRecorder, &heapAllocationsRecorder})
        r->Dispose();
}

void RenderStatsScript::Update() { deltaTime = Smoothed(deltaTime); }

// A line needs both its switch and a valid recorder, so turning a switch off drops the line at the
// next build, while the recorder runs on until OnDisable. The string is cleared and refilled, not
// replaced, to reuse the room reserved in Awake; the overlay also shows heap allocations and
// should add few of its own.
void RenderStatsScript::BuildText() {
    constexpr int64_t kMegabyte = 1048576;
    std::string& s = statsText;
    s.clear();
    AppendLine(s, "Frame Time: %.1f ms", double(deltaTime) * 1000.0);
    AppendLine(s, "FPS: %.0f", double(Rate(deltaTime)));
    // Time counters are divided by 1e6 to give milliseconds: 16 700 000 reads 16.70.
    auto ms = [](const engine::ProfilerRecorder& r) { return double(r.LastValue()) / 1e6; };
    if (updateTime && updateTimeRecorder.Valid()) AppendLine(s, "Update: %.2f ms", ms(updateTimeRecorder));
    if (drawTime && drawTimeRecorder.Valid()) AppendLine(s, "Draw: %.2f ms", ms(drawTimeRecorder));
    if (setPassCall && setPassCallsRecorder.Valid())
        AppendLine(s, "SetPass Calls: %" PRId64, setPassCallsRecorder.LastValue());
    if (drawCall && drawCallsRecorder.Valid()) AppendLine(s, "Draw Calls: %" PRId64, drawCallsRecorder.LastValue());
    if (vertices && verticesRecorder.Valid()) {
        s += "Vertices: ";
        AppendThousands(s, verticesRecorder.LastValue());
        s += " K\n";
    }
    if (triangles && trianglesRecorder.Valid()) {
        s += "Triangles: ";
        AppendThousands(s, trianglesRecorder.LastValue());
        s += " K\n";
    }
    // Whole megabytes, rounded down: one byte short of 5 MB reads 4.
    if (memory && systemMemoryRecorder.Valid())
        AppendLine(s, "System Memory: %" PRId64 " MB", systemMemoryRecorder.LastValue() / kMegabyte);
    if (GC && gcMemoryRecorder.Valid()) AppendLine(s, "GC Memory: %" PRId64 " MB", gcMemoryRecorder.LastValue() / kMegabyte);
    if (liveObjects && liveObjectsRecorder.Valid()) AppendLine(s, "Objects: %" PRId64, liveObjectsRecorder.LastValue());
    if (pooledObjects && pooledObjectsRecorder.Valid())
        AppendLine(s, "Pooled Objects: %" PRId64, pooledObjectsRecorder.LastValue());
    if (heapAllocations && heapAllocationsRecorder.Valid())
        AppendLine(s, "Heap Allocations: %" PRId64, heapAllocationsRecorder.LastValue());
}

void RenderStatsScript::LateUpdate() {
    // Must come before the label, which shows the text built here.
    BuildText();
    engine::Engine& e = GetSceneObject().GetEngine();
    // The width decides the panel's left edge: 1080 gives 350, 600 gives 300, and below 300 it
    // stays at 0.
    const int w = e.ScreenWidth(), h = e.ScreenHeight();
    // At x 350 while the screen is wide enough, else against its right edge, so no line runs
    // off a narrow screen.
    const float x = float(std::max(0, std::min(350, w - 300)));
    // On a dark panel, so the figures read over any page.
    engine::Gui::Label({x, 100, 300, 360}, statsText, h * 2 / 120, {1, 0.35f, 0.3f, 1}, engine::TextAlign::UpperLeft,
                       {0, 0, 0, 0.7f});
}

// ---- the key and the kept object ------------------------------------------------------------

void DiagnosticsKey::Update() {
    if (!GetSceneObject().GetEngine().GetInput().DiagnosticsKeyPressed()) return;
    // Either handle may be empty, so each overlay is checked before use.
    FPSDisplay* f = fps.Get();
    RenderStatsScript* r = stats.Get();
    // If at least one overlay is on, the press turns both off; otherwise it turns both on. Started
    // with only the frame rate shown, the first press hides it and the second shows both.
    const bool anyShown = (f && f->Enabled()) || (r && r->Enabled());
    if (f) f->SetEnabled(!anyShown);
    if (r) r->SetEnabled(!anyShown);
}

// Makes a new object on each call without looking for an earlier one, so call it once per engine.
// The key is added last because it needs both overlays.
engine::SceneObject& Diagnostics::Install(engine::Engine& engine, bool showFps, bool showStats) {
    engine::SceneObject& o = engine.CreateObject("Diagnostics");
    engine.KeepAcrossLoads(o);
    o.AddComponent<LitmitFps>();
    auto& fps = o.AddComponent<FPSDisplay>();
    auto& stats = o.AddComponent<RenderStatsScript>();
    fps.SetEnabled(showFps);
    stats.SetEnabled(showStats);
    auto& key = o.AddComponent<DiagnosticsKey>();
    key.fps = &fps;
    key.stats = &stats;
    return o;
}

}  // namespace propbox
