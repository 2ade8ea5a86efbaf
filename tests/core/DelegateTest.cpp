// Multicast callbacks: subscription order, removal by identity, and invocation over a snapshot.
#include "core/Delegates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Shared by the listeners, free functions and lambdas so that one list shows their order relative
// to each other. The fixture clears it before each test, since it outlives them.
std::vector<std::string> g_Calls;

struct Listener {
    std::string name;
    void OnA() { g_Calls.push_back(name + ".A"); }
    void OnB() { g_Calls.push_back(name + ".B"); }
    void OnValue(int32_t v) { g_Calls.push_back(name + ":" + std::to_string(v)); }
};
void Free1() {
    g_Calls.push_back("free1");
}
void Free2() {
    g_Calls.push_back("free2");
}

struct DelegateFixture : ::testing::Test {
    void SetUp() override { g_Calls.clear(); }
};
using Lines = std::vector<std::string>;
} // namespace

// Function pointers, bound methods and lambdas share one list, so they run in the order added and
// not grouped by sort. Invoking the empty delegate first must do nothing.
TEST_F(DelegateFixture, InvokesInSubscriptionOrder) {
    VoidDelegate d;
    EXPECT_TRUE(d.Empty());
    d.Invoke();
    Listener x{"x"};
    d.Add(&Free2);
    d.Add(&x, &Listener::OnA);
    d.Add([] { g_Calls.push_back("lambda"); });
    d.Add(Free1);
    d();
    EXPECT_EQ(g_Calls, (Lines{"free2", "x.A", "lambda", "free1"}));
    EXPECT_EQ(d.Count(), 4);

    IntDelegate values;
    values.Add(&x, &Listener::OnValue);
    values.Invoke(-7);
    EXPECT_EQ(g_Calls.back(), "x:-7");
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
    // A lambda has no identity to compare later, so the token returned by Add is the way to remove
    // it.
    const uint64_t token = d.Add([&hits] { ++hits; });
    d.Remove(&x, &Listener::OnA); // same method, other object stays; same object, other method stays
    d.Remove(&Free1);
    d.Remove(token);
    d.Remove(&y, &Listener::OnB); // never added: nothing
    d.Invoke();
    EXPECT_EQ(g_Calls, (Lines{"y.A", "x.B", "free2"}));
    EXPECT_EQ(hits, 0);

    VoidDelegate twice;
    twice.Add(&Free1);
    twice.Add(&Free2);
    twice.Add(&Free1);
    // Removing the first match instead would leave free2 before free1.
    twice.Remove(&Free1); // one subscription at a time, the last one first
    g_Calls.clear();
    twice.Invoke();
    EXPECT_EQ(g_Calls, (Lines{"free1", "free2"}));
    twice.Clear();
    EXPECT_TRUE(twice.Empty());
}

TEST_F(DelegateFixture, ChangesMadeDuringAnInvocationApplyFromTheNextOne) {
    VoidDelegate d;
    // The callback captures this by reference because the token exists only after the second Add,
    // which comes after the callback itself is subscribed.
    uint64_t later = 0;
    bool added = false;
    d.Add([&] {
        g_Calls.push_back("first");
        d.Remove(later);
        // The flag limits the addition to the first run; otherwise each invocation would subscribe
        // another "new".
        if (!added) {
            added = true;
            d.Add([] { g_Calls.push_back("new"); });
        }
    });
    later = d.Add([] { g_Calls.push_back("later"); });
    d.Invoke();
    // The removed callback still runs and the added one does not yet, as the list in use was fixed
    // when the invocation began. The second round shows both changes.
    EXPECT_EQ(g_Calls, (Lines{"first", "later"}));
    g_Calls.clear();
    d.Invoke();
    EXPECT_EQ(g_Calls, (Lines{"first", "new"}));
}
