// The object pool: reuse of returned copies, activation, and copies destroyed behind its back.
#include "engine/Pool.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {
// Exercises the pool through a factory that counts its calls, so a test can tell a reused copy
// from a newly built one. The pool is itself a component in the scene that holds its copies, so
// destroying scene objects can affect both. Members are initialised in order: the scene and the
// counter must come before the pool, whose factory uses them.
struct PoolFixture : ::testing::Test {
    Scene scene;
    int built = 0;
    Pool* pool = scene.CreateObject("pool")->AddComponent<Pool>([this] {
        ++built;
        return scene.CreateObject("copy " + std::to_string(built));
    });
};
} // namespace

TEST_F(PoolFixture, TakeReusesReturnedCopiesBeforeBuildingNewOnes) {
    GameObject* a = pool->Take();
    GameObject* b = pool->Take();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(built, 2);
    pool->Return(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool->CountFree(), 1);
    EXPECT_EQ(pool->Take(), a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(built, 2);
    // Taken copies are listed in the order they were last taken: a went back and out again, so it
    // now follows b.
    EXPECT_EQ(pool->Taken(), (std::vector<GameObject*>{b, a}));

    pool->ReturnAll();
    EXPECT_EQ(pool->CountTaken(), 0);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    pool->Take();
    pool->Take();
    pool->Take();
    // Two of the three takes use up the free copies a and b; only the third builds.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(scene.Find("pool")->GetComponent<Pool>(), pool);
}

TEST_F(PoolFixture, StrangersAndDoubleReturnsAreRefused) {
    GameObject* a = pool->Take();
    GameObject* stranger = scene.CreateObject("stranger");
    Log::Capture capture;
    pool->Return(stranger);
    pool->Return(a);
    pool->Return(a);
    pool->Return(nullptr);
    // The first return of a is valid. The three warnings come from the stranger, the second return
    // of a and the null pointer.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "not taken from this pool"), 3);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(pool->CountFree(), 1);

    // With no factory given, Take has nothing to build from: it returns null and logs an error.
    Pool* empty = scene.CreateObject("empty")->AddComponent<Pool>();
    EXPECT_EQ(empty->Take(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "built no object"), 1);
}

TEST_F(PoolFixture, CopiesDestroyedElsewhereLeaveThePool) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* a = pool->Take(&parent->transform);
    GameObject* b = pool->Take();
    pool->Return(b);
    EXPECT_EQ(a->transform.Parent(), &parent->transform);
    scene.Destroy(parent);
    scene.Destroy(b);
    EXPECT_NE(pool->Take(), b); // destroyed, not yet released: never handed out again
    scene.FlushDestroyed();
    // Flushing releases a, which went with its parent, and b. Only the third copy, built by the
    // Take above, is still out.
    EXPECT_EQ(pool->CountTaken(), 1);
    EXPECT_EQ(pool->CountFree(), 0);
    pool->ReturnAll();
    EXPECT_EQ(built, 3);

    // The pool going first leaves its copies in the scene, unharmed.
    GameObject* c = pool->Take();
    scene.Destroy(pool->GetGameObject());
    scene.FlushDestroyed();
    // The copy outlives its pool here, so destroying it must not reach back into the pool.
    scene.Destroy(c);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Find("pool"), nullptr);
}
