// Runs of the built game from the command line: version, help, bad options, headless runs and screenshots.
#include <SDL_image.h>

#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Gives a path in this process's folder and neither creates nor clears the file itself, so a test
// that checks for output removes the old one first.
std::string Temp(const std::string& name) {
    // Tests run in parallel processes: each keeps its own folder.
    std::string dir = ::testing::TempDir() + "/tavo-cli-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// The arguments go into a shell command unquoted, so spaces split them. The dummy drivers let SDL
// start without a screen or a sound device.
CommandResult Tavo(const std::string& args) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") + " " + args);
}

std::string DataDir() {
    // The leading space lets this be appended straight after other options.
    return " --data-dir " + Temp("data");
}
} // namespace

TEST(Cli, VersionAndHelp) {
    CommandResult v = Tavo("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "1.4.5\n");
    CommandResult h = Tavo("--help");
    EXPECT_EQ(h.exitCode, 0);
    for (const char* opt :
         {"--headless", "--frames", "--screenshot", "--window", "--data-dir", "--date", "--level", "--daily",
          "--random", "--script", "--fullscreen", "--windowed", "--mute", "--language"})
        EXPECT_NE(h.out.find(opt), std::string::npos) << opt;
}

TEST(Cli, BadOptionsAndValuesExitWithTwo) {
    // Pairs an option string with a piece of the message it must cause. The two dates fail for
    // different reasons: 2025 has no 29 February, and 25-01-01 has a two-digit year.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--frames", "--frames needs a value"},
        {"--headless --frames ten", "\"ten\" for --frames"},
        {"--headless --frames -1", "\"-1\" for --frames"},
        {"--headless --window 540", "for --window"},
        {"--headless --window 10x10", "for --window"},
        {"--headless --date 2025-02-29", "for --date"},
        {"--headless --date 25-01-01", "for --date"},
        {"--headless --level A", "for --level"},
        {"--headless --daily :3", "for --daily"},
        {"--headless --random 3", "for --random"},
        {"--headless --language Klingon", "\"Klingon\" for --language: expected one of \"English\""},
        {"--headless --level A:1 --random 0", "at most one"},
        {"--script x.txt", "needs --headless"},
        {"--fullscreen --windowed", "contradict each other"},
        {"--headless --script /nonexistent/x.txt", "cannot read the script"},
    };
    for (auto [args, message] : cases) {
        // The data folder comes first because one case ends in a bare --frames: a --data-dir after
        // it could be taken for its value.
        CommandResult r = Tavo(DataDir() + " " + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << "\n" << r.err;
        // Complaints go to the error stream alone.
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST(Cli, HeadlessRunEndsCleanly) {
    // A fixed date keeps the run from depending on the day it is made.
    CommandResult r = Tavo("--headless --frames 600 --date 2026-03-02" + DataDir());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(Cli, ScreenshotHasTheAskedSize) {
    std::string png = Temp("shot.png");
    // An old picture must not pass for this run's output.
    std::filesystem::remove(png);
    CommandResult r = Tavo("--headless --frames 30 --window 180x320 --screenshot " + png + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 180);
    EXPECT_EQ(s->h, 320);
    SDL_FreeSurface(s);

    CommandResult bad = Tavo("--headless --frames 1 --screenshot /nonexistent/dir/x.png" + DataDir());
    // A picture that cannot be saved is a failure of the run and gives 1; the bad options tested
    // above give 2.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("Cannot save the screenshot"), std::string::npos);
}

TEST(Cli, WindowedRunOnTheDummyDriverStopsAfterItsFrames) {
    std::string png = Temp("window-shot.png");
    std::filesystem::remove(png);
    // Without --headless this takes the windowed path, and --frames is what ends it.
    CommandResult r = Tavo("--frames 20 --window 200x300 --screenshot " + png + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 200); // the dummy driver has no high-density screens
    EXPECT_EQ(s->h, 300);
    SDL_FreeSurface(s);
}

TEST(Cli, ScriptRunsItsFramesAndTakesScreenshots) {
    std::string script = Temp("script.txt"), png = Temp("script-shot.png");
    std::filesystem::remove(png);
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the game reads it. The touch at 90,160 is the middle of the 180x320 window.
    std::ofstream(script) << "# tap the middle\n"
                             "touch DOWN 0 90 160\n"
                             "frames 5\n"
                             "touch UP 0\n"
                             "frames 5\n"
                             "screenshot "
                          << png << "\n";
    // No --frames here: the end of the script ends the run.
    CommandResult r = Tavo("--headless --window 180x320 --script " + script + DataDir());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST(Cli, ScriptsThatCannotBePlayedExitNonZero) {
    std::string script = Temp("bad-script.txt"), png = Temp("bad-script-shot.png");
    std::filesystem::remove(png);
    std::ofstream(script) << "frames 5\nwiggle\nscreenshot " << png << "\n";
    CommandResult bad = Tavo("--headless --window 180x320 --script " + script + DataDir());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find(script + ":2: unknown command \"wiggle\""), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(png)) << "a script with a bad line is not played";

    CommandResult folder = Tavo("--headless --script " + ::testing::TempDir() + DataDir());
    // A folder is a bad option value, hence 2, whereas a bad line inside a readable script gives
    // 1.
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.err.find("it is a folder"), std::string::npos) << folder.err;

    std::ofstream(script) << "frames 5\nscreenshot /nonexistent/dir/x.png\nframes 5\n";
    CommandResult shot = Tavo("--headless --window 180x320 --script " + script + DataDir());
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.err.find(script + ":2: could not save the screenshot"), std::string::npos) << shot.err;
}

TEST(Cli, TheLanguageChosenInOneRunIsTheNextRunsLanguage) {
    const std::string data = " --data-dir " + Temp("language-data");
    // Starts the first run without a saved language; removing a folder that does not exist is no
    // error.
    std::filesystem::remove_all(Temp("language-data"));
    CommandResult first = Tavo("--headless --frames 5 --language Japanese" + data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("Language: Japanese"), std::string::npos) << first.err;
    CommandResult second = Tavo("--headless --frames 5" + data);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("Language: Japanese, as chosen on an earlier run"), std::string::npos)
        << second.err;
    // The saved choice comes first, so the second run reports no device language.
    EXPECT_EQ(second.err.find("Device language"), std::string::npos) << second.err;
}
