// The player data folder and the file operations that must never lose what is already on disk.
#include "engine/Storage.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Storage {
namespace {
std::string g_Dir = "./";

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
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        error = errno == ENOENT ? "missing" : Reason();
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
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

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    auto fail = [&](const char* step, int fd) {
        const std::string reason = Reason();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Log::Error("could not write " + path + " (" + step + "): " + reason +
                   "; any previous file is left as it was");
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return fail("create", -1);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return fail("write", fd);
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) return fail("flush", fd);
    if (::close(fd) != 0) return fail("close", -1);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", -1);
    SyncFolder(path);
    return true;
}

bool DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("could not delete " + path + ": " + Reason());
    return false;
}

std::string KeepAside(const std::string& path) {
    std::string target = path + ".bad";
    for (int n = 2; FileExists(target) && n < 1000; ++n) target = path + ".bad" + std::to_string(n);
    if (FileExists(target)) {
        Log::Error("could not keep " + path + " aside: every name up to " + target + " is taken");
        return "";
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error("could not keep " + path + " aside as " + target + ": " + Reason());
        return "";
    }
    Log::Warning("kept the unreadable file " + path + " aside as " + target);
    return target;
}
} // namespace Storage
