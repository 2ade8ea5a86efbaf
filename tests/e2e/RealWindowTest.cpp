// The game in a real X window on a virtual display with a window manager. Started fresh, mouse clicks
// sent by xdotool choose a language, confirm it, press the menu's begin and draw the first level's path;
// the save file records it, the preferences keep the language, and a capture of the window shows the
// board's colours. Full screen, resizes, a remembered size too large and a second copy behave as on a
// player's desktop.
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
bool HasProgram(const std::string& name) {
    return RunCommand("command -v " + name + " >/dev/null").exitCode == 0;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Starts a command in its own session, its output to a file; its process id, or 0.
pid_t Spawn(const std::string& command, const fs::path& log) {
    CommandResult r = RunCommand("setsid sh -c 'exec " + command + "' >" + log.string() + " 2>&1 & echo $!");
    return r.exitCode == 0 ? pid_t(std::atol(r.out.c_str())) : 0;
}

bool Alive(pid_t pid) {
    return pid > 0 && kill(pid, 0) == 0 &&
           RunCommand("ps -o stat= -p " + std::to_string(pid) + " | grep -qv Z").exitCode == 0;
}

// Asks the process to end, then makes it; true when it ended by itself within the time.
bool Stop(pid_t& pid, int graceMs) {
    if (pid <= 0) return true;
    kill(pid, SIGTERM);
    bool ended = false;
    for (int waited = 0; waited < graceMs && !(ended = !Alive(pid)); waited += 50) Sleep(50);
    if (!ended) kill(-pid, SIGKILL);
    pid = 0;
    return ended;
}

struct Rgb {
    int r, g, b;
};

// The pixels of an xwd capture of a TrueColor window.
struct Capture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    std::string error;
};

