// Grid line mesh from the loaded board, its alpha animations and palette rebuilds.
#include "render/GridLinesView.h"

#include "board/GameBoard.h"
#include "core/ExtensionMethods.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"
#include "render/UtilShape.h"

void GridLinesView::Awake() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    // A renderer already on the object is reused.
    if (!_MeshFilter) _MeshFilter = gameObject()->AddComponent<MeshRenderer>();
    _MeshFilter->sortingOrder = ORDER;
    // Blending is needed because the fades work through vertex alpha.
    _MeshFilter->material = Material::AlphaBlended;
}

void GridLinesView::Start() {
    EventState* game = RenderHooks::Get().GameState();
    // Only the Game state is bound here; the stage handlers are bound anew on each entry to it.
    _GameBinding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _GameBinding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void GridLinesView::OnDestroy() {
    if (_PaletteSubscribed && GameView::Exists())
        GameView::Instance()->EventPaletteSwapped.Remove(this, &GridLinesView::OnPaletteSwapped);
}

void GridLinesView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    _StageBinding.Forget();
    _StageBinding.Bind(hooks.Stage(GameStage::WithinLevel), StateBinding::On::Enter,
                       [this] { OnWithinLevelEnter(); });
    _StageBinding.Bind(hooks.Stage(GameStage::EndingLevel), StateBinding::On::Enter,
                       [this] { OnEndingLevelEnter(); });
    // The flag keeps the handler subscribed once and tells OnGameExit and OnDestroy whether there
    // is anything to remove.
    if (!_PaletteSubscribed) {
        GameView::Instance()->EventPaletteSwapped.Add(this, &GridLinesView::OnPaletteSwapped);
        _PaletteSubscribed = true;
    }
}

void GridLinesView::OnGameExit() {
    // Stopped first, so no later tick applies alpha to the emptied mesh.
    StopAnimations();
    _MeshFilter->EditMesh().Clear();
    _MeshColourCache.clear();
    _StageBinding.Forget();
    if (_PaletteSubscribed && GameView::Exists())
        GameView::Instance()->EventPaletteSwapped.Remove(this, &GridLinesView::OnPaletteSwapped);
    _PaletteSubscribed = false;
}

void GridLinesView::StopAnimations() {
    for (Tween& t : _tweener_list) t.Kill();
    _tweener_list.Release();
}

void GridLinesView::OnLevelLoaded() {
    StopAnimations();
    BuildMesh();
    // The new lines stay invisible until OnWithinLevelEnter fades them in.
    _AnimAlphaHandle = 0;
    ApplyAlpha();
}

void GridLinesView::BuildMesh() {
    Mesh& m = _MeshFilter->EditMesh();
    m.Clear();
    const GameBoard* board = GameBoard::Instance();
    const TavoGrid* grid = TavoGrid::Instance();
    const Color colour = GameView::Instance()->Shapes().bg_colour;
    // Half of the eight neighbours, so each pair is joined once: (1,1) draws the line to (2,1),
    // and (2,1) never looks back at (1,1).
    static constexpr IntVector2 NEIGHBOURS[4] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    for (int fx = 0; fx < board->SizeX(); ++fx)
        for (int fy = 0; fy < board->SizeY(); ++fy) {
            if (board->GetCellType(fx, fy) == CellType::NULL_) continue;
            const IntVector2 a{fx, fy};
            for (IntVector2 d : NEIGHBOURS) {
                const IntVector2 b = a + d;
                // Bounds are checked before the type is read, since the offsets can lead off the
                // board at its edges.
                if (!board->InBounds(b) || board->GetCellType(b.x, b.y) == CellType::NULL_) continue;
                UtilShape::BuildLineAA(grid->GridToWorld(a).xy(), grid->GridToWorld(b).xy(), width, aa_width,
                                       colour, int(m.vertices.size()), m.vertices, m.triangles, m.colors);
            }
        }
    // Keeps the colours at full strength as the base for ApplyAlpha.
    _MeshColourCache = m.colors;
}

void GridLinesView::ApplyAlpha() {
    Mesh& m = _MeshFilter->EditMesh();
    // Scales from the cache, not from the colours now in the mesh. A base alpha of 0.8 at 0.5
    // stays 0.4 however often this runs; scaling the mesh's own colours would halve it again each
    // time, and nothing could return from 0.
    for (size_t i = 0; i < m.colors.size() && i < _MeshColourCache.size(); ++i)
        m.colors[i] =
            ExtensionMethods::WithAlpha(_MeshColourCache[i], _MeshColourCache[i].a * _AnimAlphaHandle);
}

void GridLinesView::AnimateAlpha(float from, float to, float duration) {
    // Shows the starting alpha at once instead of waiting for the tween's first tick.
    _AnimAlphaHandle = from;
    ApplyAlpha();
    _tweener_list.Add(Tweens::To(from, to, duration,
                                 [this](float v) {
                                     _AnimAlphaHandle = v;
                                     ApplyAlpha();
                                 })
                          .SetEase(Ease::OutQuad)
                          .SetLink(this));
}

void GridLinesView::OnWithinLevelEnter() {
    AnimateAlpha(0, 1, 0.5f);
}
void GridLinesView::OnEndingLevelEnter() {
    // Takes 0.3 s, so the lines are gone before GameView's level-end slide starts after its 0.5 s
    // delay.
    AnimateAlpha(1, 0, 0.3f);
}

void GridLinesView::OnPaletteSwapped() {
    // The line colour is baked into the vertices, so a new palette needs a new mesh and a new
    // cache.
    BuildMesh();
    _AnimAlphaHandle = 1;
    ApplyAlpha();
}
