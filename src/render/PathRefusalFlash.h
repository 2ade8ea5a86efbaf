// The flash, in the negative colour, of the path segment that blocks the move the finger attempts.
#pragma once
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "engine/Mesh.h"

// Scene set-up: an object (best a child of the board view's object); the MeshRenderer is made if
// missing. In its first frame it installs itself as the path engine's showNegative hook; it follows the Game
// state and the InitLevel, InitRewardTryte and WithinLevel stages by itself (RenderHooks).
class GameView;
class GridLayout;

// Placed by the grid mapping, in the board view's palette; both outlive it.
class PathRefusalFlash : public Singleton<PathRefusalFlash> {
public:
    PathRefusalFlash(const GridLayout& grid, const GameView& view) : grid_(grid), view_(view) {}

    static constexpr float kMeshZPos = 0.3f;
    static constexpr float kAnimTime = 0.5f;
    static constexpr float kWidth = 0.05f;
    static constexpr float kSmoothTime = 0.2f;
    static constexpr int kOrder = -8;

    void ShowNegative(IntVector2 from, IntVector2 to);
    // One frame of the play stage with that time step.
    void Step(float deltaTime);
    float AlphaValue() const { return alphaValue_; }
    const Mesh& GetMesh() const { return meshFilter_->GetMesh(); }
    bool IsShown() const { return meshRenderer_->visible; }

    void OnGameEnter();
    void OnGameExit();
    void OnInitLevelEnter();
    void OnWithinLevelEnter();
    void OnWithinLevelExit();

    void Init() override;
    void Start() override;

private:
    void BuildMesh();
    void ZeroAlpha() { alphaTarget_ = alphaValue_ = alphaVel_ = 0; }

    const GridLayout& grid_;
    const GameView& view_;
    IntVector2 negativeFrom_, negativeTo_;
    MeshRenderer* meshFilter_ = nullptr;
    MeshRenderer* meshRenderer_ = nullptr;
    float alphaTarget_ = 0, alphaValue_ = 0, alphaVel_ = 0;
    StateBinding gameBinding_, stageBinding_;
};
