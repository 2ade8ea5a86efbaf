// The frame loop presents a frame only when the picture changed, while updates, routines and tweens
// keep running every frame.
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

namespace {
// A screen of 100 x 200 pixels that counts what it is asked to show.
class ScreenBackend : public IBackend {
public:
    bool PollInput(InputFrame&) override { return true; }
    // A fixed step makes durations countable in frames: half a second is 30 of them.
    float FrameDelta() override { return 1.0f / 60; }
    bool DrawingSize(int& w, int& h) const override {
        w = width;
        h = 200;
        return true;
    }
    // Reading the request also clears it, so setting redraw once asks for a single extra picture.
    bool TakeRedrawRequest() override { return std::exchange(redraw, false); }
    void Present(const DrawList& list) override {
        ++presented;
        // Counts the mesh layer alone; vertices in the backdrop layer are not included.
        lastVertices = list.meshes.vertices.size();
    }
    // Counts frames run, presented or not, which the tests compare with presented.
    void EndFrame(Scene&) override { ++ended; }

    int width = 100;
    bool redraw = false;
    int presented = 0, ended = 0;
    size_t lastVertices = 0;
};

struct Counter : Behaviour {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

struct ApplicationTest : ::testing::Test {
    Scene scene;
    ScreenBackend backend;
    // Declared after scene and backend because it is built from them; members are destroyed in
    // reverse, so it also goes before them.
    Application app{scene, backend};
    MeshRenderer* quad = nullptr;
    Counter* counter = nullptr;

    void SetUp() override {
        // Time is shared by the whole program, so it is reset to keep an earlier test's frames out
        // of this one.
        Time::Reset();
        scene.CreateObject("Camera")->AddComponent<Camera>()->GetTransform().localPosition = {0, 0, -10};
        GameObject* go = scene.CreateObject("quad");
        quad = go->AddComponent<MeshRenderer>();
        // Three corners and one triangle, despite the name; a later test adds the fourth corner.
        quad->EditMesh().vertices = {{-1, -1}, {1, -1}, {1, 1}};
        quad->EditMesh().triangles = {0, 1, 2};
        counter = go->AddComponent<Counter>();
    }
    // Tweens are started through static calls rather than through the scene, so one left running
    // could reach into the next test.
    void TearDown() override { Tweens::KillAll(); }
    // Frames run and frames presented over n frames.
    int PresentedOver(int n) {
        // The difference is returned, so frames presented before the call do not count.
        const int before = backend.presented;
        for (int i = 0; i < n; ++i) app.Step();
        return backend.presented - before;
    }
};
} // namespace

TEST_F(ApplicationTest, AtRestNothingIsPresentedButEveryFrameRuns) {
    EXPECT_EQ(PresentedOver(1), 1) << "the first frame";
    EXPECT_EQ(PresentedOver(120), 0);
    // The first frame and the 120 after it.
    EXPECT_EQ(counter->updates, 121);
    EXPECT_EQ(counter->lateUpdates, 121);
    EXPECT_EQ(backend.ended, 121);
    EXPECT_EQ(app.FramesPresented(), 1);
}

TEST_F(ApplicationTest, AChangeIsPresentedOnTheFrameItHappens) {
    // Uses up the first frame, which is presented anyway, so the counts below come from the
    // changes alone.
    app.Step();
    quad->GetTransform().localPosition.Change([&](auto& v) { v.x = 0.5f; });
    EXPECT_EQ(PresentedOver(1), 1);
    EXPECT_EQ(PresentedOver(5), 0);
    quad->EditMesh().vertices.push_back({0, 2});
    quad->EditMesh().triangles.insert(quad->GetMesh().triangles.end(), {0, 2, 3});
    EXPECT_EQ(PresentedOver(1), 1);
    // Three corners at the start and one pushed: the backend received the rebuilt list.
    EXPECT_EQ(backend.lastVertices, 4u);
    backend.width = 120;
    EXPECT_EQ(PresentedOver(1), 1) << "a new size";
    backend.redraw = true;
    EXPECT_EQ(PresentedOver(1), 1) << "the screen asked for the picture again";
    EXPECT_EQ(PresentedOver(3), 0);
}

TEST_F(ApplicationTest, ATweenPresentsEachFrameItMovesAndStopsWhenItEnds) {
    app.Step();
    Tween move = Tweens::Move(quad->GetTransform(), {2, 0, 0}, 0.5f);
    int frames = 0, presented = 0;
    // The limit of 100 ends the loop should the tween never finish.
    while (move.IsActive() && frames < 100) {
        presented += PresentedOver(1);
        ++frames;
    }
    // Half a second at 60 frames a second is 30 frames; one fewer is allowed for rounding in the
    // summed steps.
    EXPECT_GE(frames, 29);
    // Every frame of the move shows a new position.
    EXPECT_GE(presented, frames - 1);
    // Compared exactly: the tween has to land on its target, not merely near it.
    EXPECT_EQ(quad->GetTransform().localPosition->x, 2);
    EXPECT_EQ(PresentedOver(60), 0);
}

TEST_F(ApplicationTest, ABackendWithoutAScreenGetsNoDrawList) {
    // Overrides neither DrawingSize nor Present, so the defaults of IBackend stand in for the
    // screen.
    struct Headless : IBackend {
        bool PollInput(InputFrame&) override { return true; }
        float FrameDelta() override { return 1.0f / 60; }
        void EndFrame(Scene&) override { ++ended; }
        int ended = 0;
    } headless;
    Application quiet(scene, headless);
    for (int i = 0; i < 10; ++i) quiet.Step();
    EXPECT_EQ(headless.ended, 10);
    EXPECT_EQ(quiet.FramesPresented(), 0);
    EXPECT_EQ(quiet.GetDrawList().Gathered(), 0) << "nothing was built";
}
