// The daily schedule: dates, day ids and seeds, the new-day cycle, and the sets generated over frames.
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/SetBuilder.h"
#include "generation/ThemeManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace {
LocalDate Date(const char* text) {
    return *LocalDate::Parse(text);
}

// A scene with the generation singletons and a fixed date, as the game sets them up.
struct DailyScene : ::testing::Test {
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    GenerationReport::OrientationScope orientation{false};
    Generation* gen = scene.CreateObject("Generation")->AddComponent<Generation>();
    ThemeManager* themes = scene.CreateObject("ThemeManager")->AddComponent<ThemeManager>();
    SetBuilder* creator = scene.CreateObject("StageCreator")->AddComponent<SetBuilder>(*gen);
    DailySchedule* online =
        scene.CreateObject("OnlineManager")->AddComponent<DailySchedule>(*themes, *creator);
    std::string stored;
    int resets = 0;

    void SetUp() override {
        Clock::SetDateOverride(Date("2026-12-25"));
        online->saveHooks.getDailyDate = [this] { return stored; };
        online->saveHooks.setDate = [this](const std::string& today) { stored = today; };
        online->saveHooks.resetDailyProgress = [this] { ++resets; };
    }
    void TearDown() override { Clock::SetDateOverride(std::nullopt); }
    int RunUntilIdle(int limit = 2000) {
        int frames = 0;
        while (scene.GetRoutines().Count() > 0 && frames < limit) {
            app.Step();
            ++frames;
        }
        return frames;
    }
};
} // namespace

