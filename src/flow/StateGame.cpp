// Level play: the Game state's frame step and the six stages of a level.
#include "flow/StateGame.h"

#include "board/GameBoard.h"
#include "board/TargetManager.h"
#include "core/GSM.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "generation/Generation.h"
#include "generation/OnlineManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "render/TavoGrid.h"

namespace {
// Memory is released as soon as it is no longer owned, so the full collection that follows the start
// of a level has nothing to collect.
void RequestFullCollection() {}

TavoGrid* ExistingGrid() {
    return TavoGrid::Exists() ? TavoGrid::Instance() : nullptr;
}
} // namespace

StateGame::StateGame()
    : _EventStates{EventState("InitLevel"),         EventState("WithinLevel"),
                   EventState("EndingLevel"),       EventState("InitRewardTryte"),
                   EventState("WithinRewardTryte"), EventState("EndingRewardTryte")} {}

void StateGame::Awake() {
    EventState* game = &GSM::Instance()->GetState(GSM::GameState::Game);
    _GameBinding.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _GameBinding.Bind(game, StateBinding::On::Update, [this] { OnGameUpdate(); });
    _GameBinding.Bind(game, StateBinding::On::Exit, [this] { OnGameExit(); });
}

void StateGame::OnDestroy() {
    if (GSM::Exists()) _GameBinding.Unbind();
    MonoSingleton<StateGame>::OnDestroy();
}

void StateGame::Init() {
    // The grid layout needs a size before any level is played.
    GameProgression* progression = GSM::Instance()->progression();
    if (!progression || progression->Length() == 0) return;
    if (Stage* stage = progression->Item(_SelectedStage))
        if (stage->Item(_SelectedLevel)) {
            _CurrBoard = stage->_Levels[size_t(_SelectedLevel)];
            _GridSize = {_CurrBoard->size_x, _CurrBoard->size_y};
        }
    if (TavoGrid* grid = ExistingGrid()) {
        grid->SetGridSize(_GridSize);
        grid->SetSlideTime(GridSlideTime(false));
    }
}

float StateGame::GridSlideTime(bool inGame) const {
    const float base = inGame ? 0.76f : 0.36f;
    return GameView::Exists() ? GameView::Instance()->SlideTime(base, true) : base;
}

void StateGame::LayOutGrid(bool animate) {
    GSM* gsm = GSM::Instance();
    TavoGrid* grid = TavoGrid::Instance();
    grid->SetSlideTime(GridSlideTime(gsm->CurrentState() == &gsm->GetState(GSM::GameState::Game)));
    grid->SetSizes(_GridSize, animate);
}

EventState* StateGame::GetState(GameStage a_State) {
    const int i = int(a_State);
    if (i < 0 || i >= int(GameStage::GameStageCount)) {
        Log::Error("StateGame: no stage for the value " + std::to_string(i) + ".");
        return nullptr;
    }
    return &_EventStates[size_t(i)];
}

EventState* StateGame::CurrentState() const {
    return static_cast<EventState*>(_FSM.Peek());
}

void StateGame::PushState(GameStage a_State) {
    EventState* state = nullptr;
    if (!_Change.Pending()) {
        state = GetState(a_State);
        if (!state) return;
    }
    // The current stage is replaced; a second request in the frame is dropped, with its line.
    _Change.Request(1, state);
}

void StateGame::SetLevel(int level) {
    const GameProgression* progression = nullptr;
    if (gameType == GameType::Daily)
        progression = OnlineManager::Instance()->progression();
    else if (gameType == GameType::Stage)
        progression = GSM::Instance()->progression();
    int count = 0;
    if (progression)
        if (const Stage* stage = progression->Item(_SelectedStage)) count = stage->LevelCount();
    if (level >= count || level < 0) {
        Log::Error("Tried to set level out of range.");
        level = 0;
    }
    _SelectedLevel = level;
}

bool StateGame::HasNextLevel() const {
    int count = MAX_STAGE_LEVEL;
    if (gameType != GameType::Generate) {
        count = 0;
        if (const GameProgression* progression = GSM::Instance()->progression())
            if (const Stage* stage = progression->Item(_SelectedStage)) count = stage->LevelCount();
    }
    return _SelectedLevel + 1 < count;
}

