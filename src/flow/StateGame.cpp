// Level play: the Game state's frame step and the six stages of a level.
#include "flow/StateGame.h"

#include "board/GameBoard.h"
#include "board/PathController.h"
#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "flow/Screens.h"
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "render/GridLayout.h"

namespace {
// Memory is released as soon as it is no longer owned, so the full collection that follows the start
// of a level has nothing to collect.
void RequestFullCollection() {}
} // namespace

StateGame::StateGame(const GameParts& parts)
    : parts_(parts), eventStates_{EventState("InitLevel"),         EventState("WithinLevel"),
                                  EventState("EndingLevel"),       EventState("InitRewardTryte"),
                                  EventState("WithinRewardTryte"), EventState("EndingRewardTryte")} {}

void StateGame::Awake() {
    EventState* game = &parts_.stack->GetState(Screen::kGame);
    gameBinding_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    gameBinding_.Bind(game, StateBinding::On::Update, [this] { OnGameUpdate(); });
    gameBinding_.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void StateGame::OnDestroy() {
    if (ScreenStack::Exists()) gameBinding_.Unbind(); // the stack may be gone first
    Singleton<StateGame>::OnDestroy();
}

void StateGame::Init() {
    // The grid layout needs a size before any level is played.
    GameProgression* progression = Progression();
    if (!progression || progression->Length() == 0) return;
    if (Stage* stage = progression->Item(selectedStage_))
        if (stage->Item(selectedLevel_)) {
            currBoard_ = stage->levels[size_t(selectedLevel_)];
            gridSize_ = {currBoard_->sizeX, currBoard_->sizeY};
        }
    if (GridLayout* grid = parts_.grid) {
        grid->SetGridSize(gridSize_);
        grid->SetSlideTime(GridSlideTime(false));
    }
}

float StateGame::GridSlideTime(bool inGame) const {
    const float base = inGame ? 0.76f : 0.36f;
    return parts_.view ? parts_.view->SlideTime(base, true) : base;
}

void StateGame::LayOutGrid(bool animate) {
    ScreenStack* gsm = parts_.stack;
    GridLayout* grid = parts_.grid;
    grid->SetSlideTime(GridSlideTime(gsm->CurrentState() == &gsm->GetState(Screen::kGame)));
    grid->SetSizes(gridSize_, animate);
}

EventState* StateGame::GetState(PlayPhase state) {
    const int i = int(state);
    if (i < 0 || i >= int(PlayPhase::PlayPhaseCount)) {
        Log::Error("StateGame: no stage for the value " + std::to_string(i) + ".");
        return nullptr;
    }
    return &eventStates_[size_t(i)];
}

EventState* StateGame::CurrentState() const {
    return static_cast<EventState*>(fsm_.Peek());
}

void StateGame::PushState(PlayPhase phase) {
    EventState* state = nullptr;
    if (!change_.Pending()) {
        state = GetState(phase);
        if (!state) return;
    }
    // The current phase is replaced; a second request in the frame is dropped, with its line.
    change_.Request(1, state);
}

GameProgression* StateGame::Progression() const {
    switch (gameType) {
    case GameType::Stage:
        return campaign.get();
    case GameType::Daily:
        return parts_.daily ? parts_.daily->Progression() : nullptr;
    case GameType::Generate:
        return nullptr;
    }
    return nullptr;
}

void StateGame::SetLevel(int level) {
    const GameProgression* progression = Progression();
    int count = 0;
    if (progression)
        if (const Stage* stage = progression->Item(selectedStage_)) count = stage->LevelCount();
    if (level >= count || level < 0) {
        Log::Error("Tried to set level out of range.");
        level = 0;
    }
    selectedLevel_ = level;
}

bool StateGame::HasNextLevel() const {
    int count = kMaxStageLevel;
    if (gameType != GameType::Generate) {
        count = 0;
        if (const GameProgression* progression = Progression())
            if (const Stage* stage = progression->Item(selectedStage_)) count = stage->LevelCount();
    }
    return selectedLevel_ + 1 < count;
}

void StateGame::SetGridSize(IntVector2 size) {
    gridSize_ = size;
    LayOutGrid(true);
}

void StateGame::SetGridSize(IntVector2 size, bool animate) {
    gridSize_ = size;
    if (size.x < kMinGrid || size.y < kMinGrid) {
        gridSize_ = {kMinGrid, kMinGrid};
        Log::Info("Seting min grid");
    }
    LayOutGrid(animate);
}

void StateGame::SetPause() {
    if (CanPause()) pauseWanted_ = true;
}

bool StateGame::CanPause() const {
    ScreenStack* gsm = parts_.stack;
    return CurrentState() == &eventStates_[size_t(PlayPhase::WithinLevel)] && !gsm->Holds(Screen::kPause) &&
           gsm->CurrentState() == &gsm->GetState(Screen::kGame) && !inReward_ && !isAnimating_;
}

void StateGame::OnApplicationPause(bool paused) {
    // Away while the level cannot pause yet (a level sliding in, or out to the next one), it pauses as
    // soon as it can, unless the window is back by then.
    ScreenStack* gsm = parts_.stack;
    pauseWhenPlayable_ = paused && !isAnimating_ && gsm->CurrentState() == &gsm->GetState(Screen::kGame);
}

void StateGame::AnimateToStageSelect() {
    LeaveLevel([this] { EnterStageSelect(); });
}

void StateGame::EnterStageSelect() {
    eventSkipLevelSelectAnimation.Invoke();
    // Leaves the level and the level selection below it, back to the stage or daily selection.
    ScreenStack* gsm = parts_.stack;
    gsm->PopState(gsm->StatesAbove(Screen::kGame) + 2);
}

void StateGame::LeaveLevel(std::function<void()> arrived) {
    if (isAnimating_) return;
    isAnimating_ = true;
    if (recorder_) recorder_->LevelLeft();
    pauseWanted_ = pauseWhenPlayable_ = false;
    parts_.paths->DisableTouch();
    GameView* view = parts_.view;
    eventLeavingLevel.Invoke(view->SlideTime(GameView::kAnimTimeUi, true));
    parts_.stack->HoldForSlide();
    // Without slides the board stays until the list replaces it: a frame without either would be empty.
    const bool moves = view->IsSwipeAnimationActive();
    view->Animate(moves ? parts_.grid->RightMostPosition() : Vector3(view->GetTransform().localPosition),
                  true, [this, moves, arrived = std::move(arrived)] {
                      parts_.stack->ReleaseSlide();
                      if (moves) parts_.view->SetPosition(parts_.grid->LeftMostPosition());
                      arrived();
                  });
}

std::string StateGame::LevelName(const std::string& stageId, int level) {
    const int number = level + 1;
    return stageId + " " + (number <= 9 ? "0" : "") + std::to_string(number);
}

void StateGame::OnGameEnter() {
    if (GridLayout* grid = parts_.grid) grid->SetSlideTime(GridSlideTime(true));
    firstGameUpdate_ = true;
    isAnimating_ = false;
    pauseWanted_ = pauseWhenPlayable_ = false;
    GetState(PlayPhase::InitLevel)->SubscribeEnter(this, &StateGame::OnInitLevelEnter);
    GetState(PlayPhase::InitLevel)->SubscribeUpdate(this, &StateGame::OnInitLevelUpdate);
    GetState(PlayPhase::WithinLevel)->SubscribeEnter(this, &StateGame::OnWithinLevelEnter);
    GetState(PlayPhase::WithinLevel)->SubscribeUpdate(this, &StateGame::OnWithinLevelUpdate);
    GetState(PlayPhase::EndingLevel)->SubscribeEnter(this, &StateGame::OnEndingLevelEnter);
    GetState(PlayPhase::EndingLevel)->SubscribeUpdate(this, &StateGame::OnEndingLevelUpdate);
    GetState(PlayPhase::EndingLevel)->SubscribeExit(this, &StateGame::OnEndingLevelExit);
    GetState(PlayPhase::InitRewardTryte)->SubscribeEnter(this, &StateGame::OnInitRewardTryteEnter);
    GetState(PlayPhase::InitRewardTryte)->SubscribeUpdate(this, &StateGame::OnInitRewardTryteUpdate);
    GetState(PlayPhase::WithinRewardTryte)->SubscribeEnter(this, &StateGame::OnWithinRewardTryteEnter);
    GetState(PlayPhase::WithinRewardTryte)->SubscribeUpdate(this, &StateGame::OnWithinRewardTryteUpdate);
    GetState(PlayPhase::EndingRewardTryte)->SubscribeEnter(this, &StateGame::OnEndingRewardTryteEnter);
    GetState(PlayPhase::EndingRewardTryte)->SubscribeUpdate(this, &StateGame::OnEndingRewardTryteUpdate);
}

void StateGame::StartLevelPlay() {
    firstGameUpdate_ = false;
    change_.Clear();
    fsm_.NewState(GetState(PlayPhase::InitLevel));
}

void StateGame::LateUpdate() {
    // Without slides nothing covers the frame between the list leaving and the level's first update:
    // the level is loaded at the end of the frame that entered the Game state, once every subscriber of
    // that entry has subscribed to the stages.
    if (!firstGameUpdate_ || !parts_.view || parts_.view->IsSwipeAnimationActive()) return;
    ScreenStack* gsm = parts_.stack;
    if (gsm->CurrentState() == &gsm->GetState(Screen::kGame)) StartLevelPlay();
}

void StateGame::OnGameUpdate() {
    if (firstGameUpdate_) StartLevelPlay();
    fsm_.FSMUpdate();
    change_.Apply(fsm_);
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Menu)) SetPause();
    if (pauseWhenPlayable_ && CanPause()) {
        pauseWhenPlayable_ = false;
        pauseWanted_ = true;
    }
    ScreenStack* gsm = parts_.stack;
    if (pauseWanted_) {
        pauseWanted_ = false;
        if (CanPause()) gsm->PushState(Screen::kPause);
    }
    if (gsm->Holds(Screen::kPause) && CurrentState() != GetState(PlayPhase::WithinLevel)) gsm->PopState();
}

