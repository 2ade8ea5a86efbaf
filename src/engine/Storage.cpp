// The player data folder and the file operations that must never lose what is already on disk.
#include "engine/Storage.h"

#include "engine/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Storage {
namespace {
std::string gDir = "./";
int gLockFd = -1;
std::function<void(const std::string&)> gWritten;
int gSimulatedError = 0;
// The files whose leftover temporaries were looked for since the folder was locked.
std::set<std::string> gTidied;

// mkstemp's template: the file's own name, then ".tmp." and six characters of its choosing.
constexpr const char* kTempInfix = ".tmp.";
constexpr size_t kTempSuffix = 6;
// As the system allows: a chain of links longer than this is a loop.
constexpr int kMaxLinks = 40;

// Must be called before any other call that could change errno.
std::string Reason() {
    return std::strerror(errno);
}

WriteFault FaultOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return WriteFault::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFault::NotAllowed;
    case ENOENT:
    case ENOTDIR:
        return WriteFault::NoFolder;
    default:
        return WriteFault::Other;
    }
}

// "save/a" gives "save", "/a" gives "/", and a bare "a" gives ".", so the result can always be
// opened as a folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write or a delete lands on: the path itself, or the end of the chain of symbolic links it
// starts (which need not exist yet). false, with errno set, when the chain loops.
bool FileBehind(const std::string& path, std::string& file) {
    file = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::symlink)
            return true;
        const std::string next = std::filesystem::read_symlink(file, ec).string();
        if (ec || next.empty()) return true; // unreadable: the write itself reports what is wrong
        file = next.front() == '/' ? next : FolderOf(file) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// Makes the rename itself durable; some file systems refuse fsync on a folder, which is not a failure.
void SyncFolder(const std::string& path) {
    // A failure here is ignored: the rename has already happened and the new content is in place.
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary name of a write of that file: the file's name, ".tmp." and mkstemp's six characters.
bool IsTemporaryOf(const std::string& name, const std::string& file) {
    if (name.size() != file.size() + std::strlen(kTempInfix) + kTempSuffix || !name.starts_with(file) ||
        name.compare(file.size(), std::strlen(kTempInfix), kTempInfix) != 0)
        return false;
    for (size_t i = name.size() - kTempSuffix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Once per file and only in the folder this process holds locked: no other writer of ours can be using
// these. Only temporaries of the file being written are removed; whatever else shares the folder (the
// player's own "report.odt.tmp.Ab12Cd" among them) is not the game's to remove.
void RemoveStaleTemporaries(const std::string& file) {
    std::error_code ec;
    if (gLockFd < 0 || !std::filesystem::equivalent(FolderOf(file), gDir, ec) || !gTidied.insert(file).second)
        return;
    const std::string name = NameOf(file);
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), ec)) {
        if (!IsTemporaryOf(entry.path().filename().string(), name) || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec))
            Log::Info("removed " + entry.path().string() + ", left by a write that did not finish");
    }
}
} // namespace

void SetDataDir(const std::string& dir) {
    gDir = dir;
    if (!gDir.empty() && gDir.back() != '/') gDir += '/';
}
const std::string& DataDir() {
    return gDir;
}
bool HasDataDir() {
    return !gDir.empty();
}
std::string PathOf(const std::string& name) {
    return HasDataDir() ? gDir + name : std::string();
}

FileState StateOf(const std::string& path, std::string* reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            if (reason) *reason = Reason();
            return FileState::Unknown;
        }
        // A link to a file not there yet is a file to be made; a link into a folder that is gone (a disk
        // not mounted) is not known to be empty.
        std::string file;
        struct stat folder {};
        if (FileBehind(path, file) && file != path &&
            (::stat(FolderOf(file).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
            if (reason) *reason = "it is a link to " + file + ", whose folder is missing";
            return FileState::Unknown;
        }
        return FileState::Missing;
    }
    if (S_ISREG(st.st_mode)) return FileState::Regular;
    if (reason) *reason = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    return FileState::NotRegular;
}

// False also covers folders and paths that could not be examined; StateOf tells these cases apart.
bool FileExists(const std::string& path) {
    return StateOf(path) == FileState::Regular;
}

