// What a player sees: the board drawn off screen shows each cell's colour where the cell is.
#include "RenderFixture.h"

#include "platform/sdl/OffscreenCanvas.h"
#include "render/BackgroundView.h"
#include "render/CellView.h"
#include "render/GridLinesView.h"
#include "render/PathView.h"

#include <cmath>
#include <utility>

namespace {
void ExpectPixel(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2.5f / 255) << what;
    EXPECT_NEAR(got.g, want.g, 2.5f / 255) << what;
    EXPECT_NEAR(got.b, want.b, 2.5f / 255) << what;
}
} // namespace

// A 3 x 3 level shown by the board view with its background, grid lines and paths, one path of the kind
// drawn over the cells, settled.
struct DrawnBoard : RenderFixture {
    PathController* engine = MakeEngine();
    GridLayout* grid = MakeGrid();
    GameView* gv = MakeGameView();
    BoardLayout layout;
    void Show(std::initializer_list<const char*> rows, int kind, std::initializer_list<IntVector2> path) {
        scene.CreateObject("Background", gv->GetGameObject())
            ->AddComponent<BackgroundView>(*RenderFixture::view, *RenderFixture::grid);
        scene.CreateObject("Lines", gv->GetGameObject())
            ->AddComponent<GridLinesView>(*board, *RenderFixture::grid, *RenderFixture::view);
        scene.CreateObject("Paths", gv->GetGameObject())
            ->AddComponent<PathView>(*RenderFixture::paths, *RenderFixture::grid, *RenderFixture::view);
        Frames(40);
        layout = Layout(rows);
        SetGrid({3, 3});
        board->InitLevel(layout);
        gv->OnLevelLoaded();
        gv->OnLevelLoaded1();
        PlacePath(*engine, kind, path);
        engine->eventGridUpdated.Invoke();
        Frames(60);
    }
};

TEST_F(DrawnBoard, DrawnBoardShowsCellsPathsAndBackgroundInPaletteColours) {
    Show({"A.a", "abB", "C2c"}, 0, {{0, 0}, {0, 1}});

    OffscreenCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.Ok());
    canvas.Draw(scene);
    auto at = [&](Vector2 g) {
        const Vector3 s = cam->WorldToScreenPoint(grid->GridToWorld(g));
        return canvas.Pixel(int(s.x), int(s.y));
    };
    const Palette& p = gv->currentPalette;
    ExpectPixel(at({1, 1}), p.GetCellColour(CellType::TYPE2), "diamond body");
    ExpectPixel(at({2, 1}), p.GetPositiveColour(), "diamond ending marker");
    ExpectPixel(at({2, 2}), p.GetCellColour(CellType::TYPE3), "square body");
    ExpectPixel(at({0, 2}), p.GetPositiveColour(), "square ending marker");
    ExpectPixel(at({1, 0}), gv->Shapes().bgColour, "background tile in the empty cell");
    ExpectPixel(at({0, 0.5f}), p.GetCellAltColour(CellType::TYPE1), "path band between two cells");
    ExpectPixel(at({2.5f, -0.5f}), p.GetBackgroundColour(), "plane between tiles");
    ExpectPixel(at({1.25f, 2}), p.GetCellColour(CellType::MULTI), "octagon beside its pips");
    ExpectPixel(at({1.11f, 2}), p.GetBackgroundColour(), "pip");
}

// Along a row of pixels from a cell's centre outwards: how many pixels are a blend of the body colour
// and the colour beyond it, more than 12 % of the way from each.
int EdgeSteps(OffscreenCanvas& canvas, int x0, int y, int dx, int length, Color body, Color beyond) {
    const Vector3 d(body.r - beyond.r, body.g - beyond.g, body.b - beyond.b);
    int between = 0;
    for (int i = 0; i < length; ++i) {
        const Color c = canvas.Pixel(x0 + i * dx, y);
        const Vector3 e(c.r - beyond.r, c.g - beyond.g, c.b - beyond.b);
        const float t = Vector3::Dot(e, d) / Vector3::Dot(d, d);
        if (t > 0.12f && t < 0.88f) ++between;
    }
    return between;
}

TEST_F(DrawnBoard, FilledShapesAndBandsHaveSoftEdgesOnePixelWide) {
    Show({"b.C", "...", "2.C"}, 2, {{2, 0}, {2, 1}});

    OffscreenCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.Ok());
    canvas.Draw(scene);
    const Palette& p = gv->currentPalette;
    auto centre = [&](Vector2 g) {
        const Vector3 s = cam->WorldToScreenPoint(grid->GridToWorld(g));
        return std::pair{int(s.x), int(s.y)};
    };
    // A cell is about 150 pixels here: every edge crossed is one or two pixels of blend, never zero
    // (a stair-step) and never a wide blur.
    struct Crossing {
        const char* what;
        Vector2 cell;
        Color body, beyond;
    } crossings[] = {
        {"diamond", {0, 0}, p.GetCellColour(CellType::TYPE2), p.GetBackgroundColour()},
        {"octagon", {0, 2}, p.GetCellColour(CellType::MULTI), p.GetBackgroundColour()},
        {"background tile", {1, 1}, gv->Shapes().bgColour, p.GetBackgroundColour()},
    };
    for (const Crossing& c : crossings) {
        auto [x, y] = centre(c.cell);
        // Diagonally up and right from the centre, off the pip and across a slanted edge.
        int between = 0;
        for (int row = y + 3; row < y + 8; ++row)
            between += EdgeSteps(canvas, x, row, 1, 80, c.body, c.beyond);
        EXPECT_GE(between, 5) << c.what << ": a soft pixel on each row";
        EXPECT_LE(between, 15) << c.what << ": about one pixel of fringe";
    }
    // Across the vertical band of the square kind's path, halfway between its cells.
    auto [bx, by] = centre({2, 0.5f});
    const Color band = p.GetCellAltColour(CellType::TYPE3);
    const int left = EdgeSteps(canvas, bx, by, -1, 40, band, p.GetBackgroundColour());
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 3);
}

TEST_F(RenderFixture, TheFringeFollowsTheCameraPixelSize) {
    MakeEngine();
    MakeGrid();
    GameView* gv = MakeGameView();
    Frames(40);
    BoardLayout layout = Layout({"bB", "B."});
    SetGrid({2, 2});
    board->InitLevel(layout);
    gv->OnLevelLoaded();
    gv->OnLevelLoaded1();
    Frames(60);
    CellView* v = gv->GetCellView({0, 0});
    ASSERT_NE(v, nullptr);
    // Corner 0 of the diamond: its solid vertex and its faded twin lie one fringe apart along the
    // corner's miter, centred on the true corner.
    auto spread = [&] {
        const Mesh& m = v->shapeMesh->GetMesh();
        return (m.vertices[4] - m.vertices[0]).Magnitude();
    };
    const Mesh& m = v->shapeMesh->GetMesh();
    const Vector3 trueCorner = (m.vertices[0] + m.vertices[4]) * 0.5f;
    ExpectNear(trueCorner, gv->GetShape(CellType::TYPE2).verts[0], 1e-5f);
    const float pixel = 2 * cam->orthographicSize / float(cam->PixelHeight());
    const float miter = std::sqrt(2.0f); // a right-angled corner
    EXPECT_NEAR(spread(), pixel * miter / v->GetTransform().LossyScale().x, 1e-4f);

    // A zoom to twice the view: the fringe doubles in world units, so it stays one pixel on screen.
    cam->orthographicSize *= 2;
    Frames(1);
    EXPECT_NEAR(spread(), 2 * pixel * miter / v->GetTransform().LossyScale().x, 1e-4f);
}
