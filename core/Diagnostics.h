// Diagnostics.h — the diagnostics overlays: `LitmitFps` fixes the frame rate, `FPSDisplay`
// draws the smoothed frame time and rate in the top-left corner, and `RenderStatsScript` draws
// the engine's counters (frame, update and draw time, draw calls, vertices, memory, objects,
// pooled objects, heap allocations of the last frame). They draw immediate labels every frame,
// so they add nothing to the scenes they measure. `DiagnosticsKey` switches both overlays with
// the diagnostics key (F3).
#pragma once

#include <array>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Profiler.h"

namespace engine { class Engine; }

namespace propbox {

class LitmitFps : public engine::Component {
    PROPBOX_TYPE_NAME(LitmitFps)
public:
    void Start() override;
};

class FPSDisplay : public engine::Component {
    PROPBOX_TYPE_NAME(FPSDisplay)
public:
    float deltaTime = 0;   // smoothed frame time, seconds

    void Update() override;
    void LateUpdate() override;
    // "{0:0.0} ms ({1:0.} fps)" for the smoothed frame time.
    static void Format(float deltaTime, char* out, size_t size);
};

class RenderStatsScript : public engine::Component {
    PROPBOX_TYPE_NAME(RenderStatsScript)
public:
    // Authored switches: which counters are shown. A switch changed while the overlay is on
    // takes effect when it is next switched on.
    bool setPassCall = true, drawCall = true, vertices = true, triangles = true, memory = true, GC = true,
         mainThread = true;
    bool updateTime = true, drawTime = true, liveObjects = true, pooledObjects = true, heapAllocations = true;

    float deltaTime = 0;
    std::string statsText;

    engine::ProfilerRecorder setPassCallsRecorder, drawCallsRecorder, verticesRecorder, trianglesRecorder,
        systemMemoryRecorder, gcMemoryRecorder, mainThreadTimeRecorder;
    engine::ProfilerRecorder updateTimeRecorder, drawTimeRecorder, liveObjectsRecorder, pooledObjectsRecorder,
        heapAllocationsRecorder;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    // Rebuilds statsText from the smoothed frame time and the recorders' last values.
    void BuildText();
};

class DiagnosticsKey : public engine::Component {
    PROPBOX_TYPE_NAME(DiagnosticsKey)
public:
    engine::Handle<FPSDisplay> fps;
    engine::Handle<RenderStatsScript> stats;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // answers its key
};

struct Diagnostics {
    // A kept object "Diagnostics" with the frame-rate limit and both overlays, each shown from
    // the start when asked; the diagnostics key switches them later.
    static engine::SceneObject& Install(engine::Engine& engine, bool showFps, bool showStats);
};

}  // namespace propbox
