// What a frame's Start, Update and LateUpdate walks visit when hooks create, destroy, enable, disable,
// activate, deactivate or move behaviours during them, and in which order.
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;
Lines gLog;

// Logs its hooks; runs the test's action from one of them once.
struct Actor : Behaviour {
    Actor(std::string n, int order) : name(std::move(n)), order(order) {}
    std::string name;
    int order;
    std::function<void()> onStart, onUpdate, onLateUpdate;
    static void Once(std::function<void()>& action) {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
    void OnEnable() override { gLog.push_back(name + ".OnEnable"); }
    void OnDisable() override { gLog.push_back(name + ".OnDisable"); }
    void Start() override {
        gLog.push_back(name + ".S");
        Once(onStart);
    }
    void Update() override {
        gLog.push_back(name + ".U");
        Once(onUpdate);
    }
    void LateUpdate() override {
        gLog.push_back(name + ".L");
        Once(onLateUpdate);
    }
    void OnDestroy() override { gLog.push_back(name + ".OnDestroy"); }
    int UpdateOrder() const override { return order; }
};

// Only a late update: the update walk soon drops it, the late one keeps it.
struct LateOnly : Behaviour {
    void LateUpdate() override { gLog.push_back("lateOnly.L"); }
};

// A scene of named actors and its frame loop.
struct Cast {
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    std::map<std::string, Actor*> actors;

    Cast() { Time::Reset(); }
    Actor* Make(const std::string& name, int order, GameObject* parent = nullptr) {
        return actors[name] = scene.CreateObject(name, parent)->AddComponent<Actor>(name, order);
    }
    GameObject* Object(const std::string& name) { return actors.at(name)->GetGameObject(); }
    Lines Step() {
        gLog.clear();
        app.Step();
        return gLog;
    }
};
} // namespace

