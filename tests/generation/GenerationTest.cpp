// The generator: determinism, orientation, settings that limit crossings, failures, shuffling and difficulty.
#include "generation/Generation.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "generation/GenerationReport.h"

#include <gtest/gtest.h>

namespace {
// Tests fill this by position, so the field order is part of every brace list. For example {3, 4,
// 7, 6, 0, 4, 3} is a 3 by 4 board with path lengths 7, 6 and 0, maxNumCrossing 4 and maxMulti 3.
struct Settings {
    int sizex, sizey, len1, len2, len3, crossing, multi;
};

// Writes just the fields held in Settings plus the seed. shuffleTypes and the debug flags keep
// their values, so a test may set those before or after this call.
void Apply(Generation& gen, const Settings& s, int seed) {
    gen.sizex = s.sizex;
    gen.sizey = s.sizey;
    gen.tavo1Length = s.len1;
    gen.tavo2Length = s.len2;
    gen.tavo3Length = s.len3;
    gen.maxNumCrossing = s.crossing;
    gen.maxMulti = s.multi;
    gen.seed = seed;
}

int CountType(const BoardLayout& l, CellType t) {
    int n = 0;
    for (const BoardCell& c : l.layout) n += c.type == t;
    return n;
}
} // namespace

// Repeats each run with a second generator while a third one runs in between. The layouts can
// match only if a run depends on its own seed and settings and not on what was generated before
// it.
TEST(Generation, SameSettingsSeedAndOrientationGiveTheSameLevel) {
    const Settings cases[] = {{3, 4, 4, 3, 3, 2, -1}, {4, 6, 10, 8, 5, 2, -1}, {3, 4, 7, 6, 0, 4, 3}};
    for (bool landscape : {false, true}) {
        // The scope object needs a name, so that the orientation lasts until the end of the loop
        // body and covers all three generators.
        GenerationReport::OrientationScope orientation(landscape);
        for (const Settings& s : cases)
            for (int seed : {0, 17, -5, 123456}) {
                Generation a, b;
                Apply(a, s, seed);
                Apply(b, s, seed);
                bool okA = false, okB = false;
                auto la = a.GenerateGameBoard(okA);
                // Another generation in between must not leak into the next one.
                Generation other;
                // The seed is shifted because one of the cases is cases[1] itself; with the same
                // seed the run in between would repeat the first one and could hide a leak.
                Apply(other, cases[1], seed + 1);
                bool okOther = false;
                other.GenerateGameBoard(okOther);
                auto lb = b.GenerateGameBoard(okB);
                // Success is compared, not required: a run that fails has to fail the same way
                // again.
                EXPECT_EQ(okA, okB);
                EXPECT_EQ(la->layout, lb->layout) << "seed " << seed;
                EXPECT_EQ(la->sizeX, lb->sizeX);
                EXPECT_EQ(la->sizeY, lb->sizeY);
                EXPECT_EQ(la->difficulty, lb->difficulty);
                // Each failed attempt moves the seed on by one, so equal final seeds mean that
                // both runs needed the same number of attempts.
                EXPECT_EQ(a.seed, b.seed);
            }
    }
}

