// A golden run: the real game, headless, from a fixed date and input script; its log and the save file it
// leaves must match the committed record. Set TAVO_UPDATE_GOLDEN=1 to rewrite the record after an
// intended change, and review the difference.
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

TEST(GoldenRun, SolvingTheFirstLevelFromAFreshStart) {
    const std::string golden = TAVO_TEST_DIR "/e2e/golden/";
    const auto dir = std::filesystem::temp_directory_path() / ("tavo-golden-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    CommandResult game = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") +
                                    " --headless --data-dir " + dir.string() +
                                    " --date 2026-12-25 --script " + golden + "solve-a1.script");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    CommandResult dump = RunCommand(BuiltProgram("tavo-save") + " dump " + (dir / "tavo.sav").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const std::string record = "# log\n" + ReplaceAll(game.err, dir.string(), "DATA") + "# save\n" + dump.out;
    std::filesystem::remove_all(dir);

    const std::string file = golden + "solve-a1.txt";
    if (const char* update = std::getenv("TAVO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(file, std::ios::binary) << record;
        GTEST_SKIP() << "rewrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << file;
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(record, expected);
}
