// The flash, in the negative colour, of the path segment that blocks the move the finger attempts.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "engine/Mesh.h"

// Scene set-up: an object (best a child of the board view's object); the MeshRenderer is made if
// missing. In its first frame it installs itself as the path engine's showNegative hook; it follows the Game
// state and the InitLevel, InitRewardTryte and WithinLevel stages by itself (RenderHooks).
class TargetViewNegative : public MonoSingleton<TargetViewNegative> {
public:
    static constexpr float MESH_Z_POS = 0.3f;
    static constexpr float ANIM_TIME = 0.5f;
    static constexpr float WIDTH = 0.05f;
    static constexpr float SMOOTH_TIME = 0.2f;
    static constexpr int ORDER = -8;

    void ShowNegative(IntVector2 a_from, IntVector2 a_to);
    // One frame of the play stage with that time step.
    void Step(float deltaTime);
    float AlphaValue() const { return _alpha_value; }
    const Mesh& GetMesh() const { return _mesh_filter->mesh(); }
    bool IsShown() const { return _mesh_renderer->visible; }

    void OnGameEnter();
    void OnGameExit();
    void OnInitLevelEnter();
    void OnWithinLevelEnter();
    void OnWithinLevelExit();

    void Init() override;
    void Start() override;

private:
    void BuildMesh();
    void ZeroAlpha() { _alpha_target = _alpha_value = _alpha_vel = 0; }

    IntVector2 _negative_from, _negative_to;
    MeshRenderer* _mesh_filter = nullptr;
    MeshRenderer* _mesh_renderer = nullptr;
    float _alpha_target = 0, _alpha_value = 0, _alpha_vel = 0;
    StateBinding _GameBinding, _StageBinding;
};
