// Finding the game's data folder from the executable's own location, so a moved build or install still works.
#include "engine/GameData.h"

#include "engine/Log.h"

#include <filesystem>
#include <optional>

#ifndef TAVO_INSTALL_DATA_DIR
#define TAVO_INSTALL_DATA_DIR ""
#endif

namespace {
std::optional<std::string>& Chosen() {
    static std::optional<std::string> dir;
    return dir;
}

// Resolves the Linux link to the running executable. When the link cannot be read the path is
// empty, and Candidates() leaves out both folders built from it.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}
} // namespace

namespace GameData {
std::vector<std::string> Candidates() {
    std::vector<std::string> out;
    const std::filesystem::path exe = ExecutableFolder();
    if (!exe.empty()) {
        // An executable at /opt/game/bin/tavo gives /opt/game/bin/share/tavo here and
        // /opt/game/share/tavo from the next line.
        out.push_back((exe / "share" / "tavo").lexically_normal().string());
        out.push_back((exe.parent_path() / "share" / "tavo").lexically_normal().string());
    }
    if (std::string installed = TAVO_INSTALL_DATA_DIR; !installed.empty()) out.push_back(installed);
    out.push_back(TAVO_DATA_DIR);
    return out;
}

// The choice is kept in Chosen(), the fallback included, so a failed search logs its error once
// and not on each call. The reference returned is to that kept string, which SetDir() overwrites
// or destroys.
const std::string& Dir() {
    std::optional<std::string>& chosen = Chosen();
    if (chosen) return *chosen;
    const std::vector<std::string> candidates = Candidates();
    for (const std::string& dir : candidates) {
        // With an error code the check does not throw on an unreadable folder; that folder just
        // counts as having no marker.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / kMarker, ec)) {
            chosen = dir;
            return *chosen;
        }
    }
    std::string searched;
    for (const std::string& dir : candidates) searched += (searched.empty() ? "" : ", ") + dir;
    Log::Error(std::string("The game's data was not found (no ") + kMarker + " in " + searched + ")");
    chosen = TAVO_DATA_DIR;
    return *chosen;
}

std::string PathOf(const std::string& name) {
    return Dir() + "/" + name;
}

void SetDir(const std::string& dir) {
    if (dir.empty())
        Chosen().reset();
    else
        Chosen() = dir;
}
} // namespace GameData
