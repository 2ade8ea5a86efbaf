// The tryte reward animation: the set's trytes fly in, wait in a row, then fly into the count panel.
#pragma once
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "engine/Maths.h"
#include "ui/RewardStep.h"

class Pool;
class Transform;
class UITryteCountViewNEW;

// Tryte copies are small triangle meshes taken from the Pool on the same object (one is added, with
// the default tryte as its template, when the object has none). Positions are world points through
// the game camera: the start lies right of the view at half height; the row stands at the height of
// the middle of a 4 x 8 reference grid laid over the view, centred, 0.75 grid columns apart. Every
// tryte that reaches the panel raises EventOnTryteTweenFinished once; TryteManager, which owns the
// set's trytes from the moment the set was recorded, shows one more for each.
class RewardTryte : public RewardStep {
public:
    static constexpr float SPAWN_INTERVAL = 0.2f;
    static constexpr float FLY_TIME = 0.95f;
    static constexpr float TURN_DEGREES = 119.988f;
    static constexpr float LINGER_TIME = 1.9f;
    static constexpr int SORTING_ORDER = 940;

    VoidDelegate EventOnTryteTweenFinished;
    UITryteCountViewNEW* tryte_count_view = nullptr;

    void Play() override;
    bool IsComplete() const override { return _completed_animation; }

    int RewardCount() const { return _reward_count; }
    const BetterList<Transform*>& Trytes() const { return _tryte_transforms; }

    void Start() override;
    void OnDestroy() override;

private:
    void EnsurePool();
    GameObject* MakeTryte();
    void OnGameExit();
    void ReturnAll();
    Routine wait();

    Pool* _pool = nullptr;
    Vector3 _offscreen_position;
    BetterList<Vector3> _onscreen_positions;
    BetterList<Transform*> _tryte_transforms;
    bool _completed_animation = false;
    int _reward_count = 0;
    bool _subscribed = false;
};
