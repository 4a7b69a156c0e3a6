// Files.h — the one way files are read and written. A read opens without blocking, takes only a
// regular file and stops at a size cap; a write goes to a fresh private temporary file (never
// through a link), is flushed, renamed over the target, and the folder is flushed; an append
// adds whole lines or nothing. FolderLock keeps a second app off a data folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Caps of the files the app reads.
inline constexpr size_t kMaxDataFileBytes = 4u << 20;   // records, preferences, catalogues

struct FileRead {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::string text;      // the contents when Ok
    std::string problem;   // why not, for messages: "is not a regular file", "is larger than 64 KiB"
    explicit operator bool() const { return status == Status::Ok; }
};

// Reads `path` whole. A FIFO, device or folder is refused without waiting on it, and so is a
// file longer than `maxBytes`. `realPath`, when given, receives the path of the file actually
// opened (links resolved), so a caller can check where it lies.
FileRead ReadFile(const std::string& path, size_t maxBytes, std::string* realPath = nullptr);

// "64 KiB", "4 MiB", "512 bytes".
std::string DescribeBytes(size_t bytes);

// Writes `bytes` to `path` atomically; the file gets mode 0600. On failure the old file is
// untouched and the reason is logged, or stored in `problem` when one is given (then nothing
// is logged). The folder must exist.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* problem = nullptr);

// Appends `lines` (each ending in '\n') as one piece: on a short or failed write the file is
// cut back to its old length. Never follows a link; a new file gets mode 0600.
bool AppendLines(const std::string& path, std::string_view lines, std::string* problem = nullptr);
// Cuts a last line that lacks its '\n' (a write torn by a crash or a full disk); true if it cut.
bool CutTornTail(const std::string& path);

// Creates `folder` and its parents when missing; false with the reason otherwise.
bool EnsureFolder(const std::string& folder, std::string* problem = nullptr);
// Whether files can be made in `folder` (a read-only disk or missing rights say no); false
// with the reason otherwise.
bool FolderWritable(const std::string& folder, std::string* problem = nullptr);

// Removes what WriteFileAtomic leaves behind when the process dies between making its
// temporary file and renaming it: regular files named NAME.XXXXXXXX.tmp (eight hex digits)
// directly in `folder`, nothing else. Only safe while holding the folder's lock, so that no
// other app is halfway through a write. Returns how many went.
int RemoveStaleTemporaries(const std::string& folder);

// An advisory lock on FOLDER/.lock, held while the object lives. The system drops it when the
// process ends in any way, so a killed app never locks the folder for good.
class FolderLock {
public:
    // nullopt with `problem` set when another process holds the folder or the lock file
    // cannot be made. With `readOnly` (a folder that cannot be written) an existing lock file
    // is opened for reading and locked; without one the lock holds nothing (Held() is false):
    // an app that writes nothing cannot race another's saves.
    static std::optional<FolderLock> Acquire(const std::string& folder, std::string& problem, bool readOnly = false);
    bool Held() const { return fd_ >= 0; }
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// When a failing save is tried again and what is logged about it: the pause doubles from 1 s
// to 60 s (on the steady clock), and a cause is logged once, not at every try, until a save
// succeeds.
class SaveRetry {
public:
    explicit SaveRetry(std::string what) : what_(std::move(what)) {}
    bool Due() const;
    void Failed(const std::string& cause);
    void Succeeded();
    bool Failing() const { return !lastCause_.empty(); }
private:
    std::string what_;
    std::string lastCause_;
    double next_ = 0;
    double pause_ = 0;
};

}  // namespace engine
