// Path band mesh: one band per segment in the kind's colour, an inner line once the path is complete.
#include "render/PathView.h"

#include "board/PathController.h"
#include "render/Feather.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/RenderHooks.h"

#include <cmath>
#include <vector>

namespace {
// Turns the three paths of the path engine into a single mesh. A rebuild compares what each kind
// would be drawn from with what it was last built from, renews only the kinds that differ in their
// own cached meshes, then joins the three caches. Grid updates, the ending tween and a change of
// pixel size in LateUpdate set it off. Whoever clears the shared mesh must also call ForgetBands,
// or unchanged kinds would be skipped and stay missing.
constexpr float kHalfWidth = GameView::kConnectionWidth * 0.5f;
constexpr float kInnerHalfWidth = GameView::kConnectionWidthComplete * 0.5f;

// A band with feathered long edges; its square ends lie under the cells. The band's shape is kept
// between calls, so that rebuilding a path allocates nothing once its mesh has grown to size.
void AddBand(Mesh& m, Vector3 p0, Vector3 p1, float half, float z, Color c, float fringe) {
    static Shape band;
    band.Clear();
    const Vector3 off(0, 0, z);
    Feather::Band(p0 + off, p1 + off, 2 * half, band);
    Feather::Append(m, band, fringe, c);
}
} // namespace

void PathView::Init() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (!meshFilter_) meshFilter_ = GetGameObject()->AddComponent<MeshRenderer>();
    meshFilter_->sortingOrder = kOrder;
    meshFilter_->material = Material::AlphaBlended;
}

void PathView::Start() {
    EventState* game = RenderHooks::Get().GameState();
    gameBinding_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    gameBinding_.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
    paths_.eventGridUpdated.Add(this, &PathView::RebuildTargetingMesh);
    subscribed_ = true;
}

void PathView::OnDestroy() {
    // The flag covers an object destroyed before Start ran, which has nothing to remove.
    if (subscribed_) paths_.eventGridUpdated.Remove(this, &PathView::RebuildTargetingMesh);
    Singleton<PathView>::OnDestroy();
}

void PathView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
    stageBinding_.Forget();
    stageBinding_.Bind(hooks.Stage(PlayPhase::InitLevel), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    stageBinding_.Bind(hooks.Stage(PlayPhase::InitRewardTryte), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    stageBinding_.Bind(hooks.Stage(PlayPhase::EndingLevel), StateBinding::On::Enter,
                       [this] { OnEndingLevelEnter(); });
}

void PathView::OnGameExit() {
    // Killed before the mesh is cleared: a later tween step would call RebuildTargetingMesh and
    // draw the paths again.
    endingTween_.Kill();
    meshFilter_->EditMesh().Clear();
    ForgetBands();
    stageBinding_.Forget();
}

void PathView::OnInitLevelEnter() {
    endingTween_.Kill();
    meshFilter_->EditMesh().Clear();
    ForgetBands();
    endingAnimWeight_ = 0;
}

void PathView::OnEndingLevelEnter() {
    endingAnimWeight_ = 0;
    endingTween_.Kill();
    endingTween_ = Tweens::To(0.0f, 1.0f, 0.5f,
                              [this](float v) {
                                  endingAnimWeight_ = v;
                                  RebuildTargetingMesh();
                              })
                       .SetEase(Ease::OutQuad)
                       .SetLink(this);
}

void PathView::AddSegment(Mesh& mesh, Vector3 p0, Vector3 p1, Color band, bool complete, Color inner,
                          float fringe) {
    AddBand(mesh, p0, p1, kHalfWidth, kMeshZPos, band, fringe);
    if (complete) AddBand(mesh, p0, p1, kInnerHalfWidth, kInnerZ, inner, fringe);
}

void PathView::LateUpdate() {
    // The camera zooms between levels: the band edges stay one screen pixel soft.
    const float f = Feather::PixelFringe(GetTransform());
    // The tolerance is relative: at a fringe of 0.01, changes up to 0.0002 are ignored. While
    // fringe_ is still 0, any other value passes.
    if (std::fabs(f - fringe_) <= 0.02f * fringe_) return;
    fringe_ = f;
    if (!meshFilter_->GetMesh().vertices.empty()) RebuildTargetingMesh();
}

void PathView::RebuildTargetingMesh() {
    // Measured here as well, since the other callers do not come through LateUpdate. SameAs
    // compares the fringe exactly, so even a change below LateUpdate's tolerance rebuilds all
    // three kinds.
    fringe_ = Feather::PixelFringe(GetTransform());
    const PathEngine& tm = paths_.Engine();
    const GridLayout* grid = &grid_;
    const Palette& pal = view_.currentPalette;
    static constexpr CellType kKinds[3] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};
    // A move edits one path: only the kinds whose bands would come out different are built again.
    bool changed = false;
    for (int k = 0; k < 3; ++k) {
        const std::vector<IntVector2>& path = *tm.GetPath(k);
        const CellType kind = kKinds[k];
        KindBands want;
        // The point lists change hands instead of being allocated: want borrows the scratch list
        // and gives it back if the kind is unchanged; otherwise the kind keeps it and its old list
        // becomes the next scratch.
        want.points = std::move(scratchPoints_);
        want.points.clear();
        if (path.size() > 1)
            for (IntVector2 cell : path) want.points.push_back(grid->GridToWorld(cell));
        want.complete = tm.IsPathComplete(path);
        want.band = want.complete ? pal.GetPositiveColour() : pal.GetCellAltColour(kind);
        want.inner = pal.GetCellColour(kind);
        if (endingAnimWeight_ > 0)
            want.inner = Color::Lerp(want.inner, pal.GetPositiveColour(), endingAnimWeight_);
        want.fringe = fringe_;
        KindBands& have = kinds_[size_t(k)];
        if (have.built && have.SameAs(want)) {
            scratchPoints_ = std::move(want.points);
            continue;
        }
        changed = true;
        want.mesh = std::move(have.mesh);
        want.mesh.Clear();
        // Written as i + 1 < size because size is unsigned and may be 0. Three points give the
        // segments 0-1 and 1-2; an empty list gives an empty mesh, which removes the kind's old
        // bands.
        for (size_t i = 0; i + 1 < want.points.size(); ++i)
            AddSegment(want.mesh, want.points[i], want.points[i + 1], want.band, want.complete, want.inner,
                       fringe_);
        want.built = true;
        // The old points must be taken before the next line overwrites have.
        scratchPoints_ = std::move(have.points);
        have = std::move(want);
    }
    if (!changed) return;
    Mesh& m = meshFilter_->EditMesh();
    m.Clear();
    for (const KindBands& kind : kinds_) {
        // Each kind's indices count from 0, so they are shifted by the vertices already joined:
        // after a first kind of 8 vertices, index 0 of the second becomes 8.
        const int base = int(m.vertices.size());
        m.vertices.insert(m.vertices.end(), kind.mesh.vertices.begin(), kind.mesh.vertices.end());
        m.colors.insert(m.colors.end(), kind.mesh.colors.begin(), kind.mesh.colors.end());
        for (int t : kind.mesh.triangles) m.triangles.push_back(base + t);
    }
}

bool PathView::KindBands::SameAs(const KindBands& o) const {
    // The built flag is left out, so the caller has to test it separately.
    return points == o.points && complete == o.complete && band == o.band && inner == o.inner &&
           fringe == o.fringe;
}

void PathView::ForgetBands() {
    // Only the flag is dropped. The stale meshes cannot reach the screen, because the next rebuild
    // renews all three before joining them.
    for (KindBands& kind : kinds_) kind.built = false;
}
