// Path band mesh: one band per segment in the kind's colour, an inner line once the path is complete.
#include "render/TargetView.h"

#include "board/TargetManager.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"

namespace {
constexpr float HALF_WIDTH = GameView::connection_width * 0.5f;
constexpr float INNER_HALF_WIDTH = GameView::connection_width_complete * 0.5f;

void AddBand(Mesh& m, Vector3 p0, Vector3 p1, Vector3 n, float half, float z, Color c) {
    const int s = int(m.vertices.size());
    const Vector3 off(0, 0, z);
    m.vertices.push_back(p0 + n * half + off);
    m.vertices.push_back(p0 - n * half + off);
    m.vertices.push_back(p1 - n * half + off);
    m.vertices.push_back(p1 + n * half + off);
    for (int t : {0, 1, 2, 2, 3, 0}) m.triangles.push_back(s + t);
    m.colors.insert(m.colors.end(), 4, c);
}
} // namespace

void TargetView::Init() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    if (!_MeshFilter) _MeshFilter = gameObject()->AddComponent<MeshRenderer>();
    _MeshFilter->sortingOrder = ORDER;
}

void TargetView::Start() {
    EventState* game = RenderHooks::Get().GameState();
    _GameBinding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _GameBinding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
    TargetManager::Instance()->EventGridUpdated.Add(this, &TargetView::RebuildTargetingMesh);
    _Subscribed = true;
}

void TargetView::OnDestroy() {
    if (_Subscribed && TargetManager::Exists())
        TargetManager::Instance()->EventGridUpdated.Remove(this, &TargetView::RebuildTargetingMesh);
    MonoSingleton<TargetView>::OnDestroy();
}

void TargetView::OnGameEnter() {
    RenderHooks& hooks = RenderHooks::Get();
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
    _MeshFilter->mesh->Clear();
    _StageBinding.Forget();
}

void TargetView::OnInitLevelEnter() {
    _EndingTween.Kill();
    _MeshFilter->mesh->Clear();
    _ending_anim_weight = 0;
}

void TargetView::OnEndingLevelEnter() {
    _ending_anim_weight = 0;
    _EndingTween.Kill();
    _EndingTween = Tweens::To(0.0f, 1.0f, 0.5f,
                              [this](float v) {
                                  _ending_anim_weight = v;
                                  RebuildTargetingMesh();
                              })
                       .SetEase(Ease::OutQuad)
                       .SetLink(this);
}

void TargetView::AddSegment(Mesh& mesh, Vector3 p0, Vector3 p1, Color band, bool complete, Color inner) {
    const Vector3 n = Vector3::Cross(p1 - p0, Vector3::forward()).normalized();
    AddBand(mesh, p0, p1, n, HALF_WIDTH, MeshZPos, band);
    if (complete) AddBand(mesh, p0, p1, n, INNER_HALF_WIDTH, INNER_Z, inner);
}

void TargetView::RebuildTargetingMesh() {
    Mesh& m = *_MeshFilter->mesh;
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
        const Color band = complete ? pal.GetPositiveColour() : pal.GetCellAltColour(kind);
        Color inner = pal.GetCellColour(kind);
        if (_ending_anim_weight > 0) inner = Color::Lerp(inner, pal.GetPositiveColour(), _ending_anim_weight);
        for (int i = 0; i + 1 < path.size; ++i)
            AddSegment(m, grid->GridToWorld(path[i]), grid->GridToWorld(path[i + 1]), band, complete, inner);
    }
}