void StateGame::OnGameExit() {
    if (recorder_) recorder_->LevelLeft();
    if (GridLayout* grid = parts_.grid) grid->SetSlideTime(GridSlideTime(false));
    didExitGame = true;
    pauseWanted_ = pauseWhenPlayable_ = false;
    fsm_.PopState();
    change_.Clear();
    for (EventState& stage : eventStates_) stage.CleanUpEvents();
    selectedLevel_ = 0;
}

const Stage* StateGame::PlayedSet() const {
    const GameProgression* progression = Progression();
    return progression ? progression->Item(selectedStage_) : nullptr;
}

void StateGame::OnInitLevelEnter() {
    levelName_.clear();
    const Stage* set = PlayedSet();
    if (set) levelName_ = LevelName(set->stageId, selectedLevel_);

    currBoard_.reset();
    if (gameType == GameType::Generate) {
        currBoard_ = randomRun_.Next(*parts_.generation);
    } else if (set && set->Item(selectedLevel_)) {
        currBoard_ = set->levels[size_t(selectedLevel_)];
    }
    if (!currBoard_) {
        // The selection screens offer only existing levels; a bad index from elsewhere leaves the level.
        Log::Error("No level " + std::to_string(selectedLevel_) + " in set " +
                   std::to_string(selectedStage_) + " to play; leaving the level.");
        AnimateToStageSelect();
        return;
    }

    gridSize_ = {currBoard_->sizeX, currBoard_->sizeY};
    LayOutGrid(true);
    parts_.board->InitLevel(*currBoard_);
    // The board shares the layout's cells: keep them alive for as long as it may read them.
    boardInPlay_ = currBoard_;
    eventLevelLoaded.Invoke();
    // Steps of a level left earlier and entered again must not fire for this one.
    StopRoutine(levelLoadedSteps_);
    levelLoadedSteps_ = StartRoutine(LevelLoadedSteps());
}

