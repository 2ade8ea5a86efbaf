// The hooks between the layers: save data, game-state manager, path engine, views and the daily schedule.
#include "flow/GameWiring.h"

#include "board/GameBoard.h"
#include "board/TargetManager.h"
#include "core/GSM.h"
#include "engine/Audio.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "flow/InterfaceScreens.h"
#include "flow/MenuScreen.h"
#include "flow/StateGame.h"
#include "generation/Clock.h"
#include "generation/OnlineManager.h"
#include "music/MusicController.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/TryteManager.h"
#include "render/CellView.h"
#include "render/GameView.h"
#include "render/GridLinesView.h"
#include "render/RenderHooks.h"
#include "render/TargetViewNegative.h"
#include "render/TavoGrid.h"
#include "ui/RewardLabel.h"
#include "ui/Tutorial.h"

namespace {
StateGame* Game() {
    return StateGame::Exists() ? StateGame::Instance() : nullptr;
}
GameProgression* DailyProgression() {
    return OnlineManager::Exists() ? OnlineManager::Instance()->progression() : nullptr;
}
} // namespace

void GameWiring::InstallSaveWiring() {
    PlayerPrefsManager::Hooks& w = PlayerPrefsManager::hooks();
    w = {};
    w.today = [] { return OnlineManager::GetDate(); };
    w.dailyProgression = [] { return static_cast<const GameProgression*>(DailyProgression()); };
    w.setGlobalVolume = [](float volume) { Audio::Get().SetMasterVolume(volume); };
    w.applyPalette = [](int32_t palette) {
        if (!GameView::Exists()) return;
        GameView* view = GameView::Instance();
        if (view->selected_palette_id != palette) view->ShowColourPalette(palette);
    };
}

void GameWiring::InstallViewHooks(TargetManager& paths) {
    BoardViewHooks& v = paths.viewHooks;
    v.gridToWorld = [](IntVector2 cell) {
        if (TavoGrid::Exists()) return TavoGrid::Instance()->GridToWorld(cell);
        const GameBoard* board = GameBoard::Instance();
        return BoardViewHooks::DefaultGridToWorld(cell, board->SizeX(), board->SizeY());
    };
    v.cellRefused = [](IntVector2 cell) {
        if (!GameView::Exists()) return;
        if (CellView* c = GameView::Instance()->GetCellView(cell)) c->StartNegAnim();
    };
    v.cellAltColour = [](CellType type) {
        return GameView::Exists() ? GameView::Instance()->currentPalette.GetCellAltColour(type)
                                  : Color::white();
    };
    v.showNegative = [](IntVector2 a, IntVector2 b) {
        if (TargetViewNegative::Exists()) TargetViewNegative::Instance()->ShowNegative(a, b);
    };
}

void GameWiring::InstallMusicHooks() {
    TryteManager::playNote = [](int lowpass) {
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(lowpass);
    };
    PlayerPrefsManager::hooks().hasLoadedAudio = [] { return MusicController::HasLoadedAudio; };
}

void GameWiring::Connect() {
    if (_Connected) return;
    _Connected = true;
    InterfaceScreens::InstallHooks();
    GSM* gsm = GSM::Instance();
    StateGame* game = StateGame::Instance();
    TargetManager* paths = TargetManager::Instance();
    OnlineManager* online = OnlineManager::Instance();
    GameView* view = GameView::Instance();

    InstallViewHooks(*paths);
    InstallMusicHooks();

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
    gameState.SubscribeGainedFocus(this, &GameWiring::OnGameGainedFocus);
    gameState.SubscribeLostFocus(paths, &TargetManager::DisableTouchColliders);
    paths->viewHooks.gridToWorld = [](IntVector2 cell) { return TavoGrid::Instance()->GridToWorld(cell); };

    game->EventLevelLoaded.Add(view, &GameView::OnLevelLoaded);
    if (GridLinesView* lines = scene().FindObjectOfType<GridLinesView>(true))
        game->EventLevelLoaded.Add(lines, &GridLinesView::OnLevelLoaded);
    game->EventLevelLoaded1.Add(view, &GameView::OnLevelLoaded1);
    game->EventLevelLoadedRewardTryte.Add(view, &GameView::OnLevelLoadedRewardTryte);
    for (Tutorial* tutorial : scene().FindObjectsOfType<Tutorial>(true))
        game->EventLevelLoaded.Add(tutorial, &Tutorial::OnLevelLoaded);
    Tutorial::isCampaignLevel = [](int stage, int level) {
        StateGame* g = Game();
        return g && g->gameType == GameType::Stage && g->GetCurrentStage() == stage &&
               g->GetCurrentLevel() == level;
    };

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

    RewardAnimation::selectedStage = [] {
        StateGame* g = Game();
        return g ? g->GetCurrentStage() : 0;
    };
    RewardLabel::screenExists = [scene = &scene()](GSM::GameState state) {
        return MenuScreen::IsAnswered(*scene, state);
    };
    // The note modes turn with each loaded level; level play owns that event.
    MusicController::levelLoaded = [] { return &StateGame::Instance()->EventLevelLoaded; };
}

