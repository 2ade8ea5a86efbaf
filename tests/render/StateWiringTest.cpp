// The views follow the Game state and level play's stages through the render hooks, once per entry.
#include "RenderFixture.h"

#include "core/EventState.h"
#include "render/GridLinesView.h"
#include "render/PathRefusalFlash.h"
#include "render/PathStubView.h"
#include "render/PathView.h"

#include <array>

// Drives the board, grid line, path and refusal views through two whole levels without real level
// play. The render hooks hand the views a local Game state and six local stages, so firing Enter
// and Exit here is what moves them. Each pass enters Game, loads a level, runs InitLevel,
// WithinLevel and EndingLevel, then leaves Game. Listener counts show who has subscribed, and
// alpha, mesh and position checks show what each view did in answer.
TEST_F(RenderFixture, ViewsAnswerTheGameStateAndResubscribeToStagesOnEachEntry) {
    EventState game("Game");
    std::array<EventState, 6> stages;
    RenderHooks& hooks = RenderHooks::Get();
    hooks.gameState = [&] { return &game; };
    hooks.stage = [&](PlayPhase s) { return &stages[size_t(s)]; };
    hooks.hasNextLevel = [] { return true; };

    MakeEngine();
    GridLayout* grid = MakeGrid();
    GameView* gv = MakeGameView();
    auto* lines = scene.CreateObject("Lines", gv->GetGameObject())
                      ->AddComponent<GridLinesView>(*board, *RenderFixture::grid, *RenderFixture::view);
    auto* paths =
        scene.CreateObject("Paths", gv->GetGameObject())
            ->AddComponent<PathView>(*RenderFixture::paths, *RenderFixture::grid, *RenderFixture::view);
    auto* neg = scene.CreateObject("Neg", gv->GetGameObject())
                    ->AddComponent<PathRefusalFlash>(*RenderFixture::grid, *RenderFixture::view);
    scene.CreateObject("Stub", gv->GetGameObject())->AddComponent<PathStubView>(*RenderFixture::paths);
    Frames(40);
    // Counted before the first Enter: the Game subscriptions must already exist by now, because
    // the stage subscriptions are made in answer to that Enter.
    EXPECT_EQ(game.eventEnter.Count(), 4);
    EXPECT_EQ(game.eventUpdate.Count(), 1);

    BoardLayout layout = Layout({"A.A", "bBb", "B.."});
    // The second pass catches a view that still thinks it is bound after the lists were emptied:
    // the counts below would then fall short.
    for (int entry = 0; entry < 2; ++entry) {
        game.Enter();
        const auto& ending = stages[size_t(PlayPhase::EndingLevel)];
        EXPECT_EQ(ending.eventEnter.Count(), 3) << "board view, grid lines, paths";
        EXPECT_EQ(stages[size_t(PlayPhase::WithinLevel)].eventUpdate.Count(), 1) << "blocked-segment flash";

        SetGrid({3, 3});
        board->InitLevel(layout);
        gv->OnLevelLoaded();
        lines->OnLevelLoaded();
        gv->OnLevelLoaded1();
        stages[size_t(PlayPhase::InitLevel)].Enter();
        Frames(60);
        stages[size_t(PlayPhase::WithinLevel)].Enter();
        EXPECT_TRUE(neg->IsShown());
        Frames(31);
        EXPECT_EQ(lines->Alpha(), 1);
        stages[size_t(PlayPhase::WithinLevel)].Exit();
        EXPECT_FALSE(neg->IsShown());

        stages[size_t(PlayPhase::EndingLevel)].Enter();
        Frames(100);
        EXPECT_TRUE(gv->IsLevelEndingAnimationFinished());
        EXPECT_NEAR(gv->GetTransform().localPosition->x, Mathf::Round(grid->ScreenToWorld({-2, 0, 0}).x),
                    1e-5f);
        EXPECT_EQ(lines->Alpha(), 0);
        EXPECT_EQ(paths->EndingAnimWeight(), 1);
        stages[size_t(PlayPhase::EndingLevel)].Exit();
        EXPECT_TRUE(gv->CellViews().empty());

        // Leaving Game: level play empties its stage lists, and the views forget their bindings.
        game.Exit();
        for (EventState& s : stages) s.CleanUpEvents();
        EXPECT_TRUE(lines->GetMesh().vertices.empty());
        // The ending left the board at the shifted x checked above, so the next pass must put it
        // back at the origin.
        gv->SetPosition({0, 0, 0});
    }
}