void StateGame::SetGridSize(IntVector2 size) {
    _GridSize = size;
    LayOutGrid(true);
}

void StateGame::SetGridSize(IntVector2 size, bool animate) {
    _GridSize = size;
    if (size.x < MIN_GRID || size.y < MIN_GRID) {
        _GridSize = {MIN_GRID, MIN_GRID};
        Log::Info("Seting min grid");
    }
    LayOutGrid(animate);
}

void StateGame::SetPause() {
    if (CanPause()) _PauseWanted = true;
}

bool StateGame::CanPause() const {
    GSM* gsm = GSM::Instance();
    return CurrentState() == &_EventStates[size_t(GameStage::WithinLevel)] && !gsm->IsPaused() &&
           gsm->CurrentState() == &gsm->GetState(GSM::GameState::Game) && !_in_reward && !_IsAnimating;
}

void StateGame::OnApplicationPause(bool paused) {
    // Away while the level cannot pause yet (a level sliding in, or out to the next one), it pauses as
    // soon as it can, unless the window is back by then.
    GSM* gsm = GSM::Instance();
    _PauseWhenPlayable =
        paused && !_IsAnimating && gsm->CurrentState() == &gsm->GetState(GSM::GameState::Game);
}

void StateGame::AnimateToStageSelect() {
    LeaveLevel([this] { EnterStageSelect(); });
}

void StateGame::EnterStageSelect() {
    EventSkipLevelSelectAnimation.Invoke();
    // Leaves the level and the level selection below it, back to the stage or daily selection.
    GSM* gsm = GSM::Instance();
    gsm->PopState(gsm->StatesAbove(GSM::GameState::Game) + 2);
}

void StateGame::LeaveLevel(std::function<void()> arrived) {
    if (_IsAnimating) return;
    _IsAnimating = true;
    _PauseWanted = _PauseWhenPlayable = false;
    TargetManager::Instance()->DisableTouchColliders();
    GameView* view = GameView::Instance();
    EventLeavingLevel.Invoke(view->SlideTime(GameView::_AnimTimeUI, true));
    GSM::Instance()->HoldForSlide();
    // Without slides the board stays until the list replaces it: a frame without either would be empty.
    const bool moves = view->IsSwipeAnimationActive();
    view->Animate(moves ? TavoGrid::Instance()->RightMostPosition()
                        : Vector3(view->transform().localPosition),
                  true, [moves, arrived = std::move(arrived)] {
                      GSM::Instance()->ReleaseSlide();
                      if (moves) GameView::Instance()->SetPosition(TavoGrid::Instance()->LeftMostPosition());
                      arrived();
                  });
}

std::string StateGame::LevelName(const std::string& stage_id, int level) {
    const int number = level + 1;
    return stage_id + " " + (number <= 9 ? "0" : "") + std::to_string(number);
}

void StateGame::OnGameEnter() {
    if (TavoGrid* grid = ExistingGrid()) grid->SetSlideTime(GridSlideTime(true));
    _FirstGameUpdate = true;
    _IsAnimating = false;
    _PauseWanted = _PauseWhenPlayable = false;
    GetState(GameStage::InitLevel)->SubscribeEnter(this, &StateGame::OnInitLevelEnter);
    GetState(GameStage::InitLevel)->SubscribeUpdate(this, &StateGame::OnInitLevelUpdate);
    GetState(GameStage::WithinLevel)->SubscribeEnter(this, &StateGame::OnWithinLevelEnter);
    GetState(GameStage::WithinLevel)->SubscribeUpdate(this, &StateGame::OnWithinLevelUpdate);
    GetState(GameStage::EndingLevel)->SubscribeEnter(this, &StateGame::OnEndingLevelEnter);
    GetState(GameStage::EndingLevel)->SubscribeUpdate(this, &StateGame::OnEndingLevelUpdate);
    GetState(GameStage::EndingLevel)->SubscribeExit(this, &StateGame::OnEndingLevelExit);
    GetState(GameStage::InitRewardTryte)->SubscribeEnter(this, &StateGame::OnInitRewardTryteEnter);
    GetState(GameStage::InitRewardTryte)->SubscribeUpdate(this, &StateGame::OnInitRewardTryteUpdate);
    GetState(GameStage::WithinRewardTryte)->SubscribeEnter(this, &StateGame::OnWithinRewardTryteEnter);
    GetState(GameStage::WithinRewardTryte)->SubscribeUpdate(this, &StateGame::OnWithinRewardTryteUpdate);
    GetState(GameStage::EndingRewardTryte)->SubscribeEnter(this, &StateGame::OnEndingRewardTryteEnter);
    GetState(GameStage::EndingRewardTryte)->SubscribeUpdate(this, &StateGame::OnEndingRewardTryteUpdate);
}

