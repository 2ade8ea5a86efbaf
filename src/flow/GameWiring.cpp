// The hooks between the layers: save data, game-state manager, path engine, views and the daily schedule.
#include "flow/GameWiring.h"

#include "board/TargetManager.h"
#include "core/GSM.h"
#include "engine/Audio.h"
#include "engine/Localization.h"
#include "flow/StateGame.h"
#include "generation/Clock.h"
#include "generation/OnlineManager.h"
#include "music/MusicController.h"
#include "progress/PlayerPrefsManager.h"
#include "render/GameView.h"
#include "render/GridLinesView.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"

namespace {
StateGame* Game() {
    return StateGame::Exists() ? StateGame::Instance() : nullptr;
}
GameProgression* DailyProgression() {
    return OnlineManager::Exists() ? OnlineManager::Instance()->progression() : nullptr;
}
} // namespace

void GameWiring::InstallSaveWiring() {
    PlayerPrefsManager::Wiring& w = PlayerPrefsManager::wiring();
    w = {};
    w.today = [] { return OnlineManager::GetDate(); };
    w.daily_progression = [] { return static_cast<const GameProgression*>(DailyProgression()); };
    // has_loaded_audio is the music controller's to answer (InstallMusic sets it).
    w.set_global_volume = [](float volume) { Audio::Get().SetMasterVolume(volume); };
    w.apply_palette = [](int32_t palette) {
        if (!GameView::Exists()) return;
        GameView* view = GameView::Instance();
        if (view->selected_palette_id != palette) view->SetColourPalette(palette);
    };
}

void GameWiring::Connect() {
    if (_Connected) return;
    _Connected = true;
    GSM* gsm = GSM::Instance();
    StateGame* game = StateGame::Instance();
    TargetManager* paths = TargetManager::Instance();
    OnlineManager* online = OnlineManager::Instance();
    GameView* view = GameView::Instance();

    gsm->hooks.hasNotChosenLanguage = [] { return PlayerPrefsManager::HasNotChosenLanguage(); };
    gsm->hooks.setHasChosenLanguage = [] { PlayerPrefsManager::SetHasChosenLanguage(); };
    gsm->hooks.setLanguageAsDeviceLanguage = [] { Localization::SetLanguageAsDeviceLanguage(); };
    gsm->hooks.selectLevel = [](int stage, int level) {
        if (StateGame* g = Game()) {
            g->SetStage(stage);
            g->SetLevel(level);
        }
    };
    gsm->hooks.gameType = [] {
        StateGame* g = Game();
        return g ? g->gameType : GameType::Stage;
    };
    gsm->hooks.dailyProgression = [] { return DailyProgression(); };

    RenderHooks& render = RenderHooks::Get();
    render.hasNextLevel = [] {
        StateGame* g = Game();
        return g && g->HasNextLevel();
    };
    render.isRewardingTryte = [] {
        StateGame* g = Game();
        return g && g->IsRewardingTryte();
    };
    render.stage = [](GameStage stage) {
        StateGame* g = Game();
        return g ? g->GetState(stage) : nullptr;
    };

    // The path engine plays in the Game state, and only while the level's play stage runs.
    EventState& gameState = gsm->GetState(GSM::GameState::Game);
    gameState.SubscribeEnter(this, &GameWiring::OnGameEnter);
    gameState.SubscribeUpdate(paths, &TargetManager::OnGameUpdate);
    gameState.SubscribeExit(paths, &TargetManager::OnGameExit);
    gameState.SubscribeGainedFocus(paths, &TargetManager::EnableTouchColliders);
    gameState.SubscribeLostFocus(paths, &TargetManager::DisableTouchColliders);
    paths->viewHooks.gridToWorld = [](IntVector2 cell) { return TavoGrid::Instance()->GridToWorld(cell); };

    game->EventLevelLoaded.Add(view, &GameView::OnLevelLoaded);
    if (GridLinesView* lines = scene().FindObjectOfType<GridLinesView>(true))
        game->EventLevelLoaded.Add(lines, &GridLinesView::OnLevelLoaded);
    game->EventLevelLoaded1.Add(view, &GameView::OnLevelLoaded1);
    game->EventLevelLoadedRewardTryte.Add(view, &GameView::OnLevelLoadedRewardTryte);

    OnlineManager::termLookup = [](const std::string& term) { return Localization::GetTranslation(term); };
    online->saveHooks.getDailyDate = [] {
        return PlayerPrefsManager::Exists() ? PlayerPrefsManager::Instance()->GetDate() : std::string();
    };
    online->saveHooks.setDate = [](const std::string&) {
        if (PlayerPrefsManager::Exists()) PlayerPrefsManager::Instance()->SetDate();
    };
    online->saveHooks.resetDailyProgress = [] {
        if (PlayerPrefsManager::Exists()) PlayerPrefsManager::Instance()->ResetDailyProgress();
    };
    EventState& daily = gsm->GetState(GSM::GameState::DailySelect);
    daily.SubscribeEnter(online, &OnlineManager::OnDailyEnter);
    daily.SubscribeGainedFocus(online, &OnlineManager::OnDailyGainedFocus);
    daily.SubscribeExit(online, &OnlineManager::OnDailyExit);
    view->EventUIAnimationComplete.Add(online, &OnlineManager::OnUIAnimCompete);
}

void GameWiring::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe again on each entry.
    StateGame* game = StateGame::Instance();
    TargetManager* paths = TargetManager::Instance();
    EventState* within = game->GetState(StateGame::GameStage::WithinLevel);
    within->SubscribeEnter(paths, &TargetManager::OnWithinLevelEnter);
    within->SubscribeUpdate(paths, &TargetManager::OnWithinLevelUpdate);
    within->SubscribeExit(paths, &TargetManager::OnWithinLevelExit);
}

void GameWiring::OnDestroy() {
    if (_Connected && GSM::Exists())
        GSM::Instance()->GetState(GSM::GameState::Game).UnsubscribeEnter(this, &GameWiring::OnGameEnter);
    RenderHooks::Reset();
    PlayerPrefsManager::wiring() = {};
    MusicController::level_loaded = nullptr;
    OnlineManager::termLookup = nullptr;
    if (ownsDateOverride) Clock::SetDateOverride(std::nullopt);
}
