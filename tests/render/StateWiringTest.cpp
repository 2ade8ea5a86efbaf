// The views follow the Game state and level play's stages through the render hooks, once per entry.
#include "RenderFixture.h"

#include "core/EventState.h"
#include "render/GridLinesView.h"
#include "render/LastTargetView.h"
#include "render/TargetView.h"
#include "render/TargetViewNegative.h"

#include <array>

// Wires a board view and its grid-line, path and blocked-segment views to seven local event states
// through the render hooks, then plays one level through twice. Each pass enters the Game state,
// where the views subscribe to the stages, loads the level, runs the init, play and ending stages
// in turn and leaves again. Both passes expect the same exact subscriber counts, so a view that
// subscribed twice, or not at all on re-entry, would fail.
TEST_F(RenderFixture, ViewsAnswerTheGameStateAndResubscribeToStagesOnEachEntry) {
    EventState game("Game");
    std::array<EventState, 6> stages;
    RenderHooks& hooks = RenderHooks::Get();
    hooks.gameState = [&] { return &game; };
    // The stage's enum value is the index, so every stage a view asks for must lie below 6.
    hooks.stage = [&](GameStage s) { return &stages[size_t(s)]; };
    hooks.hasNextLevel = [] { return true; };

    MakeEngine();
    TavoGrid* grid = MakeGrid();
    GameView* gv = MakeGameView();
    auto* lines = scene.CreateObject("Lines", gv->gameObject())->AddComponent<GridLinesView>();
    auto* paths = scene.CreateObject("Paths", gv->gameObject())->AddComponent<TargetView>();
    auto* neg = scene.CreateObject("Neg", gv->gameObject())->AddComponent<TargetViewNegative>();
    scene.CreateObject("Stub", gv->gameObject())->AddComponent<LastTargetView>();
    Frames(40);
    EXPECT_EQ(game.EventEnter.Count(), 4);
    EXPECT_EQ(game.EventUpdate.Count(), 1);

    BoardLayout layout = Layout({"A.A", "bBb", "B.."});
    for (int entry = 0; entry < 2; ++entry) {
        game.Enter();
        const auto& ending = stages[size_t(GameStage::EndingLevel)];
        EXPECT_EQ(ending.EventEnter.Count(), 3) << "board view, grid lines, paths";
        EXPECT_EQ(stages[size_t(GameStage::WithinLevel)].EventUpdate.Count(), 1) << "blocked-segment flash";

        SetGrid({3, 3});
        GameBoard::Instance()->InitLevel(layout);
        gv->OnLevelLoaded();
        lines->OnLevelLoaded();
        gv->OnLevelLoaded1();
        stages[size_t(GameStage::InitLevel)].Enter();
        Frames(60);
        stages[size_t(GameStage::WithinLevel)].Enter();
        EXPECT_TRUE(neg->IsShown());
        Frames(31);
        EXPECT_EQ(lines->Alpha(), 1);
        stages[size_t(GameStage::WithinLevel)].Exit();
        EXPECT_FALSE(neg->IsShown());

        stages[size_t(GameStage::EndingLevel)].Enter();
        Frames(100);
        EXPECT_TRUE(gv->IsLevelEndingAnimationFinished());
        EXPECT_NEAR(gv->transform().localPosition->x, Mathf::Round(grid->ScreenToWorld({-2, 0, 0}).x), 1e-5f);
        EXPECT_EQ(lines->Alpha(), 0);
        EXPECT_EQ(paths->EndingAnimWeight(), 1);
        stages[size_t(GameStage::EndingLevel)].Exit();
        EXPECT_TRUE(gv->CellViews().empty());

        // Leaving Game: level play empties its stage lists, and the views forget their bindings.
        game.Exit();
        // The next pass expects 3 and 1 subscribers again, so these lists must be empty before the
        // views subscribe anew.
        for (EventState& s : stages) s.CleanUpEvents();
        EXPECT_TRUE(lines->GetMesh().vertices.empty());
        // The ending slide left the board view off to the side; the next pass starts from the
        // origin.
        gv->SetPosition({0, 0, 0});
    }
}