// Created a, b, early, late: updates go early, a, b, late; late updates a, b, early, late. Each case
// first runs a frame, prepares, then acts from a's hook in the next frame, and looks at that frame and
// the one after it.
TEST(SceneWalkTest, ChangesMadeDuringAWalkTakeEffectWhereTheWalkHasNotYetBeen) {
    struct Case {
        const char* what;
        std::function<void(Cast&)> prepare;
        std::function<void(Cast&)> act;
        bool inLateUpdate;
        Lines frame, next;
    };
    const auto none = [](Cast&) {};
    const Lines all{"early.U", "a.U", "b.U", "late.U", "a.L", "b.L", "early.L", "late.L"};
    const std::vector<Case> cases{
        {"deactivating one not yet visited skips it",
         none,
         [](Cast& f) { f.Object("b")->SetActive(false); },
         false,
         {"early.U", "a.U", "b.OnDisable", "late.U", "a.L", "early.L", "late.L"},
         {"early.U", "a.U", "late.U", "a.L", "early.L", "late.L"}},
        {"deactivating one already visited takes it out of the later walk",
         none,
         [](Cast& f) { f.Object("early")->SetActive(false); },
         false,
         {"early.U", "a.U", "early.OnDisable", "b.U", "late.U", "a.L", "b.L", "late.L"},
         {"a.U", "b.U", "late.U", "a.L", "b.L", "late.L"}},
        {"activating one ahead visits it in its place",
         [](Cast& f) { f.Object("b")->SetActive(false); },
         [](Cast& f) { f.Object("b")->SetActive(true); },
         false,
         {"early.U", "a.U", "b.OnEnable", "b.U", "late.U", "a.L", "b.L", "early.L", "late.L"},
         all},
        {"activating one behind waits for the next walk, and it comes back to its place",
         [](Cast& f) { f.Object("early")->SetActive(false); },
         [](Cast& f) { f.Object("early")->SetActive(true); },
         false,
         {"a.U", "early.OnEnable", "b.U", "late.U", "a.L", "b.L", "early.L", "late.L"},
         all},
        {"enabling one ahead visits it in its place",
         [](Cast& f) { f.actors["late"]->SetEnabled(false); },
         [](Cast& f) { f.actors["late"]->SetEnabled(true); },
         false,
         {"early.U", "a.U", "late.OnEnable", "b.U", "late.U", "a.L", "b.L", "early.L", "late.L"},
         all},
        {"disabling and enabling again within the walk keeps the place",
         none,
         [](Cast& f) {
             f.actors["b"]->SetEnabled(false);
             f.actors["b"]->SetEnabled(true);
         },
         false,
         {"early.U", "a.U", "b.OnDisable", "b.OnEnable", "b.U", "late.U", "a.L", "b.L", "early.L", "late.L"},
         all},
        {"a behaviour created during the walk starts before the late walk, and updates from the next frame",
         none,
         [](Cast& f) { f.Make("new", -1); },
         false,
         {"early.U", "a.U", "new.OnEnable", "b.U", "late.U", "new.S", "a.L", "b.L", "early.L", "late.L",
          "new.L"},
         {"early.U", "new.U", "a.U", "b.U", "late.U", "a.L", "b.L", "early.L", "late.L", "new.L"}},
        {"one shown for the first time during the walk starts before the late walk, so it is laid out",
         [](Cast& f) { f.Make("shown", 0)->GetGameObject()->SetActive(false); },
         [](Cast& f) { f.Object("shown")->SetActive(true); },
         false,
         {"early.U", "a.U", "shown.OnEnable", "b.U", "late.U", "shown.S", "a.L", "b.L", "early.L", "late.L",
          "shown.L"},
         {"early.U", "a.U", "b.U", "shown.U", "late.U", "a.L", "b.L", "early.L", "late.L", "shown.L"}},
        {"one destroyed ahead is not visited and goes at the end of the frame",
         none,
         [](Cast& f) { f.scene.Destroy(f.Object("late")); },
         false,
         {"early.U", "a.U", "b.U", "a.L", "b.L", "early.L", "late.OnDisable", "late.OnDestroy"},
         {"early.U", "a.U", "b.U", "a.L", "b.L", "early.L"}},
        {"moving one under an inactive object stops it",
         none,
         [](Cast& f) {
             GameObject* hidden = f.scene.CreateObject("hidden");
             hidden->SetActive(false);
             f.Object("b")->transform.SetParent(&hidden->transform);
         },
         false,
         {"early.U", "a.U", "late.U", "a.L", "early.L", "late.L"},
         {"early.U", "a.U", "late.U", "a.L", "early.L", "late.L"}},
        {"moving one out from under an inactive object runs it again, in its place",
         [](Cast& f) {
             GameObject* hidden = f.scene.CreateObject("hidden");
             hidden->SetActive(false);
             f.Object("late")->transform.SetParent(&hidden->transform);
         },
         [](Cast& f) { f.Object("late")->transform.SetParent(nullptr); }, false, all, all},
        {"activating one behind from a late update visits it in the late walk",
         [](Cast& f) { f.Object("early")->SetActive(false); },
         [](Cast& f) { f.Object("early")->SetActive(true); },
         true,
         {"a.U", "b.U", "late.U", "a.L", "early.OnEnable", "b.L", "early.L", "late.L"},
         all},
        {"deactivating one ahead from a late update skips it there",
         none,
         [](Cast& f) { f.Object("late")->SetActive(false); },
         true,
         {"early.U", "a.U", "b.U", "late.U", "a.L", "late.OnDisable", "b.L", "early.L"},
         {"early.U", "a.U", "b.U", "a.L", "b.L", "early.L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cast f;
        f.Make("a", 0);
        f.Make("b", 0);
        f.Make("early", -5);
        f.Make("late", 5);
        f.Step();
        c.prepare(f);
        f.Step();
        Actor* a = f.actors["a"];
        (c.inLateUpdate ? a->onLateUpdate : a->onUpdate) = [&f, &c] { c.act(f); };
        EXPECT_EQ(f.Step(), c.frame);
        EXPECT_EQ(f.Step(), c.next);
    }
}

TEST(SceneWalkTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenActivatedLongAfterCreation) {
    Cast f;
    Actor* a = f.Make("a", 0);
    Actor* b = f.Make("b", 0);
    f.Object("b")->SetActive(false);
    f.scene.CreateObject("lateOnly")->AddComponent<LateOnly>();
    // A Start that activates a later one starts it in the same pass; one it creates starts before the
    // late updates and updates from the next frame.
    a->onStart = [&f] {
        f.Object("b")->SetActive(true);
        f.Make("new", 0);
    };
    EXPECT_EQ(f.Step(), (Lines{"a.S", "b.OnEnable", "new.OnEnable", "b.S", "a.U", "b.U", "new.S", "a.L",
                               "b.L", "lateOnly.L", "new.L"}));
    EXPECT_EQ(f.Step(), (Lines{"a.U", "b.U", "new.U", "a.L", "b.L", "lateOnly.L", "new.L"}));
    // After frames away, coming back neither starts again nor loses the late-only behaviour.
    f.Object("b")->SetActive(false);
    for (int i = 0; i < 3; ++i) f.Step();
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(f.Step(), (Lines{"a.U", "b.U", "new.U", "a.L", "b.L", "lateOnly.L", "new.L"}));
}

namespace {
// A random scene whose hooks change it at random; each walk is checked against the rule it follows:
// a behaviour is visited when the walk reaches its place (update order then creation, or creation) if
// it is then started, active and enabled.
struct RandomScene;

struct Record {
    int id;
    int order;
    bool hasUpdate, hasLateUpdate;
    Behaviour* live = nullptr; // until its memory goes
    bool started = false;
};

// One walk's visits: the visited id, and after its hook whether each id was then due.
struct Visit {
    int id;
    std::vector<bool> due;
};

struct RandomScene {
    // Before the scene: its behaviours write to these until they are gone.
    std::vector<Record> records;
    std::vector<Visit> updates, lateUpdates;
    RandomGenerator random;
    int frame = 0;
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};

    explicit RandomScene(int seed) : random(seed) {}
    std::vector<bool> Due() const {
        std::vector<bool> due;
        for (const Record& r : records) due.push_back(r.live && r.started && r.live->IsActiveAndEnabled());
        return due;
    }
    void Create(int kind, GameObject* parent);
    void Mutate();
};

// The random scene's behaviours: all four mixes of having an Update and a LateUpdate.
struct Randomised : Behaviour {
    Randomised(RandomScene& s, int id) : s(s), id(id) {}
    ~Randomised() override { s.records[size_t(id)].live = nullptr; }
    RandomScene& s;
    int id;
    void Start() override {
        EXPECT_FALSE(s.records[size_t(id)].started);
        EXPECT_TRUE(IsActiveAndEnabled());
        s.records[size_t(id)].started = true;
    }
    void Hook(std::vector<Visit>& visits) {
        if (id != 0 && s.random.Range(0, 4) == 0) s.Mutate();
        visits.push_back({id, s.Due()});
    }
    int UpdateOrder() const override { return s.records[size_t(id)].order; }
};
struct RandomBoth : Randomised {
    using Randomised::Randomised;
    void Update() override { Hook(s.updates); }
    void LateUpdate() override { Hook(s.lateUpdates); }
};
struct RandomUpdate : Randomised {
    using Randomised::Randomised;
    void Update() override { Hook(s.updates); }
};
struct RandomLate : Randomised {
    using Randomised::Randomised;
    void LateUpdate() override { Hook(s.lateUpdates); }
};

void RandomScene::Create(int kind, GameObject* parent) {
    const int id = int(records.size());
    // Id 0 is the sentinel: first in both walks, never changed, its hook sees the state the walk starts in.
    const int order = id == 0 ? -1000 : std::vector<int>{-2, 0, 0, 3}[size_t(random.Range(0, 4))];
    records.push_back({id, order, kind != 2 && kind != 3, kind != 1 && kind != 3});
    GameObject* go = scene.CreateObject("o" + std::to_string(id), parent);
    if (id != 0 && random.Range(0, 4) == 0) go->SetActive(false);
    Behaviour* b = nullptr;
    switch (kind) {
    case 0:
        b = go->AddComponent<RandomBoth>(*this, id);
        break;
    case 1:
        b = go->AddComponent<RandomUpdate>(*this, id);
        break;
    case 2:
        b = go->AddComponent<RandomLate>(*this, id);
        break;
    default:
        b = go->AddComponent<Randomised>(*this, id);
        break;
    }
    records[size_t(id)].live = b;
}

void RandomScene::Mutate() {
    std::vector<Behaviour*> live;
    for (const Record& r : records)
        if (r.id != 0 && r.live && !r.live->Destroyed()) live.push_back(r.live);
    if (live.empty()) return;
    Behaviour* b = live[size_t(random.Range(0, int(live.size())))];
    GameObject* go = b->GetGameObject();
    switch (random.Range(0, 6)) {
    case 0:
        go->SetActive(!go->ActiveSelf());
        break;
    case 1:
        b->SetEnabled(!b->Enabled());
        break;
    case 2:
        // Only a leaf moves, so no object ends up under itself.
        if (go->transform.ChildCount() == 0) {
            Behaviour* to = live[size_t(random.Range(0, int(live.size())))];
            go->transform.SetParent(to == b || random.Range(0, 3) == 0 ? nullptr : &to->GetTransform());
        }
        break;
    case 3:
        if (live.size() > 30) scene.Destroy(go);
        break;
    default:
        // Between 30 and 60 behaviours: enough to move around, few enough to check every hook.
        if (live.size() < 60) Create(random.Range(0, 4), random.Range(0, 2) == 0 ? nullptr : go);
        break;
    }
}

// What the rule says the walk visits: each id due when the walk reached its place, in walk order.
std::vector<int> Expected(const RandomScene& s, const std::vector<Visit>& visits, bool byOrder, bool late) {
    const auto before = [&](int x, int y) {
        const Record &a = s.records[size_t(x)], &b = s.records[size_t(y)];
        if (byOrder && a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    };
    std::vector<int> out;
    for (const Record& r : s.records) {
        if (!(late ? r.hasLateUpdate : r.hasUpdate) || r.id == 0) continue;
        const Visit* last = nullptr;
        for (const Visit& v : visits)
            if (before(v.id, r.id)) last = &v;
        if (last && size_t(r.id) < last->due.size() && last->due[size_t(r.id)]) out.push_back(r.id);
    }
    std::sort(out.begin(), out.end(), before);
    out.insert(out.begin(), 0);
    return out;
}

std::vector<int> Ids(const std::vector<Visit>& visits) {
    std::vector<int> ids;
    for (const Visit& v : visits) ids.push_back(v.id);
    return ids;
}
} // namespace

TEST(SceneWalkRandomTest, EveryWalkVisitsWhatIsDueWhenItGetsThereInOrder) {
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        Time::Reset();
        RandomScene s(seed);
        s.Create(0, nullptr);
        for (int i = 0; i < 30; ++i) s.Create(s.random.Range(0, 4), nullptr);
        for (s.frame = 0; s.frame < 150; ++s.frame) {
            SCOPED_TRACE(s.frame);
            s.updates.clear();
            s.lateUpdates.clear();
            s.app.Step();
            ASSERT_EQ(Ids(s.updates), Expected(s, s.updates, true, false));
            ASSERT_EQ(Ids(s.lateUpdates), Expected(s, s.lateUpdates, false, true));
        }
        size_t alive = 0;
        for (const Record& r : s.records) alive += r.live ? 1 : 0;
        EXPECT_GT(alive, 20u); // the scene stayed busy
    }
}