std::vector<std::string> GameWiring::EmptyHooks() {
    std::vector<std::string> empty;
    auto need = [&empty](bool set, const char* name) {
        if (!set) empty.push_back(name);
    };
    if (GSM::Exists()) {
        const GSM::Hooks& h = GSM::Instance()->hooks;
        need(bool(h.hasNotChosenLanguage), "GSM::hooks.hasNotChosenLanguage");
        need(bool(h.setLanguageAsDeviceLanguage), "GSM::hooks.setLanguageAsDeviceLanguage");
        need(bool(h.setHasChosenLanguage), "GSM::hooks.setHasChosenLanguage");
        need(bool(h.selectLevel), "GSM::hooks.selectLevel");
        need(bool(h.gameType), "GSM::hooks.gameType");
        need(bool(h.dailyProgression), "GSM::hooks.dailyProgression");
    }
    // The other render hooks answer from the game-state manager and the save data by default.
    const RenderHooks& render = RenderHooks::Get();
    need(bool(render.hasNextLevel), "RenderHooks::hasNextLevel");
    need(bool(render.isRewardingTryte), "RenderHooks::isRewardingTryte");
    need(bool(render.stage), "RenderHooks::stage");
    if (TargetManager::Exists()) {
        const BoardViewHooks& v = TargetManager::Instance()->viewHooks;
        need(bool(v.gridToWorld), "TargetManager::viewHooks.gridToWorld");
        need(bool(v.cellRefused), "TargetManager::viewHooks.cellRefused");
        need(bool(v.showNegative), "TargetManager::viewHooks.showNegative");
        need(bool(v.cellAltColour), "TargetManager::viewHooks.cellAltColour");
    }
    if (OnlineManager::Exists()) {
        const OnlineManager::SaveHooks& o = OnlineManager::Instance()->saveHooks;
        need(bool(o.getDailyDate), "OnlineManager::saveHooks.getDailyDate");
        need(bool(o.setDate), "OnlineManager::saveHooks.setDate");
        need(bool(o.resetDailyProgress), "OnlineManager::saveHooks.resetDailyProgress");
    }
    need(bool(OnlineManager::termLookup), "OnlineManager::termLookup");
    const PlayerPrefsManager::Hooks& w = PlayerPrefsManager::hooks();
    need(bool(w.today), "PlayerPrefsManager::hooks().today");
    need(bool(w.dailyProgression), "PlayerPrefsManager::hooks().dailyProgression");
    need(bool(w.hasLoadedAudio), "PlayerPrefsManager::hooks().hasLoadedAudio");
    need(bool(w.setGlobalVolume), "PlayerPrefsManager::hooks().setGlobalVolume");
    need(bool(w.applyPalette), "PlayerPrefsManager::hooks().applyPalette");
    need(bool(TryteManager::playNote), "TryteManager::playNote");
    need(bool(RewardAnimation::selectedStage), "RewardAnimation::selectedStage");
    need(bool(RewardLabel::screenExists), "RewardLabel::screenExists");
    need(bool(MusicController::levelLoaded), "MusicController::levelLoaded");
    need(bool(Tutorial::isCampaignLevel), "Tutorial::isCampaignLevel");
    return empty;
}

void GameWiring::Start() {
    for (const std::string& name : EmptyHooks())
        Log::Error("GameWiring: the hook " + name + " is not installed.");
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

void GameWiring::OnGameGainedFocus() {
    if (!StateGame::Instance()->IsAnimating()) TargetManager::Instance()->EnableTouchColliders();
}

void GameWiring::OnDestroy() {
    if (_Connected && GSM::Exists()) {
        EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
        game.UnsubscribeEnter(this, &GameWiring::OnGameEnter);
        game.UnsubscribeGainedFocus(this, &GameWiring::OnGameGainedFocus);
    }
    RenderHooks::Reset();
    PlayerPrefsManager::hooks() = {};
    MusicController::levelLoaded = nullptr;
    RewardAnimation::selectedStage = nullptr;
    RewardLabel::screenExists = nullptr;
    Tutorial::isCampaignLevel = nullptr;
    InterfaceScreens::ResetHooks();
    OnlineManager::termLookup = nullptr;
    if (ownsDateOverride) Clock::SetDateOverride(std::nullopt);
}
