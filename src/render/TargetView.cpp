// Path band mesh: one band per segment in the kind's colour, an inner line once the path is complete.
#include "render/TargetView.h"

#include "board/TargetManager.h"
#include "render/Feather.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"

#include <cmath>
#include <vector>

namespace {
// Turns the three paths held by the target manager into one mesh of feathered bands.
// RebuildTargetingMesh starts from an empty mesh on a grid update, on a noticeable change of the
// pixel fringe and on each step of the ending tween; it hands each pair of neighbouring path cells
// to AddSegment, which appends through AddBand. The Game state's enter and exit set up and drop
// the stage handlers, and those handlers reset or start the ending animation, whose weight the
// rebuild reads.
constexpr float HALF_WIDTH = GameView::connection_width * 0.5f;
constexpr float INNER_HALF_WIDTH = GameView::connection_width_complete * 0.5f;

// A band with feathered long edges; its square ends lie under the cells.
void AddBand(Mesh& m, Vector3 p0, Vector3 p1, float half, float z, Color c, float fringe) {
    Shape band;
    const Vector3 off(0, 0, z);
    Feather::Band(p0 + off, p1 + off, 2 * half, band);
    std::vector<Vector3> verts;
    std::vector<Color> colours;
    Feather::Place(band, fringe, verts);
    Feather::Paint(band, fringe, c, colours);
    // The band's indices count from its own first vertex, so the mesh size must be taken before
    // the insert: with 8 vertices already there, index 2 becomes 10.
    const int s = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), verts.begin(), verts.end());
    m.colors.insert(m.colors.end(), colours.begin(), colours.end());
    for (int t : band._Tris) m.triangles.push_back(s + t);
}
} // namespace

void TargetView::Init() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    if (!_MeshFilter) _MeshFilter = gameObject()->AddComponent<MeshRenderer>();
    _MeshFilter->sortingOrder = ORDER;
    _MeshFilter->material = Material::AlphaBlended;
}

void TargetView::Start() {
    EventState* game = RenderHooks::Get().GameState();
    _GameBinding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _GameBinding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
    TargetManager::Instance()->EventGridUpdated.Add(this, &TargetView::RebuildTargetingMesh);
    _Subscribed = true;
}

void TargetView::OnDestroy() {
    // The flag is set in Start, so an object destroyed earlier has nothing to remove. The manager
    // may be gone before this view at teardown, hence the Exists test before Instance.
    if (_Subscribed && TargetManager::Exists())
        TargetManager::Instance()->EventGridUpdated.Remove(this, &TargetView::RebuildTargetingMesh);
    MonoSingleton<TargetView>::OnDestroy();
}

void TargetView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    // The stages are bound anew at each entry to the Game state; forgetting the old set first
    // keeps one set of handlers.
    _StageBinding.Forget();
    _StageBinding.Bind(hooks.Stage(GameStage::InitLevel), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    _StageBinding.Bind(hooks.Stage(GameStage::InitRewardTryte), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    _StageBinding.Bind(hooks.Stage(GameStage::EndingLevel), StateBinding::On::Enter,
                       [this] { OnEndingLevelEnter(); });
}

void TargetView::OnGameExit() {
    _EndingTween.Kill();
    _MeshFilter->EditMesh().Clear();
    _StageBinding.Forget();
}

void TargetView::OnInitLevelEnter() {
    // The tween goes first, because a later step of it would rebuild the mesh that is cleared
    // here.
    _EndingTween.Kill();
    _MeshFilter->EditMesh().Clear();
    _ending_anim_weight = 0;
}

void TargetView::OnEndingLevelEnter() {
    _ending_anim_weight = 0;
    _EndingTween.Kill();
    // Each step redraws all paths with the new weight. OutQuad moves fast at first: after 0.25 of
    // the 0.5 seconds the weight is already 0.75. It stays at 1 afterwards, until a level is set
    // up or another ending starts.
    _EndingTween = Tweens::To(0.0f, 1.0f, 0.5f,
                              [this](float v) {
                                  _ending_anim_weight = v;
                                  RebuildTargetingMesh();
                              })
                       .SetEase(Ease::OutQuad)
                       .SetLink(this);
}

void TargetView::AddSegment(Mesh& mesh, Vector3 p0, Vector3 p1, Color band, bool complete, Color inner,
                            float fringe) {
    AddBand(mesh, p0, p1, HALF_WIDTH, MeshZPos, band, fringe);
    if (complete) AddBand(mesh, p0, p1, INNER_HALF_WIDTH, INNER_Z, inner, fringe);
}

void TargetView::LateUpdate() {
    // The camera zooms between levels: the band edges stay one screen pixel soft.
    const float f = Feather::PixelFringe(transform());
    // The tolerance is relative: at a fringe of 0.01, changes up to 0.0002 are ignored, which
    // spares a rebuild in every frame of a slow zoom. The initial fringe of 0 lets the first
    // positive value through.
    if (std::fabs(f - _Fringe) <= 0.02f * _Fringe) return;
    _Fringe = f;
    if (!_MeshFilter->mesh().vertices.empty()) RebuildTargetingMesh();
}

void TargetView::RebuildTargetingMesh() {
    _Fringe = Feather::PixelFringe(transform());
    Mesh& m = _MeshFilter->EditMesh();
    // Clearing comes before the early return, so paths that have all shrunk to one cell or none
    // also vanish from the screen.
    m.Clear();
    const TargetManager* tm = TargetManager::Instance();
    bool any = false;
    for (int k = 0; k < 3; ++k)
        if (const BetterList<IntVector2>* path = tm->GetPath(k); path && path->size > 1) any = true;
    if (!any) return;

    const TavoGrid* grid = TavoGrid::Instance();
    const TavoPalette& pal = GameView::Instance()->currentPalette;
    static constexpr CellType KINDS[3] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};
    for (int k = 0; k < 3; ++k) {
        const BetterList<IntVector2>& path = *tm->GetPath(k);
        const CellType kind = KINDS[k];
        const bool complete = TargetManager::IsPathComplete(path);
        // A complete path swaps its colours: the wide band turns positive and the kind's own
        // colour moves to the inner line. The ending weight then blends that line into the band,
        // until both have the same colour at weight 1.
        const Color band = complete ? pal.GetPositiveColour() : pal.GetCellAltColour(kind);
        Color inner = pal.GetCellColour(kind);
        if (_ending_anim_weight > 0) inner = Color::Lerp(inner, pal.GetPositiveColour(), _ending_anim_weight);
        // A path of 4 cells gives 3 bands; one cell gives none.
        for (int i = 0; i + 1 < path.size; ++i)
            AddSegment(m, grid->GridToWorld(path[i]), grid->GridToWorld(path[i + 1]), band, complete, inner,
                       _Fringe);
    }
}
