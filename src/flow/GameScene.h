// Builds the game's scene: camera, managers, views and screens, wired to the options it starts with.
#pragma once
#include <optional>
#include <string>

class Scene;

struct GameOptions {
    std::string dataDir;          // where the save file and preferences live
    std::string date;             // YYYY-MM-DD: overrides the local date
    std::string level;            // SET:LEVEL: start in a campaign level (A:1)
    std::string daily;            // SET:LEVEL: start in a daily level of the date
    std::optional<int> randomRun; // 0, 1 or 2: start a random run with that button's settings
    std::string campaignFile;     // the campaign to play; data/campaign.txt when empty
    bool startupScreen = false;   // open on the start-up screen (what a player sees first)
    std::string language;         // play in this language, as if the player had chosen it
    bool savedElsewhere = false;  // another copy writes the save: this one plays without saving, and says so
    std::string folderUnreadable; // why the platform could not read the data folder's files: play on
                                  // defaults, save nothing, and say so ("" when it could)
};

// Creates what the scene lacks (a camera, managers or views already in it are used as they are) and
// connects every layer's hooks. The hooks that live outside the scene are put back to their defaults
// when the scene's wiring object is destroyed.
void BuildGame(Scene& scene, const GameOptions& options);
