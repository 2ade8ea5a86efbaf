// The game played by scripts as a player would: taps and drags on grid positions, the solver's solutions,
// and checks of the screen, the log and the save file that fail with the line they are on.
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// Runs the built game as a separate process with a script of commands, then judges it by its exit
// code and the log text that comes back. SetUp gives each test a fresh folder; Play writes a
// script there, starts the game on it and remembers the script's path, from which At finds the log
// line about a given script line. At therefore answers for the latest Play alone. Runs within one
// test share the data folder, so a later run starts from what an earlier one left.
class ScriptedPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for tests within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("tavo-scripted-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died before TearDown may have left a folder under the same id and name;
        // its save would otherwise leak into this test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the script and plays it on this test's data folder.
    CommandResult Play(const std::string& script, const std::string& options = "--level A:1") {
        // Counting up first makes the names play1, play2 and so on, so a second run in the same
        // test leaves the first script in place.
        const std::string file = (dir_ / ("play" + std::to_string(++runs_) + ".script")).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game is started to read it.
        std::ofstream(file) << script;
        lastScript_ = file;
        // SDL's dummy drivers need neither a screen nor a sound device. The date is fixed because
        // the first test expects it in the save as 25122026.
        return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") +
                          " --headless --date 2026-12-25 --data-dir " + (dir_ / "data").string() + " " +
                          options + " --script " + file);
    }
    // The first log line about that line of the last script, from its number on.
    std::string At(const CommandResult& r, int line) const {
        const std::string where = lastScript_ + ":" + std::to_string(line) + ": ";
        size_t at = r.err.find(where);
        // When no newline follows, find gives npos and the length is still huge, so substr stops
        // at the end of the text.
        return at == std::string::npos ? "" : r.err.substr(at, r.err.find('\n', at) - at);
    }

    std::filesystem::path dir_;
    std::string lastScript_;
    int runs_ = 0;
};

// The first level: three cells in the middle row, drawn from one ending to the other.
constexpr const char* kReady = "wait-state WithinLevel 600\nframes 30\n";
} // namespace

TEST_F(ScriptedPlay, SolveDragAndTapPlayTheGameAndTheChecksSeeIt) {
    // The drag and the solve each have to reach EndingLevel, and the record expected afterwards
    // starts with two ones: a level finished by each.
    CommandResult first =
        Play(std::string(kReady) + "expect-state Game\n"
                                   "drag 0 1 1 1 2 1\n"
                                   "wait-state EndingLevel 30\n"
                                   "wait-state WithinLevel 600\n"
                                   "frames 30\n"
                                   "solve\n"
                                   "wait-state EndingLevel 30\n"
                                   "frames 90\n"
                                   "expect-save tavo_levelcomplete_[0] 1100000000000000000000000\n"
                                   "expect-save tavo_levelcomplete_[0,1] true\n"
                                   "expect-save tavo_levelcomplete_[0,2] 0\n"
                                   "expect-save tavo_ismuted false\n"
                                   "expect-save tavo_daily_date 25122026\n"
                                   "expect-log Loading save data\n"
                                   "expect-log loading now\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;

    // Started again without a level, the game opens the menu; a tap on begin (row 4 of the 4 x 8 menu
    // grid) opens stage selection, and one on the first set's button (across the top row) opens its levels.
    CommandResult again = Play("wait-state Menu 300\n"
                               "frames 60\n"
                               "tap 1.5 4\n"
                               "wait-state StageSelect 120\n"
                               "frames 60\n"
                               "tap 1.5 0\n"
                               "wait-state LevelSelect 60\n",
                               "");
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

TEST_F(ScriptedPlay, AFailedCheckNamesItsLineAndWhatWasFound) {
    struct Case {
        std::string script;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {std::string(kReady) + "expect-state Pause\n", 3,
         "expect-state Pause: the state is Game WithinLevel"},
        {"frames 2\nexpect-log no such words\n", 2, "expect-log no such words: no log line holds it"},
        {"expect-log Loading save data\nexpect-log Loading save data\n", 2, "after \"Loading save data\""},
        {std::string(kReady) + "expect-save tavo_ismuted true\n", 3, "the save file holds false"},
        {std::string(kReady) + "expect-save tavo_levelcomplete_[0] 1\n", 3,
         "holds 0000000000000000000000000"},
        {std::string(kReady) + "expect-save tavo_levelcomplete_[30,0] 1\n", 3,
         "the record has 26 rows of 25"},
        {std::string(kReady) + "expect-save no_such_tag 1\n", 3,
         "the save file has no record \"no_such_tag\""},
        {"frames 1\nsolve\n", 2, "solve: no level is being played"},
        {"wait-state Pause 20\n", 1, "wait-state Pause: the state is still"},
        {"frames 3\nscreenshot /nonexistent/folder/x.png\n", 2, "could not save the screenshot"},
    };
    // The cases also share one data folder. The one expecting a record of zeros relies on none
    // before it finishing a level.
    for (const Case& c : cases) {
        CommandResult r = Play(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script;
        // If nothing was logged about the line, At gives an empty string, the message is not found
        // in it and the case fails as well.
        EXPECT_NE(At(r, c.line).find(c.message), std::string::npos) << c.script << "\n" << r.err;
    }
}

TEST_F(ScriptedPlay, BadLinesAreAllReportedAndNothingIsPlayed) {
    CommandResult r = Play("frames 10\n"
                           "tap 1\n"
                           "drag 0 0\n"
                           "tap one two\n"
                           "expect-state Nowhere\n"
                           "wait-state Game -4\n"
                           "solve now\n"
                           "expect-save tavo_ismuted\n"
                           "expect-save [3] 1\n"
                           "expect-log\n"
                           "dance\n"
                           "add-trytes 0\n"
                           "screenshot " +
                           (dir_ / "never.png").string() + "\n");
    EXPECT_EQ(r.exitCode, 1);
    const std::pair<int, const char*> lines[] = {
        {2, "expected 2 grid numbers"},
        {3, "expected 4 or more grid numbers"},
        {4, "is not a grid position"},
        {5, "no state is named \"Nowhere\""},
        {6, "MAXFRAMES must be a count"},
        {7, "solve takes no arguments"},
        {8, "needs a key and a value"},
        {9, "\"[3]\" is not a save key"},
        {10, "needs the text to look for"},
        {11, "unknown command \"dance\""},
        {12, "add-trytes needs a count of 1 or more"},
    };
    for (auto [line, message] : lines)
        EXPECT_NE(At(r, line).find(message), std::string::npos) << line << "\n" << r.err;
    EXPECT_NE(r.err.find("has 11 bad lines"), std::string::npos) << r.err;
    // The screenshot line is valid in itself, so the missing picture shows that mistakes elsewhere
    // in the script hold it back too.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png")) << "nothing is played";
}

TEST_F(ScriptedPlay, AGameThatEndsBeforeItsScriptFailsIt) {
    // An ASSERT, because the second run uses the data folder this one leaves and would mean little
    // after a failure here.
    ASSERT_EQ(Play(std::string(kReady) + "solve\nwait-state EndingLevel 30\nframes 120\n").exitCode, 0);
    // Started again, the game opens the menu, where Escape quits the game.
    CommandResult r = Play("wait-state Menu 300\nframes 60\nkey Escape\nframes 60\nkey Escape\nframes 60\n"
                           "expect-state Menu\n",
                           "");
    // The game leaves by its own exit, yet the run must count as failed because expect-state was
    // still waiting to be played.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Exiting TAVO"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the rest was not played"), std::string::npos) << r.err;
}
