// Whole sessions of play from a player's chair, each a script in tests/e2e/play/ run by the real game on its
// own data folder: a first session from the language screen through set A and its reward, a restart that
// keeps the progress, the menu's hidden code, the palette screen, a daily set from the menu, deleting all
// from the settings, the start after that; a daily level and a random run from the command line; and
// random input over every screen it reaches that leaves a save the game loads again.
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class PlayerSessions : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tavo-sessions-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays a script (a file of tests/e2e/play/, or a path) on this test's data folder. Every frame's
    // picture is built and checked: one that changed with nothing marked changed logs an error, which a
    // window would have kept showing stale.
    CommandResult Play(const std::string& script, const std::string& options = "") {
        const std::string path =
            script.find('/') == std::string::npos ? TAVO_TEST_DIR "/e2e/play/" + script : script;
        return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") +
                          " --headless --check-marks --date 2026-12-25 --data-dir " +
                          (dir_ / "data").string() + " " + options + " --script " + path);
    }
    CommandResult DumpSave() {
        return RunCommand(BuiltProgram("tavo-save") + " dump " + (dir_ / "data" / "tavo.sav").string());
    }

    fs::path dir_;
};
} // namespace

TEST_F(PlayerSessions, AFirstSessionARestartThatKeepsItThenTheCodePalettesDailySetsAndDeletingAll) {
    CommandResult first = Play("first-session.script");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
    CommandResult second = Play("second-session.script");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The trytes open so far, as the save's clue string counts them.
    auto trytes = [&] {
        CommandResult dump = DumpSave();
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        const size_t clues = dump.out.find("\"dusgar_clues_unlocked\" string \"");
        if (clues == std::string::npos) return -1L;
        const std::string text = dump.out.substr(clues, dump.out.find('\n', clues) - clues);
        return long(std::count(text.begin(), text.end(), '1'));
    };
    EXPECT_EQ(trytes(), 1) << "one tryte earned by set A";

    for (const char* session : {"codes-palette.script", "daily-visit.script", "settings-reset.script"}) {
        CommandResult r = Play(session);
        ASSERT_EQ(r.exitCode, 0) << session << "\n" << r.err;
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << session << "\n" << r.err;
        if (std::string(session) == "codes-palette.script") {
            EXPECT_EQ(trytes(), 21) << "the code's twenty";
        }
    }
    EXPECT_EQ(trytes(), 0) << "deleted with the rest";
    CommandResult after = Play("after-reset.script");
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.err.find("[error]"), std::string::npos) << after.err;
}

TEST_F(PlayerSessions, ADailyLevelIsRecordedForItsDay) {
    CommandResult r = Play("daily-level.script", "--daily DA:1");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST_F(PlayerSessions, ARandomRunPlaysGeneratedLevelsAndSavesNothingOfThem) {
    CommandResult r = Play("random-run.script", "--random 0");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST_F(PlayerSessions, RandomInputOverTheScreensLeavesALoadableSave) {
    ASSERT_EQ(Play("first-session.script").exitCode, 0);
    const fs::path soak = dir_ / "soak.script";
    std::ofstream(soak) << "monkey 5000 7\n";
    CommandResult r = Play(soak.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    CommandResult dump = DumpSave();
    EXPECT_EQ(dump.exitCode, 0) << dump.err << dump.out;
    EXPECT_NE(dump.out.find("\"tavo_stagecomplete_\" bool[26]\n  1"), std::string::npos)
        << "set A stays done";

    const fs::path again = dir_ / "again.script";
    std::ofstream(again) << "frames 60\nexpect-log save file exists: True\n";
    CommandResult restart = Play(again.string());
    EXPECT_EQ(restart.exitCode, 0) << restart.err;
    EXPECT_EQ(restart.err.find("damaged"), std::string::npos) << restart.err;
}
