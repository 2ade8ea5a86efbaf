// The levels tool from the command line: a generated level parses back, failures and bad arguments exit
// non-zero.
#include "generation/LevelText.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

TEST(LevelsTool, GenerateDailyAndTheirFailures) {
    const std::string tool = BuiltProgram("tavo-levels");
    // By the rule CheckLevel applies in SoundnessTest, a length counts steps, so each path of
    // length 4 covers 5 cells.
    CommandResult ok = RunCommand(tool + " generate --size 4x4 --lengths 4,4 --crossing 2 --seed 3");
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    std::vector<BoardLayout> levels;
    std::string error;
    ASSERT_TRUE(ParseLevels(ok.out, levels, error)) << error;
    // Counted apart from the parse, so that output with no level or with several cannot pass as
    // the one level asked for.
    ASSERT_EQ(levels.size(), 1u);

    // Paths longer than the board allows cannot be laid: the failure is reported, not hidden.
    CommandResult failed = RunCommand(tool + " generate --size 3x3 --lengths 30,30,30 --crossing 1 --seed 3");
    // Exit code 1 means a well-formed command that did not succeed; 2, checked at the end of this
    // test, means bad arguments. Here three lengths of 30 need 93 cells, while a 3x3 board with
    // one visit per cell offers 9.
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("no level met the settings"), std::string::npos);

    CommandResult daily = RunCommand(tool + " daily --date 2026-12-27");
    EXPECT_EQ(daily.exitCode, 0);
    // The vector still holds the level of the generate run, which must not count towards the 75.
    levels.clear();
    ASSERT_TRUE(ParseLevels(daily.out, levels, error)) << error;
    EXPECT_EQ(levels.size(), 75u); // a Sunday has three sets of 25

    // A size with one number, a missing date, a date in the right form that no calendar has, and
    // an unknown command.
    for (const char* bad : {"generate --size 4", "daily", "daily --date 2026-02-30", "bogus"})
        EXPECT_EQ(RunCommand(tool + " " + bad).exitCode, 2) << bad;
}

TEST(LevelsTool, SolveAndValidateGiveUpWithinTheirBudgetAndRefuseBadInput) {
    const std::string tool = BuiltProgram("tavo-levels");
    // The process id keeps two runs of the tests at the same time out of each other's files.
    const std::string dir = ::testing::TempDir() + "/levels_tool_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // A day of daily sets whose larger boards take the solver more than 100 decisions (a Friday).
    const std::string day = dir + "/day.txt";
    ASSERT_EQ(RunCommand(tool + " daily --date 2027-10-22 --orientation landscape > " + day).exitCode, 0);
    // The same file under the default budget is decided in full, so "undecided" in the loop below
    // can only come from the budget of 100.
    const CommandResult full = RunCommand(tool + " solve " + day);
    EXPECT_EQ(full.exitCode, 0) << full.err;
    EXPECT_EQ(full.out.find("undecided"), std::string::npos);
    for (const char* command : {" solve ", " validate "}) {
        const CommandResult starved = RunCommand(tool + command + day + " --budget 100");
        EXPECT_EQ(starved.exitCode, 1) << command;
        EXPECT_NE(starved.out.find("undecided after"), std::string::npos) << command << starved.out;
    }

    const std::string empty = dir + "/empty.txt", comments = dir + "/comments.txt";
    // The shell's ":" does nothing, so its redirect leaves a file of zero bytes; "&&" makes the
    // one exit code cover both files.
    ASSERT_EQ(RunCommand(": > " + empty + " && echo '# nothing here' > " + comments).exitCode, 0);
    for (const std::string& file : {empty, comments}) {
        const CommandResult r = RunCommand(tool + " validate " + file);
        EXPECT_EQ(r.exitCode, 1) << file;
        // With no level to reject, a plain loop over the levels would end in success; the tool
        // must report the lack instead.
        EXPECT_EQ(r.out.find("all valid"), std::string::npos) << file;
        EXPECT_NE(r.err.find("holds no levels"), std::string::npos) << r.err;
    }

    // Zero, negative, non-numeric and too large values, digits followed by a letter, a missing
    // file and one file too many. Button 3 is out of range because the buttons are 0 to 2, as the
    // survey rows in the next test show.
    for (const char* bad :
         {"solve --budget 0", "solve --budget -5", "solve --budget lots", "validate",
          "validate " /* twice */ "a b", "build-campaign --sets 0", "build-campaign --sets -1",
          "build-campaign --sets abc", "build-campaign --sets 27", "build-campaign --sets 2x",
          "survey --days -1", "random --button 3", "random --count 0"})
        EXPECT_EQ(RunCommand(tool + " " + bad).exitCode, 2) << bad;
    // A failed ASSERT above returns before this line, and the directory then stays.
    std::filesystem::remove_all(dir);
}

TEST(LevelsTool, SurveyAndRandomRunsReportEveryWeekdayAndButton) {
    const std::string tool = BuiltProgram("tavo-levels");
    const CommandResult survey = RunCommand(tool + " survey --days 7 --random 10 --no-effort");
    EXPECT_EQ(survey.exitCode, 0) << survey.err;
    // The leading newline ties each name to the start of a row and the trailing space ends it, so
    // a match elsewhere in the text does not count.
    for (const char* row : {"\nmonday ", "\nsunday ", "\nall ", "\n0 3x4 ", "\n1 4x6 ", "\n2 3x4 "})
        EXPECT_NE(survey.out.find(row), std::string::npos) << row << " in\n" << survey.out;
    const CommandResult run = RunCommand(tool + " random --button 1 --count 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<BoardLayout> levels;
    std::string error;
    ASSERT_TRUE(ParseLevels(run.out, levels, error)) << error;
    EXPECT_EQ(levels.size(), 3u);
}
