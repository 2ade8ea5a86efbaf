// Headless input scripts: frames and phases of touches, mouse and keys, reading as it plays, commands added
// by the game, screenshots, random input, and broken lines.
#include "platform/headless/InputScript.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// Plays input scripts given as text and compares the resulting frames, hook calls and failure
// messages with hand-counted ones. A script is normally used in two passes: Check goes through the
// lines and reports the bad ones without running hooks or commands, then Next hands out one frame
// at a time until the script ends or fails. The helpers below collect those frames into a list.
// Bad lines are logged on purpose, so the log's echo is off during a test.
struct ScriptTest : ::testing::Test {
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

// Every frame of a short script.
std::vector<InputFrame> Play(InputScript& s, size_t limit = 100000) {
    std::vector<InputFrame> frames;
    // The limit is tested before Next is called, so no frame beyond it is taken from the script. A
    // script of a trillion frames can be sampled this way.
    for (InputFrame f; frames.size() < limit && s.Next(f);) frames.push_back(f);
    return frames;
}

// Checks and then plays the same script object, which also shows that checking leaves it at its
// start.
std::vector<InputFrame> Play(const std::string& text) {
    InputScript s = InputScript::FromText(text);
    EXPECT_EQ(s.Check(), 0) << text;
    return Play(s);
}

// Frames without the finger add nothing, so the result gives the order of the phases but not the
// gaps between them.
std::vector<TouchPhase> Phases(const std::vector<InputFrame>& frames, int finger) {
    std::vector<TouchPhase> out;
    for (const InputFrame& f : frames)
        for (const Touch& t : f.touches)
            if (t.fingerId == finger) out.push_back(t.phase);
    return out;
}
} // namespace

TEST_F(ScriptTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    auto frames = Play("# a drag\n"
                       "touch DOWN 0 10 20\n"
                       "frames 2\n"
                       "touch MOVE 0 15 25\n"
                       "touch move 0 30 40\n"
                       "frames 1\n"
                       "touch UP 0\n"
                       "frames 2\n");
    // The first two frames hold the finger down, both moves fall into the third, the release is
    // the fourth, and the fifth is empty.
    ASSERT_EQ(frames.size(), 5u);
    using P = TouchPhase;
    EXPECT_EQ(Phases(frames, 0), (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Ended}));
    const Touch& moved = frames[2].touches[0];
    EXPECT_EQ(moved.position, Vector2(30, 40));
    // Measured from the last frame played, 30 - 10 and 40 - 20. The overwritten move to 15, 25
    // leaves no trace.
    EXPECT_EQ(moved.deltaPosition, Vector2(20, 20));
    // A release names no position, so the finger's last one is kept.
    EXPECT_EQ(frames[3].touches[0].position, Vector2(30, 40));
    EXPECT_TRUE(frames[4].touches.empty());
}

TEST_F(ScriptTest, InputThatWouldOverwriteItsFrameStartsTheNextOne) {
    // A tap without frames in between still shows the finger down for a frame, and so does a click.
    auto frames = Play("touch DOWN 1 5 5\ntouch UP 1\nmouse down 3 4\nmouse up\nkey Escape\n");
    using P = TouchPhase;
    EXPECT_EQ(Phases(frames, 1), (std::vector<P>{P::Began, P::Ended}));
    // The first frame has the finger down, the second its release together with the mouse press,
    // and the third the mouse release together with Escape. Different inputs share a frame as long
    // as neither replaces the other.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0].mouseDown[0]);
    EXPECT_TRUE(frames[1].mouseDown[0]);
    EXPECT_EQ(frames[1].mousePosition, Vector2(3, 4));
    EXPECT_FALSE(frames[2].mouseDown[0]);
    EXPECT_EQ(frames[2].keysDown, std::vector<KeyCode>{KeyCode::Escape});
}

TEST_F(ScriptTest, ChordsHoldTheirModifiersForTheirOwnFrame) {
    auto frames = Play("key ctrl+z\nkey Ctrl+Shift+Z\nkey ctrl+y\nkey r\nkey h\nkey Keypad7\nkey shift+tab\n"
                       "key ctrl+shift+tab\n");
    struct Frame {
        std::vector<KeyCode> keys;
        bool ctrl, shift;
    };
    const std::vector<Frame> expected = {
        {{KeyCode::Z}, true, false},
        {{KeyCode::Z}, true, true},
        {{KeyCode::Y}, true, false},
        {{KeyCode::R, KeyCode::H, KeyCode::Keypad7}, false, false},
        {{KeyCode::BackTab}, false, true},
        {{KeyCode::BackTab}, true, true},
    };
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].keysDown, expected[i].keys) << "frame " << i;
        EXPECT_EQ(frames[i].ctrlHeld, expected[i].ctrl) << "frame " << i;
        EXPECT_EQ(frames[i].shiftHeld, expected[i].shift) << "frame " << i;
    }
}