// Because nothing is trimmed, the exact side lengths can be checked: 3 by 4 in portrait and 4 by 3
// in landscape, from the same settings.
TEST(Generation, BoardsRunAlongTheLongerScreenSide) {
    // Twelve cells and one path of eleven steps without crossings: the board is always full, never trimmed.
    const Settings full{3, 4, 11, 0, 0, 1, -1};
    for (bool landscape : {false, true}) {
        GenerationReport::OrientationScope orientation(landscape);
        Generation gen;
        Apply(gen, full, 3);
        bool ok = false;
        auto level = gen.GenerateGameBoard(ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(level->sizeX, landscape ? 4 : 3);
        EXPECT_EQ(level->sizeY, landscape ? 3 : 4);
        // Confirms that the board really is full, which the two size checks above rely on.
        EXPECT_EQ(CountType(*level, CellType::Null), 0);
    }
    // The order in which the sides are given must not matter either: 4 by 3 and 3 by 4 with the
    // same seed lead to one layout, as the orientation decides which side is longer.
    GenerationReport::OrientationScope portrait(false);
    Generation a, b;
    Apply(a, {4, 3, 5, 4, 0, 2, -1}, 9);
    Apply(b, {3, 4, 5, 4, 0, 2, -1}, 9);
    bool okA = false, okB = false;
    EXPECT_EQ(a.GenerateGameBoard(okA)->layout, b.GenerateGameBoard(okB)->layout);
}

// MULTI cells can be ruled out in two ways, by maxNumCrossing 1 or by maxMulti 0, and both are
// tried on the same seeds. A third path length of 0 must leave its kind off the board.
TEST(Generation, CrossingLimitsAndLeftOutKinds) {
    GenerationReport::OrientationScope orientation(false);
    // limitedOk runs over 200 generations, two for each of the 100 seeds, so the check after the
    // loop wants at least 151 of them to succeed.
    int multiSeen = 0, limitedOk = 0;
    for (int seed = 0; seed < 100; ++seed) {
        Generation noCrossing, noNode, twoKinds, free;
        Apply(noCrossing, {4, 6, 6, 5, 4, 1, -1}, seed);
        Apply(noNode, {4, 6, 6, 5, 4, 3, 0}, seed);
        Apply(free, {4, 6, 6, 5, 4, 3, -1}, seed);
        Apply(twoKinds, {3, 4, 7, 6, 0, 4, -1}, seed);
        // Shuffling could turn another kind into TYPE3, so it is switched off to keep the absent
        // third path tied to that type.
        twoKinds.shuffleTypes = false;
        for (Generation* limited : {&noCrossing, &noNode}) {
            bool ok = false;
            auto level = limited->GenerateGameBoard(ok);
            limitedOk += ok;
            // Checked even when ok is false, since a level comes back from a failed run too and
            // must keep to the limit.
            EXPECT_EQ(CountType(*level, CellType::MULTI), 0);
        }
        bool ok = false;
        auto kinds = twoKinds.GenerateGameBoard(ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(CountType(*kinds, CellType::TYPE3), 0);
        EXPECT_GT(CountType(*kinds, CellType::TYPE1), 0);
        EXPECT_GT(CountType(*kinds, CellType::TYPE2), 0);
        multiSeen += CountType(*free.GenerateGameBoard(ok), CellType::MULTI);
    }
    EXPECT_GT(limitedOk, 150);
    // The limits are not vacuous: the same boards without them do cross.
    EXPECT_GT(multiSeen, 0);
}

// Both cases are impossible by counting cells. Ten steps without crossings need 11 cells where a 2
// by 2 board has 4; on a 1 by 2 board the first path of one step takes both cells and leaves none
// for the second.
TEST(Generation, ImpossibleSettingsFailAfterEveryAttempt) {
    GenerationReport::OrientationScope orientation(false);
    struct Case {
        Settings settings;
        const char* reason;
    };
    const Case cases[] = {
        {{2, 2, 10, 0, 0, 1, -1}, "Gen failed - MAX_ATT hit!"},
        {{1, 2, 1, 1, 0, 2, -1}, "GenFail: Could not find empty cell"},
    };
    for (const Case& c : cases) {
        Generation gen;
        Apply(gen, c.settings, 40);
        gen.debugGeneration = true;
        Log::Capture capture;
        // Starts as true so that the check below proves the generator wrote false into it.
        bool ok = true;
        auto level = gen.GenerateGameBoard(ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(level->difficulty, 0);
        // The seed goes up by one for each failed attempt while initSeed keeps the starting value.
        // Counting from 40, the attempt that logs seed 64 is the 25th.
        EXPECT_EQ(gen.seed, 40 + Generation::kMaxGenerationAttempts);
        EXPECT_EQ(gen.initSeed, 40);
        EXPECT_EQ(capture.Count(c.reason), Generation::kMaxGenerationAttempts);
        EXPECT_EQ(capture.Count("SEED: "), Generation::kMaxGenerationAttempts);
        EXPECT_TRUE(capture.Contains("SEED: 64"));
        EXPECT_EQ(capture.Count(LogLevel::Info, "Generation Failed: 40"), 1);
        EXPECT_EQ(int(level->layout.size()), level->sizeX * level->sizeY);
    }
}

// Relies on seed 5 succeeding at the first attempt. A failed attempt would add its own lines and
// shift the fixed positions checked below.
TEST(Generation, DebugLinesFollowTheAttempt) {
    GenerationReport::OrientationScope orientation(false);
    Generation gen;
    Apply(gen, {3, 4, 4, 3, 3, 2, -1}, 5);
    gen.debugGeneration = true;
    gen.debugDifficulty = true;
    Log::Capture capture;
    bool ok = false;
    auto level = gen.GenerateGameBoard(ok);
    ASSERT_TRUE(ok);
    std::vector<std::string> lines;
    for (const auto& e : capture.Entries()) lines.push_back(e.message);
    // Ten opening lines plus the two difficulty lines and the success line; stopping here keeps
    // the indexing up to 12 within the list.
    ASSERT_GE(lines.size(), 13u);
    const std::vector<std::string> head = {"START GEN GAME BOARD",
                                           "SEED: 5",
                                           "Gen Start: 5",
                                           "Tavo Sizes",
                                           "4",
                                           "3",
                                           "3",
                                           "Tavo1",
                                           "Tavo2",
                                           "Tavo3"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
    EXPECT_EQ(lines[10].rfind("MutliDiff: ", 0), 0u);
    char diff[32];
    // The expected text is built from the returned level, so this ties the logged value to the
    // stored one without fixing the number.
    std::snprintf(diff, sizeof diff, "DIFF: %.2f", double(level->difficulty));
    EXPECT_EQ(lines[11], diff);
    EXPECT_EQ(lines[12], "Generation Success");
}

// Lays the same board with and without shuffling, then replays the shuffle from the random state
// left by the plain run and maps the plain grid to the shuffled one.
TEST(Generation, ShuffleDrawsAfterLayingAndOnlyPermutesKinds) {
    GenerationReport::OrientationScope orientation(false);
    int checked = 0;
    for (int seed = 0; seed < 60; ++seed) {
        Generation plain, shuffled;
        Apply(plain, {4, 6, 10, 8, 5, 2, -1}, seed);
        Apply(shuffled, {4, 6, 10, 8, 5, 2, -1}, seed);
        plain.shuffleTypes = false;
        // A single attempt may fail; the shuffle is only reached by one that succeeds.
        if (!plain.GenerateLevel()) continue;
        ++checked;
        // A copy, taken before the next generation changes the shared generator. Replaying on it
        // leaves the shared state alone.
        RandomGenerator after = Random::Shared();
        ASSERT_TRUE(shuffled.GenerateLevel());
        // The shuffle's draws come straight after the laying draws; trimming and scoring draw nothing.
        const float v1 = after.Value();
        // Indexed by the numeric value of CellType, so the entries must follow the enum's order
        // for the map to start as the identity.
        CellType map[5] = {CellType::Null, CellType::MULTI, CellType::TYPE1, CellType::TYPE2,
                           CellType::TYPE3};
        // Exchanges the mapped values, not the positions, so that swaps add up: after TYPE1 with
        // TYPE2 and then TYPE2 with TYPE3, TYPE1 ends as TYPE3, TYPE2 as TYPE1 and TYPE3 as TYPE2.
        auto swap = [&](CellType a, CellType b) {
            for (CellType& m : map)
                if (m == a)
                    m = b;
                else if (m == b)
                    m = a;
        };
        // The inner draw happens only when v1 is above the threshold, so the shuffle uses two or
        // three draws. Drawing it up front would put the replay out of step.
        if (v1 > 0.33333f) swap(CellType::TYPE1, after.Value() > 0.5f ? CellType::TYPE2 : CellType::TYPE3);
        if (after.Value() > 0.5f) swap(CellType::TYPE2, CellType::TYPE3);
        EXPECT_EQ(Random::Shared().GetState(), after.GetState()) << "seed " << seed;
        ASSERT_EQ(plain.currGrid.size(), shuffled.currGrid.size());
        for (size_t i = 0; i < plain.currGrid.size(); ++i) {
            // Only the type is replaced; the other compared fields, such as the ending flag, must
            // stay with their cell.
            BoardCell expected = plain.currGrid[i];
            expected.type = map[int(expected.type)];
            EXPECT_EQ(shuffled.currGrid[i], expected);
        }
        EXPECT_EQ(plain.generatedDifficulty, shuffled.generatedDifficulty);
    }
    // Skipped seeds check nothing, so more than half of the 60 must get through.
    EXPECT_GT(checked, 30);
}

TEST(Generation, DifficultyOfTheWorkedExample) {
    Generation gen;
    gen.size = {4, 4};
    gen.InitGrid();
    gen.InitGridGraph();
    // Five cells with two diagonal steps, four cells with one; (1, 1) is visited twice.
    gen.tavoType1 = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {3, 3}};
    gen.tavoType2 = {{0, 3}, {0, 2}, {1, 1}, {1, 0}};
    // No path was laid by the generator, so the visits are counted by hand. Cell (1, 1) has index
    // 1 * 4 + 1 = 5 and is the only one to reach 2.
    for (const auto* path : {&gen.tavoType1, &gen.tavoType2})
        for (const IntVector2& c : *path) ++gen.boardGridNodes[size_t(c.y * 4 + c.x)].numCrossing;
    EXPECT_FLOAT_EQ(gen.TavoDifficulty(gen.tavoType1), 6.0f);
    EXPECT_FLOAT_EQ(gen.TavoDifficulty(gen.tavoType2), 4.5f);
    EXPECT_FLOAT_EQ(gen.TavoDifficulty(gen.tavoType3), 0.0f);
    EXPECT_FLOAT_EQ(gen.TavoDifficulty({{0, 0}, {1, 1}}), 2.0f);
    EXPECT_FLOAT_EQ(gen.MultiDifficulty(), 3.0f);
    gen.debugDifficulty = true;
    Log::Capture capture;
    // The parts above add up to 6 + 4.5 + 0 + 3 = 13.5, so the expected total is one more than
    // their plain sum.
    EXPECT_FLOAT_EQ(gen.CalculateDifficulty(), 14.5f);
    EXPECT_TRUE(capture.Contains("MutliDiff: 3"));
    EXPECT_TRUE(capture.Contains("DIFF: 14.50"));
}

TEST(Generation, PathStringsAndHelpers) {
    Generation gen;
    gen.size = {3, 30};
    // Each letter is 65 plus y * width + x. With width 3, (0, 1) has index 3 and gives 'D'; the
    // last cell (2, 29) below has index 29 * 3 + 2 = 89.
    EXPECT_EQ(gen.TavoToString({{0, 0}, {1, 0}, {0, 1}}), u"ABD");
    // Large boards run past 'Z' into the following code points.
    EXPECT_EQ(gen.CellToChar({2, 29}), char16_t(65 + 89));
    BetterList<int> indices;
    BetterList<IntVector2> list{{1, 1}, {2, 2}, {1, 1}};
    // The matches are at 0 and 2. The same list is passed again below and must come back empty, so
    // each call has to discard the earlier result.
    EXPECT_TRUE(Generation::IntVecListContains(list, {1, 1}, indices));
    EXPECT_EQ(indices.size, 2);
    EXPECT_EQ(indices[1], 2);
    EXPECT_FALSE(Generation::IntVecListContains(list, {0, 0}, indices));
    EXPECT_EQ(indices.size, 0);
    gen.InitGrid();
    EXPECT_EQ(gen.NumEmptyCellsLeft(), 90);
    gen.Init();
    EXPECT_EQ(gen.size, IntVector2(0, 0));
}
