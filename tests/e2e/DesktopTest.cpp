// The game as a desktop program: installed where the system looks, finding its data wherever it is put,
// a remembered window, a pause when the window loses the focus, and a clear stop without a display.
#include "support/RunCommand.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Gives an empty folder: a second call with the same name deletes what the first one held. The
// process id keeps parallel test processes apart.
fs::path TestDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("tavo-desktop-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

bool HasProgram(const std::string& name) {
    return RunCommand("command -v " + name + " >/dev/null").exitCode == 0;
}

// The campaign of a data folder replaced by one that cannot be read: the game's error names the file it
// tried, which shows which data folder it uses.
void BreakCampaign(const fs::path& dataDir) {
    // Opening for writing empties the real file first, and the temporary stream closes at the end
    // of the statement, before the game is started.
    std::ofstream(dataDir / "campaign.txt", std::ios::binary) << "not a campaign\n";
}

// Here dataDir is the player's folder, passed as --data-dir. The campaign comes from the data that
// belongs to the program, which is what BreakCampaign changes.
CommandResult RunHeadless(const fs::path& program, const fs::path& dataDir) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + program.string() +
                      " --headless --frames 3 --data-dir " + dataDir.string());
}

std::pair<int, int> PngSize(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.string().c_str());
    // 0 by 0 stands for a picture that cannot be read, and equals no size the tests expect.
    if (!s) return {0, 0};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// One installation shared by the tests of this process.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new fs::path(TestDir("install"));
        install =
            new CommandResult(RunCommand("cmake --install " TAVO_BIN_DIR " --prefix " + prefix->string()));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*prefix);
        delete prefix;
        delete install;
    }
    void SetUp() override { ASSERT_EQ(install->exitCode, 0) << install->out << install->err; }
    static const fs::path& Prefix() { return *prefix; }

    static inline fs::path* prefix = nullptr;
    static inline CommandResult* install = nullptr;
};

constexpr const char* kAppId = "org.tavo.Tavo";
} // namespace

TEST_F(Installed, EverythingGoesWhereTheSystemLooks) {
    const fs::path share = Prefix() / "share";
    for (const fs::path& p :
         {Prefix() / "bin" / "tavo", share / "tavo" / "campaign.txt", share / "tavo" / "palettes.txt",
          share / "tavo" / "trytes.txt", share / "tavo" / "audio" / "C4.wav",
          share / "tavo" / "audio" / "_menu_amb.wav",
          share / "applications" / (std::string(kAppId) + ".desktop"),
          share / "metainfo" / (std::string(kAppId) + ".metainfo.xml"),
          share / "icons" / "hicolor" / "scalable" / "apps" / (std::string(kAppId) + ".svg")})
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
    if (fs::is_directory(TAVO_TEST_DIR "/../data/locale")) {
        EXPECT_TRUE(fs::is_directory(share / "tavo" / "locale"));
    }
    EXPECT_FALSE(fs::exists(share / "tavo" / "desktop")) << "the desktop files are not game data";

    // The icon is a drawing of our own in the first palette's colours.
    std::ifstream svg(share / "icons" / "hicolor" / "scalable" / "apps" / (std::string(kAppId) + ".svg"));
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_EQ(text.rfind("<svg ", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 128 128\""), std::string::npos);
    EXPECT_NE(text.find("#1B1E2B"), std::string::npos) << "the night palette's background";
}

