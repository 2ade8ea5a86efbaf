// Grid line mesh from the loaded board, its alpha animations and palette rebuilds.
#include "render/GridLinesView.h"

#include "board/GameBoard.h"
#include "core/ExtensionMethods.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/RenderHooks.h"
#include "render/UtilShape.h"

// Draws lines between neighbouring non-null cells as one mesh and fades them by scaling vertex
// alphas. OnLevelLoaded rebuilds the mesh with a factor of 0, and the WithinLevel and EndingLevel
// entries then tween that factor up and down. BuildMesh keeps the unfaded colours in
// meshColourCache_, from which ApplyAlpha recomputes the mesh colours. Stage bindings and the
// palette subscription last from Game entry to Game exit. The renderer found or made here is
// dereferenced unchecked elsewhere, so Awake has to come first.
void GridLinesView::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (!meshFilter_) meshFilter_ = GetGameObject()->AddComponent<MeshRenderer>();
    meshFilter_->sortingOrder = kOrder;
    meshFilter_->material = Material::AlphaBlended;
}

void GridLinesView::Start() {
    EventState* game = RenderHooks::Get().GameState();
    gameBinding_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    gameBinding_.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void GridLinesView::OnDestroy() {
    if (paletteSubscribed_) view_.eventPaletteSwapped.Remove(this, &GridLinesView::OnPaletteSwapped);
}

void GridLinesView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    // Old stage bindings are let go before new ones are made, so entering Game again does not
    // leave two handlers per stage.
    stageBinding_.Forget();
    stageBinding_.Bind(hooks.Stage(PlayPhase::WithinLevel), StateBinding::On::Enter,
                       [this] { OnWithinLevelEnter(); });
    stageBinding_.Bind(hooks.Stage(PlayPhase::EndingLevel), StateBinding::On::Enter,
                       [this] { OnEndingLevelEnter(); });
    if (!paletteSubscribed_) {
        view_.eventPaletteSwapped.Add(this, &GridLinesView::OnPaletteSwapped);
        paletteSubscribed_ = true;
    }
}

void GridLinesView::OnGameExit() {
    StopAnimations();
    meshFilter_->EditMesh().Clear();
    meshColourCache_.clear();
    stageBinding_.Forget();
    if (paletteSubscribed_) view_.eventPaletteSwapped.Remove(this, &GridLinesView::OnPaletteSwapped);
    paletteSubscribed_ = false;
}

void GridLinesView::StopAnimations() {
    // Finished tweens also stay in the list until this point, because AnimateAlpha only adds to
    // it.
    for (Tween& t : tweenerList_) t.Kill();
    tweenerList_.Release();
}

void GridLinesView::OnLevelLoaded() {
    // A fade still running from the last level would write its own alpha over the 0 set below, so
    // it is killed first.
    StopAnimations();
    BuildMesh();
    animAlphaHandle_ = 0;
    ApplyAlpha();
}

void GridLinesView::BuildMesh() {
    Mesh& m = meshFilter_->EditMesh();
    m.Clear();
    const GameBoard* board = &board_;
    const GridLayout* grid = &grid_;
    const Color colour = view_.Shapes().bgColour;
    // Half of the eight directions is enough, as a pair is then met from one of its ends only.
    // Cells (2,3) and (1,4) are joined from (2,3) through {-1,1}, while (1,4) has no {1,-1} to
    // draw the line again.
    static constexpr IntVector2 kNeighbours[4] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    for (int fx = 0; fx < board->SizeX(); ++fx)
        for (int fy = 0; fy < board->SizeY(); ++fy) {
            if (board->GetCellType(fx, fy) == CellType::Null) continue;
            const IntVector2 a{fx, fy};
            for (IntVector2 d : kNeighbours) {
                const IntVector2 b = a + d;
                // The bounds test has to come first: from column 0, {-1,1} leads to x = -1, which
                // must not reach GetCellType.
                if (!board->InBounds(b) || board->GetCellType(b.x, b.y) == CellType::Null) continue;
                UtilShape::BuildLineAA(grid->GridToWorld(a).Xy(), grid->GridToWorld(b).Xy(), width, aaWidth,
                                       colour, int(m.vertices.size()), m.vertices, m.triangles, m.colors);
            }
        }
    meshColourCache_ = m.colors;
}

void GridLinesView::ApplyAlpha() {
    Mesh& m = meshFilter_->EditMesh();
    // Scaling the cached alpha keeps repeated calls from compounding: a cached 0.5 at factor 0.5
    // gives 0.25 however often this runs. With both arrays empty the loop does nothing.
    for (size_t i = 0; i < m.colors.size() && i < meshColourCache_.size(); ++i)
        m.colors[i] =
            ExtensionMethods::WithAlpha(meshColourCache_[i], meshColourCache_[i].a * animAlphaHandle_);
}

void GridLinesView::AnimateAlpha(float from, float to, float duration) {
    // The start value is applied at once, so the mesh does not show its previous alpha until the
    // tween's first step.
    animAlphaHandle_ = from;
    ApplyAlpha();
    tweenerList_.Add(Tweens::To(from, to, duration,
                                [this](float v) {
                                    animAlphaHandle_ = v;
                                    ApplyAlpha();
                                })
                         .SetEase(Ease::OutQuad)
                         .SetLink(this));
}

void GridLinesView::OnWithinLevelEnter() {
    AnimateAlpha(0, 1, 0.5f);
}
void GridLinesView::OnEndingLevelEnter() {
    AnimateAlpha(1, 0, 0.3f);
}

void GridLinesView::OnPaletteSwapped() {
    BuildMesh();
    animAlphaHandle_ = 1;
    ApplyAlpha();
}