// The content in out counts only when this returns true: a read that fails midway leaves the part
// read so far.
bool ReadFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    out.clear();
    // Non-blocking, so a pipe put in the file's place cannot hold the game at its open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "missing" : Reason();
        return false;
    }
    struct stat st {};
    // Asks the open descriptor and not the path, so the file examined is the very one that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    if (size_t(st.st_size) > maxBytes) {
        error = "the file is " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
        ::close(fd);
        return false;
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, size_t(n));
        // The size was checked before reading, but the file may grow meanwhile. With a limit of
        // 10000, a first block of 8192 passes and a second full one fails, so out exceeds the
        // limit by at most one buffer.
        if (out.size() > maxBytes) {
            error = "the file grew past the " + std::to_string(maxBytes) + " bytes allowed";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, WriteError* error) {
    auto report = [&](std::string what, WriteFault fault) {
        if (error)
            *error = {std::move(what), fault};
        else
            Log::Error(what + "; any previous file is left as it was");
        return false;
    };
    if (path.empty())
        return report("could not write: there is no folder for the game's data", WriteFault::NoFolder);
    std::string file;
    if (!FileBehind(path, file))
        return report("could not write " + path + ": " + Reason(), WriteFault::Other);
    RemoveStaleTemporaries(file);
    // A name of this writer's own: another process writing the same file can never truncate or rename
    // this one's unfinished copy.
    std::string temp = file + kTempInfix + std::string(kTempSuffix, 'X');
    auto fail = [&](const char* step, int fd, bool created) {
        const int code = errno;
        const std::string reason = Reason();
        if (fd >= 0) ::close(fd);
        if (created) ::unlink(temp.c_str());
        const std::string where = file == path ? path : path + " (a link to " + file + ")";
        return report("could not write " + where + " (" + step + "): " + reason, FaultOf(code));
    };
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("create", -1, false);
    if (::fchmod(fd, 0644) != 0) return fail("create", fd, true);
    size_t done = 0;
    while (done < bytes.size() || gSimulatedError) {
        if (gSimulatedError) {
            errno = gSimulatedError;
            return fail("write", fd, true);
        }
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return fail("write", fd, true);
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) return fail("flush", fd, true);
    if (::close(fd) != 0) return fail("close", -1, true);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename", -1, true);
    SyncFolder(file);
    if (gWritten) gWritten(path);
    return true;
}

void SimulateWriteFailure(int error) {
    gSimulatedError = error;
}

void SetWrittenHook(std::function<void(const std::string& path)> hook) {
    gWritten = std::move(hook);
}

bool DeleteFile(const std::string& path) {
    std::string file;
    if (FileBehind(path, file) && (::unlink(file.c_str()) == 0 || errno == ENOENT)) {
        if (gWritten) gWritten(path);
        return true;
    }
    Log::Error("could not delete " + path + ": " + Reason());
    return false;
}

std::string KeepAside(const std::string& path, WriteFault* fault) {
    auto failed = [fault](WriteFault why) {
        if (fault) *fault = why;
        return std::string();
    };
    if (fault) *fault = WriteFault::None;
    std::string bytes, error;
    // Far above any file kept aside here (saves and preferences are kilobytes).
    if (!ReadFile(path, bytes, error, size_t(64) << 20)) {
        Log::Error("could not keep " + path + " aside: " + error);
        return failed(WriteFault::Other);
    }
    std::string target = path + ".bad";
    for (int n = 2; FileExists(target) && n <= 1000; ++n) {
        std::string kept, ignored;
        if (ReadFile(target, kept, ignored, bytes.size()) && kept == bytes) {
            Log::Warning("the damaged file " + path + " is kept aside as " + target + " already");
            return target;
        }
        target = path + ".bad" + std::to_string(n);
    }
    if (FileExists(target)) {
        Log::Error("could not keep " + path + " aside: every name up to " + target + " is taken");
        return failed(WriteFault::Other);
    }
    WriteError written;
    if (!WriteFileAtomic(target, bytes, &written)) {
        Log::Error("could not keep " + path + " aside as " + target + ": " + written.what);
        return failed(written.fault);
    }
    Log::Warning("kept a copy of the damaged file " + path + " aside as " + target);
    return target;
}

LockResult LockDataDir() {
    if (gLockFd >= 0) return LockResult::Locked;
    if (!HasDataDir()) return LockResult::Unsupported;
    const int fd = ::open(gDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("could not lock the data folder " + gDir + ": " + Reason());
        return LockResult::Unsupported;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held) Log::Warning("could not lock the data folder " + gDir + ": " + Reason());
        ::close(fd);
        return held ? LockResult::HeldElsewhere : LockResult::Unsupported;
    }
    gLockFd = fd;
    gTidied.clear();
    return LockResult::Locked;
}

void UnlockDataDir() {
    if (gLockFd < 0) return;
    ::close(gLockFd);
    gLockFd = -1;
}
} // namespace Storage
