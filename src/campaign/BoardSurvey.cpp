// Walks the daily schedule over a run of days and the random-level buttons over their runs.
#include "campaign/BoardSurvey.h"

#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/RandomLevelSettings.h"
#include "generation/RandomRun.h"

#include <chrono>
#include <cstdio>

namespace BoardSurvey {

namespace {
// Walks daily and random-button boards, hands each to a callback under a text name, and looks a
// board up again from such a name. A daily name is resolved by running its day again and comparing
// names, a random one by generating from the button, orientation and seed it carries. Walk and
// search share the helpers that build names and set up the generator, so a change to one of those
// applies to both.
const char* Orientation(bool landscape) {
    return landscape ? "landscape" : "portrait";
}

LocalDate AddDays(const LocalDate& d, int days) {
    using namespace std::chrono;
    // Going through a day count carries over month and year ends: 2027-02-27 plus 2 days gives
    // 2027-03-01.
    const sys_days day =
        sys_days{year_month_day{year{d.year}, month{unsigned(d.month)}, std::chrono::day{unsigned(d.day)}}} +
        std::chrono::days{days};
    const year_month_day ymd{day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

void VisitLevels(const LocalDate& date, bool landscape, const GameProgression& sets, const Visit& visit) {
    const std::string prefix = "daily " + date.ToString() + " " + Orientation(landscape) + " ";
    for (const auto& stage : sets.stages)
        for (int i = 0; i < stage->LevelCount(); ++i)
            visit(prefix + stage->stageId + ":" + std::to_string(i + 1), *stage->levels[size_t(i)]);
}

void DailyOf(const LocalDate& date, bool landscape, const VisitDay& visit) {
    const GenerationReport::DailyResult r = GenerationReport::RunDaily(date, landscape);
    // A run without a progression is passed over silently, so a visitor may get fewer than two
    // calls per day.
    if (r.progression) visit(date, landscape, *r.progression);
}

std::string RandomName(int button, bool landscape, int seed) {
    return "random button " + std::to_string(button) + " " + Orientation(landscape) + " seed " +
           std::to_string(seed);
}

void SetUpButton(Generation& gen, int button) {
    kRandomLevelButtons[button].ApplyTo(gen);
    // Set after ApplyTo so that the button's settings cannot replace it. The runs and RandomBoard
    // both come through here, which keeps a seed under the same settings in either.
    gen.maxMulti = -1;
}

BoardLayout RandomBoard(int button, bool landscape, int seed) {
    GenerationReport::OrientationScope orientation(landscape);
    Generation gen;
    SetUpButton(gen, button);
    gen.seed = seed;
    bool ok = false;
    return *gen.GenerateGameBoard(ok);
}
} // namespace

void ForEachDailyDay(const LocalDate& first, int days, const VisitDay& visit) {
    for (int d = 0; d < days; ++d)
        for (bool landscape : {false, true}) DailyOf(AddDays(first, d), landscape, visit);
}

void ForEachDailyBoard(const LocalDate& first, int days, const Visit& visit) {
    ForEachDailyDay(first, days, [&](const LocalDate& date, bool landscape, const GameProgression& sets) {
        VisitLevels(date, landscape, sets, visit);
    });
}

void ForEachRandomRunBoard(int button, bool landscape, int count, const Visit& visit) {
    if (button < 0 || button > 2) return;
    GenerationReport::OrientationScope orientation(landscape);
    Generation gen;
    SetUpButton(gen, button);
    gen.seed = 0;
    RandomRun run;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<BoardLayout> level = run.Next(gen);
        // The seed is read after Next, so the name carries that of the level just made and not the
        // loop index.
        visit(RandomName(button, landscape, run.LevelSeed()), *level);
    }
}

void ForEachRandomButtonBoard(int perButton, const Visit& visit) {
    for (int button = 0; button < 3; ++button) {
        // Subtracting the rounded-down half gives portrait the odd level: 5 per button makes 3
        // portrait and 2 landscape.
        ForEachRandomRunBoard(button, false, perButton - perButton / 2, visit);
        ForEachRandomRunBoard(button, true, perButton / 2, visit);
    }
}

bool FindBoard(const std::string& name, BoardLayout& out) {
    char orientation[16] = {}, date[16] = {}, set[16] = {};
    int button = 0, seed = 0, level = 0;
    if (std::sscanf(name.c_str(), "random button %d %15s seed %d", &button, orientation, &seed) == 3) {
        const std::string o = orientation;
        if (button < 0 || button > 2 || (o != "portrait" && o != "landscape")) return false;
        out = RandomBoard(button, o == "landscape", seed);
        // sscanf accepts looser spellings, such as "seed 07" or text after the number, so the name
        // is rebuilt and must match exactly. By then out has been assigned in either case.
        return RandomName(button, o == "landscape", seed) == name;
    }
    // The width 15 leaves room for the terminating zero in each 16-byte buffer. The set and level
    // are scanned only to confirm the form; date and orientation choose the day to run.
    if (std::sscanf(name.c_str(), "daily %15s %15s %15[^:]:%d", date, orientation, set, &level) == 4) {
        const auto d = LocalDate::Parse(date);
        const std::string o = orientation;
        if (!d || (o != "portrait" && o != "landscape")) return false;
        bool found = false;
        DailyOf(*d, o == "landscape", [&](const LocalDate& day, bool landscape, const GameProgression& sets) {
            VisitLevels(day, landscape, sets, [&](const std::string& n, const BoardLayout& l) {
                // The exact name picks the level, and out is written only on a match.
                if (n == name) out = l, found = true;
            });
        });
        return found;
    }
    return false;
}

} // namespace BoardSurvey
