// The shipped campaign file: its shape, rewards and unlock counts, the first level, repeats and near
// copies, board sizes, rising effort, the teaching sets' ideas, and every level uniquely solvable, with
// solutions that the rules engine accepts.
#include "board/LevelKey.h"
#include "board/Solver.h"
#include "campaign/CampaignFile.h"
#include "campaign/CampaignRules.h"
#include "campaign/Difficulty.h"
#include "generation/LevelText.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Reads the campaign once for the whole suite and lets every test inspect that one shared copy,
// which is static because the framework makes a new fixture object for each test. A failed load is
// reported but does not stop the tests, so those that index fixed sets assert the campaign length
// first. Walks over the whole campaign label their failures with Name, and two tests compare a
// total with 650 so that a short campaign cannot pass by being looped over less.
class ShippedCampaignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = LoadCampaign(CampaignFile::DefaultPath(), campaign, error);
        EXPECT_TRUE(loaded) << error;
    }
    // Turns zero-based indexes into a set letter and a one-based level number, so Name(2, 11)
    // gives "C:12". The letter is meaningful for s from 0 to 25.
    static std::string Name(int s, int l) {
        return std::string(1, char('A' + s)) + ":" + std::to_string(l + 1);
    }
    static inline GameProgression campaign;
    static inline bool loaded = false;
};

TEST_F(ShippedCampaignTest, HasTwentySixSetsOfTwentyFiveLevelsNamedAToZ) {
    // This must stop the test on failure, since the loop below indexes 26 sets whatever the real
    // length is.
    ASSERT_EQ(campaign.Length(), 26);
    for (int s = 0; s < 26; ++s) {
        EXPECT_EQ(campaign.stages[size_t(s)]->stageId, std::string(1, char('A' + s)));
        EXPECT_EQ(campaign.stages[size_t(s)]->LevelCount(), 25);
    }
}

