// Window points to bottom-left pixels, platform fingers to small stable ids, and locale names.
#include "board/InputTouch.h"
#include "engine/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/shared/FingerTracker.h"
#include "platform/shared/PointerConversion.h"
#include "platform/shared/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PointerConversion, FlipsYAndScalesToDrawablePixels) {
    // A 540 x 960 window drawn at twice the density.
    EXPECT_EQ(ToBottomLeft(0, 0, 2, 2, 1920), Vector2(0, 1920));
    EXPECT_EQ(ToBottomLeft(270, 960, 2, 2, 1920), Vector2(540, 0));
    EXPECT_EQ(ToBottomLeft(10, 100, 2, 2, 1920), Vector2(20, 1720));
    // Normalized touch points scale by the drawable size.
    EXPECT_EQ(ToBottomLeft(0.5f, 0.25f, 1080, 1920, 1920), Vector2(540, 1440));
}

TEST(FingerTracker, FingersGetTheLowestFreeIdAndKeepIt) {
    FingerTracker t;
    t.Down(9001, {1, 1});
    t.Down(42, {2, 2});
    auto f = t.TakeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].fingerId, 0);
    EXPECT_EQ(f[1].fingerId, 1);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);

    t.Up(9001, {1, 1});
    t.Move(42, {5, 6});
    f = t.TakeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[1].fingerId, 1);
    EXPECT_EQ(f[1].phase, TouchPhase::Moved);
    EXPECT_EQ(f[1].deltaPosition, Vector2(3, 4));

    // Id 0 was listed as ended last frame; it stays out of use while this frame shows it missing.
    t.Down(7, {0, 0});
    f = t.TakeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f[0].deltaPosition, Vector2(0, 0));
    EXPECT_EQ(f[1].fingerId, 2);
    EXPECT_EQ(f[1].phase, TouchPhase::Began);

    t.Down(8, {0, 0}); // now id 0 is free again
    f = t.TakeFrame();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[2].fingerId, 0);
}

// A finger lifted at one place and a new one pressed elsewhere in the next frame, through the touch input:
// the new finger must begin a drag of its own, never continue the old one.
TEST(FingerTracker, ANewFingerAfterALiftIsANewTrackerForTheTouchInput) {
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    Input::Reset();
    auto* input = scene.CreateObject("InputTouch")->AddComponent<InputTouch>();
    std::vector<std::string> log;
    auto pos = [](Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); };
    input->eventTouchBegan.Add([&](Vector2 p) { log.push_back("began " + pos(p)); });
    input->eventTouchEnded.Add([&](Vector2 p) { log.push_back("ended " + pos(p)); });
    FingerTracker t;
    auto frame = [&] {
        InputFrame f;
        f.touches = t.TakeFrame();
        backend.QueueFrame(f);
        app.Step();
    };
    t.Down(100, {10, 10});
    frame();
    t.Move(100, {20, 10});
    frame();
    t.Up(100, {30, 10});
    frame();
    for (int i = 0; i < 3; ++i) {
        if (i == 0) t.Down(200, {300, 300});
        frame();
    }
    // The old finger's end comes first in the frame the new one begins, so the new drag is not ended.
    EXPECT_EQ(log, (std::vector<std::string>{"began 10,10", "ended 30,10", "began 300,300"}));
    Input::Reset();
}

// A quick flick: the finger goes down on one cell and is already past the next one when the frame is
// taken. It begins where it went down, and the next frame moves it to where it got to.
TEST(FingerTracker, AFingerBeginsWhereItWentDownAndMovesOnInTheNextFrame) {
    FingerTracker t;
    t.Down(5, {10, 10});
    t.Move(5, {30, 10});
    t.Move(5, {50, 12});
    auto f = t.TakeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].position, Vector2(10, 10));
    f = t.TakeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[0].position, Vector2(50, 12));
    EXPECT_EQ(f[0].deltaPosition, Vector2(40, 2));
    t.Move(5, {60, 12});
    f = t.TakeFrame();
    EXPECT_EQ(f[0].position, Vector2(60, 12));
    EXPECT_EQ(t.TakeFrame()[0].phase, TouchPhase::Stationary);
}

TEST(FingerTracker, TapWithinOneFrameStillBeginsThenEnds) {
    FingerTracker t;
    t.Down(5, {1, 1});
    t.Up(5, {3, 3});
    auto f = t.TakeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].position, Vector2(1, 1));
    f = t.TakeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].position, Vector2(3, 3));
    EXPECT_TRUE(t.TakeFrame().empty());
    // An ended finger's id is not handed out again in the frame it ends in.
    t.Down(1, {0, 0});
    t.TakeFrame();
    t.Up(1, {0, 0});
    t.Down(2, {0, 0});
    f = t.TakeFrame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NE(f[0].fingerId, f[1].fingerId);
}

TEST(FingerTracker, CancelEndsEveryFingerAndUnknownFingersAreIgnored) {
    FingerTracker t;
    t.Move(3, {1, 1});
    t.Up(3, {1, 1});
    EXPECT_TRUE(t.TakeFrame().empty());
    t.Down(3, {1, 1});
    t.TakeFrame();
    t.CancelAll();
    auto f = t.TakeFrame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(t.ActiveCount(), 0);
}

TEST(SystemLanguage, LocalesMapToEnglishNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "English"},
        {"fr", "French"},
        {"de_DE", "German"},
        {"es-419", "Spanish"},
        {"IT", "Italian"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"nl", "Dutch"},
        {"xx", "English"},
        {"", "English"},
        {"C", "English"},
        {"zh_CN", "Chinese Simplified"},
        {"zh", "Chinese Simplified"},
        {"zh_TW.UTF-8", "Chinese Traditional"},
        {"zh-Hant-CN", "Chinese Traditional"},
        {"zh_HK", "Chinese Traditional"},
        {"ja_JP", "Japanese"},
        {"ko_KR", "Korean"},
        {"sv_SE", "Swedish"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}
