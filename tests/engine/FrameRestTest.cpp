// The frame loop rests until the nearest thing due when nothing moves, and the clocks count the rest.
#include "engine/Application.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Wake.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {
constexpr float kStep = 1.0f / 60;
constexpr double kNever = std::numeric_limits<double>::infinity();

// Runs a hook in every update, as a behaviour that counts time or moves something would.
struct Hook : Behaviour {
    std::function<void()> each;
    void Update() override {
        if (each) each();
    }
};

Routine WaitSeconds(double seconds, bool real, int& resumed) {
    if (real)
        co_await Wait::RealSeconds(seconds);
    else
        co_await Wait::Seconds(seconds);
    ++resumed;
}

Routine EveryFrame() {
    for (;;) co_await Wait::NextFrame();
}

// A scene, its loop on the fixed step and a behaviour to hook; the clocks start from zero.
struct Loop {
    Loop() { Time::Reset(); }
    ~Loop() {
        Tweens::KillAll();
        Time::SetTimeScale(1);
    }
    Scene scene;
    HeadlessBackend backend{kStep};
    Application app{scene, backend};
    Hook* hook = scene.CreateObject("hook")->AddComponent<Hook>();
    int resumed = 0;
};
} // namespace

TEST(FrameRest, TheLoopRestsUntilTheNearestThingDue) {
    // The rest each case leaves after its first frame.
    struct Case {
        std::string what;
        std::function<void(Loop&)> setUp;
        double rest;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Loop&) {}, kNever},
        {"a tween",
         [](Loop& f) {
             Tweens::Move(f.hook->GetTransform(), {1, 0, 0}, 5);
         },
         0},
        {"a paused tween",
         [](Loop& f) {
             Tweens::Move(f.hook->GetTransform(), {1, 0, 0}, 5).Pause();
         },
         kNever},
        {"a tween waiting out its delay",
         [](Loop& f) {
             Tweens::Move(f.hook->GetTransform(), {1, 0, 0}, 1).SetDelay(3);
         },
         0},
        {"a routine waiting 5 s",
         [](Loop& f) { f.scene.GetRoutines().Start(WaitSeconds(5, false, f.resumed)); }, 5 - kStep},
        {"a routine waiting 5 s of a clock slowed to half",
         [](Loop& f) {
             Time::SetTimeScale(0.5f);
             f.scene.GetRoutines().Start(WaitSeconds(5, false, f.resumed));
         },
         10 - kStep},
        {"a routine waiting 5 s of a stopped clock",
         [](Loop& f) {
             Time::SetTimeScale(0);
             f.scene.GetRoutines().Start(WaitSeconds(5, false, f.resumed));
         },
         kNever},
        {"a routine waiting 3 real seconds",
         [](Loop& f) {
             Time::SetTimeScale(0.5f);
             f.scene.GetRoutines().Start(WaitSeconds(3, true, f.resumed));
         },
         3 - kStep},
        {"a routine waiting for frames", [](Loop& f) { f.scene.GetRoutines().Start(EveryFrame()); }, 0},
        {"a countdown asking for 2 s", [](Loop& f) { f.hook->each = [] { Wake::AfterSeconds(2); }; }, 2},
        {"a countdown asking for the next frame", [](Loop& f) { f.hook->each = [] { Wake::NextFrame(); }; },
         0},
        {"something moving",
         [](Loop& f) {
             f.hook->each = [&f] { f.hook->GetTransform().localPosition.Change([](auto& p) { p.x += 1; }); };
         },
         0},
        {"a finger held down",
         [](Loop& f) {
             InputFrame held;
             held.touches.push_back(Touch{});
             f.backend.QueueFrame(held);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loop f;
        c.setUp(f);
        f.app.Step();
        if (std::isinf(c.rest))
            EXPECT_TRUE(std::isinf(f.app.RestSeconds())) << f.app.RestSeconds();
        else
            EXPECT_NEAR(f.app.RestSeconds(), c.rest, 1e-5);
    }
}

TEST(FrameRest, ARestAdvancesTheClocksAndTheFrameAfterItStepsAsUsual) {
    Loop f;
    Scene& scene = f.scene;
    Application& app = f.app;
    HeadlessBackend& backend = f.backend;
    int& resumed = f.resumed;
    scene.GetRoutines().Start(WaitSeconds(5, false, resumed));
    app.Step();
    ASSERT_NEAR(app.RestSeconds(), 5 - kStep, 1e-6);
    // Woken a little early (by input, say): the wait is not over, and the loop rests again for what is left.
    backend.PassTime(float(app.RestSeconds()) - 3 * kStep);
    app.Step();
    EXPECT_EQ(resumed, 0);
    EXPECT_NEAR(app.RestSeconds(), 2 * kStep, 1e-5);
    // A windowed loop sleeps that long beyond the frame's own step: the routine resumes in that frame.
    backend.PassTime(float(app.RestSeconds()) - kStep);
    app.Step();
    EXPECT_EQ(resumed, 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kStep) << "what starts now moves by one step, not by the rest";
    EXPECT_NEAR(Time::GetTime(), 5, 1e-5);
    EXPECT_NEAR(Time::SinceLastFrame(), 2 * kStep, 1e-5);
    EXPECT_TRUE(std::isinf(app.RestSeconds()));
}
