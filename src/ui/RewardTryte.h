// The tryte reward animation: the set's trytes fly in, wait in a row, then fly into the count panel.
#pragma once
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "engine/Maths.h"
#include "engine/Tween.h"
#include "render/RewardAnimation.h"

class GridReference;
class Pool;
class TriangleIconMesh;
class UICanvas;
class UIRect;
class TryteCountPanel;

// Put it on an object under a screen canvas. Each tryte is a TriangleIconMesh in screen-space mode, taken
// from the Pool on the same object (one is added when there is none). Positions are canvas positions
// through screenspace_grid, a 4 x 8 reference grid over the game camera's view: the start lies right of
// the view at half height; the row stands on grid line ROW_Y, centred, 0.75 grid columns apart. Every
// tryte that reaches collect_target raises EventOnTryteTweenFinished once; TryteManager, which owns the
// set's trytes from the moment the set was recorded, shows one more for each.
class RewardTryte : public RewardAnimation {
public:
    static constexpr float kSpawnInterval = 0.2f;
    static constexpr float kFlyTime = 0.95f;
    static constexpr float kTurnDegrees = 119.988f;
    static constexpr float kLingerTime = 1.9f;

    VoidDelegate eventOnTryteTweenFinished;
    GridReference* screenspaceGrid = nullptr;
    UIRect* collectTarget = nullptr;
    TryteCountPanel* tryteCountView = nullptr;

    void Play() override;
    bool IsComplete() const override { return completedAnimation_; }

    int RewardCount() const { return rewardCount_; }
    const BetterList<TriangleIconMesh*>& Trytes() const { return tryteTransforms_; }
    // Canvas positions: where the trytes come from, and where each waits in the row.
    Vector3 OffscreenPosition() const { return offscreenPosition_; }
    const BetterList<Vector3>& OnscreenPositions() const { return onscreenPositions_; }
    // The canvas position of collect_target's centre now.
    Vector3 CollectPosition() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnsurePool();
    GameObject* MakeTryte();
    // The reference grid follows the canvas's size and scale as the window and camera change.
    void FitGrid();
    void OnGameExit();
    void ReturnAll();
    Routine GetWait();
    // Tweens a tryte's anchored position to a canvas position.
    void FlyTo(TriangleIconMesh* tryte, Vector3 to, Ease ease) const;

    UICanvas* canvas_ = nullptr;
    Pool* pool_ = nullptr;
    Vector3 offscreenPosition_;
    BetterList<Vector3> onscreenPositions_;
    BetterList<TriangleIconMesh*> tryteTransforms_;
    bool completedAnimation_ = false;
    int rewardCount_ = 0;
    bool subscribed_ = false;
};