Routine StateGame::LevelLoadedSteps() {
    didExitGame = false;
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    if (!didExitGame) eventLevelLoaded1.Invoke();
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    if (!didExitGame) eventLevelLoaded2.Invoke();
}

void StateGame::OnInitLevelUpdate() {
    if (currBoard_ && parts_.view->IsInitAnimationFinished()) PushState(PlayPhase::WithinLevel);
}

void StateGame::OnWithinLevelEnter() {
    parts_.save->SetNotFirstBoot();
    if (recorder_) recorder_->LevelBegan(HistoryMode(), HistorySetName(), selectedLevel_);
    StartRoutine(MemoryCleanUp());
}

Routine StateGame::MemoryCleanUp() {
    co_await Wait::Seconds(0.35);
    for (int i = 0; i < 3; ++i) co_await Wait::EndOfFrame();
    RequestFullCollection();
}

void StateGame::OnWithinLevelUpdate() {
    // Only the top screen updates: time under the pause or away from the window is not counted. The time
    // the loop rested before this frame is: the player was looking at the level.
    if (recorder_ && !isAnimating_) recorder_->InPlay(Time::UnscaledSinceLastFrame());
    if (isAnimating_ || !parts_.board->GridComplete()) return;
    PushState(PlayPhase::EndingLevel);
    if (recorder_) recorder_->LevelSolved();
    RecordResult();
}

