// Generation themes: the drawn generator settings, the built-in table by weekday, and today's picks.
#include "generation/GenTheme.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/ThemeList.h"
#include "generation/ThemeManager.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {
// InitDayLists is what gives weekdays their own themes; without it a day draws from the whole
// list, as MissingTablesFallBack shows.
ThemeList BuiltIn() {
    ThemeList list;
    list.InitLocalThemes();
    list.InitDayLists();
    return list;
}
} // namespace

TEST(GenTheme, WorkedLengthArithmeticOfThemeZero) {
    // Copied, because the list returned by BuiltIn is gone at the end of this statement and a
    // reference into it would dangle.
    const GenTheme theme = BuiltIn().themes[0];
    // Find a seed whose draws give the worked example's size 3 by 5 and base 13.
    int seed = 0;
    // Range leaves out its upper bound, so w is always 3, h is 4 or 5 and base is 12 to 15. About
    // one seed in eight fits, and the search needs no limit.
    for (;; ++seed) {
        RandomGenerator r(seed);
        const int w = r.Range(3, 4), h = r.Range(4, 6), base = r.Range(12, 16);
        if (w == 3 && h == 5 && base == 13) break;
    }
    // A fresh generator repeats the three draws, so that the next ones are those InitGenVariables
    // uses for the length units.
    RandomGenerator r(seed);
    r.Range(3, 4);
    r.Range(4, 6);
    r.Range(12, 16);
    // total = 13 + 0 * 6 + 1 * 4 - 3 * 2 = 11, handed out in rounds as [6, 5], then six random units.
    int lengths[2] = {6, 5};
    // Each draw gives one unit to path 0 or 1, so the sum is 11 + 6 = 17 whatever the seed.
    for (int i = 0; i < 6; ++i) ++lengths[r.Range(0, 2)];
    Generation gen;
    theme.InitGenVariables(seed, gen);
    EXPECT_EQ(gen.seed, seed);
    EXPECT_EQ(gen.sizex, 3);
    EXPECT_EQ(gen.sizey, 5);
    // The height of 5 is 1 above the theme's least height of 4, and each cell of extra size raises
    // the limit by 1: 6 + 0 + 1 = 7.
    EXPECT_EQ(gen.maxMulti, 7);
    EXPECT_EQ(gen.maxNumCrossing, 4);
    // Lengths are stored longest first, not in the order they were drawn.
    EXPECT_EQ(gen.tavo1Length, std::max(lengths[0], lengths[1]));
    EXPECT_EQ(gen.tavo2Length, std::min(lengths[0], lengths[1]));
    EXPECT_EQ(gen.tavo3Length, 0);
    // Equal states show that the theme took the same number of draws from the shared generator as
    // this test, with none left over.
    EXPECT_EQ(Random::Shared().GetState(), r.GetState());
}

TEST(GenTheme, DrawnSettingsStayInsideEveryTheme) {
    const ThemeList list = BuiltIn();
    for (const GenTheme& t : list.themes)
        for (int seed = 0; seed < 300; ++seed) {
            Generation a, b;
            t.InitGenVariables(seed, a);
            // Saved before the second call, so it is the state one call leaves behind.
            const RandomGenerator::State after = Random::Shared().GetState();
            t.InitGenVariables(seed, b);
            EXPECT_EQ(std::tie(a.sizex, a.sizey, a.maxMulti, a.tavo1Length, a.tavo2Length, a.tavo3Length),
                      std::tie(b.sizex, b.sizey, b.maxMulti, b.tavo1Length, b.tavo2Length, b.tavo3Length));
            EXPECT_GE(a.sizex, t.sizeMin.x);
            EXPECT_LE(a.sizex, t.sizeMax.x);
            EXPECT_GE(a.sizey, t.sizeMin.y);
            EXPECT_LE(a.sizey, t.sizeMax.y);
            // A negative multiMax stays -1, no limit, and does not grow with the size.
            EXPECT_EQ(a.maxMulti,
                      t.multiMax < 0 ? -1 : t.multiMax + a.sizex - t.sizeMin.x + a.sizey - t.sizeMin.y);
            EXPECT_GE(a.tavo1Length, a.tavo2Length);
            EXPECT_GE(a.tavo2Length, a.tavo3Length);
            EXPECT_GE(a.tavo2Length, 3);
            if (t.tavoTypeNum == 2)
                EXPECT_EQ(a.tavo3Length, 0);
            else
                EXPECT_GE(a.tavo3Length, 3);
            // Two size draws (even for a fixed size), the base, then one draw per variance unit.
            RandomGenerator r(seed);
            // Each Range call uses one raw number, so counting raw draws is enough. Theme 0, with
            // its six units, takes 3 + 6 = 9.
            for (int i = 0; i < 3 + t.tavoLengthVariance * t.tavoTypeNum; ++i) r.NextUInt();
            EXPECT_EQ(after, r.GetState());
        }
}

TEST(GenTheme, ImpossibleThemeWarnsAndReturnsAFailedBoard) {
    GenerationReport::OrientationScope orientation(false);
    GenTheme t;
    // Four cells that allow one visit each cannot hold a path of about 20 steps, so every try must
    // fail.
    t.sizeMin = t.sizeMax = {2, 2};
    t.tavoLengthMin = 20;
    t.tavoLengthMax = 21;
    t.multiCrossingMax = 1;
    Generation gen;
    Log::Capture capture;
    auto level = t.GenerateBoard(77, gen);
    EXPECT_EQ(level->difficulty, 0);
    // One warning for the whole call, not one per try, and it names the seed passed in and not
    // that of the last try.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "ThemeGen Fail: 77"), 1);
    // Six tries of 25 seeds each; the last try starts at 77 + 5.
    EXPECT_EQ(gen.initSeed, 82);
    EXPECT_EQ(gen.seed, 82 + Generation::kMaxGenerationAttempts);
}

