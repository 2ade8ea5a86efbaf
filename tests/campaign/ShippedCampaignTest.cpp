// The shipped campaign file: its shape, rewards and unlock counts, the first level, repeats, board sizes,
// rising difficulty, and every level solvable, with solutions that the rules engine accepts.
#include "campaign/CampaignFile.h"
#include "campaign/LevelKey.h"
#include "campaign/Solver.h"
#include "generation/LevelText.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ShippedCampaignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = LoadCampaign(CampaignFile::DefaultPath(), campaign, error);
        EXPECT_TRUE(loaded) << error;
    }
    static std::string Name(int s, int l) {
        return std::string(1, char('A' + s)) + ":" + std::to_string(l + 1);
    }
    static inline GameProgression campaign;
    static inline bool loaded = false;
};

TEST_F(ShippedCampaignTest, HasTwentySixSetsOfTwentyFiveLevelsNamedAToZ) {
    ASSERT_EQ(campaign.Length(), 26);
    for (int s = 0; s < 26; ++s) {
        EXPECT_EQ(campaign._Stages[size_t(s)]->stage_id, std::string(1, char('A' + s)));
        EXPECT_EQ(campaign._Stages[size_t(s)]->LevelCount(), 25);
    }
}

TEST_F(ShippedCampaignTest, FirstLevelIsTheTutorialBoard) {
    ASSERT_GT(campaign.Length(), 0);
    const BoardLayout* first = campaign._Stages[0]->Item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FormatLevel(*first).substr(FormatLevel(*first).find('\n') + 1), ". . .\nA a A\n. . .\n");
    const SolverResult r = Solver::Solve(*first);
    EXPECT_TRUE(r.Unique());
    EXPECT_EQ(r.paths[0], (std::vector<IntVector2>{{0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(ShippedCampaignTest, UnlockCountsNeverExceedTheTrytesEarnedBefore) {
    ASSERT_EQ(campaign.Length(), 26);
    EXPECT_EQ(campaign._Stages[0]->reward_count, 1);
    EXPECT_EQ(campaign._Stages[1]->reward_count, 1);
    EXPECT_EQ(campaign._Stages[2]->reward_count, 2);
    EXPECT_EQ(campaign._Stages[0]->to_unlock, 0);
    int earned = 0;
    for (int s = 0; s < 26; ++s) {
        const Stage& st = *campaign._Stages[size_t(s)];
        EXPECT_LE(st.to_unlock, earned) << st.stage_id;
        if (s > 0) {
            EXPECT_GE(st.to_unlock, campaign._Stages[size_t(s - 1)]->to_unlock) << st.stage_id;
            EXPECT_GE(st.reward_count, campaign._Stages[size_t(s - 1)]->reward_count) << st.stage_id;
        }
        earned += st.reward_count;
    }
    EXPECT_GT(campaign._Stages[25]->reward_count, campaign._Stages[0]->reward_count);
}

TEST_F(ShippedCampaignTest, NoLevelRepeatsAnotherEvenTurnedOrMirrored) {
    std::set<std::string> keys;
    for (int s = 0; s < campaign.Length(); ++s)
        for (int l = 0; l < campaign._Stages[size_t(s)]->LevelCount(); ++l)
            EXPECT_TRUE(keys.insert(LevelKey(*campaign._Stages[size_t(s)]->_Levels[size_t(l)])).second)
                << Name(s, l);
    EXPECT_EQ(keys.size(), 650u);
}

TEST_F(ShippedCampaignTest, BoardsFitAPortraitScreenAndGetHarderFromSetToSet) {
    float lastMean = 0;
    for (int s = 0; s < campaign.Length(); ++s) {
        const Stage& st = *campaign._Stages[size_t(s)];
        float sum = 0;
        for (int l = 0; l < st.LevelCount(); ++l) {
            const BoardLayout& level = *st._Levels[size_t(l)];
            EXPECT_GE(level.size_x, 3) << Name(s, l);
            EXPECT_GE(level.size_y, level.size_x) << Name(s, l);
            EXPECT_LE(level.size_x, 6) << Name(s, l);
            EXPECT_LE(level.size_y, 8) << Name(s, l);
            sum += level.difficulty;
        }
        const float mean = sum / float(st.LevelCount());
        EXPECT_GT(mean, lastMean) << st.stage_id;
        lastMean = mean;
    }
}

TEST_F(ShippedCampaignTest, EveryLevelIsSolvable) {
    int unique = 0;
    for (int s = 0; s < campaign.Length(); ++s)
        for (int l = 0; l < campaign._Stages[size_t(s)]->LevelCount(); ++l) {
            const SolverResult r = Solver::Solve(*campaign._Stages[size_t(s)]->_Levels[size_t(l)], 2);
            EXPECT_TRUE(r.solvable) << Name(s, l) << " " << r.error;
            EXPECT_TRUE(r.complete) << Name(s, l);
            unique += r.Unique();
        }
    // Levels with one solution are preferred, not required; the file was built with one solution each.
    RecordProperty("unique_levels", unique);
}

TEST_F(ShippedCampaignTest, SolverSolutionsSolveLevelsInTheRulesEngine) {
    for (int s = 0; s < campaign.Length(); ++s)
        for (int l : {0, 12, 24}) {
            const BoardLayout* level = campaign._Stages[size_t(s)]->Item(l);
            ASSERT_NE(level, nullptr);
            const SolverResult r = Solver::Solve(*level, 1);
            ASSERT_TRUE(r.solvable) << Name(s, l);
            TouchHarness h;
            h.Load(*level);
            for (const auto& path : r.paths)
                if (!path.empty()) h.DrawPath(path);
            EXPECT_TRUE(h.Solved()) << Name(s, l);
            EXPECT_EQ(h.BrokenInvariant(), "") << Name(s, l);
        }
}

} // namespace
