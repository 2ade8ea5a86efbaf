// A real board drawn with the software shortcuts (the background kept as a picture between frames, thin
// triangles filled by span) gives the same pixels as SDL drawing all of it anew.
#include "render/RenderFixture.h"

#include "engine/Mesh.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "render/BackgroundView.h"
#include "render/GridLinesView.h"
#include "render/PathView.h"

TEST_F(RenderFixture, TheSoftwareShortcutsDrawTheBoardPixelForPixelAsSdlDoes) {
    PathController* engine = MakeEngine();
    MakeGrid();
    GameView* gv = MakeGameView();
    scene.CreateObject("Background", gv->GetGameObject())
        ->AddComponent<BackgroundView>(*RenderFixture::view, *RenderFixture::grid);
    GridLinesView* lines =
        scene.CreateObject("Lines", gv->GetGameObject())
            ->AddComponent<GridLinesView>(*board, *RenderFixture::grid, *RenderFixture::view);
    scene.CreateObject("Paths", gv->GetGameObject())
        ->AddComponent<PathView>(*RenderFixture::paths, *RenderFixture::grid, *RenderFixture::view);
    RenderHooks::Get().tryteCount = [] { return 999; }; // every background bar
    Frames(40);
    BoardLayout layout = Layout({"A.a", "abB", "C2c"});
    SetGrid({3, 3});
    board->InitLevel(layout);
    gv->OnLevelLoaded();
    gv->OnLevelLoaded1();
    lines->OnLevelLoaded();
    lines->OnWithinLevelEnter();
    PlacePath(*engine, 0, {{0, 0}, {0, 1}});
    engine->eventGridUpdated.Invoke();
    Frames(60);

    OffscreenCanvas kept(540, 960), drawn(540, 960);
    ASSERT_TRUE(kept.Ok() && drawn.Ok());
    for (int i = 0; i < 3; ++i) kept.Draw(scene);
    ASSERT_TRUE(kept.Drawer()->LastUsedKeptBackdrop());
    ASSERT_GT(kept.Drawer()->LastDirectTriangles(), 20) << "the grid lines' bands";
    ASSERT_FALSE(kept.GetDrawList().List().backdrop.empty());
    std::vector<MeshRenderer*> backdrop;
    for (MeshRenderer* r : MeshRenderer::All())
        if (r->backdrop) backdrop.push_back(r);
    for (MeshRenderer* r : backdrop) r->backdrop = false;
    drawn.Drawer()->SetDirectSurface(nullptr);
    drawn.Draw(scene);
    for (MeshRenderer* r : backdrop) r->backdrop = true;
    int different = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            if (!(kept.Pixel(x, y) == drawn.Pixel(x, y))) ++different;
    EXPECT_EQ(different, 0);
}