void StateGame::StartLevelPlay() {
    _FirstGameUpdate = false;
    _Change.Clear();
    _FSM.NewState(GetState(GameStage::InitLevel));
}

void StateGame::LateUpdate() {
    // Without slides nothing covers the frame between the list leaving and the level's first update:
    // the level is loaded at the end of the frame that entered the Game state, once every subscriber of
    // that entry has subscribed to the stages.
    if (!_FirstGameUpdate || !GameView::Exists() || GameView::Instance()->IsSwipeAnimationActive()) return;
    GSM* gsm = GSM::Instance();
    if (gsm->CurrentState() == &gsm->GetState(GSM::GameState::Game)) StartLevelPlay();
}

void StateGame::OnGameUpdate() {
    if (_FirstGameUpdate) StartLevelPlay();
    _FSM.FSMUpdate();
    _Change.Apply(_FSM);
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Menu)) SetPause();
    if (_PauseWhenPlayable && CanPause()) {
        _PauseWhenPlayable = false;
        _PauseWanted = true;
    }
    GSM* gsm = GSM::Instance();
    if (_PauseWanted) {
        _PauseWanted = false;
        if (CanPause()) gsm->PushState(GSM::GameState::Pause);
    }
    if (gsm->IsPaused() && CurrentState() != GetState(GameStage::WithinLevel)) gsm->PopState();
}

void StateGame::OnGameExit() {
    if (TavoGrid* grid = ExistingGrid()) grid->SetSlideTime(GridSlideTime(false));
    did_exit_game = true;
    _PauseWanted = _PauseWhenPlayable = false;
    _FSM.PopState();
    _Change.Clear();
    for (EventState& stage : _EventStates) stage.CleanUpEvents();
    _SelectedLevel = 0;
}

const Stage* StateGame::PlayedSet() const {
    const GameProgression* progression = nullptr;
    if (gameType == GameType::Daily)
        progression = OnlineManager::Instance()->progression();
    else if (gameType == GameType::Stage)
        progression = GSM::Instance()->progression();
    return progression ? progression->Item(_SelectedStage) : nullptr;
}

void StateGame::OnInitLevelEnter() {
    _level_name.clear();
    const Stage* set = PlayedSet();
    if (set) _level_name = LevelName(set->stage_id, _SelectedLevel);

    _CurrBoard.reset();
    if (gameType == GameType::Generate) {
        Generation* generation = Generation::Instance();
        generation->_Seed = int32_t(uint32_t(generation->_Seed) + 1u);
        bool success = false;
        _CurrBoard = generation->GenerateGameBoard(success);
    } else if (set && set->Item(_SelectedLevel)) {
        _CurrBoard = set->_Levels[size_t(_SelectedLevel)];
    }
    if (!_CurrBoard) {
        // The selection screens offer only existing levels; a bad index from elsewhere leaves the level.
        Log::Error("No level " + std::to_string(_SelectedLevel) + " in set " +
                   std::to_string(_SelectedStage) + " to play; leaving the level.");
        AnimateToStageSelect();
        return;
    }

    _GridSize = {_CurrBoard->size_x, _CurrBoard->size_y};
    LayOutGrid(true);
    GameBoard::Instance()->InitLevel(*_CurrBoard);
    // The board shares the layout's cells: keep them alive for as long as it may read them.
    _BoardInPlay = _CurrBoard;
    EventLevelLoaded.Invoke();
    // Steps of a level left earlier and entered again must not fire for this one.
    StopRoutine(_LevelLoadedSteps);
    _LevelLoadedSteps = StartRoutine(LevelLoadedSteps());
}

