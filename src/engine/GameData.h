// Where the data shipped with the game lives: next to an installed game, in a build folder, or in the
// sources.
#pragma once
#include <string>
#include <vector>

namespace GameData {
// The file that marks a folder as the game's data folder.
constexpr const char* kMarker = "campaign.txt";

// The folders searched, in order: "share/tavo" beside the executable (a build folder) and "../share/tavo"
// above it (an installed or moved tree), then the folder it was installed to and the source folder.
std::vector<std::string> Candidates();
// The first candidate holding the marker, found once; when none does, an error is logged and the source
// folder is used, so each loader reports its own missing file.
const std::string& Dir();
// Dir() + "/" + name.
std::string PathOf(const std::string& name);
// Uses this folder from now on (tests); an empty one searches again.
void SetDir(const std::string& dir);
} // namespace GameData
