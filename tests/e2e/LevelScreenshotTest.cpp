// What a player sees of a level in play, drawn off screen: background, a cell body and a drawn path band,
// on a level of the campaign's diagonal set chosen by its content.
#include "flow/GameFixture.h"

#include "board/Solver.h"
#include "campaign/CampaignFile.h"

#include "platform/sdl/OffscreenCanvas.h"
#include "render/GameView.h"
#include "render/GridLayout.h"

#include <cmath>

using PlayPhase = StateGame::PlayPhase;

namespace {
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}
std::string Text(Color c) {
    // Appended in place: gcc 12 at -O2 misreads `"(" + std::string` as an overflowing copy.
    std::string text = "(";
    text += std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    return text;
}

// A campaign level with two empty cells side by side on its top or bottom row, and what the test draws
// on it: the start of one path up to its first diagonal step, while another path stays untouched.
struct Drawing {
    int set = -1, level = -1;
    int emptyX = 0, emptyY = 0;    // (emptyX, emptyY) and (emptyX + 1, emptyY) are empty
    std::vector<IntVector2> drawn; // from an ending to the end of the first diagonal step
    CellType drawnKind = CellType::Null;
    std::vector<IntVector2> untouched; // the other path's solution
    CellType untouchedKind = CellType::Null;
};

Drawing FindDrawingIn(const Stage& set) {
    for (int i = 0; i < set.LevelCount(); ++i) {
        const BoardLayout& l = *set.levels[size_t(i)];
        Drawing sc;
        sc.level = i;
        sc.emptyX = -1;
        for (int y : {0, l.sizeY - 1})
            for (int x = 0; x + 1 < l.sizeX && sc.emptyX < 0; ++x)
                if (l.At(x, y).type == CellType::Null && l.At(x + 1, y).type == CellType::Null)
                    sc.emptyX = x, sc.emptyY = y;
        if (sc.emptyX < 0) continue;
        const SolverResult r = Solver::Solve(l, 1);
        for (int k = 0; k < 3; ++k) {
            const std::vector<IntVector2>& p = r.paths[size_t(k)];
            if (p.size() < 3) continue;
            if (sc.drawn.empty()) {
                for (size_t j = 1; j < p.size(); ++j)
                    if (p[j].x != p[j - 1].x && p[j].y != p[j - 1].y) {
                        sc.drawn.assign(p.begin(), p.begin() + long(j + 1));
                        sc.drawnKind = CellType(k + 2);
                        break;
                    }
                if (!sc.drawn.empty()) continue;
            }
            if (sc.untouched.empty() && l.At(p[1].x, p[1].y).type != CellType::MULTI) {
                sc.untouched = p;
                sc.untouchedKind = CellType(k + 2);
            }
        }
        if (!sc.drawn.empty() && !sc.untouched.empty()) return sc;
    }
    return {};
}

// The first such level from the diagonal set (C) on.
Drawing FindDrawing(const GameProgression& campaign) {
    for (int s = 2; s < campaign.Length(); ++s) {
        Drawing d = FindDrawingIn(*campaign.stages[size_t(s)]);
        if (d.level >= 0) {
            d.set = s;
            return d;
        }
    }
    return {};
}

} // namespace

struct LevelScreenshot : GameFixture {};

TEST_F(LevelScreenshot, ALevelInPlayShowsBackgroundCellsAndTheDrawnPath) {
    GameProgression campaign;
    std::string error;
    ASSERT_TRUE(LoadCampaign(CampaignFile::DefaultPath(), campaign, error)) << error;
    const Drawing sc = FindDrawing(campaign);
    ASSERT_GE(sc.level, 0) << "no level of the campaign suits the test";
    GameOptions o;
    o.level = std::string(1, char('A' + sc.set)) + ":" + std::to_string(sc.level + 1);
    Build(o);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    // One path drawn from its ending up to its first diagonal step; the finger is lifted so the shape
    // that follows it has faded.
    h->Press(sc.drawn[0]);
    for (size_t i = 1; i < sc.drawn.size(); ++i) h->DragTo(sc.drawn[i]);
    h->Release();
    h->Frames(60);
    ASSERT_EQ(h->Path(sc.drawnKind), sc.drawn);

    OffscreenCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.Ok());
    canvas.Draw(h->scene);
    const Palette& palette = GameView::Instance()->currentPalette;
    const GridLayout* grid = GridLayout::Instance();
    auto pixelAt = [&](Vector3 world) {
        Vector2 p = h->WorldToScreen(world);
        return canvas.Pixel(int(std::lround(p.x)), int(std::lround(p.y)));
    };

    // Between the background tiles at the board's top or bottom edge, beside two empty cells.
    const Vector3 corner =
        (grid->GridToWorld(sc.emptyX, sc.emptyY) + grid->GridToWorld(sc.emptyX + 1, sc.emptyY)) * 0.5f +
        Vector3(0, sc.emptyY == 0 ? 0.5f : -0.5f, 0);
    const Color background = pixelAt(corner);
    EXPECT_TRUE(Near(background, palette.GetBackgroundColour())) << Text(background);

    // The body of a cell of the untouched path, past its ending.
    const IntVector2 cell = sc.untouched[1];
    const Color body = pixelAt(grid->GridToWorld(cell.x, cell.y));
    EXPECT_TRUE(Near(body, palette.GetCellColour(sc.untouchedKind))) << Text(body);

    const IntVector2 a = sc.drawn[sc.drawn.size() - 2], b = sc.drawn.back();
    const Color band = pixelAt((grid->GridToWorld(a.x, a.y) + grid->GridToWorld(b.x, b.y)) * 0.5f);
    EXPECT_TRUE(Near(band, palette.GetCellAltColour(sc.drawnKind))) << Text(band);

    // Nothing drawn yet from the untouched ending toward the next cell of its path.
    const IntVector2 e = sc.untouched[0];
    const Color gap = pixelAt((grid->GridToWorld(e.x, e.y) + grid->GridToWorld(cell.x, cell.y)) * 0.5f);
    EXPECT_FALSE(Near(gap, palette.GetCellAltColour(sc.untouchedKind))) << Text(gap);
}