Routine StateGame::LevelLoadedSteps() {
    did_exit_game = false;
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    if (!did_exit_game) EventLevelLoaded1.Invoke();
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    if (!did_exit_game) EventLevelLoaded2.Invoke();
}

void StateGame::OnInitLevelUpdate() {
    if (_CurrBoard && GameView::Instance()->IsInitAnimationFinished()) PushState(GameStage::WithinLevel);
}

void StateGame::OnWithinLevelEnter() {
    PlayerPrefsManager::Instance()->SetNotFirstBoot();
    StartRoutine(MemoryCleanUp());
}

Routine StateGame::MemoryCleanUp() {
    co_await Wait::Seconds(0.35);
    for (int i = 0; i < 3; ++i) co_await Wait::EndOfFrame();
    RequestFullCollection();
}

void StateGame::OnWithinLevelUpdate() {
    if (_IsAnimating || !GameBoard::Instance()->GridComplete()) return;
    PushState(GameStage::EndingLevel);
    RecordResult();
}

void StateGame::RecordResult() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const int s = _SelectedStage, l = _SelectedLevel;
    switch (gameType) {
    case GameType::Daily:
        if (prefs->IsDailyStageComplete(s)) return;
        prefs->SetDailyLevelComplete(s, l, true);
        if (prefs->CountLevelsCompleteInDailyStage(s) >= MAX_STAGE_LEVEL) {
            prefs->SetDailyStageComplete(s, true);
            CreditSetReward();
        }
        return;
    case GameType::Stage:
        if (prefs->IsStageComplete(s)) return;
        prefs->SetLevelComplete(s, l);
        if (prefs->CountLevelsCompleteInStage(s) >= MAX_STAGE_LEVEL) {
            prefs->SetStageComplete(s);
            CreditSetReward();
        }
        return;
    case GameType::Generate:
        return;
    }
}

void StateGame::CreditSetReward() {
    // The reward animation then only shows the trytes arriving: quitting during it loses nothing.
    const Stage* set = PlayedSet();
    TryteManager::Instance()->CreditReward(set ? set->reward_count : 0);
    _IsRewardingTryte = true;
}

void StateGame::OnEndingLevelEnter() {
    EventEndingLevelEnter.Invoke();
}

void StateGame::OnEndingLevelUpdate() {
    if (!GameView::Instance()->IsLevelEndingAnimationFinished() || _IsAnimating) return;
    if (_IsRewardingTryte) {
        _IsRewardingTryte = false;
        EventHidePauseView.Invoke();
        PushState(GameStage::InitRewardTryte);
    } else if (HasNextLevel()) {
        ++_SelectedLevel;
        PushState(GameStage::InitLevel);
    } else {
        Log::Info("No levels left in stage!");
        AnimateToStageSelect();
    }
}

void StateGame::OnEndingLevelExit() {
    transform().localPosition = Vector3::zero();
    _IsAnimating = false;
}

void StateGame::OnInitRewardTryteEnter() {
    _in_reward = true;
    _CurrBoard.reset();
    EventLevelLoadedRewardTryte.Invoke();
}

void StateGame::OnInitRewardTryteUpdate() {
    if (GameView::Instance()->IsInitAnimationFinished()) PushState(GameStage::WithinRewardTryte);
}

void StateGame::OnWithinRewardTryteUpdate() {
    if (GameView::Instance()->IsRewardAnimationComplete()) PushState(GameStage::EndingRewardTryte);
}

void StateGame::OnEndingRewardTryteUpdate() {
    if (_IsAnimating) return;
    _in_reward = false;
    AnimateToStageSelect();
}
