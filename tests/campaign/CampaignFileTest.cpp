// Reading the campaign file: sets under headers, the errors reported for broken content, the loader's
// safe default, the campaign's design-rule checks and the level key that finds repeats.
#include "campaign/CampaignFile.h"
#include "board/LevelKey.h"
#include "board/Solver.h"
#include "campaign/CampaignRules.h"
#include "campaign/NearCopy.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "generation/LevelText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// One set of one level and one of two, with comments and blank lines in the places where they are
// allowed. It also serves as the intact text that the damage test edits and as the good file for
// the loader.
const char* const kTwoSets = "# a comment before the first set\n"
                             "stage A reward 1 unlock 0\n"
                             "level 3x3 difficulty 4.00\n"
                             ". . .\n"
                             "A a A\n"
                             ". . .\n"
                             "\n"
                             "stage B reward 2 unlock 1\n"
                             "# comments inside a set\n"
                             "level 3x2 difficulty 9.50\n"
                             "A 2 A\n"
                             "B . B\n"
                             "\n"
                             "level 2x2 difficulty 3.00\n"
                             "A B\n"
                             "A B\n";

// Returns the first level of the text; if parsing fails, the test is marked failed and an empty
// layout comes back. The level rules are not checked here, so texts with an odd number of endings
// can be used too.
BoardLayout Parse(const std::string& text) {
    std::vector<BoardLayout> out;
    std::string error;
    EXPECT_TRUE(ParseLevels(text, out, error)) << error;
    return out.empty() ? BoardLayout() : out[0];
}

TEST(CampaignFileTest, ReadsSetsWithTheirHeadersAndLevels) {
    GameProgression p;
    std::string error;
    ASSERT_TRUE(CampaignFile::ParseCampaign(kTwoSets, p, error)) << error;
    // Fatal on purpose: the lines below index the stages and would read past the end if one were
    // missing.
    ASSERT_EQ(p.Length(), 2);
    const Stage& a = *p.stages[0];
    const Stage& b = *p.stages[1];
    EXPECT_EQ(a.stageId, "A");
    EXPECT_EQ(a.rewardCount, 1);
    EXPECT_EQ(a.toUnlock, 0);
    ASSERT_EQ(a.LevelCount(), 1);
    EXPECT_EQ(b.stageId, "B");
    EXPECT_EQ(b.rewardCount, 2);
    EXPECT_EQ(b.toUnlock, 1);
    ASSERT_EQ(b.LevelCount(), 2);
    EXPECT_EQ(b.levels[0]->At(1, 0).maxNumCrossing, 2);
    EXPECT_FLOAT_EQ(b.levels[0]->difficulty, 9.5f);
    // Writing the header back must give the very line that was read.
    EXPECT_EQ(CampaignFile::FormatStageHeader(b), "stage B reward 2 unlock 1");
}

TEST(CampaignFileTest, APlainLevelListIsOneSetWithoutId) {
    GameProgression p;
    std::string error;
    const std::string plain = "# levels only\nlevel 2x2 difficulty 3.00\nA B\nA B\n";
    ASSERT_TRUE(CampaignFile::ParseLevelSets(plain, p, error)) << error;
    ASSERT_EQ(p.Length(), 1);
    EXPECT_EQ(p.stages[0]->stageId, "");
    EXPECT_EQ(p.stages[0]->LevelCount(), 1);
    // The same text is refused as a campaign, where each level must belong to a stage.
    EXPECT_FALSE(CampaignFile::ParseCampaign(plain, p, error));
    EXPECT_EQ(error, "levels without a stage header");
    // A bad level in a plain list is reported at its own line.
    EXPECT_FALSE(CampaignFile::ParseLevelSets("# x\n\nlevel 2x2 difficulty 3.00\nA B\nA ?\n", p, error));
    EXPECT_EQ(error, "line 5: unknown cell character '?' in row 1");
}

