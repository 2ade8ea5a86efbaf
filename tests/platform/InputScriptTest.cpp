// Headless input scripts: frames and phases of touches, mouse and keys, screenshots, and broken lines.
#include "platform/headless/InputScript.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {
struct ScriptTest : ::testing::Test {
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

std::vector<TouchPhase> Phases(const InputScript& s, int finger) {
    std::vector<TouchPhase> out;
    for (const InputFrame& f : s.frames())
        for (const Touch& t : f.touches)
            if (t.fingerId == finger) out.push_back(t.phase);
    return out;
}
} // namespace

TEST_F(ScriptTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    InputScript s = InputScript::Parse("# a drag\n"
                                       "touch DOWN 0 10 20\n"
                                       "frames 2\n"
                                       "touch MOVE 0 15 25\n"
                                       "touch move 0 30 40\n"
                                       "frames 1\n"
                                       "touch UP 0\n"
                                       "frames 2\n");
    EXPECT_EQ(s.errorCount(), 0);
    ASSERT_EQ(s.frames().size(), 5u);
    using P = TouchPhase;
    EXPECT_EQ(Phases(s, 0), (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Ended}));
    const Touch& moved = s.frames()[2].touches[0];
    EXPECT_EQ(moved.position, Vector2(30, 40));
    EXPECT_EQ(moved.deltaPosition, Vector2(20, 20));
    EXPECT_EQ(s.frames()[3].touches[0].position, Vector2(30, 40));
    EXPECT_TRUE(s.frames()[4].touches.empty());
}

TEST_F(ScriptTest, InputThatWouldOverwriteItsFrameStartsTheNextOne) {
    // A tap without frames in between still shows the finger down for a frame, and so does a click.
    InputScript s =
        InputScript::Parse("touch DOWN 1 5 5\ntouch UP 1\nmouse down 3 4\nmouse up\nkey Escape\n");
    EXPECT_EQ(s.errorCount(), 0);
    using P = TouchPhase;
    EXPECT_EQ(Phases(s, 1), (std::vector<P>{P::Began, P::Ended}));
    ASSERT_EQ(s.frames().size(), 3u);
    EXPECT_FALSE(s.frames()[0].mouseDown[0]);
    EXPECT_TRUE(s.frames()[1].mouseDown[0]);
    EXPECT_EQ(s.frames()[1].mousePosition, Vector2(3, 4));
    EXPECT_FALSE(s.frames()[2].mouseDown[0]);
    EXPECT_EQ(s.frames()[2].keysDown, std::vector<KeyCode>{KeyCode::Escape});
}

TEST_F(ScriptTest, TwoFingersKeepTheirIds) {
    InputScript s =
        InputScript::Parse("touch DOWN 0 1 1\ntouch DOWN 1 2 2\nframes 1\ntouch UP 0\nframes 1\n");
    ASSERT_EQ(s.frames().size(), 2u);
    ASSERT_EQ(s.frames()[0].touches.size(), 2u);
    ASSERT_EQ(s.frames()[1].touches.size(), 2u);
    EXPECT_EQ(s.frames()[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.frames()[1].touches[1].fingerId, 1);
    EXPECT_EQ(s.frames()[1].touches[1].phase, TouchPhase::Stationary);
}

TEST_F(ScriptTest, ScreenshotsFollowTheLatestFrame) {
    InputScript s =
        InputScript::Parse("screenshot a.png\nframes 10\nscreenshot b.png\nkey Space\nscreenshot c.png\n");
    ASSERT_EQ(s.screenshots().size(), 3u);
    EXPECT_EQ(s.screenshots()[0].frame, 0);
    EXPECT_EQ(s.screenshots()[1].frame, 10);
    EXPECT_EQ(s.screenshots()[1].path, "b.png");
    EXPECT_EQ(s.screenshots()[2].frame, 11);
    EXPECT_EQ(s.frames().size(), 12u);
}

TEST_F(ScriptTest, MalformedLinesAreReportedWithTheirNumberAndSkipped) {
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
        {"key Tab", "known key name"},
        {"key", "known key name"},
        {"screenshot", "screenshot FILE.png"},
    };
    for (const Case& c : cases) {
        Log::Capture capture;
        InputScript s = InputScript::Parse(std::string("frames 1\n\n") + c.line + "\nframes 1\n", "in.txt");
        EXPECT_EQ(s.errorCount(), 1) << c.line;
        EXPECT_EQ(capture.Count(LogLevel::Warning, std::string("in.txt:3: ")), 1) << c.line;
        EXPECT_EQ(capture.Count(c.why), 1) << c.line;
        EXPECT_EQ(s.frames().size(), 2u) << c.line;
    }
}

TEST_F(ScriptTest, DoubleDownAndBinaryGarbageNeverCrash) {
    Log::Capture capture;
    InputScript s = InputScript::Parse("touch DOWN 0 1 1\ntouch DOWN 0 2 2\n");
    EXPECT_EQ(s.errorCount(), 1);
    EXPECT_TRUE(capture.Contains("already down"));
    std::string garbage;
    for (int i = 0; i < 2000; ++i) garbage += char((i * 37 + 11) % 256);
    InputScript g = InputScript::Parse(garbage);
    EXPECT_GT(g.errorCount(), 0);
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt").has_value());
}

TEST_F(ScriptTest, QueuedScriptDrivesTheFrameLoop) {
    InputScript s = InputScript::Parse("touch DOWN 0 10 10\nframes 3\ntouch UP 0\nframes 1\n");
    Scene scene;
    HeadlessBackend backend;
    s.QueueInto(backend);
    Application app(scene, backend);
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        app.Step();
        counts.push_back(Input::touchCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    Input::Reset();
}
