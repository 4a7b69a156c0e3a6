/*
 * Replaces the global new and delete operators and supplies SDL's memory functions, so that
 * allocations pass through one atomic counter on their way to the C allocator. Blocks come from
 * malloc, calloc, realloc or aligned_alloc throughout, which is why plain free can release them in
 * every form of delete.
 */
#include "app/AllocationCount.h"

#include <SDL2/SDL.h>

#include "engine/core/Profiler.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Only grows: releasing memory takes nothing off, so the allocations of a span are the difference
// between two readings.
std::atomic<int64_t> g_allocations{0};

// Allocations of a thread that works apart from the frames (the preferences' writer) are not
// the frames'.
inline void Count() {
    // Relaxed order is enough because no other data is published through the counter; atomicity
    // alone keeps concurrent increments from being lost.
    if (!engine::Profiler::OnOffFrameThread()) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t n) {
    Count();
    // malloc(0) may return null, which would pass for exhaustion here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    Count();
    std::size_t align = std::max(sizeof(void*), std::size_t(a));
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32.
    std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}

void* SDLCALL SdlMalloc(size_t n) { Count(); return std::malloc(n); }
void* SDLCALL SdlCalloc(size_t n, size_t size) { Count(); return std::calloc(n, size); }
void* SDLCALL SdlRealloc(void* p, size_t n) { Count(); return std::realloc(p, n); }
void SDLCALL SdlFree(void* p) { std::free(p); }
}  // namespace

namespace app {
int64_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

void CountSdlAllocations() { SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree); }
}  // namespace app

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// Does not go through Allocate, whose exception would end the program in a noexcept function.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
