// Background tiles and bars around the used cells, the plane, and the grid lines with their fades.
#include "RenderFixture.h"

#include "engine/Random.h"
#include "render/BackgroundView.h"
#include "render/GridLinesView.h"

#include <cmath>

namespace {
struct Background : RenderFixture {
    Background() {
        MakeEngine();
        grid = MakeGrid();
        gv = MakeGameView();
        bg = scene.CreateObject("Background", gv->GetGameObject())
                 ->AddComponent<BackgroundView>(*RenderFixture::view, *RenderFixture::grid);
        lines = scene.CreateObject("Lines", gv->GetGameObject())
                    ->AddComponent<GridLinesView>(*board, *RenderFixture::grid, *RenderFixture::view);
        Frames(40);
    }
    void Load(BoardLayout l) {
        layout = std::move(l);
        SetGrid({layout.sizeX, layout.sizeY});
        board->InitLevel(layout);
    }
    std::unordered_set<IntVector2> Taken() const {
        std::unordered_set<IntVector2> s;
        for (int y = 0; y < layout.sizeY; ++y)
            for (int x = 0; x < layout.sizeX; ++x)
                if (layout.At(x, y).type != CellType::Null) s.insert({x, y});
        return s;
    }
    // The grid cell whose centre is at a world position.
    IntVector2 CellAt(Vector3 w) const {
        Vector3 c = grid->GridToWorld(0, 0);
        return {int(std::lround(w.x - c.x)), int(std::lround(c.y - w.y))};
    }

    GridLayout* grid = nullptr;
    GameView* gv = nullptr;
    BackgroundView* bg = nullptr;
    GridLinesView* lines = nullptr;
    BoardLayout layout;
};
} // namespace

TEST_F(Background, FullBoardLeavesAnExactHole) {
    Load(Layout({"AaA", "bBB", "cCC"}));
    auto taken = Taken();
    bg->PlaceCells(&taken);
    EXPECT_EQ(bg->TilesShown(), 70 * 40 - 9);
    int visible = 0;
    for (MeshRenderer* r : bg->TileRenderers()) {
        if (!r->visible) continue;
        ++visible;
        EXPECT_EQ(taken.count(CellAt(r->GetTransform().localPosition)), 0u);
        EXPECT_EQ(r->GetTransform().localPosition->z, BackgroundView::kTileZ);
        EXPECT_EQ(r->SharedMesh(), gv->GetBackgroundMesh()); // shared, recoloured in place
    }
    EXPECT_EQ(visible, 70 * 40 - 9);
    // A later placement with nothing to avoid reuses the tiles it has and adds only what it lacks.
    bg->PlaceCells(nullptr);
    EXPECT_EQ(bg->TilesShown(), 70 * 40);
    EXPECT_EQ(bg->TileRenderers().size, 70 * 40);
}

TEST_F(Background, BarDensityFollowsTheTryteCountAndAvoidsUsedCells) {
    Load(Layout({"AaA", "bBB", "cCC"}));
    auto taken = Taken();
    int count = 0;
    RenderHooks::Get().tryteCount = [&] { return count; };
    std::vector<int> bars;
    for (int trytes : {0, 100, 200, 999}) {
        count = trytes;
        Random::InitState(7);
        bg->PlaceCells(&taken);
        bars.push_back(bg->BarsShown());
    }
    EXPECT_EQ(bars[0], 0);
    EXPECT_GT(bars[1], 0);
    EXPECT_GT(bars[2], bars[1] * 3 / 2);
    EXPECT_EQ(bars[3], bars[2]); // clamped at full density: the same draws
    // Bars in the order they were placed: none touches a used cell, and no diagonal is laid where
    // both cells beside it already had bars.
    std::unordered_set<IntVector2> connected;
    int diagonals = 0;
    for (MeshRenderer* r : bg->BarRenderers()) {
        if (!r->visible) continue;
        // A bar lies halfway between its two cells, along its own direction.
        const Vector3 p = r->GetTransform().localPosition;
        const Vector3 half = r->GetTransform().localRotation.Get() * Vector3(0.5f, 0, 0);
        const bool diagonal = std::fabs(half.x) > 0.1f && std::fabs(half.y) > 0.1f;
        const Vector3 reach = diagonal ? half * std::sqrt(2.0f) : half;
        const IntVector2 c = CellAt(p - reach), n = CellAt(p + reach);
        EXPECT_EQ(taken.count(c), 0u);
        EXPECT_EQ(taken.count(n), 0u);
        if (diagonal) {
            ++diagonals;
            EXPECT_FALSE(connected.count({n.x, c.y}) && connected.count({c.x, n.y})) << c.ToString();
        }
        connected.insert(c);
        connected.insert(n);
    }
    EXPECT_GT(diagonals, 0);
}

TEST_F(Background, PlaneTakesThePaletteBackground) {
    const Mesh& m = bg->backgroundMesh->GetMesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_NEAR(m.vertices[1].x, 50, 1e-4f);
    EXPECT_EQ(bg->backgroundMesh->GetTransform().localPosition->z, BackgroundView::kPlaneZ);
    gv->avaliablePalettes.push_back(Palette::Fallback());
    gv->avaliablePalettes.back().palette[Palette::kBg] = Color(0.3f, 0.2f, 0.1f);
    gv->SetColourPalette(99);
    EXPECT_EQ(m.colors[2], Color(0.3f, 0.2f, 0.1f));
}

TEST_F(Background, GridLinesJoinNeighbouringCellsOnce) {
    struct Case {
        std::initializer_list<const char*> rows;
        size_t lines;
    } cases[] = {
        {{"AaA", "bBB", "cCC"}, 20}, // 6 across, 6 down, 8 diagonal
        {{"A..", ".a.", "..."}, 1},  // diagonal neighbours: one line
        {{"A.a", "...", "a.A"}, 0},  // an empty cell between: none
        {{"AaA", "b.B", "cCC"}, 12},
    };
    for (const Case& c : cases) {
        Load(Layout(c.rows));
        lines->OnLevelLoaded();
        EXPECT_EQ(lines->GetMesh().vertices.size(), 8 * c.lines) << *c.rows.begin();
    }
}

TEST_F(Background, GridLinesFadeInForPlayAndOutAtTheEnd) {
    Load(Layout({"AaA", "bBB", "cCC"}));
    lines->OnLevelLoaded();
    EXPECT_EQ(lines->Alpha(), 0);
    EXPECT_EQ(lines->GetMesh().colors[1].a, 0);
    lines->OnWithinLevelEnter();
    Frames(15);
    EXPECT_GT(lines->Alpha(), 0.5f);
    EXPECT_LT(lines->Alpha(), 1);
    Frames(16);
    EXPECT_EQ(lines->Alpha(), 1);
    EXPECT_EQ(lines->GetMesh().colors[1], gv->Shapes().bgColour);
    lines->OnEndingLevelEnter();
    Frames(19);
    EXPECT_EQ(lines->Alpha(), 0);
}
