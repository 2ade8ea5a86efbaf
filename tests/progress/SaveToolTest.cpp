// The tavo-save tool: a dump of the reference save, and a damaged file named by offset with a failing exit.
#include "ProgressFixture.h"
#include "support/RunCommand.h"

#include <cstdio>

namespace {
// The tests read what the tool says on both streams together.
CommandResult Tool(const std::string& args) {
    CommandResult r = RunCommand(BuiltProgram("tavo-save") + " " + args);
    // The error text goes after all of the standard output, so the order in which the tool wrote
    // to the two streams is lost. Tests can look for a piece of text but not for its place.
    r.out += r.err;
    return r;
}
using SaveTool = TempFolderTest;
} // namespace

TEST_F(SaveTool, DumpPrintsEveryTagWithItsTypeAndValue) {
    const CommandResult run = Tool("dump " TAVO_TEST_DIR "/progress/data/reference.sav");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Each entry is searched for on its own, so other records may lie between them. The closing
    // newline pins the end of a value: "int 3\n" does not match a line that says int 30.
    for (const char* line :
         {"@0 \"tavo_levelcomplete_\" bool[2,25]\n  1110000000000000000000001\n"
          "  0000010000000000000000000\n",
          "\"tavo_stagecomplete_\" bool[2]\n  10\n", "\"tavo_daily_date\" string \"17122026\"\n",
          "\"tavo_ismuted\" bool true\n", "\"tavo_palette_id\" int 3\n",
          "\"tavo_daily_sets_complete\" int 300\n", "11 records, 1523 bytes\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
}

TEST_F(SaveTool, ADamagedFileIsNamedByOffsetAndFails) {
    const std::string path = dir + "/cut.sav";
    // The cut falls inside a record: its 4-byte length sits at 361 to 364, the bytes after it run
    // from 365 to 377, and 378 - 365 gives the 13 that remain of the declared 1007.
    WriteBytes(path, ReferenceSave().substr(0, 378));
    const CommandResult run = Tool("dump " + path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("\"tavo_daily_date\" string \"17122026\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(path +
                           ": damaged at offset 361: the record length 1007 of tag "
                           "\"dusgar_clues_unlocked\" runs past the end of the file (13 bytes remain)"),
              std::string::npos)
        << run.out;
    // A missing file exits with 1, as damage does, while an unknown command exits with 2.
    EXPECT_EQ(Tool("dump " + dir + "/absent.sav").exitCode, 1);
    EXPECT_EQ(Tool("frobnicate").exitCode, 2);
}

TEST_F(SaveTool, WhatIsNotASaveFileIsRefusedWithoutReadingItForEver) {
    const std::string huge = dir + "/huge.sav";
    // The size is 16777217 bytes, one over the limit. The unnamed stream is destroyed at the end
    // of the statement, which flushes and closes the file before the tool opens it.
    std::ofstream(huge, std::ios::binary) << std::string((size_t(16) << 20) + 1, '~');
    const std::pair<std::string, std::string> cases[] = {
        {dir, "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"}, // endless: a read without a limit never returns
        {huge, "the file is 16777217 bytes, more than the 16777216 allowed"},
        {dir + "/absent.sav", "no such file"},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path);
        // The time limit stands in for "for ever" (timeout exits 124).
        CommandResult run = RunCommand("timeout 20 " + BuiltProgram("tavo-save") + " dump " + path);
        run.out += run.err;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.out.find("tavo-save: " + path + ": " + says), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("records"), std::string::npos) << run.out;
    }
}

TEST_F(SaveTool, HistoryPrintsTheRecordsWithTheStreakAndFailsOnDamage) {
    const std::string path = dir + "/history.txt";
    WriteBytes(path, "tavo history 1\n"
                     "set 2026-12-29 daily 2026-12-29/DA\n"
                     "set 2026-12-30 daily 2026-12-30/DB\n"
                     "level 2026-12-30 daily 2026-12-30/DB 25 solved 61.5 0 3\n");
    CommandResult run = Tool("history " + path);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("level 2026-12-30 daily 2026-12-30/DB 25 solved 61.5 0 3\n"), std::string::npos)
        << run.out;
    // The two set lines fall on consecutive days, which gives the streak of 2. The 29th counts as
    // finished although it has no level line.
    EXPECT_NE(run.out.find("on 2026-12-30: streak 2, longest 2, days played 2, days finished 2"),
              std::string::npos)
        << run.out;
    // Month 13 spoils just the added line, yet that one line is enough to turn the exit code from
    // 0 to 1.
    WriteBytes(path, ReadBytes(path) + "level 2026-13-01 daily x 1 solved 1.0 0 0\n");
    run = Tool("history " + path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("1 damaged line(s) left out"), std::string::npos) << run.out;
    EXPECT_EQ(Tool("history " + dir + "/absent.txt").exitCode, 1);
}
