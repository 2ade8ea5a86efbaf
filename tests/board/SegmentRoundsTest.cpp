// The segment model's deductions made in rounds against the same deductions made at once.
#include "board/SegmentModel.h"
#include "board/Solver.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/ThemeList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// After any assumption on a generated level, the rounds find a contradiction exactly when the deductions
// made at once do, and otherwise end where those end.
TEST(SegmentRounds, ReachWhatTheDeductionsAtOnceReach) {
    ThemeList themes;
    themes.InitLocalThemes();
    GenerationReport::OrientationScope portrait(false);
    Generation gen;
    int assumptions = 0, refuted = 0, longest = 0;
    for (int t = 0; t < int(themes.themes.size()); ++t)
        for (int seed = 0; seed < 6; ++seed) {
            bool ok = false;
            const auto level = themes.themes[size_t(t)].GenerateBoard(500 + seed * 6, gen, ok);
            if (!ok) continue;
            SegmentModel start(*level);
            ASSERT_TRUE(start.Propagate());
            for (int s = 0; s < start.SegmentCount(); ++s) {
                if (start.Decided(s)) continue;
                for (uint8_t v : {uint8_t(1), uint8_t(2), uint8_t(4), SegmentModel::kNone}) {
                    if (!(start.Domain(s) & v)) continue;
                    SegmentModel atOnce = start, inRounds = start;
                    const bool consistent = atOnce.Restrict(s, v) && atOnce.Propagate();
                    ASSERT_TRUE(inRounds.Restrict(s, v));
                    const int rounds = inRounds.RoundsToContradiction(1000);
                    ++assumptions;
                    ASSERT_EQ(rounds == 0, consistent)
                        << "theme " << t << " seed " << seed << " segment " << s;
                    longest = std::max(longest, rounds);
                    if (!consistent) {
                        ++refuted;
                        continue;
                    }
                    ASSERT_TRUE(inRounds.Propagate());
                    for (int q = 0; q < start.SegmentCount(); ++q)
                        ASSERT_EQ(inRounds.Domain(q), atOnce.Domain(q));
                }
            }
        }
    EXPECT_GT(refuted, 50);
    // Deductions that wait for others take rounds of their own.
    EXPECT_GE(longest, 3);
    EXPECT_GT(assumptions - refuted, 50);
}

} // namespace
