// The per-user data folder, and the fallbacks when the environment does not name one.
#include "platform/sdl/UserDataFolder.h"

#include "engine/Log.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace UserDataFolder {
namespace {
// No organisation folder: the data lives in one "tavo" folder of the user's data folder.
constexpr const char* kApp = "tavo";
} // namespace

std::optional<std::string> AccountHome() {
#ifndef _WIN32
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] != '\0')
        return std::string(found->pw_dir);
#endif
    return std::nullopt;
}

std::string Find() {
    return Find(AccountHome());
}

std::string Find(const std::optional<std::string>& accountHome) {
    if (char* pref = SDL_GetPrefPath("", kApp)) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    const std::string why = SDL_GetError();
    // The place the environment would have named, below the account's home instead.
    if (accountHome) {
        const std::string dir = *accountHome + "/.local/share/" + kApp + "/";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!ec && std::filesystem::is_directory(dir, ec)) {
            Log::Warning("no user data folder from the environment (" + why + "); using " + dir +
                         ", below the account's home folder");
            return dir;
        }
        Log::Error("no user data folder from the environment (" + why + "), and " + dir +
                   " cannot be made: " + ec.message());
    } else {
        Log::Error("no user data folder from the environment (" + why +
                   "), and the account has no home folder");
    }
    return "";
}
} // namespace UserDataFolder
