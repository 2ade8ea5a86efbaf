// What a player sees of a level in play, drawn off screen: background, a cell body and a drawn path band.
#include "flow/GameFixture.h"

#include "platform/sdl/OffscreenCanvas.h"
#include "render/GameView.h"
#include "render/TavoGrid.h"

#include <cmath>

using Stage_ = StateGame::GameStage;

namespace {
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}
std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
} // namespace

struct LevelScreenshot : GameFixture {};

TEST_F(LevelScreenshot, ALevelInPlayShowsBackgroundCellsAndTheDrawnPath) {
    GameOptions o;
    o.level = "C:1";
    Build(o);
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel)) << Stack();
    const BoardLayout& board = *game->CurrentBoard();
    // The TYPE2 path from its ending at (1, 2) one diagonal step to (2, 1); the finger is lifted so the
    // shape that follows it has faded.
    ASSERT_EQ(board.At(1, 2).type, CellType::TYPE2);
    ASSERT_TRUE(board.At(1, 2).isEnding);
    ASSERT_EQ(board.At(0, 0).type, CellType::TYPE3);
    ASSERT_FALSE(board.At(0, 0).isEnding);
    h->Press({1, 2});
    h->DragTo({2, 1});
    h->Release();
    h->Frames(60);
    ASSERT_EQ(h->Path(CellType::TYPE2), (std::vector<IntVector2>{{1, 2}, {2, 1}}));

    OffscreenCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.ok());
    canvas.Draw(h->scene);
    const TavoPalette& palette = GameView::Instance()->currentPalette;
    const TavoGrid* grid = TavoGrid::Instance();
    auto pixelAt = [&](Vector3 world) {
        Vector2 p = h->WorldToScreen(world);
        return canvas.Pixel(int(std::lround(p.x)), int(std::lround(p.y)));
    };

    // Between the background tiles at the board's top edge, above two empty cells.
    const Vector3 corner = (grid->GridToWorld(1, 0) + grid->GridToWorld(2, 0)) * 0.5f + Vector3(0, 0.5f, 0);
    const Color background = pixelAt(corner);
    EXPECT_TRUE(Near(background, palette.GetBackgroundColour())) << Text(background);

    const Color body = pixelAt(grid->GridToWorld(0, 0));
    EXPECT_TRUE(Near(body, palette.GetCellColour(CellType::TYPE3))) << Text(body);

    const Color band = pixelAt((grid->GridToWorld(1, 2) + grid->GridToWorld(2, 1)) * 0.5f);
    EXPECT_TRUE(Near(band, palette.GetCellAltColour(CellType::TYPE2))) << Text(band);

    // Nothing drawn yet from the untouched TYPE3 ending at (1, 1) toward (0, 0).
    const Color gap = pixelAt((grid->GridToWorld(1, 1) + grid->GridToWorld(0, 0)) * 0.5f);
    EXPECT_FALSE(Near(gap, palette.GetCellAltColour(CellType::TYPE3))) << Text(gap);
}