Capture ReadXwd(const fs::path& file) {
    Capture c;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto field = [&](size_t i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    if (bytes.size() < 100) {
        c.error = "no capture";
        return c;
    }
    const uint32_t headerSize = field(0), depth = field(3), width = field(4), height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (field(1) != 7 || bitsPerPixel != 32 || depth < 24 ||
        start + size_t(bytesPerLine) * height > bytes.size()) {
        c.error = "not a 32-bit TrueColor capture";
        return c;
    }
    auto channel = [](uint32_t pixel, uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return int((pixel >> shift) & mask);
    };
    c.width = int(width);
    c.height = int(height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p =
                reinterpret_cast<const unsigned char*>(bytes.data() + start + y * bytesPerLine + 4 * x);
            const uint32_t v =
                byteOrder == 0
                    ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                    : uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
            c.pixels.push_back({channel(v, redMask), channel(v, greenMask), channel(v, blueMask)});
        }
    return c;
}

double Share(const Capture& c, Rgb colour, int tolerance) {
    if (c.pixels.empty()) return 0;
    size_t near = 0;
    for (const Rgb& p : c.pixels)
        near += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance;
    return double(near) / double(c.pixels.size());
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwd", "setsid"})
            if (!HasProgram(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        dir_ = fs::temp_directory_path() / ("tavo-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // Xvfb picks a free display itself and writes its number to the file, so parallel runs never meet.
        const fs::path number = dir_ / "display";
        xvfb_ = Spawn("Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp -noreset 3>" + number.string(),
                      dir_ / "xvfb.log");
        for (int waited = 0; waited < 10000 && display_.empty(); waited += 50) {
            Sleep(50);
            std::ifstream in(number);
            std::string n;
            if (in >> n) display_ = ":" + n;
        }
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        // A window manager, as every desktop has: it frames, places, focuses and fills the screen with
        // windows. Its own settings, so the user's cannot change what is tested; it says when it is ready.
        const fs::path ready = dir_ / "wm-ready";
        windowManager_ = Spawn("env DISPLAY=" + display_ + " XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                                   " openbox --sm-disable --startup \"touch " + ready.string() + "\"",
                               dir_ / "openbox.log");
        for (int waited = 0; waited < 10000 && !fs::exists(ready); waited += 50) Sleep(50);
        ASSERT_TRUE(fs::exists(ready)) << "openbox did not start";
    }
    void TearDown() override {
        Stop(game_, 3000);
        Stop(windowManager_, 3000);
        Stop(xvfb_, 3000);
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    CommandResult X(const std::string& command) {
        return RunCommand("DISPLAY=" + display_ + " timeout 20 " + command);
    }

    // Starts the game on the display with the test's data folder and these options; its log goes to
    // the file named.
    pid_t StartGame(const std::string& options, const std::string& logName = "game.log") {
        return Spawn("env DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 120 " +
                         BuiltProgram("tavo") + " --date 2026-12-25 --data-dir " + (dir_ / "data").string() +
                         " " + options,
                     dir_ / logName);
    }
    // The first visible window whose title matches, once there is one; "" when none came.
    std::string WaitForWindow(const std::string& title = "^TAVO$") {
        CommandResult found = X("xdotool search --sync --onlyvisible --name '" + title + "'");
        return found.exitCode == 0 ? found.out.substr(0, found.out.find('\n')) : "";
    }

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Where the window's drawing area is on the screen, as the window manager placed it.
    Geometry GeometryOf(const std::string& window) {
        const std::string out = "\n" + X("xdotool getwindowgeometry --shell " + window).out;
        auto field = [&](const std::string& name) {
            const size_t at = out.find("\n" + name + "=");
            return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + name.size() + 2);
        };
        return {field("X"), field("Y"), field("WIDTH"), field("HEIGHT")};
    }
    Capture CaptureOf(const std::string& window) {
        const fs::path xwd = dir_ / "window.xwd";
        X("xwd -silent -id " + window + " -out " + xwd.string());
        return ReadXwd(xwd);
    }
    // Waits until the window has the size, then until the game has drawn its background all over it.
    ::testing::AssertionResult DrawnAt(const std::string& window, int width, int height) {
        Geometry g;
        for (int waited = 0; waited < 10000; waited += 100) {
            g = GeometryOf(window);
            if (g.width == width && g.height == height) break;
            Sleep(100);
        }
        if (g.width != width || g.height != height)
            return ::testing::AssertionFailure() << "the window is " << g.width << "x" << g.height;
        Capture c;
        for (int waited = 0; waited < 10000; waited += 250) {
            c = CaptureOf(window);
            if (c.width == width && c.height == height && Share(c, {0x1B, 0x1E, 0x2B}, 12) > 0.3 &&
                Share(c, {0, 0, 0}, 4) < 0.01)
                return ::testing::AssertionSuccess();
            Sleep(250);
        }
        return ::testing::AssertionFailure()
               << "the " << c.width << "x" << c.height
               << " capture is not the game's picture all over: " << Share(c, {0x1B, 0x1E, 0x2B}, 12)
               << " background, " << Share(c, {0, 0, 0}, 4) << " black";
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void WritePrefs(const std::string& lines) { std::ofstream(dir_ / "data" / "prefs.txt") << lines; }

    fs::path dir_;
    std::string display_;
    pid_t xvfb_ = 0, windowManager_ = 0, game_ = 0;
};
} // namespace

TEST_F(RealWindow, AFreshStartChoosesALanguageBeginsAndDrawsTheFirstLevel) {
    // A fresh data folder opens the start-up screen, then the language screen over the menu.
    game_ = StartGame("--window 540x960");
    const std::string window = WaitForWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    auto capture = [&] { return CaptureOf(window); };
    auto kinds = [](const Capture& c) {
        return Share(c, {0xD8, 0x96, 0x1A}, 40) + Share(c, {0x2D, 0x6C, 0xC0}, 40) +
               Share(c, {0xC4, 0x50, 0x3F}, 40);
    };
    const std::string id = " --window " + window + " ";
    auto click = [&](int x, int y) {
        X("xdotool mousemove" + id + std::to_string(x) + " " + std::to_string(y));
        Sleep(100);
        X("xdotool click 1");
    };
    const fs::path prefs = dir_ / "data" / "prefs.txt";
    auto prefsHold = [&](const std::string& text) { return Read(prefs).find(text) != std::string::npos; };
    // The menu screens lie on a 4 x 8 grid fitted into the window with a tenth to spare; grid positions
    // (column, row from the top) in window pixels from the top left.
    const double menuCell = std::min(540.0 / (4 * 1.1), 960.0 / (8 * 1.1));
    auto at = [&](double gx, double gy) {
        return std::pair<int, int>{int(270 + (gx - 1.5) * menuCell), int(480 + (gy - 3.5) * menuCell)};
    };
    // French, fifth in the list; the start-up screen takes no clicks, so click until the choice is kept.
    bool chosen = false;
    for (int waited = 0; waited < 30000 && !chosen && Alive(game_); waited += 500) {
        auto [x, y] = at(1.5, 5.2);
        click(x, y);
        Sleep(400);
        chosen = prefsHold("French");
    }
    ASSERT_TRUE(chosen) << "the language screen never took the click";
    // Confirm slides up to the menu, whose begin takes presses half a second after it opened.
    {
        auto [x, y] = at(1.5, 7.05);
        click(x, y);
    }
    Sleep(1500);
    bool shown = false;
    for (int waited = 0; waited < 30000 && !shown && Alive(game_); waited += 1000) {
        auto [x, y] = at(1.5, 4);
        click(x, y);
        for (int look = 0; look < 4 && !shown; ++look) {
            Sleep(250);
            shown = kinds(capture()) > 0.01;
        }
    }
    ASSERT_TRUE(shown) << "begin never opened the first level";
    // The level slides in before it takes touches.
    Sleep(2500);
    ASSERT_TRUE(Alive(game_));

    // The board's cells, in window pixels from the top left: the camera fits 3 columns of cells with a
    // tenth to spare into the window's 540 pixels.
    const double cell = 540.0 / (3 * 1.1);
    const int y = 480, xs[3] = {int(270 - cell), 270, int(270 + cell)};
    CommandResult moved = X("xdotool mousemove" + id + std::to_string(xs[0]) + " " + std::to_string(y));
    ASSERT_EQ(moved.exitCode, 0) << moved.err << "[" << window << "]";
    Sleep(200);
    X("xdotool mousedown 1");
    for (int i = 0; i < 3; ++i)
        for (int step = 1; step <= 5; ++step) {
            const int from = i == 0 ? xs[0] : xs[i - 1];
            X("xdotool mousemove" + id + std::to_string(from + (xs[i] - from) * step / 5) + " " +
              std::to_string(y));
            Sleep(40);
        }
    X("xdotool mouseup 1");
    // The save is written a second after the level is recorded.
    const fs::path save = dir_ / "data" / "tavo.sav";
    const std::string done = "\"tavo_levelcomplete_\" bool[26,25]\n  1000000000000000000000000";
    bool saved = false;
    for (int waited = 0; waited < 20000 && !saved; waited += 250) {
        saved = RunCommand(BuiltProgram("tavo-save") + " dump " + save.string()).out.find(done) !=
                std::string::npos;
        if (!saved) Sleep(250);
    }
    EXPECT_TRUE(saved) << "the drawn level was not saved";
    Sleep(1500);

    Capture shot = capture();
    ASSERT_TRUE(shot.error.empty()) << shot.error;
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // The night palette: its background fills most of the window, and the next level's cells show their kind.
    EXPECT_GT(Share(shot, {0x1B, 0x1E, 0x2B}, 12), 0.3) << "background";
    EXPECT_GT(kinds(shot), 0.01) << "cells of a kind";

    // Closed the way a desktop closes it, the game ends by itself and keeps the progress.
    EXPECT_TRUE(Stop(game_, 10000)) << "the game did not quit on SIGTERM";
    CommandResult dump =
        RunCommand(BuiltProgram("tavo-save") + " dump " + (dir_ / "data" / "tavo.sav").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"tavo_levelcomplete_\" bool[26,25]\n  1000000000000000000000000"),
              std::string::npos)
        << dump.out;
    EXPECT_TRUE(prefsHold("French")) << "the chosen language was not kept";
    const std::string text = Read(dir_ / "game.log");
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

// F11 fills the screen and gives the window back as it was; a window dragged larger or smaller is drawn
// all over at its new size, and opens at it the next time.
TEST_F(RealWindow, FullScreenAndBackAndAResizeRedrawTheWholeWindow) {
    game_ = StartGame("--window 540x960");
    const std::string window = WaitForWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_TRUE(DrawnAt(window, 540, 960));
    const Geometry before = GeometryOf(window);
    // Keys go where the window manager gave the focus, as the player's do.
    X("xdotool windowactivate --sync " + window);
    X("xdotool key F11");
    EXPECT_TRUE(DrawnAt(window, 800, 1100)) << "full screen";
    const Geometry full = GeometryOf(window);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    X("xdotool key F11");
    EXPECT_TRUE(DrawnAt(window, 540, 960)) << "back in a window";
    const Geometry back = GeometryOf(window);
    EXPECT_EQ(back.x, before.x);
    EXPECT_EQ(back.y, before.y);

    X("xdotool windowsize " + window + " 700 600");
    EXPECT_TRUE(DrawnAt(window, 700, 600)) << "resized";
    ASSERT_TRUE(Stop(game_, 10000)) << "the game did not quit on SIGTERM";
    const std::string prefs = Read(dir_ / "data" / "prefs.txt");
    EXPECT_NE(prefs.find("int\twindow_width\t700\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("int\twindow_height\t600\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("int\twindow_fullscreen\t0\n"), std::string::npos) << prefs;

    game_ = StartGame("", "again.log");
    const std::string again = WaitForWindow();
    ASSERT_FALSE(again.empty()) << "no window appeared the second time";
    EXPECT_TRUE(DrawnAt(again, 700, 600)) << "the remembered size";
}

// A size kept from a larger display opens wholly on this one, keeping its shape; from then on the window
// opens where and as large as it was left, start after start, though the window manager adds its frame.
TEST_F(RealWindow, ARememberedWindowTooLargeIsFittedToTheDisplayAndThenStaysPut) {
    WritePrefs("int\twindow_width\t8192\nint\twindow_height\t8192\nint\twindow_x\t-3456\n"
               "int\twindow_y\t-3584\n");
    std::string kept;
    Geometry first;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        game_ = StartGame("", "start" + std::to_string(start) + ".log");
        const std::string window = WaitForWindow();
        ASSERT_FALSE(window.empty()) << "no window appeared";
        Sleep(1000);
        const Geometry g = GeometryOf(window);
        EXPECT_EQ(g.width, g.height) << "the shape is kept";
        EXPECT_GT(g.width, 400);
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        EXPECT_LE(g.x + g.width, 800);
        EXPECT_LE(g.y + g.height, 1100);
        EXPECT_TRUE(DrawnAt(window, g.width, g.height));
        ASSERT_TRUE(Stop(game_, 10000)) << "the game did not quit on SIGTERM";
        const std::string prefs = Read(dir_ / "data" / "prefs.txt");
        EXPECT_NE(prefs.find("int\twindow_width\t" + std::to_string(g.width) + "\n"), std::string::npos)
            << "the fitted size is what is remembered now: " << prefs;
        if (start == 0) {
            first = g;
            kept = prefs;
        } else {
            EXPECT_EQ(g.x, first.x);
            EXPECT_EQ(g.y, first.y);
            EXPECT_EQ(prefs, kept);
        }
    }
}

// A second copy on the same data folder does not start, and says why in the language the player chose.
TEST_F(RealWindow, ASecondCopySaysItIsAlreadyRunningInThePlayersLanguage) {
    WritePrefs("int\thas_chosen_language\t1\nstr\tlanguage\tFrench\n");
    game_ = StartGame("--window 540x960");
    ASSERT_FALSE(WaitForWindow().empty()) << "no window appeared";
    pid_t second = StartGame("--window 540x960", "second.log");
    // The box takes the focus; its title is UTF-8, which xdotool's search by name does not read.
    std::string box;
    for (int waited = 0; waited < 20000 && box.empty(); waited += 200) {
        const std::string active = X("xdotool getactivewindow").out;
        const std::string id = active.substr(0, active.find('\n'));
        if (X("xdotool getwindowname " + id).out == "TAVO est déjà lancé\n")
            box = id;
        else
            Sleep(200);
    }
    EXPECT_FALSE(box.empty()) << "no box in French; the second copy's log:\n" << Read(dir_ / "second.log");
    EXPECT_TRUE(Alive(second)) << "the copy left before the player read its box";
    if (!box.empty()) X("xdotool key Return");
    for (int waited = 0; waited < 5000 && Alive(second); waited += 100) Sleep(100);
    EXPECT_FALSE(Alive(second)) << "the box did not close";
    Stop(second, 1000);
    EXPECT_TRUE(Alive(game_)) << "the first copy stopped";
    EXPECT_NE(Read(dir_ / "second.log").find("already running with the data folder"), std::string::npos);
}
