// What makes a generated level worth showing, the memory of boards seen, the shared budget of tries, and the
// random run that uses them.
#include "generation/LevelVetting.h"
#include "board/LevelKey.h"
#include "board/Solver.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/LevelText.h"
#include "generation/RandomLevelSettings.h"
#include "generation/RandomRun.h"

#include <gtest/gtest.h>

#include <deque>

namespace {
BoardLayout Level(const char* text) {
    std::vector<BoardLayout> levels;
    std::string error;
    EXPECT_TRUE(ParseLevels(text, levels, error)) << error;
    return levels.at(0);
}
} // namespace

TEST(LevelVetting, AVerdictOnSolutionsAndOnBoardsSeenUpToATurn) {
    // One solution; the same board turned; a board of a daily set with two solutions or more.
    const BoardLayout single = Level("level 3x1 difficulty 1\nA a A\n");
    const BoardLayout turned = Level("level 1x3 difficulty 1\nA\na\nA\n");
    const BoardLayout twoWays = Level("level 3x3 difficulty 19.5\nC 2 c\nc C 2\nB b B\n");
    ASSERT_EQ(Solver::Solve(twoWays, 2).solutionCount, 2) << "the fixture needs a board of two solutions";
    SeenBoards seen;
    std::string key;
    const LevelVetting::Verdict first = LevelVetting::Judge(single, seen, key);
    EXPECT_TRUE(first.Good());
    seen.Add(key);
    const LevelVetting::Verdict again = LevelVetting::Judge(turned, seen, key);
    EXPECT_FALSE(again.fresh);
    const LevelVetting::Verdict several = LevelVetting::Judge(twoWays, seen, key);
    EXPECT_TRUE(several.fresh);
    EXPECT_FALSE(several.unique);
    // A fresh board is better than a repeat, whatever its solutions; then one solution is better.
    EXPECT_TRUE(several.BetterThan(again));
    EXPECT_TRUE(first.BetterThan(several));
    EXPECT_FALSE(several.BetterThan(first));
}

TEST(SeenBoards, RemembersOnlyTheLastOfItsCapacity) {
    SeenBoards recent(2), all;
    for (const char* key : {"a", "b", "a", "c"}) recent.Add(key), all.Add(key);
    // "a" went in twice: the older one has left, the later one stays.
    EXPECT_TRUE(recent.Contains("a"));
    EXPECT_TRUE(recent.Contains("c"));
    EXPECT_FALSE(recent.Contains("b"));
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(all.Contains(key));
}

TEST(TryBudget, SharesEvenlyAndPassesOnWhatIsLeft) {
    TryBudget budget(100, 4);
    EXPECT_EQ(budget.TakeShare(), 25u);
    budget.Return(20); // the first level used 5
    EXPECT_EQ(budget.TakeShare(), 31u);
    EXPECT_EQ(budget.TakeShare(), 32u);
    EXPECT_EQ(budget.TakeShare(), 32u);
    // A level beyond the count gets what is left: nothing.
    EXPECT_EQ(budget.TakeShare(), 0u);
}

// The fault: a random run showed boards again within a few levels and, on the 4 x 6 button, hardly ever a
// board of one solution. Runs are the same from the same seed, so every player's run from a seed agrees.
TEST(RandomRun, LevelsHaveOneSolutionAndNoBoardOfTheLastFiftyComesAgain) {
    for (int button : {0, 1}) {
        GenerationReport::OrientationScope orientation(false);
        Generation gen, again;
        for (Generation* g : {&gen, &again}) {
            kRandomLevelButtons[button].ApplyTo(*g);
            g->maxMulti = -1;
            g->seed = 0;
        }
        RandomRun run, sameRun;
        std::deque<std::string> last;
        const int count = button == 0 ? 300 : 60;
        int unique = 0, seed = 0;
        for (int i = 0; i < count; ++i) {
            const auto level = run.Next(gen);
            EXPECT_GT(gen.seed, seed) << "each level comes from seeds after the last one's";
            seed = gen.seed;
            EXPECT_EQ(sameRun.Next(again)->layout, level->layout) << "button " << button << " level " << i;
            if (i % 20 == 0) {
                Generation alone;
                kRandomLevelButtons[button].ApplyTo(alone);
                alone.maxMulti = -1;
                alone.seed = run.LevelSeed();
                bool ok = false;
                EXPECT_EQ(alone.GenerateGameBoard(ok)->layout, level->layout) << "its seed gives it again";
            }
            const std::string key = LevelKey(*level);
            EXPECT_EQ(std::find(last.begin(), last.end(), key), last.end())
                << "button " << button << " level " << i;
            last.push_back(key);
            if (last.size() > RandomRun::kMemory) last.pop_front();
            unique += Solver::Solve(*level, 2).Unique();
        }
        EXPECT_GE(unique, count * 9 / 10) << "button " << button;
    }
}
