/*
 * Keeps counters in a fixed static table whose slots are never freed, so an id is a plain index
 * that stays good for the whole run. Counter finds or makes a slot, Publish stores the latest
 * figure, and a recorder raises the slot's wanted count until Dispose lowers it. SampleMemory
 * checks that count before querying the system. An id of -1 is ignored when publishing and reads
 * as 0.
 */
#include "engine/core/Profiler.h"

#include <array>
#include <cstring>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr size_t kMaxCounters = 64;
constexpr size_t kMaxName = 47;

struct Slot {
    ProfilerCategory category{};
    char name[kMaxName + 1] = {};
    size_t length = 0;
    int64_t value = 0;
    bool hasValue = false;
    int wanted = 0;
};

struct Table {
    std::array<Slot, kMaxCounters> slots;
    size_t used = 0;
    std::mutex made;   // guards making a counter; values are published and read on the main thread
    int64_t (*allocations)() = nullptr;
};

Table& TheTable() {
    static Table table;
    return table;
}

bool InRange(Profiler::CounterId id) { return id >= 0 && size_t(id) < TheTable().used; }
}  // namespace

Profiler::CounterId Profiler::Counter(ProfilerCategory category, std::string_view name) {
    Table& t = TheTable();
    std::lock_guard lock(t.made);
    // Cut before the search, so a long name finds its own slot again; names alike in their first
    // 47 bytes share a counter within a category.
    if (name.size() > kMaxName) name = name.substr(0, kMaxName);
    for (size_t i = 0; i < t.used; ++i) {
        const Slot& s = t.slots[i];
        if (s.category == category && std::string_view(s.name, s.length) == name) return CounterId(i);
    }
    if (t.used == kMaxCounters) return -1;
    Slot& s = t.slots[t.used];
    s.category = category;
    std::memcpy(s.name, name.data(), name.size());
    s.length = name.size();
    return CounterId(t.used++);
}

void Profiler::Publish(CounterId id, int64_t value) {
    if (!InRange(id)) return;
    Slot& s = TheTable().slots[size_t(id)];
    s.value = value;
    s.hasValue = true;
}

void Profiler::Publish(ProfilerCategory category, std::string_view name, int64_t value) {
    // Takes the lock and searches the table on each call; holding an id avoids both.
    Publish(Counter(category, name), value);
}

bool Profiler::Wanted(CounterId id) { return InRange(id) && TheTable().slots[size_t(id)].wanted > 0; }
void Profiler::Want(CounterId id, int delta) {
    if (InRange(id)) TheTable().slots[size_t(id)].wanted += delta;
}
bool Profiler::HasValue(CounterId id) { return InRange(id) && TheTable().slots[size_t(id)].hasValue; }
int64_t Profiler::Value(CounterId id) { return InRange(id) ? TheTable().slots[size_t(id)].value : 0; }

void Profiler::SetAllocationCounter(int64_t (*count)()) { TheTable().allocations = count; }
int64_t (*Profiler::AllocationCounter())() { return TheTable().allocations; }

int64_t Profiler::ResidentBytes() {
    // The second field of statm is the resident set, in pages. Read with plain system calls
    // into a buffer on the stack: the sample must not allocate.
    int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buf[128];
    // One byte is kept back for the terminator that the parsing below relies on.
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return 0;
    buf[n] = 0;
    const char* p = buf;
    while (*p && *p != ' ') ++p;   // skip the total size
    if (!*p) return 0;
    long long pages = 0;
    bool any = false;
    // For "5000 1200 300" and 4096-byte pages this reads 1200, and the result is 4915200.
    for (++p; *p >= '0' && *p <= '9'; ++p) {
        pages = pages * 10 + (*p - '0');
        any = true;
    }
    long page = sysconf(_SC_PAGESIZE);
    return any && page > 0 ? int64_t(pages) * page : 0;
}

int64_t Profiler::HeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // arena counts the bytes malloc holds outside mmap, hblkhd those in mmapped blocks. The older
    // mallinfo has int fields, which wrap on large heaps.
    struct mallinfo2 m = mallinfo2();
    return int64_t(m.arena + m.hblkhd);
#else
    return 0;
#endif
}

void Profiler::SampleMemory() {
    // Looked up on the first call and kept, so later samples skip the lock and the search.
    static const CounterId system = Counter(ProfilerCategory::Memory, counters::kSystemMemory);
    static const CounterId heap = Counter(ProfilerCategory::Memory, counters::kGcMemory);
    if (Wanted(system)) Publish(system, ResidentBytes());
    if (Wanted(heap)) Publish(heap, HeapBytes());
}

ProfilerRecorder ProfilerRecorder::StartNew(ProfilerCategory category, std::string_view name, int /*capacity*/) {
    ProfilerRecorder r;
    // A full table gives -1, which Want ignores and Dispose skips.
    r.id_ = Profiler::Counter(category, name);
    Profiler::Want(r.id_, +1);
    return r;
}

ProfilerRecorder& ProfilerRecorder::operator=(ProfilerRecorder&& o) noexcept {
    // Dispose gives back the want on the old counter; the want on the new one moves over with its
    // id, so its count stays unchanged. Without the self check, a self-move would end the
    // recording.
    if (this != &o) {
        Dispose();
        id_ = o.id_;
        o.id_ = -1;
    }
    return *this;
}

// A slot keeps its value after recorders stop, so a new recorder may be valid at once with an
// older figure.
bool ProfilerRecorder::Valid() const { return id_ >= 0 && Profiler::HasValue(id_); }
int64_t ProfilerRecorder::LastValue() const { return Valid() ? Profiler::Value(id_) : 0; }

void ProfilerRecorder::Dispose() {
    if (id_ < 0) return;
    Profiler::Want(id_, -1);
    id_ = -1;
}

}  // namespace engine
