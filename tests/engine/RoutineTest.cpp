// Routine timing under the fixed step: frames, seconds, conditions, end of frame and nesting.
#include "engine/Routine.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs coroutines on a host behaviour and records what they do in a shared log, with a bar closing
// each frame. Entries in front of a bar therefore happened during that frame's step, which turns
// timing into a plain comparison of lists. The engine clock is global and is reset before each
// test.
struct Host : Behaviour {};

struct Fixture : ::testing::Test {
    void SetUp() override { Time::Reset(); }
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    std::vector<std::string> log;
    Host* host = scene.CreateObject("host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step();
            log.push_back("|");
        }
    }
};

Routine Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await Wait::NextFrame();
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("start");
    co_await Wait::NextFrame();
    log.push_back("frame");
    co_await Child(log);
    log.push_back("after-child");
    co_await Wait::Seconds(0.5);
    log.push_back("seconds");
}
} // namespace

TEST_F(Fixture, NestedRoutinesAndSecondsFollowTheFixedStep) {
    // StartRoutine runs the body at once up to its first co_await, so "start" is logged before any
    // frame.
    host->StartRoutine(Parent(log));
    ASSERT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    // The child begins in the same frame that awaits it, and stops at its own wait.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "child-start", "|"}));
    log.clear();
    Frames(1);
    // A finished child resumes its parent within the same frame, with no frame lost in between.
    EXPECT_EQ(log, (std::vector<std::string>{"child-end", "after-child", "|"}));
    log.clear();
    // The half-second wait began in the previous frame. At 60 steps a second it needs 30 more
    // frames, so after 29 nothing may have resumed.
    Frames(29);
    EXPECT_EQ(std::count(log.begin(), log.end(), "seconds"), 0);
    Frames(1);
    EXPECT_EQ(log.back(), "|");
    EXPECT_EQ(log[log.size() - 2], "seconds");
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
}

TEST_F(Fixture, EndOfFrameUntilAndStopping) {
    bool flag = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named variable that outlives the routine.
    auto r = [&]() -> Routine {
        co_await Wait::EndOfFrame();
        log.push_back("eof");
        co_await Wait::Until([&] { return flag; });
        log.push_back("until");
        co_await Wait::Seconds(100);
        log.push_back("never");
    };
    RoutineId id = host->StartRoutine(r());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"eof", "|"}));
    Frames(3);
    // The condition is tested during a step, so setting the flag between frames takes effect in
    // the next one.
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "|");
    EXPECT_EQ(log[log.size() - 2], "until");
    EXPECT_TRUE(scene.GetRoutines().IsRunning(id));
    // The routine still has most of its 100 seconds to wait; destroying its host ends it without
    // resuming it.
    scene.Destroy(host->GetGameObject());
    Frames(1);
    EXPECT_FALSE(scene.GetRoutines().IsRunning(id));
}
