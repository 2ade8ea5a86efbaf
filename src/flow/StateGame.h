// Level play: loads the selected level, watches for its solution, records it and moves through the set.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/EventState.h"
#include "core/FiniteStateMachine.h"
#include "core/GameEnums.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "core/StateChangeRequest.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Drives the game-state manager's Game state with a stage machine of its own (InitLevel, WithinLevel,
// EndingLevel and the three tryte-reward stages), one stage change per frame. The board, its views and
// the save data are reached directly; the screens above level play (pause, level selection) only
// through the game-state manager's states and the two hand-over events below, so they plug in without
// changes here.
class StateGame : public MonoSingleton<StateGame> {
public:
    // The shared vocabulary, under the names the screens have always used.
    using GameType = ::GameType;
    using GameStage = ::GameStage;

    static constexpr int MAX_STAGE_LEVEL = 25;
    static constexpr int MIN_GRID = 3;

    GameType gameType = GameType::Stage;
    // The Game state was left: pending level-loaded steps stop.
    bool did_exit_game = false;

    VoidDelegate EventLevelLoaded;
    VoidDelegate EventLevelLoaded1;
    VoidDelegate EventLevelLoaded2;
    VoidDelegate EventLevelLoadedRewardTryte;
    VoidDelegate EventEndingLevelEnter;
    // Hand-overs to the screens above level play: the pause view hides before a tryte reward, and the
    // level selection is passed through without its slide when level play returns two screens at once.
    VoidDelegate EventHidePauseView;
    VoidDelegate EventSkipLevelSelectAnimation;
    // The board starts sliding out of the level, for this many seconds (the pause corner goes with it).
    Delegate<float> EventLeavingLevel;

    StateGame();

    // Its own creation step: registered, and initialised, by its first Instance lookup.
    void Awake() override;
    void Init() override;
    void OnDestroy() override;
    // Without slides, the level starts in the frame the Game state is entered.
    void LateUpdate() override;
    // Sent to the background or out of focus during a level, the game pauses it.
    void OnApplicationPause(bool paused) override;

    int SizeX() const { return _GridSize.x; }
    int SizeY() const { return _GridSize.y; }
    IntVector2 GridSize() const { return _GridSize; }
    bool IsRewardingTryte() const { return _IsRewardingTryte; }
    bool InReward() const { return _in_reward; }
    // The board is sliding out of the level, back to a list.
    bool IsAnimating() const { return _IsAnimating; }

    EventState* GetState(GameStage a_State);
    // The current stage, or nullptr outside the Game state.
    EventState* CurrentState() const;
    // Requests a stage change for this frame; a second request in the same frame is dropped.
    void PushState(GameStage a_State);

    void SetStage(int a_Stage) { _SelectedStage = a_Stage; }
    // Falls back to level 0 with an error when the set has no such level.
    void SetLevel(int level);
    int GetCurrentStage() const { return _SelectedStage; }
    int GetCurrentLevel() const { return _SelectedLevel; }
    const std::string& GetLevelName() const { return _level_name; }
    // The level being played (nullptr during a reward or when the level could not be loaded).
    const BoardLayout* CurrentBoard() const { return _CurrBoard.get(); }
    bool HasNextLevel() const;

    // The level's board size, which the grid is told and laid out for (at least 3 x 3 with animate).
    void SetGridSize(IntVector2 size);
    void SetGridSize(IntVector2 size, bool animate);
    // How long the grid's camera eases to a new size: longer in the Game state, twice as long on the
    // first run, nothing with the swipe animation off.
    float GridSlideTime(bool inGame) const;

    // The pause opens in this frame's step, after the stage machine, if the level can still be paused
    // then (a level solved in the same frame is not).
    void SetPause();
    // Within a level whose board is home, not paused, on top of the stack, outside a reward.
    bool CanPause() const;
    void AnimateToStageSelect();
    void EnterStageSelect();
    // Slides the board out to the right and runs `arrived` at the end (the pops back to a list). Until
    // then the stack is held for the slide, the board takes no touches and the level cannot pause.
    // Does nothing when the board is already leaving.
    void LeaveLevel(std::function<void()> arrived);

    // The level name of a set and level index: "A 01" for index 0, "A 10" for index 9.
    static std::string LevelName(const std::string& stage_id, int level);

private:
    void OnGameEnter();
    // Starts the stage machine with InitLevel, once per entry into the Game state.
    void StartLevelPlay();
    void OnGameUpdate();
    void OnGameExit();

    void OnInitLevelEnter();
    void OnInitLevelUpdate();
    void OnWithinLevelEnter();
    void OnWithinLevelUpdate();
    void OnEndingLevelEnter();
    void OnEndingLevelUpdate();
    void OnEndingLevelExit();
    void OnInitRewardTryteEnter();
    void OnInitRewardTryteUpdate();
    void OnWithinRewardTryteEnter() {}
    void OnWithinRewardTryteUpdate();
    void OnEndingRewardTryteEnter() {}
    void OnEndingRewardTryteUpdate();

    void RecordResult();
    // The set being played in its progression (daily or campaign); nullptr for generated runs.
    const Stage* PlayedSet() const;
    // The completed set's trytes are owned at once, so they are saved in the same write as the set.
    void CreditSetReward();
    // Tells the grid the level's size and the slide time of the screen now shown, and lays it out.
    void LayOutGrid(bool animate);

    Routine LevelLoadedSteps();
    Routine MemoryCleanUp();

    int _SelectedStage = 0;
    int _SelectedLevel = 0;
    std::shared_ptr<BoardLayout> _CurrBoard;
    // The layout whose cells the board reads; outlives _CurrBoard through a reward.
    std::shared_ptr<BoardLayout> _BoardInPlay;
    IntVector2 _GridSize{3, 3};
    FiniteStateMachine _FSM;
    std::array<EventState, size_t(GameStage::GameStageCount)> _EventStates;
    StateChangeRequest _Change;
    StateBinding _GameBinding;
    bool _FirstGameUpdate = true;
    bool _IsAnimating = false;
    bool _IsRewardingTryte = false;
    bool _in_reward = false;
    // SetPause was asked for in this frame.
    bool _PauseWanted = false;
    // The window lost the focus during the level when it could not pause: it pauses once it can.
    bool _PauseWhenPlayable = false;
    std::string _level_name;
    RoutineId _LevelLoadedSteps = 0;
};
