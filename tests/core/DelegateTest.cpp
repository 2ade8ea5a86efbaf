// Multicast callbacks: subscription order, removal by identity, and invocation over a snapshot.
#include "core/Delegates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records every callback as a line of text, so that a test can compare the whole call sequence at
// once. The log is global because the free functions have no object to carry it, and the fixture
// empties it before each test. Subscriptions are made from an object with a method, a free
// function or a lambda, and all of them write here.
std::vector<std::string> gCalls;

struct Listener {
    std::string name;
    void OnA() { gCalls.push_back(name + ".A"); }
    void OnB() { gCalls.push_back(name + ".B"); }
    void OnValue(int32_t v) { gCalls.push_back(name + ":" + std::to_string(v)); }
};
void Free1() {
    gCalls.push_back("free1");
}
void Free2() {
    gCalls.push_back("free2");
}

struct DelegateFixture : ::testing::Test {
    void SetUp() override { gCalls.clear(); }
};
using Lines = std::vector<std::string>;
} // namespace

TEST_F(DelegateFixture, InvokesInSubscriptionOrder) {
    VoidDelegate d;
    EXPECT_TRUE(d.Empty());
    // Invoking with no subscribers is allowed and adds nothing to the log compared below.
    d.Invoke();
    Listener x{"x"};
    d.Add(&Free2);
    d.Add(&x, &Listener::OnA);
    d.Add([] { gCalls.push_back("lambda"); });
    d.Add(Free1);
    d();
    EXPECT_EQ(gCalls, (Lines{"free2", "x.A", "lambda", "free1"}));
    EXPECT_EQ(d.Count(), 4);

    IntDelegate values;
    values.Add(&x, &Listener::OnValue);
    values.Invoke(-7);
    EXPECT_EQ(gCalls.back(), "x:-7");
}

TEST_F(DelegateFixture, RemovesByIdentityOfObjectAndMethodOrFunctionOrToken) {
    VoidDelegate d;
    Listener x{"x"}, y{"y"};
    d.Add(&x, &Listener::OnA);
    d.Add(&y, &Listener::OnA);
    d.Add(&x, &Listener::OnB);
    d.Add(&Free1);
    d.Add(&Free2);
    int hits = 0;
    // A lambda cannot be named again for removal, so the token returned by Add is kept to identify
    // it.
    const uint64_t token = d.Add([&hits] { ++hits; });
    d.Remove(&x, &Listener::OnA); // same method, other object stays; same object, other method stays
    d.Remove(&Free1);
    d.Remove(token);
    d.Remove(&y, &Listener::OnB); // never added: nothing
    d.Invoke();
    EXPECT_EQ(gCalls, (Lines{"y.A", "x.B", "free2"}));
    EXPECT_EQ(hits, 0);

    VoidDelegate twice;
    twice.Add(&Free1);
    twice.Add(&Free2);
    twice.Add(&Free1);
    // From free1, free2, free1 this leaves free1, free2; dropping the first match instead would
    // leave free2, free1.
    twice.Remove(&Free1); // one subscription at a time, the last one first
    gCalls.clear();
    twice.Invoke();
    EXPECT_EQ(gCalls, (Lines{"free1", "free2"}));
    twice.Clear();
    EXPECT_TRUE(twice.Empty());
}

TEST_F(DelegateFixture, ChangesMadeDuringAnInvocationApplyFromTheNextOne) {
    VoidDelegate d;
    // Captured by reference, because the token is assigned only after the first callback has been
    // added and is read when that callback runs.
    uint64_t later = 0;
    bool added = false;
    d.Add([&] {
        gCalls.push_back("first");
        d.Remove(later);
        if (!added) {
            added = true;
            d.Add([] { gCalls.push_back("new"); });
        }
    });
    later = d.Add([] { gCalls.push_back("later"); });
    d.Invoke();
    // The removed callback still runs in this round, and the one just added waits. In the next
    // round the removal finds nothing, and the flag prevents a second addition.
    EXPECT_EQ(gCalls, (Lines{"first", "later"}));
    gCalls.clear();
    d.Invoke();
    EXPECT_EQ(gCalls, (Lines{"first", "new"}));
}
