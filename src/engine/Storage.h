// Where player data lives (the user's data folder, or wherever --data-dir points), and safe file writes.
#pragma once
#include <functional>
#include <string>

namespace Storage {
// Set once at start by the app (the platform's per-user folder, or the --data-dir option). "" means there
// is no folder for player data: nothing is read from or written to any folder.
void SetDataDir(const std::string& dir);
// The folder, with a trailing separator; the working folder until set, "" when there is none.
const std::string& DataDir();
bool HasDataDir();
// DataDir() + name; "" when there is no folder.
std::string PathOf(const std::string& name);

enum class FileState {
    Missing,    // nothing there
    Regular,    // a file
    NotRegular, // a folder, device, pipe...
    Unknown,    // cannot be told (the folder cannot be searched, an I/O error)
};
// What is at the path; the reason goes to reason (when given) for NotRegular and Unknown.
FileState StateOf(const std::string& path, std::string* reason = nullptr);
bool FileExists(const std::string& path);
// Reads the whole regular file, at most maxBytes; false with the reason in error (a missing file gives
// "missing"). Folders, devices and pipes are refused without reading, so nothing can block or run on.
bool ReadFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes);
// Why a write failed, as far as the player can act on it.
enum class WriteFault {
    None,
    NoSpace,    // the disk or the user's quota is full
    NotAllowed, // no permission, or a read-only disk
    NoFolder,   // the folder to write in is missing
    Other,
};
struct WriteError {
    std::string what; // for the log: the path, the step and the system's reason
    WriteFault fault = WriteFault::None;
};
// Replaces the file in one step: a temporary file of this writer's own beside it is written, flushed to
// disk and renamed over the old one, so a crash, a full disk or another writer leaves the previous file
// whole. A path that is a symbolic link stays one: the file it leads to is the one replaced. A failure is
// logged, or, when error is given, described there for the caller to report.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, WriteError* error = nullptr);
// Makes every later write fail as the system would with this error number (ENOSPC, EROFS...), until
// called with 0: how tests put the game on a full disk or in a read-only folder.
void SimulateWriteFailure(int error);
// Removes the file (for a symbolic link, the file it leads to: the link stays); true when it is gone
// afterwards. Logs a failure.
bool DeleteFile(const std::string& path);
// Called after each completed write or removal, with the file's path: a platform that keeps its files
// elsewhere (the browser's IndexedDB) stores them at once. Empty by default.
void SetWrittenHook(std::function<void(const std::string& path)> hook);
// Copies a damaged file aside (path + ".bad", or ".bad2"... when taken) before anything replaces it, and
// leaves the file where it is; a copy that already holds the same bytes is used again. Returns the copy's
// path, or "" when no copy could be made, with why the copy could not be written in fault when given.
// Logs either way.
std::string KeepAside(const std::string& path, WriteFault* fault = nullptr);

enum class LockResult { Locked, HeldElsewhere, Unsupported };
// Takes an advisory lock on the data folder for the rest of the process, so that only one running game
// writes there. HeldElsewhere: another process holds it. Unsupported: the folder cannot be locked (logged;
// the caller may go on). Once locked, the first write of each file removes the temporary files that
// killed writers of that file left beside it; nothing else in the folder is touched.
LockResult LockDataDir();
// Lets go of the lock (tests; the process's end does it too).
void UnlockDataDir();
} // namespace Storage