TEST(CampaignFileTest, ReportsBrokenContentWithItsLine) {
    const std::string level = "level 3x1 difficulty 1.00\nA a A\n\n";
    // Errors found while reading a line name that line. Those that concern a whole stage or level,
    // such as a repeated id or a missing ending, name the stage or the level instead, with levels
    // counted from 1.
    struct Case {
        std::string text, error;
    } cases[] = {
        {"stage A reward x unlock 0\n", "line 1: reward 'x' must be a whole number of 1 or more"},
        {"stage A reward 0 unlock 0\n", "line 1: reward '0' must be a whole number of 1 or more"},
        {"stage A reward 1 unlock -2\n", "line 1: unlock '-2' must be a whole number of 0 or more"},
        {"stage A reward 1\n", "line 1: bad stage header (expected \"stage ID reward N unlock M\")"},
        {"stage A reward 1 unlock 0 more\n",
         "line 1: bad stage header (expected \"stage ID reward N unlock M\")"},
        {level + "stage A reward 1 unlock 0\n", "line 4: levels before the first stage header"},
        {"stage A reward 1 unlock 0\n" + level +
             "stage B reward 1 unlock 0\nlevel 3x1 difficulty 1.00\nA x A\n",
         "line 7: unknown cell character 'x' in row 0"},
        {"stage A reward 1 unlock 0\n" + level + "stage A reward 1 unlock 0\n" + level,
         "stage A appears twice"},
        {"stage A reward 1 unlock 0\n" + level + "stage B reward 1 unlock 0\n", "stage B has no levels"},
        {"stage A reward 1 unlock 0\nlevel 3x1 difficulty 1.00\nA a a\n",
         "level A:1: TYPE1 needs 2 endings, has 1"},
        {"", "no stages"},
    };
    for (const Case& c : cases) {
        GameProgression p;
        std::string error;
        EXPECT_FALSE(CampaignFile::ParseCampaign(c.text, p, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A refusal leaves no stages behind, even when the first stage was read without error.
        EXPECT_EQ(p.Length(), 0);
    }
}

TEST(CampaignFileTest, SurvivesDamagedFilesAndSaysWhatIsWrong) {
    // Bytes overwritten, lines cut short or dropped: the parser either reads a campaign of valid levels or
    // refuses with a reason, and never leaves half a campaign behind.
    RandomGenerator rng(4242);
    const std::string original = kTwoSets;
    for (int i = 0; i < 400; ++i) {
        std::string text = original;
        // One to three edits, since the upper bound is left out.
        const int edits = rng.Range(1, 4);
        for (int e = 0; e < edits; ++e) {
            // Taken from the current length, because earlier edits may have changed it. Three
            // erasures of at most 11 characters cannot empty the text, so there is always a
            // position to pick.
            const size_t at = size_t(rng.Range(0, int(text.size())));
            switch (rng.Range(0, 3)) {
            case 0:
                // The string has 12 characters, so the index runs from 0 to 11. They are ones the
                // format itself uses, which makes damage that still looks like a level more
                // likely.
                text[at] = " .aAbB2x9\n#-"[rng.Range(0, 12)];
                break;
            case 1:
                // Erasing past the end stops at the end, which gives a file cut short.
                text.erase(at, size_t(rng.Range(1, 12)));
                break;
            default:
                // Copies up to 8 characters from elsewhere in the text, so parts of headers and
                // rows turn up twice or in the wrong place.
                text.insert(at, text.substr(size_t(rng.Range(0, int(text.size()))), 8));
                break;
            }
        }
        GameProgression p;
        std::string error;
        // Either outcome is fine, as an edit may fall in a comment and do no harm. What must not
        // happen is an accepted campaign with an invalid level, or a refusal without a reason.
        if (CampaignFile::ParseCampaign(text, p, error)) {
            for (const auto& stage : p.stages)
                for (const auto& level : stage->levels)
                    EXPECT_TRUE(Solver::CheckLayout(*level, error)) << error;
        } else {
            EXPECT_FALSE(error.empty()) << text;
            EXPECT_EQ(p.Length(), 0);
        }
    }
}

TEST(CampaignFileTest, LoaderLogsAndLeavesTheProgressionEmptyOnFailure) {
    // Named after the process: other test runs may share the temporary folder.
    const std::string dir = ::testing::TempDir(), tag = std::to_string(getpid());
    const std::string bad = dir + "/campaign_bad_" + tag + ".txt",
                      good = dir + "/campaign_good_" + tag + ".txt";
    // The row has two cells where the header promises three.
    ASSERT_TRUE(Storage::WriteFileAtomic(bad, "stage A reward 1 unlock 0\nlevel 3x1 difficulty 1.00\nA a\n"));
    ASSERT_TRUE(Storage::WriteFileAtomic(good, kTwoSets));
    GameProgression p;
    std::string error;
    {
        // Captures the log of this one load; the block ends the capture before the failing loads
        // start their own.
        Log::Capture log;
        ASSERT_TRUE(LoadCampaign(good, p, error)) << error;
        EXPECT_EQ(p.Length(), 2);
        // Neither set has the 25 levels that play runs through.
        EXPECT_EQ(log.Count(LogLevel::Warning, "Campaign: stage A has 1 levels, play expects 25"), 1);
    }
    // p still holds the two stages of the good file when the first bad path is loaded, so the
    // length of 0 shows that a failed load clears what was there.
    for (const std::string& path : {bad, dir + "/no_such_campaign.txt"}) {
        Log::Capture log;
        EXPECT_FALSE(LoadCampaign(path, p, error));
        EXPECT_EQ(p.Length(), 0);
        EXPECT_EQ(log.Count(LogLevel::Error, "Campaign: " + path + ": " + error), 1) << error;
    }
    // `error` is from the last path of the loop, so the missing file has to stay last.
    EXPECT_EQ(error, "missing");
    std::filesystem::remove(bad);
    std::filesystem::remove(good);
}

TEST(LevelKeyTest, TurnedMirroredAndRecolouredLevelsShareTheKey) {
    const BoardLayout level = Parse("level 3x2 difficulty 1\nA a 2\n. B B\n");
    const std::string same[] = {
        "level 3x2 difficulty 1\n2 a A\nB B .\n",  // mirrored left to right
        "level 3x2 difficulty 1\n. B B\nA a 2\n",  // mirrored top to bottom
        "level 2x3 difficulty 1\nA .\na B\n2 B\n", // mirrored across the diagonal
        "level 3x2 difficulty 1\nB b 2\n. A A\n",  // kinds swapped
        "level 3x2 difficulty 1\nC c 2\n. A A\n",  // other kinds altogether
    };
    // The key has to cover mirroring, turning and renaming together, as a repeat in the campaign
    // may differ in any of these.
    for (const std::string& s : same) EXPECT_EQ(LevelKey(Parse(s)), LevelKey(level)) << s;
    const std::string other[] = {
        "level 3x2 difficulty 1\nA a 3\n. B B\n", // another pip count
        "level 3x2 difficulty 1\nA a 2\nB . B\n", // another place
        "level 3x2 difficulty 1\nA A 2\n. B B\n", // another ending
    };
    // Each of these changes the puzzle itself, so a key that ignored pips, places or endings would
    // fail here.
    for (const std::string& s : other) EXPECT_NE(LevelKey(Parse(s)), LevelKey(level)) << s;
}

TEST(CampaignRulesTest, FindsRepeatsAndBrokenRewardsAndUnlocks) {
    // Builds a stage from level texts without the checks of the campaign parser, so that stages
    // with broken rewards, unlocks and names can be made.
    auto stage = [](const char* id, int reward, int unlock, std::vector<std::string> levels) {
        auto s = std::make_shared<Stage>();
        s->stageId = id;
        s->rewardCount = reward;
        s->toUnlock = unlock;
        for (const auto& l : levels) s->levels.push_back(std::make_shared<BoardLayout>(Parse(l)));
        return s;
    };
    const std::string tutorial = "level 3x3 difficulty 4\n. . .\nA a A\n. . .\n";
    const std::string other = "level 3x2 difficulty 1\nA a 2\n. B B\n";
    const std::string otherMirrored = "level 3x2 difficulty 1\n2 a A\nB B .\n";
    GameProgression p;
    // `other` appears three times, once mirrored. B asks for 2 although A awards only 1, and the
    // third set has the wrong name and asks for less than B.
    p.stages = {stage("A", 1, 0, {tutorial, other}), stage("B", 1, 2, {otherMirrored}),
                stage("Q", 1, 1, {other})};
    // Q:1 also repeats B:1 but is listed once, against the earliest match.
    EXPECT_EQ(CampaignRules::FindNearCopies(p),
              (std::vector<std::string>{"B:1 is 0 cells from A:2", "Q:1 is 0 cells from A:2"}));
    const std::vector<std::string> problems = CampaignRules::CheckShape(p);
    // The order matters as well: the number of sets comes first, then the problems set by set.
    const std::vector<std::string> wanted = {
        "3 sets, 26 expected",
        "set A has 2 levels",
        "set B has 1 levels",
        "set B needs 2 trytes, the sets before it award 1",
        "set 3 is named 'Q', 'C' expected",
        "set Q has 1 levels",
        "set Q needs fewer trytes than the set before it",
        "set Q awards 1, 2 expected",
    };
    EXPECT_EQ(problems, wanted);
    EXPECT_TRUE(CampaignRules::IsTutorialLevel(Parse(tutorial)));
    // A node in place of the middle shape, or a shape in place of a node, is enough to stop a
    // level being the tutorial.
    EXPECT_FALSE(CampaignRules::IsTutorialLevel(Parse("level 3x3 difficulty 4\n. . .\nA 2 A\n. . .\n")));
    EXPECT_FALSE(CampaignRules::IsTutorialLevel(Parse("level 3x3 difficulty 4\n. a .\nA a A\n. . .\n")));
    // Without its first level, set A opens with `other`, and the missing tutorial is reported
    // after all the other problems.
    p.stages[0]->levels.erase(p.stages[0]->levels.begin());
    const std::vector<std::string> later = CampaignRules::CheckShape(p);
    EXPECT_EQ(later.back(),
              "the first level is not the 3 x 3 tutorial board with one path from (0, 1) to (2, 1)");
}

TEST(NearCopyTest, CountsDifferingCellsUnderTheBestTurnAndRenaming) {
    const BoardLayout level = Parse("level 4x3 difficulty 1\nA a a B\n. 2 b b\nA . . B\n");
    // The distance is the smallest number of differing cells over the turns, mirrorings and
    // renamings. Moving an ending along its path counts 2, since one cell loses the ending and
    // another gains it. Boards whose sizes match under no turn are INT_MAX apart, so they are
    // beyond any limit.
    struct Case {
        const char* what;
        const char* text;
        int distance;
    } cases[] = {
        {"itself", "level 4x3 difficulty 1\nA a a B\n. 2 b b\nA . . B\n", 0},
        {"turned half round, kinds swapped", "level 4x3 difficulty 1\nA . . B\na a 2 .\nA b b B\n", 0},
        {"turned a quarter", "level 3x4 difficulty 1\nA . A\n. 2 a\n. b a\nB b B\n", 0},
        {"one node more", "level 4x3 difficulty 1\nA a a B\n2 2 b b\nA . . B\n", 1},
        {"another pip count", "level 4x3 difficulty 1\nA a a B\n. 3 b b\nA . . B\n", 1},
        {"an ending moved along its path", "level 4x3 difficulty 1\nA a A B\n. 2 b b\na . . B\n", 2},
        {"renamed and an ending moved", "level 4x3 difficulty 1\nB b B A\n. 2 a a\nb . . A\n", 2},
        {"another size", "level 4x4 difficulty 1\nA a a B\n. 2 b b\nA . . B\n. . . .\n", INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(NearCopy::Distance(Parse(c.text), level), c.distance) << c.what;
    // A board of 12 cells gets 2, although a twelfth of its cells would be 1.
    EXPECT_EQ(NearCopy::Limit(level), 2);
    BoardLayout big;
    big.Reset({6, 8});
    EXPECT_EQ(NearCopy::Limit(big), 4); // 48 cells / 12
}

TEST(CampaignRulesTest, EffortMustRiseBetweenAndWithinTheSetsAndNeverBeZeroLate) {
    GameProgression p;
    // The std::string matters: looping over the bare literal would also visit its closing null
    // character and make a sixth stage. The stages have no levels, because CheckEffort gets the
    // efforts from the table and here needs the stages for their names.
    for (char id : std::string("ABCDE")) {
        auto s = std::make_shared<Stage>();
        s->stageId = std::string(1, id);
        p.stages.push_back(s);
    }
    // One row per set and one number per level. Zeros in the first two sets pass, and so does C
    // with the same median as B, 1.
    const std::vector<std::vector<double>> good = {
        {0, 0, 1}, {0, 1, 1}, {1, 1, 2}, {1, 2, 3, 4}, {3, 4, 5, 6}};
    EXPECT_EQ(CampaignRules::CheckEffort(p, good), std::vector<std::string>{});
    // D starts with a 0, and the median of E is 2 after 2.5 in D. The 0.57 matches the mean of the
    // last two rows: 0.20 for {0, 4, 3, 2} and 0.95 for {1, 2, 2, 3}. The equal medians of A and B
    // are not reported.
    const std::vector<std::vector<double>> bad = {
        {0, 0, 1}, {0, 0, 0}, {1, 1, 2}, {0, 4, 3, 2}, {1, 2, 2, 3}};
    EXPECT_EQ(CampaignRules::CheckEffort(p, bad),
              (std::vector<std::string>{
                  "D:1 is fully forced", "set E has median effort 2.0, not above the set before it (2.5)",
                  "effort follows the level order too little: mean rank correlation 0.57, at least 0.80"}));
    EXPECT_DOUBLE_EQ(CampaignRules::RankCorrelation({1, 2, 3}), 1.0);
    EXPECT_DOUBLE_EQ(CampaignRules::RankCorrelation({3, 2, 1}), -1.0);
    // Equal values have no order to compare, so the result is defined as 0 instead of a division
    // by zero.
    EXPECT_DOUBLE_EQ(CampaignRules::RankCorrelation({2, 2, 2}), 0.0);
    // With an even count the two middle values are averaged: sorted 1, 2, 3, 5 gives (2 + 3) / 2.
    EXPECT_DOUBLE_EQ(CampaignRules::Median({5, 1, 3, 2}), 2.5);
}

} // namespace