TEST(ThemeList, BuiltInTableByWeekday) {
    ThemeList list = BuiltIn();
    EXPECT_EQ(list.themeListVersion, 31);
    ASSERT_EQ(list.themes.size(), 5u);
    // Day 0 is Monday, so the single set belongs to Friday and the threes to Saturday and Sunday.
    const int sets[7] = {2, 2, 2, 2, 1, 3, 3};
    for (int day = 0; day < 7; ++day) EXPECT_EQ(list.GetNumSetsForDay(day), sets[day]);
    EXPECT_EQ(list.GetNumSetsForDay(11), 1); // day ids wrap by the week: 11 is a Friday
    ASSERT_TRUE(list.dayThemes);
    // The seven weekdays and the entry for -1.
    EXPECT_EQ(list.dayThemes->size(), 8u);
    const int own[5] = {1, 0, 2, 3, 4}; // Monday .. Friday
    for (int day = 0; day < 5; ++day) {
        EXPECT_EQ((*list.dayThemes)[day], std::vector<int>{own[day]});
        // A day with a single theme gives it for every seed. Comparing addresses also shows that
        // the pick points into the list and is no copy.
        for (int seed = 0; seed < 20; ++seed)
            EXPECT_EQ(list.GetRndThemeForDay(day, seed), &list.themes[size_t(own[day])]);
    }
    EXPECT_EQ(list.themes[4].rewardCount, 5);
    EXPECT_EQ(list.themes[4].sizeMax, IntVector2(4, 8));
    // The weekend and -1 have no themes of their own and draw from all five, as GetRndTheme does.
    std::set<const GenTheme*> weekend;
    for (int seed = 0; seed < 200; ++seed) {
        const GenTheme* pick = list.GetRndThemeForDay(6, seed);
        EXPECT_EQ(pick, list.GetRndTheme(seed));
        weekend.insert(pick);
    }
    EXPECT_EQ(weekend.size(), 5u);
}

TEST(ThemeList, MissingTablesFallBack) {
    ThemeList empty;
    Log::Capture capture;
    EXPECT_EQ(empty.GetNumSetsForDay(3), 2);
    EXPECT_TRUE(capture.Contains("Num sets week day array error."));
    EXPECT_EQ(empty.GetRndThemeForDay(2, 5), nullptr);
    EXPECT_TRUE(capture.Contains("Theme day dictionary is null."));
    ThemeList noDays;
    noDays.InitLocalThemes();
    EXPECT_EQ(noDays.GetRndThemeForDay(4, 9), noDays.GetRndTheme(9));
    // The day table does not depend on the themes: it gets its eight entries even while the list
    // has none.
    empty.InitDayLists();
    EXPECT_EQ(empty.dayThemes->size(), 8u);
}

TEST(ThemeManager, LoadsOnCreationAndPicksCheapestFirst) {
    Scene scene;
    int updates = 0;
    auto* manager = scene.CreateObject("themes")->AddComponent<ThemeManager>();
    EXPECT_EQ(manager->GetThemeListVersion(), 31);
    // Added after the component has loaded its list, so updates counts only the explicit
    // LoadFromLocal.
    manager->eventThemeListUpdated.Add([&] { ++updates; });
    manager->LoadFromLocal();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(manager->GetNumStagesForDay(4), 1);
    EXPECT_EQ(manager->GetNumStagesForDay(5), 3);
    const auto& themes = manager->themeList->themes;
    for (int seed = 0; seed < 100; ++seed) {
        auto sunday = manager->GetTodaysThemes(seed, 3, 6);
        ASSERT_EQ(sunday.size(), 3u);
        EXPECT_LE(sunday[0]->rewardCount, sunday[1]->rewardCount);
        EXPECT_LE(sunday[1]->rewardCount, sunday[2]->rewardCount);
        // A multiset, because the same theme can be picked more than once and sorting by reward
        // hides which seed gave which pick.
        std::multiset<const GenTheme*> expected, got(sunday.begin(), sunday.end());
        for (int i = 0; i < 3; ++i) expected.insert(manager->themeList->GetRndThemeForDay(6, seed + i));
        EXPECT_EQ(got, expected);
        auto monday = manager->GetTodaysThemes(seed, 2, 0);
        // Monday's only theme is number 1, so both picks are the same pointer.
        EXPECT_EQ(monday, (std::vector<const GenTheme*>{&themes[1], &themes[1]}));
    }
    // This destroys the list that the reference themes points into, so themes must not be used
    // from here on.
    manager->themeList.reset();
    Log::Capture capture;
    EXPECT_EQ(manager->GetNumStagesForDay(4), 2);
    EXPECT_TRUE(capture.Contains("Theme list null."));
    EXPECT_EQ(manager->GetThemeListVersion(), 31);
    const GenTheme cheap, dear = [] {
        GenTheme t;
        t.rewardCount = 4;
        return t;
    }();
    // A null theme compares as equal, so the comparison never reads through it.
    EXPECT_EQ(ThemeManager::CompareThemeByReward(nullptr, &cheap), 0);
    EXPECT_LT(ThemeManager::CompareThemeByReward(&cheap, &dear), 0);
    EXPECT_GT(ThemeManager::CompareThemeByReward(&dear, &cheap), 0);
}
