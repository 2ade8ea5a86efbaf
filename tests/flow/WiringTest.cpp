// The real game leaves no hook between its layers empty, and an empty one is named at start.
#include "flow/GameFixture.h"
#include "flow/GameWiring.h"
#include "render/RewardAnimation.h"

#include <sstream>

struct Wiring : GameFixture {};

TEST_F(Wiring, TheBuiltGameFillsEveryHookItNeeds) {
    Build(GameOptions{});
    h->Frames(3); // the views install the path engine's view hooks at their first frame
    const std::vector<std::string> empty = GameWiring::EmptyHooks();
    std::ostringstream names;
    for (const std::string& n : empty) names << "\n  " << n;
    EXPECT_TRUE(empty.empty()) << names.str();
    EXPECT_EQ(log.Count(LogLevel::Error, "is not installed"), 0);
}

TEST_F(Wiring, AnEmptyHookIsListedAndLoggedAtTheFirstFrame) {
    Build(GameOptions{}, [] { RewardAnimation::campaign = nullptr; });
    h->Frames(1);
    EXPECT_EQ(GameWiring::EmptyHooks(), std::vector<std::string>{"RewardAnimation::campaign"});
    EXPECT_EQ(log.Count(LogLevel::Error, "RewardAnimation::campaign is not installed"), 1);
}
