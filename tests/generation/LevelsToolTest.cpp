// The levels tool from the command line: a generated level parses back, failures and bad arguments exit
// non-zero.
#include "generation/LevelText.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

TEST(LevelsTool, GenerateDailyAndTheirFailures) {
    const std::string tool = BuiltProgram("tavo-levels");
    CommandResult ok = RunCommand(tool + " generate --size 4x4 --lengths 4,4 --crossing 2 --seed 3");
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    std::vector<BoardLayout> levels;
    std::string error;
    ASSERT_TRUE(ParseLevels(ok.out, levels, error)) << error;
    ASSERT_EQ(levels.size(), 1u);

    // Paths longer than the board allows cannot be laid: the failure is reported, not hidden.
    CommandResult failed = RunCommand(tool + " generate --size 3x3 --lengths 30,30,30 --crossing 1 --seed 3");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("no level met the settings"), std::string::npos);

    CommandResult daily = RunCommand(tool + " daily --date 2026-12-27");
    EXPECT_EQ(daily.exitCode, 0);
    levels.clear();
    ASSERT_TRUE(ParseLevels(daily.out, levels, error)) << error;
    EXPECT_EQ(levels.size(), 75u); // a Sunday has three sets of 25

    for (const char* bad : {"generate --size 4", "daily", "daily --date 2026-02-30", "bogus"})
        EXPECT_EQ(RunCommand(tool + " " + bad).exitCode, 2) << bad;
}
