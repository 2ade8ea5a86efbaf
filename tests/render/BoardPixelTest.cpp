// What a player sees: the board drawn off screen shows each cell's colour where the cell is.
#include "RenderFixture.h"

#include "platform/sdl/OffscreenCanvas.h"
#include "render/BackgroundView.h"
#include "render/GridLinesView.h"
#include "render/TargetView.h"

namespace {
void ExpectPixel(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2.5f / 255) << what;
    EXPECT_NEAR(got.g, want.g, 2.5f / 255) << what;
    EXPECT_NEAR(got.b, want.b, 2.5f / 255) << what;
}
} // namespace

TEST_F(RenderFixture, DrawnBoardShowsCellsPathsAndBackgroundInPaletteColours) {
    TargetManager* engine = MakeEngine();
    TavoGrid* grid = MakeGrid();
    GameView* gv = MakeGameView();
    scene.CreateObject("Background", gv->gameObject())->AddComponent<BackgroundView>();
    scene.CreateObject("Lines", gv->gameObject())->AddComponent<GridLinesView>();
    scene.CreateObject("Paths", gv->gameObject())->AddComponent<TargetView>();
    Frames(40);
    BoardLayout layout = Layout({"A.a", "abB", "C2c"});
    SetGrid({3, 3});
    GameBoard::Instance()->InitLevel(layout);
    gv->OnLevelLoaded();
    gv->OnLevelLoaded1();
    BetterList<IntVector2>& path = *engine->GetPath(0);
    path.Add({0, 0});
    path.Add({0, 1});
    engine->EventGridUpdated.Invoke();
    Frames(60);

    OffscreenCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.ok());
    canvas.Draw(scene);
    auto at = [&](Vector2 g) {
        const Vector3 s = cam->WorldToScreenPoint(grid->GridToWorld(g));
        return canvas.Pixel(int(s.x), int(s.y));
    };
    const TavoPalette& p = gv->currentPalette;
    ExpectPixel(at({1, 1}), p.GetCellColour(CellType::TYPE2), "diamond body");
    ExpectPixel(at({2, 1}), p.GetPositiveColour(), "diamond ending marker");
    ExpectPixel(at({2, 2}), p.GetCellColour(CellType::TYPE3), "square body");
    ExpectPixel(at({0, 2}), p.GetPositiveColour(), "square ending marker");
    ExpectPixel(at({1, 0}), gv->Shapes().bg_colour, "background tile in the empty cell");
    ExpectPixel(at({0, 0.5f}), p.GetCellAltColour(CellType::TYPE1), "path band between two cells");
    ExpectPixel(at({2.5f, -0.5f}), p.GetBackgroundColour(), "plane between tiles");
    ExpectPixel(at({1.25f, 2}), p.GetCellColour(CellType::MULTI), "octagon beside its pips");
    ExpectPixel(at({1.11f, 2}), p.GetBackgroundColour(), "pip");
}
