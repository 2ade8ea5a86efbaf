// The daily schedule: dates, day ids and seeds, the new-day cycle, and the sets generated over frames.
#include "board/LevelKey.h"
#include "board/Solver.h"
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "generation/DayDifficulty.h"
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
#include <set>

namespace {
// Runs the daily schedule headless, from date strings and seeds up to finished sets of levels. The
// fixture builds a scene with the four generation components, fixes the date through Clock and
// stands in for the save data with two plain members. Tests start a routine on the OnlineManager,
// step the Application until no routine is left, then read the progression and compare it with
// boards generated directly from the same themes and seeds. The date override and the term lookup
// are static state shared between tests, so whoever sets them must clear them again.
LocalDate Date(const char* text) {
    // The optional is dereferenced unchecked, so the text must be a real date written yyyy-mm-dd;
    // Parse gives an empty optional for the rest.
    return *LocalDate::Parse(text);
}

// The seed among seed + kFailedSeedStep k (k below kMaxTries) whose theme level is the given board, or -1:
// where a daily level may come from.
int TriedSeedOf(const GenTheme& theme, int seed, const BoardLayout& level, Generation& gen) {
    for (int k = 0; k < SetBuilder::kMaxTries; ++k) {
        const int s = seed + SetBuilder::kFailedSeedStep * k;
        if (theme.GenerateBoard(s, gen)->layout == level.layout) return s;
    }
    return -1;
}

// A budget no level runs out of.
TryBudget Ample() {
    return TryBudget(std::numeric_limits<uint64_t>::max() / 2, 1);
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
    // The rejected forms cover a leap day in a common year, months 13 and 0, a month of one digit,
    // day-first order and a letter in the day.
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

    // Each level is the Friday theme's level from seed date seed + 333 j or one of its tries, sorted by
    // difficulty.
    const GenTheme& friday = themes->themeList->themes[4];
    std::vector<bool> taken(25, false);
    for (int j = 0; j < 25; ++j) {
        const BoardLayout& level = *stage.levels[size_t(j)];
        int from = -1;
        for (int i = 0; i < 25 && from < 0; ++i)
            if (!taken[size_t(i)] && TriedSeedOf(friday, 25122026 + 333 * i, level, *gen) >= 0) from = i;
        ASSERT_GE(from, 0) << "level " << j << " is from none of the set's seeds";
        taken[size_t(from)] = true;
        if (j > 0) {
            EXPECT_LE(stage.levels[size_t(j - 1)]->difficulty, level.difficulty);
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
        // The set's easiest level comes from one of the seeds stage seed + 333 j and their tries.
        bool found = false;
        for (int j = 0; j < 25 && !found; ++j)
            found = TriedSeedOf(*picks[size_t(i)], 27122026 + 25 * i + 333 * j, *stage.levels[0], *gen) >= 0;
        EXPECT_TRUE(found) << ids[i];
    }
}

// The fault: boards came twice in a day (this Sunday's DA had its levels 1 and 3 alike, up to a turn),
// and most levels had several solutions. Each of these days had boards twice before the tries began.
TEST(DailySets, NoBoardComesTwiceInADayAndLevelsHaveOneSolution) {
    for (const char* date : {"2027-03-07", "2027-01-04", "2027-01-09"})
        for (bool landscape : {false, true}) {
            const GenerationReport::DailyResult day = GenerationReport::RunDaily(Date(date), landscape);
            ASSERT_TRUE(day.progression) << date;
            std::set<std::string> boards;
            for (const auto& stage : day.progression->stages) {
                const std::string where =
                    std::string(date) + (landscape ? " landscape " : " portrait ") + stage->stageId;
                int unique = 0;
                for (const auto& level : stage->levels) {
                    EXPECT_TRUE(boards.insert(LevelKey(*level)).second) << where;
                    unique += Solver::Solve(*level, 2).Unique();
                }
                EXPECT_EQ(stage->LevelCount(), 25) << where;
                // The Friday theme (worth 5 trytes) seldom gives a board of one solution; the others do.
                if (stage->rewardCount != 5) {
                    EXPECT_GE(unique, 23) << where;
                }
            }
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
    SeenBoards seen, seenAlone;
    TryBudget budget = Ample(), budgetAlone = Ample();
    std::vector<float> all;
    for (int j = 0; j < 28; ++j)
        all.push_back(
            SetBuilder::GenerateLevel(monday, 500 + 333 * j, *gen, seenAlone, budgetAlone)->difficulty);
    std::sort(all.begin(), all.end());
    auto run = [&]() -> Routine {
        co_await creator->CreateStage(500, monday, callback, 28, seen, budget, stage);
    };
    online->StartRoutine(run());
    EXPECT_EQ(created, 1);
    // One level per frame, the first before any frame, and one frame more for the finished set.
    const int frames = RunUntilIdle();
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(created, 28);
    ASSERT_TRUE(stage);
    EXPECT_EQ(creator->activeSeed, 500 + 333 * 28);
    EXPECT_EQ(seen.Size(), 28u);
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
        // TYPE1 maps to 0, TYPE2 to 1 and TYPE3 to 2. Empty and MULTI cells come out negative and
        // are skipped, as they belong to no single kind.
        const int k = int(c.type) - int(CellType::TYPE1);
        if (k < 0 || k > 2) continue;
        present[k] = true;
        if (c.isEnding) ++endings[k];
    }
    // A kind that does not appear at all is accepted, since a theme may use fewer than three.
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
    SeenBoards seen;
    TryBudget budget = Ample();
    EXPECT_EQ(SetBuilder::GenerateLevel(impossible, 10, *gen, seen, budget), nullptr);

    // The retried level is the theme's first level with one solution at a seed past the failing one, in
    // steps of kFailedSeedStep.
    bool ok = false;
    const int failing = 5123075; // 2026-12-05, set DC, level 3
    const GenTheme* dc = themes->GetTodaysThemes(5122026, 3, 5)[2];
    ASSERT_NE(dc, nullptr);
    dc->GenerateBoard(failing, *gen, ok);
    ASSERT_FALSE(ok) << "the fixture needs a seed the theme fails from";
    int next = failing + SetBuilder::kFailedSeedStep;
    auto expected = dc->GenerateBoard(next, *gen, ok);
    while (!ok || !Solver::Solve(*expected, 2).Unique())
        expected = dc->GenerateBoard(next += SetBuilder::kFailedSeedStep, *gen, ok);
    auto level = SetBuilder::GenerateLevel(*dc, failing, *gen, seen, budget);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->layout, expected->layout);

    // The same board again is a repeat: the level moves on to a board not seen.
    auto again = SetBuilder::GenerateLevel(*dc, failing, *gen, seen, budget);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(LevelKey(*again), LevelKey(*level));
    EXPECT_EQ(seen.Size(), 2u);
}

// A level whose share of the budget is spent gets one try, its first seed's board, whatever it is worth.
TEST_F(DailyScene, AnEmptyBudgetLeavesOneTry) {
    const GenTheme& friday = themes->themeList->themes[4];
    for (int seed : {100, 433, 766}) {
        SeenBoards seen;
        TryBudget none(0, 1);
        auto level = SetBuilder::GenerateLevel(friday, seed, *gen, seen, none);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->layout, friday.GenerateBoard(seed, *gen)->layout) << seed;
    }
}

TEST(DayDifficulty, TheWordFollowsTheMedianEffortUpToTheCampaignsLastSet) {
    const struct {
        double effort;
        const char* word;
    } cases[] = {{0, DayDifficulty::kVeryEasy},
                 {0.9, DayDifficulty::kVeryEasy},
                 {1, DayDifficulty::kEasy},
                 {1.9, DayDifficulty::kEasy},
                 {2, DayDifficulty::kMedium},
                 {9.9, DayDifficulty::kMedium},
                 {10, DayDifficulty::kHard},
                 {17.8, DayDifficulty::kHard},
                 {17.9, DayDifficulty::kBeyondCampaign},
                 {51.7, DayDifficulty::kBeyondCampaign}};
    for (const auto& c : cases) EXPECT_STREQ(DayDifficulty::ForEffort(c.effort, 17.9), c.word) << c.effort;
    // A campaign whose last set is easy makes even a medium day harder than the campaign.
    EXPECT_STREQ(DayDifficulty::ForEffort(2.5, 2), DayDifficulty::kBeyondCampaign);
}
