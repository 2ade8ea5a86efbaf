// The player data folder and the file operations that must never lose what is already on disk.
#include "engine/Storage.h"

#include "engine/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Storage {
namespace {
std::string g_Dir = "./";
int g_LockFd = -1;
std::function<void(const std::string&)> g_Written;

// mkstemp's template: the file's own name, then ".tmp." and six characters of its choosing.
constexpr const char* TEMP_INFIX = ".tmp.";
constexpr size_t TEMP_SUFFIX = 6;

std::string Reason() {
    return std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; some file systems refuse fsync on a folder, which is not a failure.
void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool IsTemporaryName(const std::string& name) {
    const size_t at = name.rfind(TEMP_INFIX);
    if (at == std::string::npos || at == 0 || name.size() != at + std::strlen(TEMP_INFIX) + TEMP_SUFFIX)
        return false;
    for (size_t i = at + std::strlen(TEMP_INFIX); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Only called with the folder locked: no other writer of ours can be using these.
void RemoveStaleTemporaries() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(g_Dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name) || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec))
            Log::Info("removed " + entry.path().string() + ", left by a write that did not finish");
    }
}
} // namespace

void SetDataDir(const std::string& dir) {
    g_Dir = dir.empty() ? "./" : dir;
    if (g_Dir.back() != '/') g_Dir += '/';
}
const std::string& DataDir() {
    return g_Dir;
}
std::string PathOf(const std::string& name) {
    return g_Dir + name;
}

FileState StateOf(const std::string& path, std::string* reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return FileState::Missing;
        if (reason) *reason = Reason();
        return FileState::Unknown;
    }
    if (S_ISREG(st.st_mode)) return FileState::Regular;
    if (reason) *reason = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    return FileState::NotRegular;
}

bool FileExists(const std::string& path) {
    return StateOf(path) == FileState::Regular;
}

bool ReadFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    out.clear();
    // Non-blocking, so a pipe put in the file's place cannot hold the game at its open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "missing" : Reason();
        return false;
    }
    struct stat st {};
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
        if (out.size() > maxBytes) {
            error = "the file grew past the " + std::to_string(maxBytes) + " bytes allowed";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    // A name of this writer's own: another process writing the same file can never truncate or rename
    // this one's unfinished copy.
    std::string temp = path + TEMP_INFIX + std::string(TEMP_SUFFIX, 'X');
    auto fail = [&](const char* step, int fd, bool created) {
        const std::string reason = Reason();
        if (fd >= 0) ::close(fd);
        if (created) ::unlink(temp.c_str());
        const std::string what = "could not write " + path + " (" + step + "): " + reason;
        if (error)
            *error = what;
        else
            Log::Error(what + "; any previous file is left as it was");
        return false;
    };
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("create", -1, false);
    if (::fchmod(fd, 0644) != 0) return fail("create", fd, true);
    size_t done = 0;
    while (done < bytes.size()) {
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
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", -1, true);
    SyncFolder(path);
    if (g_Written) g_Written(path);
    return true;
}

void SetWrittenHook(std::function<void(const std::string& path)> hook) {
    g_Written = std::move(hook);
}

bool DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        if (g_Written) g_Written(path);
        return true;
    }
    Log::Error("could not delete " + path + ": " + Reason());
    return false;
}

std::string KeepAside(const std::string& path) {
    std::string bytes, error;
    // Far above any file kept aside here (saves and preferences are kilobytes).
    if (!ReadFile(path, bytes, error, size_t(64) << 20)) {
        Log::Error("could not keep " + path + " aside: " + error);
        return "";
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
        return "";
    }
    if (!WriteFileAtomic(target, bytes, &error)) {
        Log::Error("could not keep " + path + " aside as " + target + ": " + error);
        return "";
    }
    Log::Warning("kept a copy of the damaged file " + path + " aside as " + target);
    return target;
}

LockResult LockDataDir() {
    if (g_LockFd >= 0) return LockResult::Locked;
    const int fd = ::open(g_Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("could not lock the data folder " + g_Dir + ": " + Reason());
        return LockResult::Unsupported;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held) Log::Warning("could not lock the data folder " + g_Dir + ": " + Reason());
        ::close(fd);
        return held ? LockResult::HeldElsewhere : LockResult::Unsupported;
    }
    g_LockFd = fd;
    RemoveStaleTemporaries();
    return LockResult::Locked;
}

void UnlockDataDir() {
    if (g_LockFd < 0) return;
    ::close(g_LockFd);
    g_LockFd = -1;
}
} // namespace Storage
