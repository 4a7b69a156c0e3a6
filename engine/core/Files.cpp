/*
 * Reads files under a size cap, replaces them whole, appends lines to them, and guards a data
 * folder with a lock. A replacement goes through a temporary file that is synced and then renamed
 * over the target; RemoveStaleTemporaries clears those left behind by recognising the same name
 * pattern. Appends happen in place, so an interrupted one can leave half a line, which CutTornTail
 * trims. Failure texts come from errno, so they must be built before another system call
 * overwrites it. SaveRetry does no file work itself: its caller asks Due, then reports the outcome
 * through Failed or Succeeded.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string Reason() { return std::strerror(errno); }

// Owns one descriptor and closes it on every return path; -1 means none is held.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Returns whether the close succeeded, since a write error can surface only here. Clearing fd_
    // keeps the destructor from closing the number again after it may have been reused. With
    // nothing held it returns true.
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }
private:
    int fd_;
};

// One write may take only part of the bytes, so it loops until none are left; empty input succeeds
// without a write.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write of 0 bytes sets no errno; setting one ends the loop instead of spinning and
        // gives Reason something to say.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// A name no other writer uses: NAME.XXXXXXXX.tmp beside the target.
std::string TemporaryName(const std::string& path) {
    // The salt separates runs, the process id separates processes, and the counter separates calls
    // within one process, from any thread. Folding to 32 bits can still make two names meet, which
    // WriteFileAtomic handles by trying another.
    static std::atomic<unsigned> counter{0};
    static const uint64_t salt = std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32);
    uint64_t n = salt ^ (uint64_t(::getpid()) << 20) ^ (uint64_t(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ull);
    char tag[20];
    std::snprintf(tag, sizeof tag, "%08x", unsigned(n ^ (n >> 32)));
    return path + "." + tag + ".tmp";
}

// A rename survives a power loss only once the folder holding the name is synced. This is best
// effort: the file is already in place, so a failure is not reported. A bare file name has an
// empty parent, hence ".".
void SyncFolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    Fd dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

// Always returns false, so a caller can report and fail in one statement. Without a problem string
// the text goes to the log.
bool Report(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    else Log::Error("{0}", text);
    return false;
}
}  // namespace

// Uses a larger unit only when it divides exactly, so the text never rounds: 2097152 gives "2
// MiB", 3072 gives "3 KiB", 1536 stays "1536 bytes".
std::string DescribeBytes(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileRead ReadFile(const std::string& path, size_t maxBytes, std::string* realPath) {
    FileRead r;
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting forever.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A part of the path that is no folder means the file is not there either.
        r.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
        r.problem = r.status == FileRead::Status::Missing ? "does not exist" : "cannot be opened: " + Reason();
        return r;
    }
    struct stat st {};
    // Examines the open descriptor rather than the path, so the checks apply to the very file that
    // is read.
    if (::fstat(fd.Get(), &st) != 0) {
        r.problem = "cannot be examined: " + Reason();
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.problem = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return r;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        r.problem = "is larger than " + DescribeBytes(maxBytes);
        return r;
    }
    if (realPath) {
        std::error_code ec;
        // Asks which file the descriptor has open, so the answer holds even if a link in the path
        // has since been changed.
        fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(fd.Get()), ec);
        *realPath = ec ? fs::weakly_canonical(path, ec).string() : real.string();
    }
    // The size may change while reading: read at most one byte past the cap to notice.
    std::string text;
    // The extra byte lets an unchanged file be read without growing the buffer: for 10 bytes the
    // buffer is 11, the first read can fetch 10, and the next returns 0.
    text.resize(std::min<uint64_t>(uint64_t(st.st_size), maxBytes) + 1);
    size_t got = 0;
    while (true) {
        if (got == text.size()) {
            if (text.size() > maxBytes) break;
            // Doubles up to one past the cap. With a cap of 100 and a file first seen at 10 bytes,
            // the buffer goes 11, 22, 44, 88, 101; filling 101 proves the file is too large.
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.problem = "cannot be read: " + Reason();
            return r;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        r.problem = "is larger than " + DescribeBytes(maxBytes);
        return r;
    }
    text.resize(got);
    r.status = FileRead::Status::Ok;
    r.text = std::move(text);
    return r;
}

// Readers of the path see the old content or the new, never a mixture, because rename swaps the
// name in one step. Each failure after the temporary file is created removes it and leaves the
// target as it was.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* problem) {
    // A fresh name opened exclusively: a link or file planted under a fixed name cannot
    // redirect the write, and two writers never share a temporary file.
    std::string tmp;
    int raw = -1;
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        tmp = TemporaryName(path);
        raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; other errors would just repeat.
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) return Report(problem, "Cannot write " + path + ": " + Reason());
    Fd fd(raw);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) {
        // Kept now because close and unlink may change errno.
        std::string why = Reason();
        fd.Close();
        ::unlink(tmp.c_str());
        return Report(problem, "Cannot write " + path + ": " + why);
    }
    if (!fd.Close()) {
        std::string why = Reason();
        ::unlink(tmp.c_str());
        return Report(problem, "Cannot write " + path + ": " + why);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = Reason();
        ::unlink(tmp.c_str());
        return Report(problem, "Cannot replace " + path + ": " + why);
    }
    SyncFolderOf(path);
    return true;
}

// The caller supplies the line ends; nothing is added here.
bool AppendLines(const std::string& path, std::string_view lines, std::string* problem) {
    // O_NONBLOCK: a FIFO in the file's place makes the open fail or return at once instead of
    // waiting for a reader forever; only a regular file is then written.
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        if (errno == ENXIO) return Report(problem, "Cannot append to " + path + ": it is not a regular file");
        return Report(problem, "Cannot append to " + path + ": " + Reason());
    }
    // The size taken here, before writing, is also the length the file is cut back to if the
    // append fails.
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Report(problem, "Cannot append to " + path + ": it is not a regular file");
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    if (!WriteAll(fd.Get(), lines) || ::fsync(fd.Get()) != 0) {
        std::string why = Reason();
        // Whole lines or nothing: cut what part of the batch reached the file.
        if (::ftruncate(fd.Get(), st.st_size) != 0) why += " (and the part written could not be cut)";
        return Report(problem, "Cannot append to " + path + ": " + why);
    }
    return true;
}

// Returns true only when something was cut. A missing, empty or already whole file gives false, as
// does a failed read or cut.
bool CutTornTail(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    // Scan back from the end in blocks for the last '\n'.
    off_t end = st.st_size, keep = 0;
    char block[4096];
    for (off_t at = end; at > 0 && keep == 0;) {
        off_t from = std::max<off_t>(0, at - off_t(sizeof block));
        ssize_t n = ::pread(fd.Get(), block, size_t(at - from), from);
        if (n <= 0) return false;
        if (at == end && block[n - 1] == '\n') return false;   // whole lines already
        for (ssize_t i = n - 1; i >= 0; --i)
            if (block[i] == '\n') {
                // Keeps the newline itself. For 5000 bytes with the last '\n' at offset 4500, the
                // block starts at 904 and i is 3596, so keep is 4501 and 499 bytes go. With no
                // newline at all keep stays 0 and the file is emptied.
                keep = from + i + 1;
                break;
            }
        at = from;
    }
    if (::ftruncate(fd.Get(), keep) != 0) return false;
    Log::Warning("{0} ended in a torn line ({1} bytes); it was cut back to its last whole line", path, end - keep);
    return true;
}

bool EnsureFolder(const std::string& folder, std::string* problem) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    // Checks again after an error, since another process may have made the folder in the meantime.
    if (ec && !fs::is_directory(folder)) {
        if (problem) *problem = "cannot create the folder " + folder + ": " + ec.message();
        return false;
    }
    return true;
}

bool FolderWritable(const std::string& folder, std::string* problem) {
    // Creating or renaming entries in a folder needs search permission as well as write
    // permission.
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    if (problem) *problem = Reason();
    return false;
}

namespace {
// NAME.XXXXXXXX.tmp, as TemporaryName makes them.
bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view kTail = ".tmp";
    // The shortest match has 14 characters, such as "a.0123abcd.tmp": one for the name, a dot,
    // eight hex digits and the tail.
    if (name.size() < 1 + 1 + 8 + kTail.size() || name.substr(name.size() - kTail.size()) != kTail) return false;
    const std::string_view tag = name.substr(name.size() - kTail.size() - 8, 8);
    return name[name.size() - kTail.size() - 9] == '.' && tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
}  // namespace

// Judges by name and type alone, so it must not run while a WriteFileAtomic is under way in the
// folder: that writer's rename would fail.
int RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (!IsTemporaryName(name) || it->symlink_status(kind).type() != fs::file_type::regular) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::optional<FolderLock> FolderLock::Acquire(const std::string& folder, std::string& problem, bool readOnly) {
    std::string path = folder + "/.lock";
    int fd = readOnly ? ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                      : ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && readOnly) return FolderLock(-1);   // no lock file to take: nothing to hold
    if (fd < 0) {
        problem = "cannot make the lock file " + path + ": " + Reason();
        return std::nullopt;
    }
    // The lock belongs to the open descriptor, so it ends when the holder closes it or exits, and
    // a leftover .lock file blocks nobody. LOCK_NB fails at once instead of waiting. A read-only
    // caller that finds the file takes the same exclusive lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        problem = errno == EWOULDBLOCK ? "another Propbox is running on the data folder " + folder
                                       : "cannot lock " + path + ": " + Reason();
        ::close(fd);
        return std::nullopt;
    }
    return FolderLock(fd);
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Releases the lock held so far before taking over the other; setting the source to -1
        // leaves one owner to close it.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {
double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool SaveRetry::Due() const { return SteadyNow() >= next_; }

// The wait doubles with each failure in a row up to a minute: 1, 2, 4, 8, 16, 32, then 60 seconds.
void SaveRetry::Failed(const std::string& cause) {
    pause_ = pause_ <= 0 ? 1.0 : std::min(pause_ * 2, 60.0);
    next_ = SteadyNow() + pause_;
    // A repeated cause still lengthens the wait but is logged only once.
    if (cause == lastCause_) return;
    lastCause_ = cause;
    Log::Error("{0}; saving {1} is tried again later", cause, what_);
}

// Forgetting the cause lets the same failure be logged again if it returns, and zeroing the times
// makes the next save due at once.
void SaveRetry::Succeeded() {
    if (!lastCause_.empty()) Log::Info("Saving {0} works again", what_);
    lastCause_.clear();
    pause_ = 0;
    next_ = 0;
}

}  // namespace engine
