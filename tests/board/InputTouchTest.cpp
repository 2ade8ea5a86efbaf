// Touch input: finger tracking across frames, the event order and mouse mode.
#include "board/InputTouch.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs the touch input frame by frame without a device: a test queues one frame of fingers or
// mouse in the headless backend and steps the application, and the listeners write each event to
// the log as a line of text. Comparing the whole log checks the order of the events as well as
// their positions. Within a frame, fingers already known are updated first, then missing ones end,
// then new ones begin, and the event for the whole list comes last.
struct InputTouchTest : ::testing::Test {
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    Camera* camera = nullptr;
    InputTouch* input = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        // Time and Input are static state shared by all tests, so track times and touches left by
        // an earlier test must be cleared before the first frame.
        Time::Reset();
        Input::Reset();
        camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->GetTransform().localPosition = {0, 0, -10};
        camera->SetPixelSize(500, 1000);
        camera->orthographicSize = 5; // 100 pixels per world unit, origin at (250, 500)
        input = scene.CreateObject("InputTouch")->AddComponent<InputTouch>();
        input->eventTouchBegan.Add([this](Vector2 p) { log.push_back("began " + Pos(p)); });
        input->eventTouchUpdate.Add([this](Vector2 p) { log.push_back("update " + Pos(p)); });
        input->eventTouchEnded.Add([this](Vector2 p) { log.push_back("ended " + Pos(p)); });
        // Told once in each frame, even with no finger down, so it also marks in the log where a
        // frame ends.
        input->eventTouchUpdateAll.Add(
            [this](std::vector<TouchTracker*>& l) { log.push_back("all " + std::to_string(l.size())); });
    }
    void TearDown() override { Input::Reset(); }

    // Cuts the fractions off, so the tests use whole pixels.
    static std::string Pos(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    static Touch Finger(int id, Vector2 p) {
        Touch t;
        t.fingerId = id;
        t.position = p;
        return t;
    }
    // The list holds every finger that is down in this frame; leaving one out is how a test lifts
    // it.
    void Frame(std::vector<Touch> touches) {
        InputFrame f;
        f.touches = std::move(touches);
        backend.QueueFrame(f);
        app.Step();
    }
    void MouseFrame(bool down, Vector2 p) {
        InputFrame f;
        f.mouseDown[0] = down;
        f.mousePosition = p;
        backend.QueueFrame(f);
        app.Step();
    }
};

TEST_F(InputTouchTest, FingersAreTrackedFromFirstListingToFirstMissingFrame) {
    Frame({Finger(3, {10, 20}), Finger(1, {30, 40})});
    EXPECT_EQ(log, (std::vector<std::string>{"began 10,20", "began 30,40", "all 2"}));
    ASSERT_EQ(input->GetTouchCount(), 2);
    EXPECT_EQ(input->GetTouch(0)->GetFingerID(), 3) << "platform order, not id order";
    EXPECT_EQ(input->GetTouch(1)->GetFingerID(), 1);
    EXPECT_EQ(input->GetTouch(2), nullptr);

    log.clear();
    // The fingers are listed the other way round now, and the updates follow this frame's order.
    Frame({Finger(1, {35, 45}), Finger(3, {15, 25})});
    EXPECT_EQ(log, (std::vector<std::string>{"update 35,45", "update 15,25", "all 2"}));
    // The frame in which a finger begins counts too: two frames of 1/60 second make 2/60.
    EXPECT_FLOAT_EQ(input->GetTouch(0)->GetTrackTime(), 2.0f / 60.0f);

    log.clear();
    Frame({Finger(1, {36, 46})});
    // A missing finger has no position in this frame, so its end is told at the last one known,
    // 15,25 from the frame before.
    EXPECT_EQ(log, (std::vector<std::string>{"update 36,46", "ended 15,25", "all 1"}));
    ASSERT_EQ(input->GetTouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0)->GetFingerID(), 1);

    log.clear();
    Frame({});
    EXPECT_EQ(log, (std::vector<std::string>{"ended 36,46", "all 0"}));
    log.clear();
    Frame({});
    EXPECT_EQ(log, (std::vector<std::string>{"all 0"})) << "an ended finger is ended once";
}

TEST_F(InputTouchTest, AFingerThatReplacesALiftedOneBeginsAfterTheOtherEnds) {
    Frame({Finger(0, {10, 20})});
    log.clear();
    // Listeners that end a drag on a lift must not cancel the new finger's touch-down.
    Frame({Finger(1, {30, 40})});
    EXPECT_EQ(log, (std::vector<std::string>{"ended 10,20", "began 30,40", "all 1"}));
}

// Stands in for the game-state manager, which runs right after the input.
struct StateProbe : Behaviour {
    InputTouch* input = nullptr;
    std::vector<int> seen;
    int UpdateOrder() const override { return -10; }
    // Samples the count during the frame, since a check after the step could not tell which of the
    // two ran first.
    void Update() override { seen.push_back(input->GetTouchCount()); }
};

TEST_F(InputTouchTest, TheInputStepsBeforeTheStateManagerSoItSeesThisFramesFingers) {
    auto* probe = scene.CreateObject("probe")->AddComponent<StateProbe>();
    probe->input = input;
    Frame({Finger(0, {10, 10})});
    Frame({});
    // Had the probe run before the input, it would have seen each change a frame late: 0, then 1.
    EXPECT_EQ(probe->seen, (std::vector<int>{1, 0}));
}

TEST_F(InputTouchTest, FingerIdsOutsideTheTrackedRangeAreIgnored) {
    // Only ids from 0 to 11 are tracked. The valid finger is listed last, which shows that an
    // ignored one does not stop the rest from being read.
    Frame({Finger(12, {1, 1}), Finger(40, {2, 2}), Finger(-1, {3, 3}), Finger(11, {4, 4})});
    EXPECT_EQ(log, (std::vector<std::string>{"began 4,4", "all 1"}));
    EXPECT_EQ(input->GetTouchCount(), 1);
}

TEST_F(InputTouchTest, MouseModeStandsInForFingerZeroWhileTheButtonIsHeld) {
    input->SetUseMouse(true);
    Frame({Finger(2, {1, 1})});
    EXPECT_EQ(input->GetTouchCount(), 0) << "touches are not read in mouse mode";
    MouseFrame(true, {50, 60});
    MouseFrame(true, {70, 80});
    ASSERT_EQ(input->GetTouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0)->GetFingerID(), 0);
    // Even in its second frame the mouse finger has no previous touch, so callers must check
    // before they use it.
    EXPECT_FALSE(input->GetTouch(0)->GetPrevTouch().has_value());
    MouseFrame(false, {90, 90});
    // The button was released at 90,90, but the end is told at 70,80, the last position while it
    // was held.
    EXPECT_EQ(log, (std::vector<std::string>{"all 0", "began 50,60", "all 1", "update 70,80", "all 1",
                                             "ended 70,80", "all 0"}));
}
} // namespace
