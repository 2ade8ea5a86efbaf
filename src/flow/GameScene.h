// Builds the game's scene: camera, managers, views and screens, wired to the options it starts with.
#pragma once
#include <optional>
#include <string>

class Scene;

struct GameOptions {
    std::string dataDir;           // where the save file and preferences live
    std::string date;              // YYYY-MM-DD: overrides the local date
    std::string level;             // SET:LEVEL: start in a campaign level (A:1)
    std::string daily;             // SET:LEVEL: start in a daily level of the date
    std::optional<int> randomRun;  // 0, 1 or 2: start a random run with that button's settings
};

void BuildGame(Scene& scene, const GameOptions& options);
