// One step of the end-of-set reward: decides when the reward opens whether it has something to show,
// lists itself on the board view, and is played there in turn.
#pragma once
#include "core/GameEnums.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <functional>

class EventState;
struct GameProgression;
struct Stage;

// A scene object, made after the scene's builder has handed the render layer its game-state manager
// (RenderHooks::screens) and board view. On each Game entry it subscribes to the opening of the reward (the
// InitRewardTryte stage of level play); when that opens and ShouldPlay() holds, it waits 1 + priority frame
// ends and then adds itself to GameView's reward queue, so lower priorities play first. The board view plays
// the queue one step after another (Play, then wait for IsComplete). The queue holds a step without owning
// it: the step lives as long as its scene object.
class RewardAnimation : public Behaviour {
public:
    int priority = 0;

    // Level play's selected set (level play sits above this layer and installs it; default 0).
    static inline std::function<int()> selectedStage;
    // Level play's game type, the levels of that type and the campaign (installed the same way;
    // defaults: Stage, none, none).
    static inline std::function<GameType()> gameType;
    static inline std::function<const GameProgression*()> progression;
    static inline std::function<const GameProgression*()> campaign;

    virtual void Play() {}
    virtual bool IsComplete() const { return true; }
    virtual bool ShouldPlay() { return true; }

    void Awake() override;
    void OnDestroy() override;

    // The set just completed in the progression being played, or nullptr.
    static const Stage* CurrentStage();
    static int CurrentRewardCount();
    // This set crosses the threshold: the count before its reward (TryteManager shows the set's trytes
    // only as they arrive) is below it, the count after not.
    static bool Crosses(int threshold);

private:
    void OnGameEnter();
    void OnInitRewardEnter();
    Routine AddDelay();

    EventState* gameState_ = nullptr;
};