PlayMode StateGame::HistoryMode() const {
    switch (gameType) {
    case GameType::Daily:
        return PlayMode::Daily;
    case GameType::Generate:
        return PlayMode::Random;
    case GameType::Stage:
        return PlayMode::Campaign;
    }
    return PlayMode::Campaign;
}

std::string StateGame::HistorySetName() const {
    if (gameType == GameType::Generate)
        return currBoard_ ? std::to_string(currBoard_->sizeX) + "x" + std::to_string(currBoard_->sizeY)
                          : "random";
    const Stage* set = PlayedSet();
    const std::string id = set ? set->stageId : "?";
    return gameType == GameType::Daily ? PlayHistory::DailySetName(Clock::Today(), id) : id;
}

void StateGame::RecordResult() {
    SaveData* prefs = parts_.save;
    const int s = selectedStage_, l = selectedLevel_;
    switch (gameType) {
    case GameType::Daily:
        if (prefs->IsDailyStageComplete(s)) return;
        prefs->SetDailyLevelComplete(s, l, true);
        if (prefs->CountLevelsCompleteInDailyStage(s) >= kMaxStageLevel) {
            prefs->SetDailyStageComplete(s, true);
            if (recorder_) recorder_->SetFinished(PlayMode::Daily, HistorySetName());
            CreditSetReward();
        }
        return;
    case GameType::Stage:
        if (prefs->IsStageComplete(s)) return;
        prefs->SetLevelComplete(s, l);
        if (prefs->CountLevelsCompleteInStage(s) >= kMaxStageLevel) {
            prefs->SetStageComplete(s);
            if (recorder_) recorder_->SetFinished(PlayMode::Campaign, HistorySetName());
            CreditSetReward();
        }
        return;
    case GameType::Generate:
        // A random run is one set: its last level finishes it.
        if (recorder_ && !HasNextLevel()) recorder_->SetFinished(PlayMode::Random, HistorySetName());
        return;
    }
}

void StateGame::CreditSetReward() {
    // The reward animation then only shows the trytes arriving: quitting during it loses nothing.
    const Stage* set = PlayedSet();
    parts_.trytes->CreditReward(set ? set->rewardCount : 0);
    isRewardingTryte_ = true;
}

void StateGame::OnEndingLevelEnter() {
    eventEndingLevelEnter.Invoke();
}

void StateGame::OnEndingLevelUpdate() {
    if (!parts_.view->IsLevelEndingAnimationFinished() || isAnimating_) return;
    if (isRewardingTryte_) {
        isRewardingTryte_ = false;
        eventHidePauseView.Invoke();
        PushState(PlayPhase::InitRewardTryte);
    } else if (HasNextLevel()) {
        ++selectedLevel_;
        PushState(PlayPhase::InitLevel);
    } else {
        Log::Info("No levels left in stage!");
        AnimateToStageSelect();
    }
}

void StateGame::OnEndingLevelExit() {
    GetTransform().localPosition = Vector3::Zero();
    isAnimating_ = false;
}

void StateGame::OnInitRewardTryteEnter() {
    inReward_ = true;
    currBoard_.reset();
    eventLevelLoadedRewardTryte.Invoke();
}

void StateGame::OnInitRewardTryteUpdate() {
    if (parts_.view->IsInitAnimationFinished()) PushState(PlayPhase::WithinRewardTryte);
}

void StateGame::OnWithinRewardTryteUpdate() {
    if (parts_.view->IsRewardAnimationComplete()) PushState(PlayPhase::EndingRewardTryte);
}

void StateGame::OnEndingRewardTryteUpdate() {
    if (isAnimating_) return;
    inReward_ = false;
    AnimateToStageSelect();
}
