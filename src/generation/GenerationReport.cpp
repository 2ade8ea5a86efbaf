// Off-line runs of the generator and the daily schedule, written as level text.
#include "generation/GenerationReport.h"

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Scene.h"
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "generation/LevelText.h"
#include "generation/LevelVetting.h"
#include "generation/SetBuilder.h"
#include "generation/ThemeManager.h"

namespace GenerationReport {
namespace {
// Frames without a window or input, at a fixed step.
class QuietBackend : public IBackend {
public:
    bool PollInput(InputFrame&) override { return true; }
    // The step does not depend on how long a frame really took, so a repeated run sees the same
    // deltas on any machine.
    float FrameDelta() override { return 1.0f / 60.0f; }
};

const char* OrientationName(bool landscape) {
    return landscape ? "landscape" : "portrait";
}
} // namespace

// The old size is read in the initialiser list, before the body changes it. The headless screen is
// shared by whoever uses it, so a nested scope puts back the size of the outer one.
OrientationScope::OrientationScope(bool landscape)
    : w_(Display::Headless().Width()), h_(Display::Headless().Height()) {
    if (landscape)
        Display::Headless().SetResolution(960, 540, false);
    else
        Display::Headless().SetResolution(540, 960, false);
}

// Runs on every way out of the caller, including the early return of ThemeLevels.
OrientationScope::~OrientationScope() {
    Display::Headless().SetResolution(w_, h_, false);
}

// The date reaches the schedule only through the Clock override, because the day getters take no
// date. It has to be set before the scene is built and stay set until the generation has ended.
DailyResult RunDaily(const LocalDate& date, bool landscape) {
    OrientationScope orientation(landscape);
    const auto previousDate = Clock::DateOverride();
    Clock::SetDateOverride(date);

    DailyResult result;
    {
        // app is built from scene and backend, so it is declared last and destroyed first. The
        // inner block ends the whole scene before the date override is put back.
        Scene scene;
        QuietBackend backend;
        Application app(scene, backend);
        Generation* gen = scene.CreateObject("Generation")->AddComponent<Generation>();
        ThemeManager* themes = scene.CreateObject("ThemeManager")->AddComponent<ThemeManager>();
        SetBuilder* builder = scene.CreateObject("StageCreator")->AddComponent<SetBuilder>(*gen);
        DailySchedule* online =
            scene.CreateObject("OnlineManager")->AddComponent<DailySchedule>(*themes, *builder);
        // The handlers hold result by reference, which is why it is declared outside the block and
        // outlives the scene.
        online->eventFetchNumStagesStarted.Add([&] { result.events.push_back("fetch"); });
        online->eventLevelGenerationStarted.Add([&] { result.events.push_back("start"); });
        online->eventGenerationProgressed.Add([&] { result.events.push_back("progress"); });

        result.dayId = DailySchedule::GetTodaysDayID();
        result.dayString = DailySchedule::GetDate();
        result.dateSeed = DailySchedule::GetDateSeed(result.dayString);
        online->StartRoutine(online->GenerateLevels());
        // Far more frames than the largest day needs; a stuck routine ends the run instead of hanging.
        for (int i = 0; i < 10000 && scene.GetRoutines().Count() > 0; ++i) {
            app.Step();
            // A count of 10000 means the frame cap was reached; progression then holds whatever
            // had been made by that time.
            ++result.frames;
        }
        // The result shares ownership of the progression, so the sets outlive the scene that made
        // them.
        result.progression = online->dailyProgression;
        app.Shutdown();
    }
    Clock::SetDateOverride(previousDate);
    return result;
}

// landscape is only printed here, so it has to be the value RunDaily was given or the header
// misstates the run.
std::string FormatDaily(const LocalDate& date, bool landscape, const DailyResult& result) {
    // Without a progression the text is the "# daily" line alone, with 0 sets.
    const int sets = result.progression ? result.progression->Length() : 0;
    std::string out = "# daily " + date.ToString() + " " + OrientationName(landscape) + " day " +
                      std::to_string(result.dayId) + " date_seed " + std::to_string(result.dateSeed) +
                      " sets " + std::to_string(sets) + "\n";
    for (int i = 0; i < sets; ++i) {
        const Stage* stage = result.progression->stages[size_t(i)].get();
        // A skipped set still uses up its index, so the seeds printed for the later sets do not
        // shift.
        if (!stage) continue;
        // The tries keep a board of several solutions only when none of them found one; say which.
        std::string levels;
        // Nothing is ever added to this, so Judge finds each board fresh and does solve it. For a
        // repeat, Judge leaves unique false without solving, and a set holding one board twice
        // would be reported as having several solutions.
        SeenBoards none;
        std::string key;
        int several = 0;
        for (const auto& level : stage->levels) {
            if (!LevelVetting::Judge(*level, none, key).unique) {
                ++several;
                levels += "# several solutions: the best of its tries\n";
            }
            levels += FormatLevel(*level) + "\n";
        }
        // The set line carries the count of levels with several solutions, so it is written after
        // the loop has built their text. The seed is worked out from the index: with date seed
        // 15032024, set index 2 prints 15032074.
        out += "# set " + stage->stageId + " reward " + std::to_string(stage->rewardCount) + " seed " +
               std::to_string(result.dateSeed + 25 * i) + " levels " + std::to_string(stage->LevelCount()) +
               (several ? " with several solutions " + std::to_string(several) : "") + "\n" + levels;
    }
    return out;
}

std::string Daily(const LocalDate& date, bool landscape) {
    return FormatDaily(date, landscape, RunDaily(date, landscape));
}

std::string ThemeLevels(int themeIndex, int firstSeed, int count, bool landscape) {
    OrientationScope orientation(landscape);
    ThemeList list;
    list.InitLocalThemes();
    // An unknown theme gives an empty string, as does a count of 0 or less.
    if (themeIndex < 0 || themeIndex >= int(list.themes.size())) return "";
    const GenTheme& theme = list.themes[size_t(themeIndex)];
    Generation gen;
    std::string out;
    for (int seed = firstSeed; seed < firstSeed + count; ++seed) {
        // gen is shared by all the seeds and gen.seed is printed as the final seed, so the board
        // must be generated before the line is put together.
        auto level = theme.GenerateBoard(seed, gen);
        out += "# theme " + std::to_string(themeIndex) + " seed " + std::to_string(seed) + " " +
               OrientationName(landscape) + " final_seed " + std::to_string(gen.seed) + "\n";
        out += FormatLevel(*level) + "\n";
    }
    return out;
}

std::string GeneratorLevel(Generation& gen, bool landscape) {
    OrientationScope orientation(landscape);
    // Copied first so that the line shows the seed the run began with as well as the one gen holds
    // afterwards. The board is written out even when success stays false.
    const int seed = gen.seed;
    bool success = false;
    auto level = gen.GenerateGameBoard(success);
    return "# seed " + std::to_string(seed) + " " + OrientationName(landscape) + " final_seed " +
           std::to_string(gen.seed) + (success ? " success" : " failed") + "\n" + FormatLevel(*level) + "\n";
}
} // namespace GenerationReport
