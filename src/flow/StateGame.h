// Level play: loads the selected level, watches for its solution, records it and moves through the set.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/EventState.h"
#include "core/FiniteStateMachine.h"
#include "core/GameEnums.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "core/StateChangeRequest.h"
#include "engine/Routine.h"
#include "flow/GameParts.h"
#include "flow/PlayRecorder.h"
#include "generation/RandomRun.h"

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
class StateGame : public Singleton<StateGame> {
public:
    // The shared vocabulary, under the names the screens have always used.
    using GameType = ::GameType;
    using PlayPhase = ::PlayPhase;

    static constexpr int kMaxStageLevel = 25;
    static constexpr int kMinGrid = 3;

    GameType gameType = GameType::Stage;
    // The campaign, handed in by the scene before the first lookup (which reads it for the first grid
    // size).
    std::shared_ptr<GameProgression> campaign;
    // The Game state was left: pending level-loaded steps stop.
    bool didExitGame = false;

    VoidDelegate eventLevelLoaded;
    VoidDelegate eventLevelLoaded1;
    VoidDelegate eventLevelLoaded2;
    VoidDelegate eventLevelLoadedRewardTryte;
    VoidDelegate eventEndingLevelEnter;
    // Hand-overs to the screens above level play: the pause view hides before a tryte reward, and the
    // level selection is passed through without its slide when level play returns two screens at once.
    VoidDelegate eventHidePauseView;
    VoidDelegate eventSkipLevelSelectAnimation;
    // The board starts sliding out of the level, for this many seconds (the pause corner goes with it).
    Delegate<float> eventLeavingLevel;

    explicit StateGame(const GameParts& parts);

    // Where the levels played and the sets finished are recorded; none in tools and some tests.
    void SetRecorder(std::shared_ptr<PlayRecorder> recorder) { recorder_ = std::move(recorder); }
    PlayRecorder* Recorder() const { return recorder_.get(); }

    // Its own creation step: registered, and initialised, by its first Instance lookup.
    void Awake() override;
    void Init() override;
    void OnDestroy() override;
    // Without slides, the level starts in the frame the Game state is entered.
    void LateUpdate() override;
    // Sent to the background or out of focus during a level, the game pauses it.
    void OnApplicationPause(bool paused) override;

    int SizeX() const { return gridSize_.x; }
    int SizeY() const { return gridSize_.y; }
    IntVector2 GridSize() const { return gridSize_; }
    bool IsRewardingTryte() const { return isRewardingTryte_; }
    bool InReward() const { return inReward_; }
    // The board is sliding out of the level, back to a list.
    bool IsAnimating() const { return isAnimating_; }

    EventState* GetState(PlayPhase state);
    // The current stage, or nullptr outside the Game state.
    EventState* CurrentState() const;
    // Requests a stage change for this frame; a second request in the same frame is dropped.
    void PushState(PlayPhase phase);

    void SetStage(int stage) { selectedStage_ = stage; }
    // Falls back to level 0 with an error when the set has no such level.
    void SetLevel(int level);
    int GetCurrentStage() const { return selectedStage_; }
    int GetCurrentLevel() const { return selectedLevel_; }
    const std::string& GetLevelName() const { return levelName_; }
    // The level being played (nullptr during a reward or when the level could not be loaded).
    const BoardLayout* CurrentBoard() const { return currBoard_.get(); }
    bool HasNextLevel() const;
    // The levels of the game type being played: the campaign, today's daily sets, or nullptr for
    // generated runs.
    GameProgression* Progression() const;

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
    static std::string LevelName(const std::string& stageId, int level);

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

    // Its own entry (game) stays empty.
    const GameParts parts_;
    int selectedStage_ = 0;
    int selectedLevel_ = 0;
    std::shared_ptr<BoardLayout> currBoard_;
    // The random levels played lately, so a random run does not show the same board again soon.
    RandomRun randomRun_;
    // The layout whose cells the board reads; outlives currBoard_ through a reward.
    std::shared_ptr<BoardLayout> boardInPlay_;
    IntVector2 gridSize_{3, 3};
    FiniteStateMachine fsm_;
    std::array<EventState, size_t(PlayPhase::PlayPhaseCount)> eventStates_;
    StateChangeRequest change_;
    StateBinding gameBinding_;
    bool firstGameUpdate_ = true;
    bool isAnimating_ = false;
    bool isRewardingTryte_ = false;
    bool inReward_ = false;
    // SetPause was asked for in this frame.
    bool pauseWanted_ = false;
    // The window lost the focus during the level when it could not pause: it pauses once it can.
    bool pauseWhenPlayable_ = false;
    std::string levelName_;
    RoutineId levelLoadedSteps_ = 0;
    // The history's side of level play: the mode and set name the level in play is recorded under.
    PlayMode HistoryMode() const;
    std::string HistorySetName() const;
    std::shared_ptr<PlayRecorder> recorder_;
};