TEST_F(ShippedCampaignTest, FirstLevelIsTheTutorialBoard) {
    ASSERT_GT(campaign.Length(), 0);
    const BoardLayout* first = campaign.stages[0]->Item(0);
    ASSERT_NE(first, nullptr);
    // Cutting the text after its first newline drops the header line, so only the rows are
    // compared.
    EXPECT_EQ(FormatLevel(*first).substr(FormatLevel(*first).find('\n') + 1), ". . .\nA a A\n. . .\n");
    const SolverResult r = Solver::Solve(*first);
    EXPECT_TRUE(r.Unique());
    // In these coordinates x is the column and y the row counted from 0, so the path crosses the
    // middle row from left to right.
    EXPECT_EQ(r.paths[0], (std::vector<IntVector2>{{0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(ShippedCampaignTest, UnlockCountsNeverExceedTheTrytesEarnedBefore) {
    ASSERT_EQ(campaign.Length(), 26);
    EXPECT_EQ(campaign.stages[0]->rewardCount, 1);
    EXPECT_EQ(campaign.stages[1]->rewardCount, 1);
    EXPECT_EQ(campaign.stages[2]->rewardCount, 2);
    EXPECT_EQ(campaign.stages[0]->toUnlock, 0);
    // Holds the rewards of the sets before the current one. With the first three rewards 1, 1 and
    // 2, the third set may ask for at most 2 and the fourth for at most 4.
    int earned = 0;
    for (int s = 0; s < 26; ++s) {
        const Stage& st = *campaign.stages[size_t(s)];
        EXPECT_LE(st.toUnlock, earned) << st.stageId;
        if (s > 0) {
            EXPECT_GE(st.toUnlock, campaign.stages[size_t(s - 1)]->toUnlock) << st.stageId;
            EXPECT_GE(st.rewardCount, campaign.stages[size_t(s - 1)]->rewardCount) << st.stageId;
        }
        // Added after the checks, so that a set's own reward cannot count towards unlocking that
        // set.
        earned += st.rewardCount;
    }
    // The loop accepts equal neighbours, so a reward that stayed flat throughout would pass
    // without this strict comparison.
    EXPECT_GT(campaign.stages[25]->rewardCount, campaign.stages[0]->rewardCount);
}

TEST_F(ShippedCampaignTest, NoLevelRepeatsAnotherEvenTurnedOrMirrored) {
    // Inserting a key that is already present reports false, so a failure names the later level of
    // a matching pair.
    std::set<std::string> keys;
    for (int s = 0; s < campaign.Length(); ++s)
        for (int l = 0; l < campaign.stages[size_t(s)]->LevelCount(); ++l)
            EXPECT_TRUE(keys.insert(LevelKey(*campaign.stages[size_t(s)]->levels[size_t(l)])).second)
                << Name(s, l);
    // 26 sets of 25 levels make 650 distinct keys.
    EXPECT_EQ(keys.size(), 650u);
}

TEST_F(ShippedCampaignTest, NoLevelIsANearCopyOfAnother) {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // entries that were found.
    EXPECT_EQ(CampaignRules::FindNearCopies(campaign), std::vector<std::string>{});
}

TEST_F(ShippedCampaignTest, BoardsFitAPortraitScreenAndEffortRisesBetweenAndWithinSets) {
    // Indexed by set and then by level, in the same order as the campaign, because CheckEffort
    // receives the two side by side.
    std::vector<std::vector<double>> efforts;
    for (int s = 0; s < campaign.Length(); ++s) {
        const Stage& st = *campaign.stages[size_t(s)];
        // The reference stays valid while this set is filled, since the outer vector grows only at
        // the start of the next round.
        std::vector<double>& e = efforts.emplace_back();
        for (int l = 0; l < st.LevelCount(); ++l) {
            const BoardLayout& level = *st.levels[size_t(l)];
            EXPECT_GE(level.sizeX, 3) << Name(s, l);
            EXPECT_GE(level.sizeY, level.sizeX) << Name(s, l);
            EXPECT_LE(level.sizeX, 6) << Name(s, l);
            EXPECT_LE(level.sizeY, 8) << Name(s, l);
            const Difficulty::Measure m = Difficulty::Of(level);
            EXPECT_TRUE(m.settled) << Name(s, l);
            // Stored even if the measure did not settle, so that position l still belongs to level
            // l.
            e.push_back(m.effort);
        }
    }
    EXPECT_EQ(CampaignRules::CheckEffort(campaign, efforts), std::vector<std::string>{});
}

// The sets that teach one element show it in every level.
TEST_F(ShippedCampaignTest, EachTeachingSetShowsItsIdeaInEveryLevel) {
    auto count = [](const BoardLayout& l, auto pred) {
        return int(std::count_if(l.layout.begin(), l.layout.end(), pred));
    };
    // Counts distinct cell types from TYPE1 upwards, however many cells share one, so it depends
    // on the order of the enum values.
    auto kinds = [](const BoardLayout& l) {
        std::set<CellType> k;
        for (const BoardCell& c : l.layout)
            if (c.type >= CellType::TYPE1) k.insert(c.type);
        return int(k.size());
    };
    // A pips value of 0 accepts every node; any other value accepts only nodes whose
    // maxNumCrossing equals it.
    auto nodes = [&](const BoardLayout& l, int pips) {
        return count(l, [&](const BoardCell& c) {
            return c.type == CellType::MULTI && (pips == 0 || c.maxNumCrossing == pips);
        });
    };
    // Counts the steps in which both coordinates change, summed over all paths of the solution. A
    // step from (0, 0) to (1, 1) adds one, and a step from (1, 1) to (2, 1) adds nothing. Starting
    // at index 1 gives each cell a predecessor, and an empty path adds nothing.
    auto diagonals = [](const BoardLayout& l) {
        int n = 0;
        for (const auto& path : Solver::Solve(l, 1).paths)
            for (size_t i = 1; i < path.size(); ++i)
                n += path[i].x != path[i - 1].x && path[i].y != path[i - 1].y;
        return n;
    };
    // The checks capture the counting lambdas above by reference, so this table must not outlive
    // them.
    struct Idea {
        char set;
        const char* what;
        std::function<bool(const BoardLayout&)> shown;
    } ideas[] = {
        {'A', "one path and no nodes",
         [&](const BoardLayout& l) { return kinds(l) == 1 && nodes(l, 0) == 0; }},
        {'B', "two paths and no nodes",
         [&](const BoardLayout& l) { return kinds(l) == 2 && nodes(l, 0) == 0; }},
        {'C', "two diagonal steps or more", [&](const BoardLayout& l) { return diagonals(l) >= 2; }},
        {'D', "exactly one node", [&](const BoardLayout& l) { return nodes(l, 0) == 1; }},
        {'E', "three kinds", [&](const BoardLayout& l) { return kinds(l) == 3; }},
        {'H', "a three-pip node", [&](const BoardLayout& l) { return nodes(l, 3) > 0; }},
        {'R', "a four-pip node", [&](const BoardLayout& l) { return nodes(l, 4) > 0; }},
    };
    ASSERT_EQ(campaign.Length(), 26);
    for (const Idea& idea : ideas) {
        // The letter gives the index: 'H' is set 7 and 'R' is set 17, both within the length
        // asserted above.
        const Stage& st = *campaign.stages[size_t(idea.set - 'A')];
        for (int l = 0; l < st.LevelCount(); ++l)
            EXPECT_TRUE(idea.shown(*st.levels[size_t(l)])) << Name(idea.set - 'A', l) << ": " << idea.what;
    }
}

TEST_F(ShippedCampaignTest, EveryLevelIsSolvable) {
    int unique = 0;
    for (int s = 0; s < campaign.Length(); ++s)
        for (int l = 0; l < campaign.stages[size_t(s)]->LevelCount(); ++l) {
            const SolverResult r = Solver::Solve(*campaign.stages[size_t(s)]->levels[size_t(l)], 2);
            EXPECT_TRUE(r.solvable) << Name(s, l) << " " << r.error;
            EXPECT_TRUE(r.complete) << Name(s, l);
            EXPECT_TRUE(r.Unique()) << Name(s, l);
            // A true result adds one, so the final total also fails if the campaign holds fewer
            // levels than expected.
            unique += r.Unique();
        }
    EXPECT_EQ(unique, 650);
}

TEST_F(ShippedCampaignTest, SolverSolutionsSolveLevelsInTheRulesEngine) {
    for (int s = 0; s < campaign.Length(); ++s)
        for (int l : {0, 12, 24}) {
            // Indexes 0, 12 and 24 are the first, middle and last of 25 levels, which makes 78
            // boards over 26 sets.
            const BoardLayout* level = campaign.stages[size_t(s)]->Item(l);
            ASSERT_NE(level, nullptr);
            const SolverResult r = Solver::Solve(*level, 1);
            ASSERT_TRUE(r.solvable) << Name(s, l);
            // A new harness for each board keeps touches and state from one level out of the next.
            TouchHarness h;
            h.Load(*level);
            // The solver's paths are replayed as drawn input, so the verdict below comes from the
            // engine and not from the solver. Empty paths have nothing to draw and are skipped.
            for (const auto& path : r.paths)
                if (!path.empty()) h.DrawPath(path);
            EXPECT_TRUE(h.Solved()) << Name(s, l);
            EXPECT_EQ(h.BrokenInvariant(), "") << Name(s, l);
        }
}

} // namespace
