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
constexpr float kHalfWidth = GameView::kConnectionWidth * 0.5f;
constexpr float kInnerHalfWidth = GameView::kConnectionWidthComplete * 0.5f;

// A band with feathered long edges; its square ends lie under the cells.
void AddBand(Mesh& m, Vector3 p0, Vector3 p1, float half, float z, Color c, float fringe) {
    Shape band;
    const Vector3 off(0, 0, z);
    Feather::Band(p0 + off, p1 + off, 2 * half, band);
    std::vector<Vector3> verts;
    std::vector<Color> colours;
    Feather::Place(band, fringe, verts);
    Feather::Paint(band, fringe, c, colours);
    const int s = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), verts.begin(), verts.end());
    m.colors.insert(m.colors.end(), colours.begin(), colours.end());
    for (int t : band.tris) m.triangles.push_back(s + t);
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
    endingTween_.Kill();
    meshFilter_->EditMesh().Clear();
    stageBinding_.Forget();
}

void PathView::OnInitLevelEnter() {
    endingTween_.Kill();
    meshFilter_->EditMesh().Clear();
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
    if (std::fabs(f - fringe_) <= 0.02f * fringe_) return;
    fringe_ = f;
    if (!meshFilter_->GetMesh().vertices.empty()) RebuildTargetingMesh();
}

void PathView::RebuildTargetingMesh() {
    fringe_ = Feather::PixelFringe(GetTransform());
    Mesh& m = meshFilter_->EditMesh();
    m.Clear();
    const PathEngine& tm = paths_.Engine();
    bool any = false;
    for (int k = 0; k < 3; ++k)
        if (const std::vector<IntVector2>* path = tm.GetPath(k); path && path->size() > 1) any = true;
    if (!any) return;

    const GridLayout* grid = &grid_;
    const Palette& pal = view_.currentPalette;
    static constexpr CellType kKinds[3] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};
    for (int k = 0; k < 3; ++k) {
        const std::vector<IntVector2>& path = *tm.GetPath(k);
        const CellType kind = kKinds[k];
        const bool complete = tm.IsPathComplete(path);
        const Color band = complete ? pal.GetPositiveColour() : pal.GetCellAltColour(kind);
        Color inner = pal.GetCellColour(kind);
        if (endingAnimWeight_ > 0) inner = Color::Lerp(inner, pal.GetPositiveColour(), endingAnimWeight_);
        for (size_t i = 0; i + 1 < path.size(); ++i)
            AddSegment(m, grid->GridToWorld(path[i]), grid->GridToWorld(path[i + 1]), band, complete, inner,
                       fringe_);
    }
}
