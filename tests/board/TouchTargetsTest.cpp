// The board's touch targets: one per cell where it is placed, reused from the pool, reporting their touches.
#include "board/TouchTargets.h"
#include "board/InputTouch.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
// An empty behaviour that only serves as the owner TouchTargets is built with.
struct Host : Behaviour {};

struct TouchTargetsTest : ::testing::Test {
    Scene scene;
    Host* host = nullptr;
    std::vector<TouchCollider*> touched;
    TouchTargetsTest() {
        scene.CreateObject("Input")->AddComponent<InputTouch>();
        host = scene.CreateObject("Engine")->AddComponent<Host>();
    }
    // The axes are scaled differently so that swapped coordinates show: (2, 1) lies at (20, 1, 0),
    // while (1, 2) lies at (10, 2, 0).
    static Vector3 Place(IntVector2 c) { return {float(c.x) * 10, float(c.y), 0}; }
    // Passing true takes in inactive objects, so the pooled targets are counted along with those
    // on the board.
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        for (TouchCollider* c : scene.FindObjectsOfType<TouchCollider>(true))
            n += c->GetGameObject()->name == name;
        return n;
    }
};
} // namespace

TEST_F(TouchTargetsTest, OneTargetPerCellPlacedAndReusedAndOnlyItsOwnReport) {
    TouchTargets targets(*host, [this](TouchCollider* t) { touched.push_back(t); });
    targets.Spawn({3, 2}, Place, 0.4f);
    ASSERT_EQ(targets.All().size, 6);
    std::set<TouchCollider*> first;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            TouchCollider* t = targets.At({x, y});
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->GetTransform().Position(), Place({x, y}));
            EXPECT_FLOAT_EQ(t->mRadius, 0.4f);
            EXPECT_TRUE(t->IsActive());
            IntVector2 cell;
            ASSERT_TRUE(targets.CellOf(t, cell));
            EXPECT_EQ(cell, IntVector2(x, y));
            first.insert(t);
        }
    // Column 3 is just outside a board 3 wide and yields null.
    EXPECT_EQ(targets.At({3, 0}), nullptr);

    // Invoking the event by hand stands in for a real touch; the callback must run once, with this
    // target.
    targets.At({2, 1})->eventTouched.Invoke(targets.At({2, 1}));
    EXPECT_EQ(touched, std::vector<TouchCollider*>{targets.At({2, 1})});

    // A smaller board again: the same objects, the rest inactive in the pool; no cell has two.
    targets.Spawn({2, 2}, Place, 0.5f);
    EXPECT_EQ(targets.All().size, 4);
    EXPECT_EQ(ObjectsNamed("Touch Target"), 6) << "nothing new was made";
    for (TouchCollider* t : targets.All()) EXPECT_TRUE(first.count(t));
    // Four of the six objects serve the 2 x 2 board, so 6 - 4 = 2 must wait inactive.
    int inactive = 0;
    for (TouchCollider* t : first) inactive += !t->GetGameObject()->ActiveSelf();
    EXPECT_EQ(inactive, 2);

    targets.Despawn();
    EXPECT_EQ(targets.All().size, 0);
    // The set is ordered by address, so this may be any of the six; none of them may still have a
    // cell or report after Despawn.
    TouchCollider* former = *first.begin();
    IntVector2 cell;
    EXPECT_FALSE(targets.CellOf(former, cell));
    // Empties the list of the earlier report, so that anything found in it afterwards came from
    // the despawned target.
    touched.clear();
    former->eventTouched.Invoke(former);
    EXPECT_TRUE(touched.empty()) << "a despawned target no longer reports";
}