TEST(LocalDate, ParsesOnlyRealDates) {
    EXPECT_EQ(LocalDate::Parse("2028-02-29"), (LocalDate{2028, 2, 29}));
    for (const char* bad :
         {"2027-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "26-12-2026", "2026-12-3x", ""})
        EXPECT_FALSE(LocalDate::Parse(bad)) << bad;
    EXPECT_EQ(Date("2026-12-17").ToString(), "2026-12-17");
}

// In UTC, so the noons below are the dates named whatever zone the machine is in.
TEST(Clock, AMomentGivesItsLocalDateOrNothingWhenNoDateHoldsIt) {
    const char* zone = std::getenv("TZ");
    const std::optional<std::string> kept = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "UTC", 1);
    tzset();
    const struct {
        std::time_t when;
        std::optional<LocalDate> date;
    } cases[] = {
        {1781524800, LocalDate{2026, 6, 15}},
        {253402257600, LocalDate{9999, 12, 31}},
        {253402344000, std::nullopt},      // 10000-01-01
        {-62152833600, std::nullopt},      // the year 0
        {67767979403592000, std::nullopt}, // the year 2^31 + 100: the system holds it, an int does not
        {67768134032635200, std::nullopt}, // the year 2^31 + 5000: past what the system converts
        {std::numeric_limits<std::time_t>::max(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Clock::DateAt(c.when), c.date) << c.when;
    if (kept)
        setenv("TZ", kept->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DailySchedule, DayStringDayIdSeedsAndNames) {
    struct Case {
        const char* date;
        const char* dayString;
        int dayId;
    };
    const Case cases[] = {{"2026-12-17", "17122026", 3},
                          {"2027-01-01", "01012027", 4},
                          {"2026-12-27", "27122026", 6},
                          {"2026-12-21", "21122026", 0},
                          {"2026-12-26", "26122026", 5}};
    for (const Case& c : cases) {
        Clock::SetDateOverride(Date(c.date));
        EXPECT_EQ(DailySchedule::GetDate(), c.dayString);
        EXPECT_EQ(DailySchedule::GetTodaysDayID(), c.dayId) << c.date;
    }
    Clock::SetDateOverride(std::nullopt);
    EXPECT_EQ(DailySchedule::GetDateSeed("01012027"), 1012027);
    for (const char* bad : {"00000000", "garbage"}) {
        const int seed = DailySchedule::GetDateSeed(bad);
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 10000);
    }
    EXPECT_EQ(DailySchedule::GetDayName(7), "");
    EXPECT_EQ(DailySchedule::GetDayName(-1), "");
    EXPECT_EQ(DailySchedule::GetDayNameShort(7), "");
    EXPECT_EQ(DailySchedule::GetDayNameShort(4), "D");
    EXPECT_EQ(DailySchedule::GetDayName(2), "_day_wednesday");
    DailySchedule::termLookup = [](const std::string& term) { return "<" + term + ">"; };
    EXPECT_EQ(DailySchedule::GetDayName(6), "<_day_sunday>");
    DailySchedule::termLookup = nullptr;
}

TEST_F(DailyScene, FridayMakesOneSetOfItsThemeInDifficultyOrder) {
    std::vector<std::string> events;
    online->eventFetchNumStagesStarted.Add([&] { events.push_back("fetch"); });
    online->eventLevelGenerationStarted.Add([&] { events.push_back("start"); });
    online->eventGenerationProgressed.Add([&] {
        events.push_back("progress " + std::to_string(online->generationProgress) + "/" +
                         std::to_string(online->generationProgressTotal));
    });
    online->StartRoutine(online->GenerateLevels());
    EXPECT_TRUE(online->isGeneratingLevels);
    const int frames = RunUntilIdle();
    EXPECT_FALSE(online->isGeneratingLevels);
    // One level per frame, plus the frames before the first level and after the last.
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 30);
    ASSERT_EQ(events.size(), 2u + 26u);
    EXPECT_EQ(events[0], "fetch");
    EXPECT_EQ(events[1], "start");
    EXPECT_EQ(events[2], "progress 0/25");
    EXPECT_EQ(events.back(), "progress 25/25");
    EXPECT_TRUE(online->GenerationComplete());
    EXPECT_FLOAT_EQ(online->GenerationProgress(), 1.0f);
    EXPECT_EQ(online->numberOfStages, 1);

    GameProgression* progression = online->Progression();
    ASSERT_NE(progression, nullptr);
    ASSERT_EQ(progression->Length(), 1);
    const Stage& stage = *progression->stages[0];
    EXPECT_EQ(stage.stageId, "DA");
    EXPECT_EQ(stage.rewardCount, 5);
    ASSERT_EQ(stage.LevelCount(), 25);

    // The set is the Friday theme's levels from seeds date seed + 333 j, sorted by difficulty.
    const GenTheme& friday = themes->themeList->themes[4];
    std::vector<std::shared_ptr<BoardLayout>> expected;
    for (int j = 0; j < 25; ++j) expected.push_back(friday.GenerateBoard(25122026 + 333 * j, *gen));
    SetBuilder::SortAndTrim(expected);
    for (int j = 0; j < 25; ++j) {
        EXPECT_EQ(stage.levels[size_t(j)]->layout, expected[size_t(j)]->layout) << "level " << j;
        if (j > 0) {
            EXPECT_LE(stage.levels[size_t(j - 1)]->difficulty, stage.levels[size_t(j)]->difficulty);
        }
    }
}

TEST_F(DailyScene, SundayMakesThreeSetsFromConsecutiveSeeds) {
    Clock::SetDateOverride(Date("2026-12-27"));
    online->StartRoutine(online->GenerateLevels());
    RunUntilIdle();
    ASSERT_TRUE(online->GenerationComplete());
    EXPECT_EQ(online->generationProgressTotal, 75);
    GameProgression* progression = online->Progression();
    ASSERT_EQ(progression->Length(), 3);
    auto picks = themes->GetTodaysThemes(27122026, 3, 6);
    const char* ids[3] = {"DA", "DB", "DC"};
    for (int i = 0; i < 3; ++i) {
        const Stage& stage = *progression->stages[size_t(i)];
        EXPECT_EQ(stage.stageId, ids[i]);
        EXPECT_EQ(stage.rewardCount, picks[size_t(i)]->rewardCount);
        // The hardest level of a set is the hardest of the 25 seeds stage seed + 333 j.
        float hardest = 0;
        for (int j = 0; j < 25; ++j)
            hardest = std::max(
                hardest, picks[size_t(i)]->GenerateBoard(27122026 + 25 * i + 333 * j, *gen)->difficulty);
        EXPECT_EQ(stage.levels.back()->difficulty, hardest) << ids[i];
    }
}

TEST_F(DailyScene, OneGenerationPerDayAndANewDayResets) {
    online->OnDailyEnter();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(stored, "25122026");
    online->OnUIAnimCompete();
    EXPECT_TRUE(online->IsDailyLevelsReady());
    RunUntilIdle();
    EXPECT_TRUE(online->GenerationComplete());
    auto first = online->dailyProgression;

    // Leaving, entering again the same day, or coming back from a screen above starts nothing.
    online->OnDailyExit();
    online->OnDailyEnter();
    online->OnUIAnimCompete();
    online->OnDailyGainedFocus();
    online->OnUIAnimCompete();
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(online->dailyProgression, first);

    // The date changes while the game runs: the next entry resets and generates the new day.
    Clock::SetDateOverride(Date("2026-12-26"));
    online->OnDailyExit();
    online->OnUIAnimCompete();
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
    online->OnDailyEnter();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(stored, "26122026");
    EXPECT_FALSE(online->IsDailyLevelsReady());
    EXPECT_EQ(online->generationProgress, 0);
    online->OnUIAnimCompete();
    RunUntilIdle();
    ASSERT_NE(online->dailyProgression, first);
    EXPECT_EQ(online->Progression()->Length(), 3);
}

TEST_F(DailyScene, ASecondGenerationWaitsForTheFirst) {
    std::vector<std::string> events;
    online->eventLevelGenerationStarted.Add([&] { events.push_back("start"); });
    online->eventGenerationProgressed.Add([&] {
        if (online->GenerationComplete()) events.push_back("complete");
    });
    online->StartRoutine(online->GenerateLevels());
    app.Step();
    online->StartRoutine(online->GenerateLevels());
    RunUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "start", "complete"}));
    EXPECT_EQ(online->Progression()->Length(), 1);
    EXPECT_EQ(online->Progression()->stages[0]->LevelCount(), 25);
}