TEST_F(ScriptTest, TwoFingersKeepTheirIds) {
    auto frames = Play("touch DOWN 0 1 1\ntouch DOWN 1 2 2\nframes 1\ntouch UP 0\nframes 1\n");
    // Both presses share the first frame. In the second, finger 0 still appears because its
    // release is reported as a touch.
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].touches.size(), 2u);
    ASSERT_EQ(frames[1].touches.size(), 2u);
    EXPECT_EQ(frames[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[1].touches[1].fingerId, 1);
    EXPECT_EQ(frames[1].touches[1].phase, TouchPhase::Stationary);
}

TEST_F(ScriptTest, ScreenshotsShowEveryFramePlayedBeforeThem) {
    InputScript s =
        InputScript::FromText("screenshot a.png\nframes 10\nscreenshot b.png\nkey Space\nscreenshot c.png\n");
    std::vector<std::pair<std::string, int64_t>> shots;
    s.screenshot = [&](const std::string& path) {
        shots.emplace_back(path, s.FramesPlayed());
        return true;
    };
    ASSERT_EQ(s.Check(), 0);
    EXPECT_TRUE(shots.empty()) << "the checking pass takes no screenshot";
    EXPECT_EQ(Play(s).size(), 12u);
    using Shot = std::pair<std::string, int64_t>;
    EXPECT_EQ(shots, (std::vector<Shot>{{"a.png", 1}, {"b.png", 11}, {"c.png", 12}}));
    EXPECT_FALSE(s.Failed());
}

TEST_F(ScriptTest, AFailedScreenshotEndsTheScriptWithItsLine) {
    InputScript s = InputScript::FromText("frames 2\nscreenshot /nowhere/x.png\nframes 50\n", "shots.txt");
    s.screenshot = [](const std::string&) { return false; };
    ASSERT_EQ(s.Check(), 0);
    EXPECT_EQ(Play(s).size(), 2u);
    EXPECT_TRUE(s.Failed());
    EXPECT_NE(s.Failure().find("shots.txt:2: could not save the screenshot"), std::string::npos)
        << s.Failure();
}

TEST_F(ScriptTest, EveryMalformedLineIsReportedWithItsNumberBeforeAnythingPlays) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"jump 3", "unknown command"},
        {"frames", "frames N"},
        {"frames -2", "frames N"},
        {"frames 2x", "frames N"},
        {"touch DOWN 0 1", "touch DOWN id x y"},
        {"touch DOWN 99 1 1", "finger id"},
        {"touch DOWN 0 1 nan", "touch DOWN id x y"},
        {"touch HOVER 0 1 1", "unknown touch phase"},
        {"touch MOVE 3 1 1", "is not down"},
        {"touch UP 4", "is not down"},
        {"mouse wheel", "mouse down|move|up"},
        {"mouse down 1", "mouse down x y"},
        {"key Insert", "known key name"},
        {"key", "known key name"},
        {"key alt+z", "known key name"},
        {"key ctrl+", "known key name"},
        {"focus away", "focus lost"},
        {"screenshot", "screenshot FILE.png"},
        {"monkey 10", "monkey FRAMES SEED"},
        {"monkey 0 3", "monkey FRAMES SEED"},
        {"monkey 10 -1", "monkey FRAMES SEED"},
    };
    for (const Case& c : cases) {
        Log::Capture capture;
        InputScript s =
            InputScript::FromText(std::string("frames 1\n\n") + c.line + "\nframes 1\n", "in.txt");
        EXPECT_EQ(s.Check(), 1) << c.line;
        EXPECT_EQ(capture.Count(LogLevel::Error, std::string("in.txt:3: ")), 1) << c.line;
        EXPECT_EQ(capture.Count(c.why), 1) << c.line;
    }
    // All of them at once: each one is counted.
    std::string all;
    for (const Case& c : cases) all += std::string(c.line) + "\n";
    EXPECT_EQ(InputScript::FromText(all).Check(), int(std::size(cases)));
}

TEST_F(ScriptTest, ABrokenLineMetWhilePlayingStopsTheScript) {
    // Played without the checking pass, the script still never skips the line.
    InputScript s = InputScript::FromText("frames 3\nwiggle\nframes 3\n", "play.txt");
    EXPECT_EQ(Play(s).size(), 3u);
    EXPECT_TRUE(s.Failed());
    EXPECT_NE(s.Failure().find("play.txt:2: unknown command \"wiggle\""), std::string::npos);
}

