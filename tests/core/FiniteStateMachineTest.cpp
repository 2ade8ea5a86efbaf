// Call orders of the state stack: new, push, pop, update, and a state that changes the stack.
#include "core/FiniteStateMachine.h"
#include "core/EventState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

// Writes each state callback into a shared log, so that the tests can check the exact order in
// which the machine calls its states. The log is held by reference and must outlive the recorder.
// Setting onUpdate lets a test act from inside Update, after the line is logged, for example to
// change the stack in the middle of an update.
struct Recorder : FSMState {
    Recorder(std::string n, Lines& l) : name(std::move(n)), log(l) {}
    std::string name;
    Lines& log;
    std::function<void()> onUpdate;
    void Enter() override { log.push_back(name + ".Enter"); }
    void Update() override {
        log.push_back(name + ".Update");
        if (onUpdate) onUpdate();
    }
    void UnfocusedUpdate() override { log.push_back(name + ".UnfocusedUpdate"); }
    void Exit() override { log.push_back(name + ".Exit"); }
    void LostFocus() override { log.push_back(name + ".LostFocus"); }
    void GainedFocus() override { log.push_back(name + ".GainedFocus"); }
    std::string ToString() const override { return name; }
};

struct FsmFixture : ::testing::Test {
    // The log comes first because the recorders refer to it, and the machine comes last so that it
    // is destroyed while the states it was given still exist.
    Lines log;
    Recorder a{"A", log}, b{"B", log}, c{"C", log};
    FiniteStateMachine fsm;
};
} // namespace

TEST_F(FsmFixture, NewStateExitsEveryStateAndEntersWithoutFocusCalls) {
    fsm.NewState(&a);
    fsm.PushState(&b);
    log.clear();
    fsm.NewState(&c);
    // States exit from the top down, and A gets no GainedFocus although the state above it has
    // just left.
    EXPECT_EQ(log, (Lines{"B.Exit", "A.Exit", "C.Enter"}));
    EXPECT_EQ(fsm.BuildStateStackString(), "C->");
}

TEST_F(FsmFixture, PushAndPopMoveTheFocus) {
    fsm.PushState(&a);
    fsm.PushState(&b);
    // The first push finds no state to unfocus. The second tells A that it lost the focus before B
    // enters.
    EXPECT_EQ(log, (Lines{"A.Enter", "A.LostFocus", "B.Enter"}));
    EXPECT_EQ(fsm.Peek(), &b);
    EXPECT_TRUE(fsm.HasState(&a));
    EXPECT_FALSE(fsm.HasState(&c));
    EXPECT_EQ(fsm.BuildStateStackString(), "A->B->");
    log.clear();
    EXPECT_EQ(fsm.PopState(), &b);
    EXPECT_EQ(log, (Lines{"B.Exit", "A.GainedFocus"}));
    log.clear();
    EXPECT_EQ(fsm.PopState(), &a);
    // Nothing lies below A, so its exit is not followed by a GainedFocus.
    EXPECT_EQ(log, (Lines{"A.Exit"}));
    log.clear();
    // On an empty stack, popping and peeking give null, and the update further down calls nothing.
    EXPECT_EQ(fsm.PopState(), nullptr);
    EXPECT_EQ(fsm.Peek(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fsm.BuildStateStackString(), "");
    fsm.FSMUpdate();
    EXPECT_TRUE(log.empty());
}

TEST_F(FsmFixture, UpdateGoesToTheTopThenUnfocusedFromTheBottomUp) {
    fsm.PushState(&a);
    fsm.PushState(&b);
    fsm.PushState(&c);
    log.clear();
    fsm.FSMUpdate();
    // The top state is left out of the unfocused pass, so each state gets exactly one call per
    // update.
    EXPECT_EQ(log, (Lines{"C.Update", "A.UnfocusedUpdate", "B.UnfocusedUpdate"}));
}

TEST_F(FsmFixture, TheUnfocusedPassSeesAStackChangedByTheTopUpdate) {
    fsm.PushState(&a);
    fsm.PushState(&b);
    fsm.PushState(&c);
    c.onUpdate = [&] { fsm.PopState(); };
    log.clear();
    fsm.FSMUpdate();
    // After C pops itself, B is the new top, so the unfocused pass skips it and reaches only A. B
    // gets no Update in this round either.
    EXPECT_EQ(log, (Lines{"C.Update", "C.Exit", "B.GainedFocus", "A.UnfocusedUpdate"}));
}

TEST(EventState, ForwardsEachOperationToItsOwnListAndCleansUp) {
    EventState s("Menu");
    EXPECT_EQ(s.ToString(), "Menu");
    EXPECT_EQ(EventState().ToString(), "NullName");
    Lines log;
    // The inner lambda copies what, since that parameter is gone once rec returns, while the log
    // is shared by reference.
    auto rec = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    s.SubscribeEnter(rec("enter"));
    s.SubscribeUpdate(rec("update"));
    s.SubscribeUnfocusedUpdate(rec("unfocused"));
    s.SubscribeExit(rec("exit"));
    s.SubscribeLostFocus(rec("lost"));
    const uint64_t gained = s.SubscribeGainedFocus(rec("gained"));
    // Subscribed last but logged second, because each operation has its own list and keeps its
    // order only within that list.
    s.SubscribeEnter(rec("enter2"));
    s.Enter();
    s.Update();
    s.UnfocusedUpdate();
    s.Exit();
    s.LostFocus();
    s.GainedFocus();
    EXPECT_EQ(log, (Lines{"enter", "enter2", "update", "unfocused", "exit", "lost", "gained"}));
    s.UnsubscribeGainedFocus(gained);
    log.clear();
    s.GainedFocus();
    EXPECT_TRUE(log.empty());
    s.CleanUpEvents();
    s.Enter();
    s.Update();
    s.Exit();
    EXPECT_TRUE(log.empty());
    // LostFocus is not called after the clean-up, so its list is inspected directly.
    EXPECT_TRUE(s.eventLostFocus.Empty());
}