TEST_F(DailyScene, CreateStageKeepsTheHardestTwentyFive) {
    const GenTheme& monday = themes->themeList->themes[1];
    std::shared_ptr<Stage> stage;
    int created = 0;
    BoolDelegate callback;
    callback.Add([&](bool ok) {
        EXPECT_TRUE(ok);
        ++created;
    });
    std::vector<float> all;
    for (int j = 0; j < 28; ++j) all.push_back(monday.GenerateBoard(500 + 333 * j, *gen)->difficulty);
    std::sort(all.begin(), all.end());
    auto run = [&]() -> Routine { co_await creator->CreateStage(500, monday, callback, 28, stage); };
    online->StartRoutine(run());
    EXPECT_EQ(created, 1);
    // One level per frame, the first before any frame, and one frame more for the finished set.
    const int frames = RunUntilIdle();
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(created, 28);
    ASSERT_TRUE(stage);
    EXPECT_EQ(creator->activeSeed, 500 + 333 * 28);
    ASSERT_EQ(stage->LevelCount(), 25);
    for (int j = 0; j < 25; ++j) EXPECT_EQ(stage->levels[size_t(j)]->difficulty, all[size_t(j + 3)]);
    EXPECT_EQ(stage->rewardCount, 1);
    EXPECT_EQ(stage->stageId, "");
}

// Each kind on a shown board has its two endings: a layout the generator gave up on has not.
static bool EndingsPaired(const BoardLayout& layout) {
    int endings[4] = {0, 0, 0, 0};
    bool present[4] = {false, false, false, false};
    for (const BoardCell& c : layout.layout) {
        const int k = int(c.type) - int(CellType::TYPE1);
        if (k < 0 || k > 2) continue;
        present[k] = true;
        if (c.isEnding) ++endings[k];
    }
    for (int k = 0; k < 3; ++k)
        if (present[k] && endings[k] != 2) return false;
    return true;
}

TEST_F(DailyScene, AFailedLayoutIsNeverPartOfADailySet) {
    // Set DC of this day had a board the generator could not finish from its seed.
    Clock::SetDateOverride(Date("2026-12-05"));
    online->StartRoutine(online->GenerateLevels());
    RunUntilIdle();
    ASSERT_TRUE(online->GenerationComplete());
    GameProgression* progression = online->Progression();
    ASSERT_EQ(progression->Length(), 3);
    for (const auto& stage : progression->stages) {
        ASSERT_EQ(stage->LevelCount(), 25) << stage->stageId;
        for (size_t j = 0; j < stage->levels.size(); ++j) {
            const BoardLayout& level = *stage->levels[j];
            EXPECT_TRUE(EndingsPaired(level)) << stage->stageId << " level " << j;
            EXPECT_GT(level.difficulty, 0) << stage->stageId << " level " << j;
        }
    }
}

TEST_F(DailyScene, AFailingSeedMovesOnInAFixedStep) {
    const GenTheme& sunday = themes->themeList->themes[0];
    // A theme that can never fit its paths fails at every retry: the level is left out and logged.
    GenTheme impossible = sunday;
    impossible.sizeMin = impossible.sizeMax = {3, 3};
    impossible.tavoLengthMin = impossible.tavoLengthMax = 40;
    EXPECT_EQ(SetBuilder::GenerateLevel(impossible, 10, *gen), nullptr);

    // The retried level is the theme's level at the first seed past the failing ones.
    bool ok = false;
    const int failing = 5123075; // 2026-12-05, set DC, level 3
    const GenTheme* dc = themes->GetTodaysThemes(5122026, 3, 5)[2];
    ASSERT_NE(dc, nullptr);
    dc->GenerateBoard(failing, *gen, ok);
    ASSERT_FALSE(ok) << "the fixture needs a seed the theme fails from";
    int next = failing + SetBuilder::kFailedSeedStep;
    auto expected = dc->GenerateBoard(next, *gen, ok);
    while (!ok) expected = dc->GenerateBoard(next += SetBuilder::kFailedSeedStep, *gen, ok);
    auto level = SetBuilder::GenerateLevel(*dc, failing, *gen);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->layout, expected->layout);
}
