// Profiler.h — the engine's named counters: the frame loop, the renderer and the pools publish
// their figures each frame, and a recorder started on a counter reads its last value. Counters
// that cost something to sample (process memory) are sampled only while a recorder wants them.
// Publishing and reading allocate nothing once a counter exists.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class ProfilerCategory { Render, Memory, Internal };

namespace detail {
inline thread_local bool offFrameThread = false;
}  // namespace detail

// The counters the engine publishes.
namespace counters {
inline constexpr std::string_view kSetPassCalls = "SetPass Calls Count";   // texture changes between draws
inline constexpr std::string_view kDrawCalls = "Draw Calls Count";         // drawing operations issued
inline constexpr std::string_view kVertices = "Vertices Count";
inline constexpr std::string_view kTriangles = "Triangles Count";
inline constexpr std::string_view kSystemMemory = "System Used Memory";     // bytes resident
inline constexpr std::string_view kGcMemory = "GC Reserved Memory";        // bytes the heap holds
inline constexpr std::string_view kMainThread = "Main Thread";             // ns of the last frame's work
inline constexpr std::string_view kUpdateTime = "Update Time";             // ns before drawing
inline constexpr std::string_view kRenderTime = "Render Time";             // ns of drawing
inline constexpr std::string_view kLiveObjects = "Live Objects";
inline constexpr std::string_view kPooledObjects = "Pooled Objects";       // held by pools, in use or parked
inline constexpr std::string_view kHeapAllocations = "Heap Allocations";   // in the last frame
}  // namespace counters

class Profiler {
public:
    using CounterId = int;
    // The id of a counter, made on first use (a fixed table; -1 once it is full).
    static CounterId Counter(ProfilerCategory category, std::string_view name);
    static void Publish(CounterId id, int64_t value);
    static void Publish(ProfilerCategory category, std::string_view name, int64_t value);
    // Whether any recorder is started on the counter.
    static bool Wanted(CounterId id);

    // The process's count of heap allocations so far, when the program counts them (the app
    // binary does); without one the allocation counter is never published.
    static void SetAllocationCounter(int64_t (*count)());
    static int64_t (*AllocationCounter())();
    // A thread that works apart from the frames and never holds one up (the preferences' disk
    // writer) marks itself, so that allocation counters can leave its allocations out of the
    // frames'.
    static void MarkOffFrameThread() { detail::offFrameThread = true; }
    static bool OnOffFrameThread() { return detail::offFrameThread; }

    // Samples the memory counters that a recorder wants (called once a frame by the engine).
    static void SampleMemory();
    // Resident bytes of the process, and bytes the heap allocator holds; 0 when not known.
    static int64_t ResidentBytes();
    static int64_t HeapBytes();

private:
    friend class ProfilerRecorder;
    static void Want(CounterId id, int delta);
    static bool HasValue(CounterId id);
    static int64_t Value(CounterId id);
};

// A handle on one counter. A default one is not valid; StartNew gives one that is valid once
// its counter has been published. Disposing (or destroying) it stops it.
class ProfilerRecorder {
public:
    ProfilerRecorder() = default;
    static ProfilerRecorder StartNew(ProfilerCategory category, std::string_view name, int capacity = 1);
    ~ProfilerRecorder() { Dispose(); }
    ProfilerRecorder(ProfilerRecorder&& o) noexcept : id_(o.id_) { o.id_ = -1; }
    ProfilerRecorder& operator=(ProfilerRecorder&& o) noexcept;
    ProfilerRecorder(const ProfilerRecorder&) = delete;
    ProfilerRecorder& operator=(const ProfilerRecorder&) = delete;

    bool Started() const { return id_ >= 0; }
    bool Valid() const;
    int64_t LastValue() const;   // 0 when not valid
    void Dispose();

private:
    Profiler::CounterId id_ = -1;
};

}  // namespace engine
