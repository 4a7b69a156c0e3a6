// AllocationCounter.h — counts heap allocations made by the benchmark binary that includes
// it (it replaces the global operator new in all its forms, aligned ones included, and, through
// glibc, malloc, calloc, realloc and the aligned allocators, so the allocations of C libraries
// such as SDL count too), so benchmarks can report allocations per call. A thread that works
// apart from the frames (engine::Profiler::MarkOffFrameThread) is not counted.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/core/Profiler.h"

namespace bench_support {
inline std::atomic<long long> g_allocations{0};
// Sum of the sizes asked for. Freeing never lowers it, so it measures traffic, not memory in use.
inline std::atomic<long long> g_allocatedBytes{0};
// Totals run from process start, so a benchmark takes the difference between two readings. Relaxed
// order is enough because no other data is published through the counters.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
inline long long AllocatedBytes() { return g_allocatedBytes.load(std::memory_order_relaxed); }
}  // namespace bench_support

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// glibc's own entry points, under the names it exports them by.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);
extern "C" void* __libc_memalign(std::size_t, std::size_t);

// These definitions are not inline, so only one source file of a binary may include this header; a
// second would define malloc twice at link time.
extern "C" void* malloc(std::size_t n) noexcept {
    // OnOffFrameThread must not allocate, since that would re-enter malloc from inside itself.
    if (!engine::Profiler::OnOffFrameThread()) bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench_support::g_allocatedBytes.fetch_add((long long)n, std::memory_order_relaxed);
    // Calling malloc here would recurse without end, hence glibc's internal entry point.
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) noexcept {
    if (!engine::Profiler::OnOffFrameThread()) bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench_support::g_allocatedBytes.fetch_add((long long)(n * size), std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
// Each call counts as one allocation and adds the whole new size, not the growth: going from 100
// to 200 bytes adds 200.
extern "C" void* realloc(void* p, std::size_t n) noexcept {
    if (!engine::Profiler::OnOffFrameThread()) bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench_support::g_allocatedBytes.fetch_add((long long)n, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
// Blocks from all the allocators here come from glibc's heap, aligned ones too, so one free serves
// them all.
extern "C" void free(void* p) noexcept { __libc_free(p); }
extern "C" void* memalign(std::size_t alignment, std::size_t n) noexcept {
    if (!engine::Profiler::OnOffFrameThread()) bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench_support::g_allocatedBytes.fetch_add((long long)n, std::memory_order_relaxed);
    return __libc_memalign(alignment, n);
}
// Goes through the memalign above, which does the counting, so the call is counted once.
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept { return memalign(alignment, n); }
extern "C" int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept {
    // The alignment must be a power of two and at least a pointer's size. With 8-byte pointers, 16
    // passes, 4 is too small, and 24 fails because 24 & 23 is 16. Errors are returned as codes,
    // and out is left untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
extern "C" void* valloc(std::size_t n) noexcept { return memalign(std::size_t(sysconf(_SC_PAGESIZE)), n); }

// Counting happens in the malloc above, so the operators must not count again. A size of zero
// becomes 1 because malloc(0) may return null, which would be taken for failure here, while new
// must give a non-null pointer.
void* operator new(std::size_t n) {
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return malloc(n ? n : 1); }
void* operator new(std::size_t n, std::align_val_t a) {
    // Small alignments are raised to a pointer's size: with 8-byte pointers, a request for 4 is
    // made with 8.
    if (void* p = memalign(std::max(sizeof(void*), std::size_t(a)), n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which handles zero size and failure and leads to one count.
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return memalign(std::max(sizeof(void*), std::size_t(a)), n ? n : 1);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept { return operator new(n, a, t); }
// Every form of delete ends in the same free, because plain and aligned new both draw on glibc's
// heap. The size and alignment arguments are therefore not needed.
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
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
