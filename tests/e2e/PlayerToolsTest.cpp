// The player's tools played by the real game: the whole first set solved by keys alone, and undo, redo,
// restart and hints through their keys and script commands, counted in the play history.
#include "board/BoardData.h"
#include "board/Solver.h"
#include "campaign/CampaignFile.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class PlayerToolsSession : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tavo-tools-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    CommandResult Play(const std::string& script, const std::string& options) {
        const std::string file = (dir_ / "play.script").string();
        std::ofstream(file) << script;
        return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") +
                          " --headless --check-marks --date 2026-12-25 --data-dir " +
                          (dir_ / "data").string() + " " + options + " --script " + file);
    }

    fs::path dir_;
};

// The keys that step the cursor one cell toward `to`, both ways of writing the diagonals taken in turn.
std::string StepKey(IntVector2 from, IntVector2 to, int& diagonals) {
    const int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
    if (dx && dy) {
        static const char* keypad[2][2] = {{"keypad7", "keypad1"}, {"keypad9", "keypad3"}};
        static const char* named[2][2] = {{"home", "end"}, {"pageup", "pagedown"}};
        return (diagonals++ % 2 ? named : keypad)[dx > 0][dy > 0];
    }
    if (dx) return dx > 0 ? "right" : "left";
    return dy > 0 ? "down" : "up";
}

// The first ending of a kind in reading order: where the cursor shows first.
IntVector2 FirstEnding(const BoardLayout& layout, int kind) {
    for (int y = 0; y < layout.sizeY; ++y)
        for (int x = 0; x < layout.sizeX; ++x) {
            const BoardCell& c = layout.At(x, y);
            if (c.isEnding && int(c.type) == int(CellType::TYPE1) + kind) return {x, y};
        }
    return {-1, -1};
}

// The script that solves the level by keys: the cursor shown, walked to each path's start, the path picked
// up, drawn step by step and put down.
std::string SolveByKeys(const BoardLayout& layout) {
    std::ostringstream s;
    const SolverResult solution = Solver::Solve(layout);
    int first = 0;
    while (first < 3 && solution.paths[size_t(first)].empty()) ++first;
    IntVector2 cursor = FirstEnding(layout, first);
    int diagonals = 0;
    auto key = [&](const std::string& name) { s << "key " << name << "\nframes 2\n"; };
    key("down"); // shows the cursor where it is
    for (const auto& path : solution.paths) {
        if (path.empty()) continue;
        while (!(cursor == path.front())) {
            const std::string step = StepKey(cursor, path.front(), diagonals);
            key(step);
            cursor = cursor + IntVector2((path.front().x > cursor.x) - (path.front().x < cursor.x),
                                         (path.front().y > cursor.y) - (path.front().y < cursor.y));
        }
        key("space");
        for (size_t i = 1; i < path.size(); ++i) {
            key(StepKey(cursor, path[i], diagonals));
            cursor = path[i];
        }
        key("return");
    }
    return s.str();
}
} // namespace

TEST_F(PlayerToolsSession, TheWholeFirstSetIsSolvedByKeysAlone) {
    GameProgression campaign;
    std::string error;
    ASSERT_TRUE(LoadCampaign(CampaignFile::DefaultPath(), campaign, error)) << error;
    const Stage& first = *campaign.stages[0];
    std::string script;
    for (int l = 0; l < first.LevelCount(); ++l)
        script += "wait-state WithinLevel 900\nframes 10\n" + SolveByKeys(*first.Item(l));
    script += "wait-state WithinRewardTryte 900\n"
              "expect-save tavo_levelcomplete_[0] 1111111111111111111111111\n"
              "expect-history line level 2026-12-25 campaign A 25 solved\n";
    const CommandResult r = Play(script, "--level A:1");
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_EQ(r.err.find("[error]"), std::string::npos);
}

TEST_F(PlayerToolsSession, UndoRedoRestartAndHintsByKeysAndCommandsAreCountedInTheHistory) {
    // A:4 is one path from (3, 0) to (0, 3) through the column x = 1; cutting the corner at (1, 1) strands
    // the cell above it.
    const CommandResult r = Play("wait-state WithinLevel 600\nframes 10\n"
                                 "drag 3 0 2 0 1 0\nexpect-drawn 2\n"
                                 "key ctrl+z\nframes 2\nexpect-drawn 0\n"
                                 "key ctrl+shift+z\nframes 2\nexpect-drawn 2\n"
                                 "key ctrl+z\nframes 2\nkey ctrl+y\nframes 2\nexpect-drawn 2\n"
                                 "key r\nframes 2\nexpect-drawn 0\n"
                                 "undo\nexpect-drawn 2\nredo\nexpect-drawn 0\n"
                                 "drag 3 0 2 0 1 1\nexpect-drawn 2\n"
                                 "hint\nexpect-log the hint finds the drawing cannot be finished\n"
                                 "key h\nframes 2\nexpect-drawn 0\n"
                                 "key h\nframes 2\nexpect-drawn 0\n"
                                 "hint\nexpect-log the hint draws a step\nexpect-drawn 1\n"
                                 "hint\nexpect-log the hint draws a path\n"
                                 "wait-state EndingLevel 60\n",
                                 "--level A:4");
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_EQ(r.err.find("[error]"), std::string::npos);
    // Hints: every press but the one that took the offer to undo back; undos: two Ctrl+Z, the command
    // and that undo back. The history's level line ends with them.
    std::ifstream history(dir_ / "data" / "history.txt");
    std::string line, level;
    while (std::getline(history, line))
        if (line.rfind("level ", 0) == 0) level = line;
    ASSERT_FALSE(level.empty());
    EXPECT_NE(level.find("campaign A 4 solved"), std::string::npos) << level;
    EXPECT_EQ(level.substr(level.rfind(' ', level.rfind(' ') - 1) + 1), "4 4") << level;
}
