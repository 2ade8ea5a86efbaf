// Thin lines joining every pair of neighbouring non-empty cells, faded in for play and out at its end.
#pragma once
#include "core/BetterList.h"
#include "core/StateBinding.h"
#include "engine/Mesh.h"
#include "engine/Tween.h"

#include <vector>

// Scene set-up: an object with a MeshRenderer (made if missing), best a child of the board view's
// object. It subscribes to the Game state and, on each Game entry, to the WithinLevel and EndingLevel
// stages itself (RenderHooks); level play must call OnLevelLoaded on StateGame::EventLevelLoaded.
class GameBoard;
class GameView;
class GridLayout;

// The board, the grid mapping and the board view (shapes and palette) it is made with outlive it.
class GridLinesView : public Behaviour {
public:
    GridLinesView(const GameBoard& board, const GridLayout& grid, GameView& view)
        : board_(board), grid_(grid), view_(view) {}

    static constexpr int kOrder = -20;
    float width = 0.01f;
    float aaWidth = 0.01f;

    void BuildMesh();
    void ApplyAlpha();
    float Alpha() const { return animAlphaHandle_; }
    const Mesh& GetMesh() const { return meshFilter_->GetMesh(); }

    void OnGameEnter();
    void OnGameExit();
    void OnLevelLoaded();
    void OnWithinLevelEnter();
    void OnEndingLevelEnter();
    void OnPaletteSwapped();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StopAnimations();
    void AnimateAlpha(float from, float to, float duration);

    const GameBoard& board_;
    const GridLayout& grid_;
    GameView& view_;
    MeshRenderer* meshFilter_ = nullptr;
    float animAlphaHandle_ = 0;
    std::vector<Color> meshColourCache_;
    BetterList<Tween> tweenerList_;
    StateBinding gameBinding_, stageBinding_;
    bool paletteSubscribed_ = false;
};
