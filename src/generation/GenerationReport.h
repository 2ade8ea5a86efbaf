// Generated levels and daily sets as text, produced off-line in a private scene: the levels tool prints
// these and the golden tests compare them.
#pragma once
#include "board/BoardData.h"
#include "generation/LocalDate.h"

#include <memory>
#include <string>
#include <vector>

class Generation;

namespace GenerationReport {
// Sets the headless screen to portrait (540x960) or landscape (960x540) and restores it when it ends;
// the generator lays boards along the longer side of the screen.
class OrientationScope {
public:
    explicit OrientationScope(bool landscape);
    ~OrientationScope();
    OrientationScope(const OrientationScope&) = delete;
    OrientationScope& operator=(const OrientationScope&) = delete;

private:
    int w_, h_;
};

struct DailyResult {
    int dayId = 0;
    std::string dayString;
    int dateSeed = 0;
    std::shared_ptr<GameProgression> progression;
    // Frames the generation took and the progress events seen, in order ("fetch", "start", "progress").
    int frames = 0;
    std::vector<std::string> events;
};

// Runs the daily schedule's generation for that date to its end, frame by frame, in a scene of its own.
DailyResult RunDaily(const LocalDate& date, bool landscape);
// "# daily ..." and "# set ..." lines, then each set's levels in play order, in the level text form.
std::string FormatDaily(const LocalDate& date, bool landscape, const DailyResult& result);
std::string Daily(const LocalDate& date, bool landscape);

// Levels of a built-in theme for the seeds first .. first + count - 1, each after a "# theme ..." line.
std::string ThemeLevels(int themeIndex, int firstSeed, int count, bool landscape);
// One level from the generator's current settings and seed, after a "# seed ..." line.
std::string GeneratorLevel(Generation& gen, bool landscape);
} // namespace GenerationReport
