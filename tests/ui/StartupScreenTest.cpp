// The start-up screen: its steps and log lines, the bar that glides, the wait for the audio, the
// hand-over's travel, and no press reaching the interface before it is done.
#include "flow/StartupScreen.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "flow/StartupLayout.h"
#include "ui/UIButton.h"
#include "ui/UIFixture.h"
#include "ui/UIImage.h"

#include <array>

struct StartupScreenTest : UIFixture {
    StartupScreen* Make(std::function<float()> progress = {}, std::function<bool()> audio = {}) {
        StartupScreen* s = scene.CreateObject("Start-up")->AddComponent<StartupScreen>();
        s->loadProgress = std::move(progress);
        s->audioReady = std::move(audio);
        return s;
    }
    // Frames until the start-up object is gone; the frames it took, or -1.
    int RunToEnd(int max = 60 * 40) {
        for (int i = 0; i < max; ++i) {
            if (!StartupScreen::Exists()) return i;
            Frames(1);
        }
        return -1;
    }
    Log::Capture log;
};

TEST_F(StartupScreenTest, StepsInOrderThenRemovesItself) {
    Make();
    EXPECT_FALSE(StartupScreen::IsComplete());
    const int frames = RunToEnd();
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(StartupScreen::IsComplete());
    // Start delay, fade in, the load, its pause, the audio pause, then fade, cell, stretch and panels.
    const float least = 0.5f + 0.6f + 0.1f + 0.4f + 0.6f + 0.6f + 0.8f + 0.8f;
    EXPECT_GE(float(frames) / 60.0f, least);
    EXPECT_LE(float(frames) / 60.0f, least + 0.5f);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    };
    EXPECT_GE(at("Started loading 0.5"), 0);
    EXPECT_GT(at("Loading done "), at("Started loading "));
    EXPECT_GT(at("AudioLoaded t: 0.00"), at("Loading done "));
    EXPECT_GT(at("UIAnim Complete"), at("AudioLoaded t: "));
}

TEST_F(StartupScreenTest, TheBarGlidesEvenWhenTheLoadIsInstant) {
    StartupScreen* s = Make([] { return 1.0f; }, [] { return false; });
    float last = 0, biggest = 0;
    int full = -1;
    for (int i = 0; i < 240 && full < 0; ++i) {
        Frames(1);
        const float v = s->LoadingBarValue();
        EXPECT_GE(v, last);
        biggest = std::max(biggest, v - last);
        last = v;
        if (v > 0.99f) full = i;
    }
    ASSERT_GT(full, 0);
    // Never more than 10 per second (a sixth of the bar per frame), and a few tenths of a second in all.
    EXPECT_LE(biggest, 10.0f / 60.0f + 1e-4f);
    EXPECT_GE(full - int(60 * (0.5f + 0.6f)), 12);
}

TEST_F(StartupScreenTest, WaitsForTheAudioAtMostTwentySeconds) {
    bool audio = false;
    Make({}, [&] { return audio; });
    Frames(60 * 5);
    EXPECT_TRUE(StartupScreen::Exists());
    EXPECT_TRUE(StartupScreen::Instance()->loadingBarFadedOut);
    audio = true;
    const int rest = RunToEnd();
    EXPECT_GT(rest, 0);
    EXPECT_LT(rest, 60 * 5);

    // Audio that never comes: on after 20 s, with a warning.
    Make({}, [] { return false; });
    const int frames = RunToEnd(60 * 40);
    EXPECT_GT(frames, 60 * 20);
    EXPECT_LT(frames, 60 * 26);
    bool warned = false;
    for (const auto& e : log.Entries()) warned |= e.message.find("did not load within") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(StartupScreenTest, NoPressReachesTheInterfaceBeforeTheHandOver) {
    UIBuild::BuiltButton b = UIBuild::Button(canvas->GetGameObject(), "Menu Button", "", 3);
    int clicks = 0;
    b.button->eventClick.Add([&] { ++clicks; });
    Make();
    Frames(2);
    const Vector2 at = ScreenOf(b.object->transform.Position());
    Tap(at);
    Frames(60);
    Tap(at);
    EXPECT_EQ(clicks, 0);
    ASSERT_GT(RunToEnd(), 0);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(StartupScreenTest, PanelsTravelHalfTheScreenWhateverItsShape) {
    for (Vector2 size : {Vector2(540, 960), Vector2(1920, 1080)}) {
        SCOPED_TRACE(size.x);
        Display::Headless().SetResolution(int(size.x), int(size.y), false);
        StartupScreen* s = Make();
        UIImage* left = s->leftPanel;
        UIImage* right = s->rightPanel;
        // Just before it removes itself the panels stand at their ends.
        float leftX = 0, rightX = 0;
        for (int i = 0; i < 60 * 10 && StartupScreen::Exists(); ++i) {
            leftX = left->RectTransform()->anchoredPosition.x;
            rightX = right->RectTransform()->anchoredPosition.x;
            Frames(1);
        }
        const float aspect = size.x / size.y;
        EXPECT_NEAR(leftX, -360 * aspect, 1);
        EXPECT_NEAR(rightX, 360 * aspect, 1);
    }
}

TEST(StartupTiles, EachOfTheTwelveEquallyLikely) {
    Random::InitState(12345);
    std::array<int, 12> count{};
    const int draws = 12000;
    for (int i = 0; i < draws; ++i) {
        const int t = StartupScreen::PickTile();
        ASSERT_GE(t, 0);
        ASSERT_LT(t, 12);
        ++count[size_t(t)];
    }
    // 1000 expected each; five standard deviations (about 29 each) either side.
    for (int c : count) {
        EXPECT_GT(c, 1000 - 150);
        EXPECT_LT(c, 1000 + 150);
    }
}
