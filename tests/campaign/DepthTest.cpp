// The depth measure on hand-made boards of known depth and on many generated levels.
#include "campaign/Depth.h"
#include "board/Solver.h"
#include "campaign/Difficulty.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/LevelText.h"
#include "generation/ThemeList.h"

#include <gtest/gtest.h>

namespace {

// Builds small boards from text, measures them, and compares the numbers with hand-worked ones or
// with the effort of the same board. Level takes the width from the first row, so "A a A", five
// characters long, gives (5 + 1) / 2 = 3 columns. It therefore needs at least one row, with cells
// parted by single spaces. A parse failure is reported at once and yields an empty board, so the
// calling test still runs on.
BoardLayout Level(const std::vector<std::string>& rows) {
    std::string text = "level " + std::to_string((rows[0].size() + 1) / 2) + "x" +
                       std::to_string(rows.size()) + " difficulty 0\n";
    for (const auto& r : rows) text += r + "\n";
    std::vector<BoardLayout> out;
    std::string error;
    EXPECT_TRUE(ParseLevels(text, out, error)) << error;
    return out.empty() ? BoardLayout() : out[0];
}

TEST(Depth, HandMadeBoardsOfKnownDepth) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int hardestStep, stuckPoints, lookahead;
    } cases[] = {
        {"one straight path, forced", {". . .", "A a A", ". . ."}, 0, 0, 0},
        {"two stuck points, one assumption each", {"B 2 a", "a 2 A", "b B A"}, 4, 2, 1},
        {"a stuck point that needs an assumption inside an assumption",
         {"A b b", "B 2 2", "B 3 A", "b a a"},
         7,
         10,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardLayout level = Level(c.rows);
        ASSERT_TRUE(Solver::Solve(level).Unique());
        const Depth::Measure m = Depth::Of(level);
        EXPECT_TRUE(m.settled);
        EXPECT_EQ(m.hardestStep, c.hardestStep);
        EXPECT_EQ(m.stuckPoints, c.stuckPoints);
        EXPECT_EQ(m.lookahead, c.lookahead);
    }
}

TEST(Depth, AnUnsolvableBoardIsNotSettled) {
    // The path cannot reach its second ending past the empty cell.
    EXPECT_FALSE(Depth::Of(Level({"A . A"})).settled);
}

// A level is stuck somewhere exactly when the effort measure has to guess, and every stuck point is
// passed: the two measures share their deductions.
TEST(Depth, StuckExactlyWhereTheEffortMeasureGuesses) {
    ThemeList themes;
    themes.InitLocalThemes();
    // The scope object is named so that it lives until the test ends; an unnamed temporary would
    // be destroyed before the first board is generated.
    GenerationReport::OrientationScope portrait(false);
    Generation gen;
    int stuckLevels = 0, forcedLevels = 0;
    for (int t = 0; t < 3; ++t)
        for (int seed = 0; seed < 60; ++seed) {
            bool ok = false;
            // The first argument runs 100, 106 and so on up to 454 for each of three themes, so at
            // most 180 boards are tried.
            const auto level = themes.themes[size_t(t)].GenerateBoard(100 + seed * 6, gen, ok);
            // The ok flag is tested first because the level is dereferenced right after it.
            if (!ok || !Solver::Solve(*level, 2).Unique()) continue;
            const Depth::Measure m = Depth::Of(*level);
            const double effort = Difficulty::Of(*level).effort;
            SCOPED_TRACE(LevelText::FormatLevel(*level));
            EXPECT_TRUE(m.settled);
            EXPECT_EQ(m.stuckPoints == 0, effort == 0);
            EXPECT_EQ(m.hardestStep == 0, m.stuckPoints == 0);
            (m.stuckPoints ? stuckLevels : forcedLevels) += 1;
        }
    // Boards that fail the filter are skipped silently, so these floors keep the test from passing
    // on no boards or on one kind only.
    EXPECT_GT(stuckLevels, 20);
    EXPECT_GT(forcedLevels, 5);
}

} // namespace
