// Blocked-segment flash: a smoothed alpha that rises while the engine keeps reporting the segment.
#include "render/TargetViewNegative.h"

#include "core/ExtensionMethods.h"
#include "engine/Time.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"

#include <cmath>

// Draws one thin strip between two cells and fades it in and out. ShowNegative stores the cells
// and asks for full alpha, Step moves the alpha towards that target during the WithinLevel stage,
// and BuildMesh writes the strip and withdraws the request. The flash therefore lasts as long as
// ShowNegative keeps being called between steps, and fades by itself afterwards.
void TargetViewNegative::Init() {
    _mesh_filter = gameObject()->GetComponent<MeshRenderer>();
    if (!_mesh_filter) _mesh_filter = gameObject()->AddComponent<MeshRenderer>();
    _mesh_renderer = _mesh_filter;
    _mesh_renderer->sortingOrder = ORDER;
    _mesh_renderer->material = Material::AlphaBlended;
    Mesh& m = _mesh_filter->EditMesh();
    m.vertices.assign(4, Vector3::zero());
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.colors.assign(4, Color::clear());
}

void TargetViewNegative::Start() {
    EventState* game = RenderHooks::Get().GameState();
    _GameBinding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _GameBinding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void TargetViewNegative::ShowNegative(IntVector2 a_from, IntVector2 a_to) {
    _negative_from = a_from;
    _negative_to = a_to;
    _alpha_target = 1;
}

void TargetViewNegative::Step(float deltaTime) {
    if (std::fabs(_alpha_value - _alpha_target) < 0.01f) {
        const bool settled = _alpha_value == _alpha_target;
        // Snapping ends the smoothing, which would otherwise creep towards its target. From 0.995
        // with target 1 the alpha becomes 1; from 0.005 with target 0 it becomes 0, and one last
        // build makes the strip fully transparent.
        _alpha_value = _alpha_target;
        // Faded out and nothing asked for: the mesh already shows nothing, and rebuilding it every
        // frame would keep the picture from ever resting.
        if (!settled || _alpha_target != 0) BuildMesh();
        return;
    }
    _alpha_value = Mathf::SmoothDamp(_alpha_value, _alpha_target, _alpha_vel, SMOOTH_TIME, deltaTime);
    // A value that has just come within 0.01 is left to the next step, which snaps it and builds
    // the mesh then. The target stays untouched until that build.
    if (std::fabs(_alpha_value - _alpha_target) >= 0.01f) BuildMesh();
}

void TargetViewNegative::BuildMesh() {
    const TavoGrid* grid = TavoGrid::Instance();
    const Vector3 a = grid->GridToWorld(_negative_from), b = grid->GridToWorld(_negative_to);
    // The cross product with the forward axis lies in the board plane at right angles to the
    // segment. For a segment along +x it is (0, -1, 0), so the corners lie 0.05 to either side and
    // the strip is 0.1 wide.
    const Vector3 n = Vector3::Cross(b - a, Vector3::forward()).normalized();
    const Vector3 z(0, 0, MESH_Z_POS);
    Mesh& m = _mesh_filter->EditMesh();
    // Level set-up and game exit empty the mesh, so the four corners may have to be made again
    // before they are indexed.
    if (m.vertices.size() != 4) m.vertices.assign(4, Vector3::zero());
    m.vertices[0] = a + n * WIDTH + z;
    m.vertices[1] = a - n * WIDTH + z;
    m.vertices[2] = b - n * WIDTH + z;
    m.vertices[3] = b + n * WIDTH + z;
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.colors.assign(4, ExtensionMethods::WithAlpha(GameView::Instance()->currentPalette.GetNegativeColour(),
                                                   _alpha_value));
    // The request is used up by each build. Without this reset the alpha would stay at 1 after the
    // last ShowNegative.
    _alpha_target = 0;
}

void TargetViewNegative::OnGameEnter() {
    ZeroAlpha();
    RenderHooks& hooks = RenderHooks::Get();
    _StageBinding.Forget();
    _StageBinding.Bind(hooks.Stage(GameStage::InitLevel), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    _StageBinding.Bind(hooks.Stage(GameStage::InitRewardTryte), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    EventState* within = hooks.Stage(GameStage::WithinLevel);
    _StageBinding.Bind(within, StateBinding::On::Enter, [this] { OnWithinLevelEnter(); });
    _StageBinding.Bind(within, StateBinding::On::Update, [this] { Step(Time::deltaTime()); });
    _StageBinding.Bind(within, StateBinding::On::Exit, [this] { OnWithinLevelExit(); });
}

void TargetViewNegative::OnGameExit() {
    _mesh_filter->EditMesh().Clear();
    _StageBinding.Forget();
}

void TargetViewNegative::OnInitLevelEnter() {
    // With alpha and target both at 0, Step rebuilds nothing, so a strip from the previous level
    // has to be removed here.
    _mesh_filter->EditMesh().Clear();
    ZeroAlpha();
}

void TargetViewNegative::OnWithinLevelEnter() {
    _mesh_renderer->visible = true;
    ZeroAlpha();
}

void TargetViewNegative::OnWithinLevelExit() {
    _mesh_renderer->visible = false;
}