TEST_F(ScriptTest, TheScriptIsReadAsItPlays) {
    // Ten fingers held for a trillion frames: the checking pass does not play them, and play reads no
    // further than the frame it is at.
    std::string text;
    for (int id = 0; id < InputScript::kMaxFingers; ++id)
        text += "touch DOWN " + std::to_string(id) + " 1 1\n";
    text += "frames 1000000000000\nbogus\n";
    InputScript s = InputScript::FromText(text, "long.txt");
    Log::Capture capture;
    EXPECT_EQ(s.Check(), 1);
    EXPECT_TRUE(capture.Contains("long.txt:12: unknown command"));
    auto frames = Play(s, 1000);
    ASSERT_EQ(frames.size(), 1000u);
    EXPECT_EQ(frames.back().touches.size(), size_t(InputScript::kMaxFingers));
    EXPECT_FALSE(s.Failed()) << "the line after the frames is not read yet";
}

TEST_F(ScriptTest, LongLinesAndBinaryGarbageAreProblemsNotCrashes) {
    Log::Capture capture;
    // Finger 0 is pressed twice without a release in between, which only the second line gets
    // blamed for.
    InputScript dbl = InputScript::FromText("touch DOWN 0 1 1\ntouch DOWN 0 2 2\n");
    EXPECT_EQ(dbl.Check(), 1);
    EXPECT_TRUE(capture.Contains("already down"));
    // The overlong line counts as one problem, and reading picks up again at the good line after
    // it.
    EXPECT_EQ(InputScript::FromText(std::string(100000, 'x') + "\nframes 1\n").Check(), 1);
    EXPECT_TRUE(capture.Contains("line longer than"));
    std::string garbage;
    // The step 37 is odd, so 256 rounds pass through every byte value, zero and line breaks among
    // them.
    for (int i = 0; i < 2000; ++i) garbage += char((i * 37 + 11) % 256);
    EXPECT_GT(InputScript::FromText(garbage).Check(), 0);
}

TEST_F(ScriptTest, FoldersAndMissingFilesAreRefused) {
    std::string why;
    EXPECT_FALSE(InputScript::Open("/nonexistent/script.txt", why).has_value());
    EXPECT_EQ(why, "no such file");
    EXPECT_FALSE(InputScript::Open(::testing::TempDir(), why).has_value());
    EXPECT_NE(why.find("folder"), std::string::npos);
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::string file = ::testing::TempDir() + "/tavo-script-" + std::to_string(getpid()) + ".txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the script is opened.
    std::ofstream(file) << "frames 4\n";
    auto s = InputScript::Open(file, why);
    ASSERT_TRUE(s.has_value()) << why;
    EXPECT_EQ(s->Check(), 0);
    EXPECT_EQ(Play(*s).size(), 4u) << "the file is read again for play after the check";
    std::filesystem::remove(file);
}

TEST_F(ScriptTest, AddedCommandsRunWhenTheirLineIsReachedAndMayQueueInput) {
    InputScript s = InputScript::FromText("frames 5\npoke 7\nframes 1\npoke 99\nframes 4\n", "cmd.txt");
    std::vector<int64_t> ranAt;
    s.AddCommand("poke", {"poke N",
                          [](const std::vector<std::string>& a) { return a.size() == 1 ? "" : "one number"; },
                          [&](const std::vector<std::string>& a) -> std::string {
                              ranAt.push_back(s.FramesPlayed());
                              if (a[0] == "99") return "poke 99: refused";
                              s.Press({7, 7});
                              s.Advance(2);
                              s.Release();
                              return "";
                          }});
    EXPECT_EQ(s.Check(), 0);
    EXPECT_TRUE(ranAt.empty()) << "checking looks at the arguments only";
    auto frames = Play(s);
    EXPECT_EQ(ranAt, (std::vector<int64_t>{5, 8}));
    // 5 frames, the press held 2, the release carried by the next frame; the second poke fails.
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(Phases(frames, 0),
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}));
    EXPECT_TRUE(s.Failed());
    EXPECT_NE(s.Failure().find("cmd.txt:4: poke 99: refused"), std::string::npos);

    InputScript bad = InputScript::FromText("poke\n");
    bad.AddCommand("poke",
                   {"poke N",
                    [](const std::vector<std::string>& a) { return a.size() == 1 ? "" : "one number"; },
                    nullptr});
    Log::Capture capture;
    EXPECT_EQ(bad.Check(), 1);
    EXPECT_TRUE(capture.Contains("script:1: one number (expected \"poke N\")"));
}

