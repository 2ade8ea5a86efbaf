// The tryte reward animation: the set's trytes fly in, wait in a row, then fly into the count panel.
#pragma once
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "engine/Maths.h"
#include "engine/Tween.h"
#include "render/RewardAnimation.h"

class GridReference;
class Pool;
class TavoUIMeshTri;
class UICanvas;
class UIRect;
class UITryteCountViewNEW;

// Put it on an object under a screen canvas. Each tryte is a TavoUIMeshTri in screen-space mode, taken
// from the Pool on the same object (one is added when there is none). Positions are canvas positions
// through screenspace_grid, a 4 x 8 reference grid over the game camera's view: the start lies right of
// the view at half height; the row stands on grid line ROW_Y, centred, 0.75 grid columns apart. Every
// tryte that reaches collect_target raises EventOnTryteTweenFinished once; TryteManager, which owns the
// set's trytes from the moment the set was recorded, shows one more for each.
class RewardTryte : public RewardAnimation {
public:
    static constexpr float SPAWN_INTERVAL = 0.2f;
    static constexpr float FLY_TIME = 0.95f;
    static constexpr float TURN_DEGREES = 119.988f;
    static constexpr float LINGER_TIME = 1.9f;

    VoidDelegate EventOnTryteTweenFinished;
    GridReference* screenspace_grid = nullptr;
    UIRect* collect_target = nullptr;
    UITryteCountViewNEW* tryte_count_view = nullptr;

    void Play() override;
    bool IsComplete() const override { return _completed_animation; }

    int RewardCount() const { return _reward_count; }
    const BetterList<TavoUIMeshTri*>& Trytes() const { return _tryte_transforms; }
    // Canvas positions: where the trytes come from, and where each waits in the row.
    Vector3 OffscreenPosition() const { return _offscreen_position; }
    const BetterList<Vector3>& OnscreenPositions() const { return _onscreen_positions; }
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
    Routine wait();
    // Tweens a tryte's anchored position to a canvas position.
    void FlyTo(TavoUIMeshTri* tryte, Vector3 to, Ease ease) const;

    UICanvas* _canvas = nullptr;
    Pool* _pool = nullptr;
    Vector3 _offscreen_position;
    BetterList<Vector3> _onscreen_positions;
    BetterList<TavoUIMeshTri*> _tryte_transforms;
    bool _completed_animation = false;
    int _reward_count = 0;
    bool _subscribed = false;
};
