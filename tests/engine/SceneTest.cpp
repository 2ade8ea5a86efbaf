// The behaviour lifecycle: creation, first activation, update order, late update, deferred
// destruction, deactivation and scene search.
#include "engine/Scene.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Follows behaviours through their lifecycle by having probes write a line to this log from each
// hook, then comparing the log with the exact sequence expected. The log is global, so it is
// cleared before each test and again at the start of each recorded frame. Hooks that fire between
// frames, on creation or activation, are read from it directly, while the lines of a frame come
// back from the fixture's Step. Other tests look at search results, routines and transforms
// instead of the log.
std::vector<std::string> gLog;

// The update order is fixed at construction. A higher number updates later, and it has no
// influence on Start or LateUpdate.
struct Probe : Behaviour {
    explicit Probe(std::string n, int order = 0) : name(std::move(n)), order(order) {}
    std::string name;
    int order;
    void Awake() override { gLog.push_back(name + ".Awake"); }
    void OnEnable() override { gLog.push_back(name + ".OnEnable"); }
    void OnDisable() override { gLog.push_back(name + ".OnDisable"); }
    void Start() override { gLog.push_back(name + ".Start"); }
    void Update() override { gLog.push_back(name + ".Update"); }
    void LateUpdate() override { gLog.push_back(name + ".LateUpdate"); }
    void OnDestroy() override { gLog.push_back(name + ".OnDestroy"); }
    int UpdateOrder() const override { return order; }
};

struct Other : Behaviour {};

struct SceneFixture : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        gLog.clear();
    }
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    // Object and component share the name, so log lines and scene searches use the same word.
    // Awake and OnEnable have already run when this returns, provided the object is active.
    Probe* Make(const std::string& name, int order = 0, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent)->AddComponent<Probe>(name, order);
    }
    std::vector<std::string> Step() {
        // Clearing first drops lines left from setup, so the result holds this frame only.
        gLog.clear();
        app.Step();
        return gLog;
    }
};
using Lines = std::vector<std::string>;
} // namespace

TEST_F(SceneFixture, AwakeAtCreationStartBeforeTheFirstUpdateThenOrderedUpdatesAndLateUpdates) {
    Make("a");
    EXPECT_EQ(gLog, (Lines{"a.Awake", "a.OnEnable"}));
    Make("late", 5);
    Make("early", -20);
    Make("b");
    // Starts and late updates follow creation: a, late, early, b. Updates sort by order, -20, 0,
    // 0, 5, and the tie between a and b falls back to creation.
    EXPECT_EQ(Step(), (Lines{"a.Start", "late.Start", "early.Start", "b.Start", "early.Update", "a.Update",
                             "b.Update", "late.Update", "a.LateUpdate", "late.LateUpdate", "early.LateUpdate",
                             "b.LateUpdate"}));
    EXPECT_EQ(Step(), (Lines{"early.Update", "a.Update", "b.Update", "late.Update", "a.LateUpdate",
                             "late.LateUpdate", "early.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneFixture, AnInactiveObjectWakesWhenActivated) {
    GameObject* go = scene.CreateObject("x");
    // The object must be inactive before the component is added; otherwise Awake and OnEnable
    // would run inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Probe>("x");
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(Step(), Lines{});
    go->SetActive(true);
    EXPECT_EQ(gLog, (Lines{"x.Awake", "x.OnEnable"}));
    // Start was held back as well, and runs in the first frame after activation.
    EXPECT_EQ(Step(), (Lines{"x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(SceneFixture, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    Probe* parent = Make("parent");
    Probe* child = Make("child", 0, parent->GetGameObject());
    Make("keep");
    Step();
    const size_t before = scene.ObjectCount();
    gLog.clear();
    scene.Destroy(parent->GetGameObject());
    // The mark is set at once on the whole subtree, although the objects remain until the flush.
    EXPECT_TRUE(parent->GetGameObject()->Destroyed());
    EXPECT_TRUE(child->GetGameObject()->Destroyed());
    EXPECT_EQ(scene.ObjectCount(), before); // still there until the frame flushes
    EXPECT_TRUE(gLog.empty());
    // Marked objects get no Update or LateUpdate. Their closing hooks run after the late updates,
    // parent before child, each with OnDisable ahead of OnDestroy.
    EXPECT_EQ(Step(), (Lines{"keep.Update", "keep.LateUpdate", "parent.OnDisable", "parent.OnDestroy",
                             "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(SceneFixture, DeactivationStopsRoutinesAndDisablesChildren) {
    Probe* parent = Make("parent");
    Make("child", 0, parent->GetGameObject());
    int resumed = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            co_await Wait::NextFrame();
            ++resumed;
        }
    };
    RoutineId id = parent->StartRoutine(loop());
    Step();
    // Starting the routine only brought it to its first wait, so one frame gives exactly one
    // resume.
    EXPECT_EQ(resumed, 1);
    gLog.clear();
    parent->GetGameObject()->SetActive(false);
    // The child is disabled through its parent, during the SetActive call and not at the next
    // frame.
    EXPECT_EQ(gLog, (Lines{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(scene.GetRoutines().IsRunning(id));
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(resumed, 1);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(parent->StartRoutine(loop()), 0u); // an inactive behaviour runs no routine
}

TEST_F(SceneFixture, FindObjectOfTypeSkipsDestroyedAndInactiveObjects) {
    Probe* first = Make("first");
    Probe* second = Make("second");
    Probe* third = Make("third");
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), first);
    scene.Destroy(first->GetGameObject());
    // No flush has happened yet, so the mark alone is enough to hide the first object from the
    // search.
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), second);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), third);
    // Passing true lets inactive objects in, so the second is found ahead of the third. The
    // destroyed first one stays excluded.
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), second);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(scene.FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(scene.Find("second"), nullptr);
    EXPECT_EQ(scene.Find("third"), third->GetGameObject());
}

TEST_F(SceneFixture, ReparentingKeepsTheWorldPlacement) {
    GameObject* a = scene.CreateObject("a");
    a->transform.localPosition = {2, 0, 0};
    a->transform.localRotation = Quaternion::Euler(0, 0, 90);
    a->transform.localScale = {2, 2, 2};
    GameObject* b = scene.CreateObject("b");
    b->transform.localPosition = {1, 1, 0};
    // SetParent recomputes the local values so that the world ones stay put. Here the parent's
    // scale of 2 must be cancelled by a local scale of 0.5, which keeps the world scale at 1.
    b->transform.SetParent(&a->transform);
    EXPECT_NEAR(b->transform.Position().x, 1, 1e-5);
    EXPECT_NEAR(b->transform.Position().y, 1, 1e-5);
    EXPECT_NEAR(b->transform.LossyScale().x, 1, 1e-5);
    // Local (0.5, 0.5) under a: scaled by 2, turned a quarter, moved by 2 on x.
    EXPECT_NEAR(b->transform.localPosition->x, 0.5f, 1e-5);
    EXPECT_NEAR(b->transform.localPosition->y, 0.5f, 1e-5);
    // Scaling gives (2, 0), the quarter turn (0, 2), and the move by 2 on x ends at (2, 2).
    Vector3 w = a->transform.TransformPoint({1, 0, 0});
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
}
