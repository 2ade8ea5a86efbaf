// Blocked-segment flash: a smoothed alpha that rises while the engine keeps reporting the segment.
#include "render/PathRefusalFlash.h"

#include "core/ExtensionMethods.h"
#include "engine/Time.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/RenderHooks.h"

#include <cmath>

// Flashes a refused segment as a coloured quad. ShowNegative stores the segment and sets the alpha
// target to 1, Step moves the alpha towards the target during WithinLevel, and BuildMesh draws the
// quad and puts the target back to 0. The flash therefore rises while ShowNegative keeps being
// called between steps, and fades once the calls stop. Init must run first, as the other methods
// use its renderer unchecked.
void PathRefusalFlash::Init() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (!meshFilter_) meshFilter_ = GetGameObject()->AddComponent<MeshRenderer>();
    meshRenderer_ = meshFilter_;
    meshRenderer_->sortingOrder = kOrder;
    meshRenderer_->material = Material::AlphaBlended;
    Mesh& m = meshFilter_->EditMesh();
    m.vertices.assign(4, Vector3::Zero());
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.colors.assign(4, Color::Clear());
}

void PathRefusalFlash::Start() {
    EventState* game = RenderHooks::Get().GameState();
    gameBinding_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    gameBinding_.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void PathRefusalFlash::ShowNegative(IntVector2 from, IntVector2 to) {
    negativeFrom_ = from;
    negativeTo_ = to;
    alphaTarget_ = 1;
}

void PathRefusalFlash::Step(float deltaTime) {
    if (std::fabs(alphaValue_ - alphaTarget_) < 0.01f) {
        const bool settled = alphaValue_ == alphaTarget_;
        // Snapping ends the slow tail of the smoothing. A fading 0.006 becomes 0 and is drawn once
        // more, fully transparent; the next step finds it settled and leaves the mesh alone.
        alphaValue_ = alphaTarget_;
        // Faded out and nothing asked for: the mesh already shows nothing, and rebuilding it every
        // frame would keep the picture from ever resting.
        if (!settled || alphaTarget_ != 0) BuildMesh();
        return;
    }
    // alphaVel_ carries the smoothing speed from one step to the next, so a change of target bends
    // the motion instead of making it jump.
    alphaValue_ = Mathf::SmoothDamp(alphaValue_, alphaTarget_, alphaVel_, kSmoothTime, deltaTime);
    // Within 0.01 of the target the build is left to the next step, which snaps to the exact value
    // first.
    if (std::fabs(alphaValue_ - alphaTarget_) >= 0.01f) BuildMesh();
}

void PathRefusalFlash::BuildMesh() {
    const GridLayout* grid = &grid_;
    const Vector3 a = grid->GridToWorld(negativeFrom_), b = grid->GridToWorld(negativeTo_);
    // A unit vector across the segment, so the quad is twice kWidth wide whatever the segment's
    // length.
    const Vector3 n = Vector3::Cross(b - a, Vector3::Forward()).Normalized();
    const Vector3 z(0, 0, kMeshZPos);
    Mesh& m = meshFilter_->EditMesh();
    // The mesh is cleared on Game exit and at level set-up, so its four vertices may have to be
    // restored before they are indexed.
    if (m.vertices.size() != 4) m.vertices.assign(4, Vector3::Zero());
    // The corners run round the quad, two at each end, so triangles 0-1-2 and 0-2-3 share the
    // diagonal from 0 to 2.
    m.vertices[0] = a + n * kWidth + z;
    m.vertices[1] = a - n * kWidth + z;
    m.vertices[2] = b - n * kWidth + z;
    m.vertices[3] = b + n * kWidth + z;
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.colors.assign(4, ExtensionMethods::WithAlpha(view_.currentPalette.GetNegativeColour(), alphaValue_));
    // Uses up the request: without another ShowNegative call, the next step starts the fade.
    alphaTarget_ = 0;
}

void PathRefusalFlash::OnGameEnter() {
    ZeroAlpha();
    RenderHooks& hooks = RenderHooks::Get();
    stageBinding_.Forget();
    stageBinding_.Bind(hooks.Stage(PlayPhase::InitLevel), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    // A reward tryte starts from the same cleared state as an ordinary level.
    stageBinding_.Bind(hooks.Stage(PlayPhase::InitRewardTryte), StateBinding::On::Enter,
                       [this] { OnInitLevelEnter(); });
    EventState* within = hooks.Stage(PlayPhase::WithinLevel);
    stageBinding_.Bind(within, StateBinding::On::Enter, [this] { OnWithinLevelEnter(); });
    stageBinding_.Bind(within, StateBinding::On::Update, [this] { Step(Time::DeltaTime()); });
    stageBinding_.Bind(within, StateBinding::On::Exit, [this] { OnWithinLevelExit(); });
}

void PathRefusalFlash::OnGameExit() {
    meshFilter_->EditMesh().Clear();
    stageBinding_.Forget();
}

void PathRefusalFlash::OnInitLevelEnter() {
    meshFilter_->EditMesh().Clear();
    ZeroAlpha();
}

void PathRefusalFlash::OnWithinLevelEnter() {
    meshRenderer_->visible = true;
    ZeroAlpha();
}

void PathRefusalFlash::OnWithinLevelExit() {
    // Step no longer runs outside this stage, so a half-faded flash would stay on screen if it
    // were not hidden.
    meshRenderer_->visible = false;
}
