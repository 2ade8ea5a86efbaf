// The tavo-save tool: a dump of the reference save, and a damaged file named by offset with a failing exit.
#include "ProgressFixture.h"

#include <cstdio>
#include <sys/wait.h>

namespace {
struct ToolRun {
    int status;
    std::string out;
};

ToolRun Tool(const std::string& args) {
    const std::string command = std::string(TAVO_BIN_DIR) + "/tavo-save " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace

TEST(SaveTool, DumpPrintsEveryTagWithItsTypeAndValue) {
    const ToolRun run = Tool("dump " TAVO_TEST_DIR "/progress/data/reference.sav");
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* line :
         {"@0 \"tavo_levelcomplete_\" bool[2,25]\n  1110000000000000000000001\n"
          "  0000010000000000000000000\n",
          "\"tavo_stagecomplete_\" bool[2]\n  10\n", "\"tavo_daily_date\" string \"17122026\"\n",
          "\"tavo_ismuted\" bool true\n", "\"tavo_palette_id\" int 3\n",
          "\"tavo_daily_sets_complete\" int 300\n", "11 records, 1523 bytes\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
}

TEST(SaveTool, ADamagedFileIsNamedByOffsetAndFails) {
    char pattern[] = "/tmp/tavo-savetool-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/cut.sav";
    WriteBytes(path, ReferenceSave().substr(0, 378));
    const ToolRun run = Tool("dump " + path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\"tavo_daily_date\" string \"17122026\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(path +
                           ": damaged at offset 361: the record length 1007 of tag "
                           "\"dusgar_clues_unlocked\" runs past the end of the file (13 bytes remain)"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Tool("dump " + dir + "/absent.sav").status, 1);
    EXPECT_EQ(Tool("frobnicate").status, 2);
    std::filesystem::remove_all(dir);
}