TEST_F(Installed, TheDesktopEntryAndTheMetainfoValidate) {
    const fs::path share = Prefix() / "share";
    bool ran = false;
    if (HasProgram("desktop-file-validate")) {
        CommandResult r = RunCommand("desktop-file-validate " +
                                     (share / "applications" / (std::string(kAppId) + ".desktop")).string());
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.out + r.err, "") << "no hints either";
        ran = true;
    }
    if (HasProgram("appstreamcli")) {
        CommandResult r = RunCommand("appstreamcli validate --no-net " +
                                     (share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")).string());
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        ran = true;
    }
    if (!ran) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

TEST_F(Installed, TheGameReadsTheDataBesideItInstalledMovedOrInTheBuildFolder) {
    const fs::path data = TestDir("installed-player");
    // This changes the installation the other tests share. They check that the campaign file
    // exists, not what it says, so they hold in any order.
    BreakCampaign(Prefix() / "share" / "tavo");
    CommandResult installed = RunHeadless(Prefix() / "bin" / "tavo", data);
    EXPECT_NE(
        installed.err.find("No campaign to play: " + (Prefix() / "share" / "tavo" / "campaign.txt").string()),
        std::string::npos)
        << installed.err;

    const fs::path moved = TestDir("moved-install");
    // TestDir is used for its name here; the folder goes so that the rename can put the
    // installation in its place.
    fs::remove_all(moved);
    fs::rename(Prefix(), moved);
    CommandResult afterMove = RunHeadless(moved / "bin" / "tavo", data);
    // Moved back before the check, because the other tests and the teardown look for the
    // installation under Prefix.
    fs::rename(moved, Prefix());
    EXPECT_NE(
        afterMove.err.find("No campaign to play: " + (moved / "share" / "tavo" / "campaign.txt").string()),
        std::string::npos)
        << afterMove.err;

    // A build folder moved elsewhere: the executable with its staged data beside it.
    const fs::path build = TestDir("moved-build");
    // The executable has share directly beside it here, while the installed one sits in bin with
    // share one level up.
    fs::copy_file(TAVO_BIN_DIR "/tavo", build / "tavo");
    fs::copy(TAVO_BIN_DIR "/share", build / "share", fs::copy_options::recursive);
    BreakCampaign(build / "share" / "tavo");
    CommandResult fromBuild = RunHeadless(build / "tavo", data);
    EXPECT_NE(
        fromBuild.err.find("No campaign to play: " + (build / "share" / "tavo" / "campaign.txt").string()),
        std::string::npos)
        << fromBuild.err;
    fs::remove_all(build);

    // And the staged data itself is whole: the build folder's game plays the real campaign.
    CommandResult ok = RunHeadless(TAVO_BIN_DIR "/tavo", data);
    EXPECT_EQ(ok.err.find("No campaign"), std::string::npos) << ok.err;
    fs::remove_all(data);
}

TEST(Desktop, WithoutADisplayTheGameSaysSoAndExitsWithOne) {
    const fs::path data = TestDir("no-display");
    // No driver asked for, no display to reach: SDL would fall back to drawing nowhere.
    CommandResult r = RunCommand("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:7319 "
                                 "SDL_AUDIODRIVER=dummy " +
                                 BuiltProgram("tavo") + " --frames 5 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("No display to open the window on (DISPLAY=:7319 cannot be opened)"),
              std::string::npos)
        << r.err;
    fs::remove_all(data);
}

TEST(Desktop, TheWindowRemembersItsSizeAndFullScreen) {
    const fs::path data = TestDir("window");
    auto run = [&](const std::string& options) {
        const fs::path png = data / "shot.png";
        fs::remove(png);
        CommandResult r = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") +
                                     " --frames 3 --data-dir " + data.string() + " --screenshot " +
                                     png.string() + " " + options);
        EXPECT_EQ(r.exitCode, 0) << options << "\n" << r.err;
        return PngSize(png);
    };
    using Size = std::pair<int, int>;
    // The default 540x960 does not fit the dummy driver's 1024x768 display with a frame: it is fitted.
    const Size first = run("");
    EXPECT_EQ(first, Size(400, 712));
    EXPECT_EQ(run("--window 300x400"), Size(300, 400));
    EXPECT_EQ(run(""), Size(300, 400)) << "the size of the last run";
    const Size full = run("--fullscreen");
    EXPECT_NE(full, Size(300, 400));
    EXPECT_EQ(run(""), full) << "still full screen";
    EXPECT_EQ(run("--windowed"), Size(300, 400)) << "the window as it was before full screen";
    EXPECT_EQ(run(""), Size(300, 400));

    // Nonsense in the preference store gives the default window.
    std::ofstream(data / "prefs.txt") << "int\twindow_width\t-5\nint\twindow_height\t99999999\n";
    EXPECT_EQ(run(""), first);

    // A position on no display (a monitor unplugged since) puts the window back on one.
    std::ofstream(data / "prefs.txt") << "int\twindow_x\t40000\nint\twindow_y\t40000\n";
    run("");
    std::ifstream prefs(data / "prefs.txt");
    const std::string text((std::istreambuf_iterator<char>(prefs)), {});
    EXPECT_NE(text.find("window_x\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("40000"), std::string::npos) << text;
    fs::remove_all(data);
}

TEST(Desktop, LosingTheFocusDuringALevelPausesIt) {
    const fs::path dir = TestDir("focus");
    // Both plays share the data folder and rewrite the same script file; --date fixes the day.
    auto play = [&](const std::string& options, const std::string& text) {
        const fs::path script = dir / "focus.script";
        std::ofstream(script) << text;
        return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + BuiltProgram("tavo") +
                          " --headless --date 2026-12-25 --data-dir " + (dir / "data").string() + " " +
                          options + " --script " + script.string());
    };
    // Losing the focus brings up Pause, and getting it back does not resume the level: Pause is
    // still there 30 frames later. Escape returns to the level, which can then be solved to its
    // end.
    CommandResult level = play("--level A:1", "wait-state WithinLevel 600\n"
                                              "focus lost\nframes 2\nexpect-state Pause\n"
                                              "focus gained\nframes 30\nexpect-state Pause\n"
                                              "key Escape\nwait-state WithinLevel 60\nframes 30\n"
                                              "solve\nwait-state EndingLevel 30\nframes 120\n");
    // The state checks are made by the script itself, so the exit code is what carries their
    // result to this test.
    EXPECT_EQ(level.exitCode, 0) << level.err;
    // Started again, the game opens the menu, which a lost focus leaves as it is.
    CommandResult menu =
        play("", "wait-state Menu 300\nframes 30\nfocus lost\nframes 5\nexpect-state Menu\n");
    EXPECT_EQ(menu.exitCode, 0) << menu.err;
    fs::remove_all(dir);
}