TEST_F(ScriptTest, WaitsPlayFramesUntilTheirConditionOrFail) {
    int frame = 0;
    InputScript s = InputScript::FromText("wait 10\nframes 1\nwait 3\n", "w.txt");
    s.AddCommand("wait", {"wait N", nullptr, [&](const std::vector<std::string>& a) {
                              const int64_t n = std::stoll(a[0]);
                              s.WaitUntil([&] { return frame >= 6; }, n,
                                          [] { return std::string("not yet"); });
                              return std::string();
                          }});
    ASSERT_EQ(s.Check(), 0);
    for (InputFrame f; s.Next(f);) ++frame;
    EXPECT_FALSE(s.Failed()) << s.Failure();
    EXPECT_EQ(frame, 7);

    frame = 0;
    InputScript late = InputScript::FromText("wait 4\n", "w.txt");
    late.AddCommand("wait", {"wait N", nullptr, [&](const std::vector<std::string>&) {
                                 late.WaitUntil([] { return false; }, 4, [] { return std::string("never"); });
                                 return std::string();
                             }});
    for (InputFrame f; late.Next(f);) ++frame;
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(late.Failure(), "w.txt:1: never");
}

TEST_F(ScriptTest, RandomInputRepeatsForItsSeedAndLetsGoOfEveryFinger) {
    auto run = [](const std::string& text) {
        InputScript s = InputScript::FromText(text);
        s.screenWidth = 200;
        s.screenHeight = 300;
        EXPECT_EQ(s.Check(), 0);
        return Play(s);
    };
    auto a = run("monkey 3000 7\n"), b = run("monkey 3000 7\n"), c = run("monkey 3000 8\n");
    ASSERT_GE(a.size(), 3000u);
    EXPECT_LT(a.size(), 3200u) << "it stops after the episode that reaches its frame count";
    ASSERT_EQ(a.size(), b.size());
    int touches = 0, keys = 0, moves = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].touches.size(), b[i].touches.size()) << i;
        for (size_t t = 0; t < a[i].touches.size(); ++t) {
            EXPECT_EQ(a[i].touches[t].position, b[i].touches[t].position);
            const Vector2 p = a[i].touches[t].position;
            if (a[i].touches[t].phase == TouchPhase::Began) {
                ++touches;
                EXPECT_TRUE(p.x >= 0 && p.x < 200 && p.y >= 0 && p.y < 300) << p.x << "," << p.y;
            }
            moves += a[i].touches[t].phase == TouchPhase::Moved;
        }
        keys += int(a[i].keysDown.size());
    }
    EXPECT_GT(touches, 20);
    EXPECT_GT(moves, 20);
    EXPECT_GT(keys, 5);
    EXPECT_TRUE(a.back().touches.empty() || a.back().touches[0].phase == TouchPhase::Ended);
    bool differs = a.size() != c.size();
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].touches.size() != c[i].touches.size();
    EXPECT_TRUE(differs) << "another seed gives other input";

    // No key that would quit the game.
    InputScript s = InputScript::FromText("monkey 3000 7\n");
    s.keyQuits = [](KeyCode k) { return k == KeyCode::Escape || k == KeyCode::Return; };
    for (InputFrame f; s.Next(f);)
        for (KeyCode k : f.keysDown) {
            ASSERT_NE(k, KeyCode::Escape);
            ASSERT_NE(k, KeyCode::Return);
        }
}

TEST_F(ScriptTest, FocusChangesReachTheirHook) {
    InputScript s = InputScript::FromText("frames 2\nfocus lost\nframes 1\nfocus gained\n");
    std::vector<std::pair<bool, int64_t>> changes;
    s.focusChanged = [&](bool lost) { changes.emplace_back(lost, s.FramesPlayed()); };
    ASSERT_EQ(s.Check(), 0);
    EXPECT_TRUE(changes.empty());
    Play(s);
    EXPECT_EQ(changes, (std::vector<std::pair<bool, int64_t>>{{true, 2}, {false, 3}}));
}

TEST_F(ScriptTest, TheScriptDrivesTheFrameLoopAndEndsIt) {
    InputScript s = InputScript::FromText("touch DOWN 0 10 10\nframes 3\ntouch UP 0\nframes 1\n");
    Scene scene;
    HeadlessBackend backend;
    backend.inputSource = [&](InputFrame& f) { return s.Next(f); };
    backend.quitWhenSourceEnds = true;
    Application app(scene, backend);
    std::vector<int> counts;
    while (app.Step()) counts.push_back(Input::TouchCount());
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(backend.FramesDrawn(), 4);
    Input::Reset();
}
