// The hooks between the layers: save data, game-state manager, path engine, views and the daily schedule.
#include "flow/GameWiring.h"

#include "board/GameBoard.h"
#include "board/PathController.h"
#include "core/ScreenStack.h"
#include "engine/Audio.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "flow/InterfaceScreens.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "generation/Clock.h"
#include "generation/DailySchedule.h"
#include "music/MusicController.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "render/CellView.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/GridLinesView.h"
#include "render/PathRefusalFlash.h"
#include "render/RenderHooks.h"
#include "ui/RewardLabel.h"
#include "ui/Tutorial.h"

namespace {
// Fills the callbacks through which the save data, path engine, views, music and rewards reach
// level play and each other. The save hooks go in first, before the save data is created; Connect
// then adds the rest and subscribes the parts to each other's events, Start logs what is still
// empty, and OnDestroy resets hooks that would outlive the scene. Many callbacks look their target
// up when called, behind an Exists check like this one, so an absent part gives a neutral answer.
StateGame* Game() {
    return StateGame::Exists() ? StateGame::Instance() : nullptr;
}
GameProgression* DailyProgression() {
    return DailySchedule::Exists() ? DailySchedule::Instance()->Progression() : nullptr;
}
} // namespace

// Assigning {} first drops every earlier save hook, including hasLoadedAudio, which
// InstallMusicHooks sets. Run after Connect, this would leave that hook empty, so it has to come
// first.
void GameWiring::InstallSaveWiring() {
    SaveData::Hooks& w = SaveData::GetHooks();
    w = {};
    w.today = [] { return DailySchedule::GetDate(); };
    // The schedule is asked on each call, so the result is null while no DailySchedule exists and
    // otherwise whatever progression it holds at that moment.
    w.dailyProgression = [] { return static_cast<const GameProgression*>(DailyProgression()); };
    w.setGlobalVolume = [](float volume) { Audio::Get().SetMasterVolume(volume); };
    w.applyPalette = [](int32_t palette) {
        // BuildGame creates the save data before the board view, so a palette applied that early
        // finds no view and is dropped here.
        if (!GameView::Exists()) return;
        GameView* view = GameView::Instance();
        // A palette that is already selected is not shown a second time.
        if (view->selectedPaletteId != palette) view->ShowColourPalette(palette);
    };
}

// Each callback checks for its view when it runs, so this can be called before the views are made
// and works in a scene that has only some of them.
void GameWiring::InstallViewHooks(PathController& paths) {
    BoardViewHooks& v = paths.viewHooks;
    // With no GridLayout the cell is placed by the default mapping, which needs the board's
    // current size. Connect later replaces this callback with one that relies on the grid alone.
    v.gridToWorld = [](IntVector2 cell) {
        if (GridLayout::Exists()) return GridLayout::Instance()->GridToWorld(cell);
        const GameBoard* board = GameBoard::Instance();
        return BoardViewHooks::DefaultGridToWorld(cell, board->SizeX(), board->SizeY());
    };
    v.cellRefused = [](IntVector2 cell) {
        if (!GameView::Exists()) return;
        // A cell may have no view, in which case the refusal is not animated.
        if (CellView* c = GameView::Instance()->GetCellView(cell)) c->StartNegAnim();
    };
    // White stands in for the palette's colour while there is no board view.
    v.cellAltColour = [](CellType type) {
        return GameView::Exists() ? GameView::Instance()->currentPalette.GetCellAltColour(type)
                                  : Color::White();
    };
    v.showNegative = [](IntVector2 a, IntVector2 b) {
        if (PathRefusalFlash::Exists()) PathRefusalFlash::Instance()->ShowNegative(a, b);
    };
}

void GameWiring::InstallMusicHooks() {
    TryteManager::playNote = [](int lowpass) {
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(lowpass);
    };
    // This writes into the same struct that InstallSaveWiring clears, so it must follow that call.
    SaveData::GetHooks().hasLoadedAudio = [] { return MusicController::hasLoadedAudio; };
}

// Expects every part that BuildGame made, since the pointers are used without null checks. It runs
// after the views and screens are created because it subscribes the objects it finds now; one
// added later is not picked up.
void GameWiring::Connect(const GameParts& parts) {
    // A second call would add every subscription again, and each event would then reach its
    // listener twice.
    if (connected_) return;
    connected_ = true;
    // Kept for OnGameEnter and OnGameGainedFocus, which run long after this call, so it is set
    // before they are subscribed.
    parts_ = parts;
    InterfaceScreens::InstallHooks();
    ScreenStack* gsm = parts.stack;
    StateGame* game = parts.game;
    PathController* paths = parts.paths;
    DailySchedule* online = parts.daily;
    GameView* view = parts.view;

    // Must come before the gridToWorld assignment further down, which would otherwise be
    // overwritten by the version with the fallback.
    InstallViewHooks(*paths);
    InstallMusicHooks();

    RenderHooks& render = RenderHooks::Get();
    render.hasNextLevel = [] {
        StateGame* g = Game();
        return g && g->HasNextLevel();
    };
    render.isRewardingTryte = [] {
        StateGame* g = Game();
        return g && g->IsRewardingTryte();
    };
    // Gives null when level play does not exist, so a caller has to check before subscribing to
    // the stage.
    render.stage = [](PlayPhase stage) {
        StateGame* g = Game();
        return g ? g->GetState(stage) : nullptr;
    };

    // The path engine plays in the Game state, and only while the level's play stage runs.
    EventState& gameState = gsm->GetState(Screen::kGame);
    gameState.SubscribeEnter(this, &GameWiring::OnGameEnter);
    gameState.SubscribeUpdate(paths, &PathController::OnGameUpdate);
    gameState.SubscribeExit(paths, &PathController::OnGameExit);
    // Gaining focus goes through this object because touch may only return when the level is not
    // animating; losing it needs no condition and goes straight to the path engine.
    gameState.SubscribeGainedFocus(this, &GameWiring::OnGameGainedFocus);
    gameState.SubscribeLostFocus(paths, &PathController::DisableTouch);
    // The whole game always has its grid, so the fallback to the default mapping is dropped here.
    paths->viewHooks.gridToWorld = [](IntVector2 cell) { return GridLayout::Instance()->GridToWorld(cell); };

    game->eventLevelLoaded.Add(view, &GameView::OnLevelLoaded);
    // The grid lines are optional: without them the event simply has one listener fewer.
    if (GridLinesView* lines = GetScene().FindObjectOfType<GridLinesView>(true))
        game->eventLevelLoaded.Add(lines, &GridLinesView::OnLevelLoaded);
    game->eventLevelLoaded1.Add(view, &GameView::OnLevelLoaded1);
    game->eventLevelLoadedRewardTryte.Add(view, &GameView::OnLevelLoadedRewardTryte);
    for (Tutorial* tutorial : GetScene().FindObjectsOfType<Tutorial>(true))
        game->eventLevelLoaded.Add(tutorial, &Tutorial::OnLevelLoaded);
    // The game type is compared as well as the indices, because other kinds of play number their
    // sets too. The hand tutorial is set to stage 0, level 0; without the type check, the first
    // level of the first daily set would match it as well.
    Tutorial::isCampaignLevel = [](int stage, int level) {
        StateGame* g = Game();
        return g && g->gameType == GameType::Stage && g->GetCurrentStage() == stage &&
               g->GetCurrentLevel() == level;
    };

    DailySchedule::termLookup = [](const std::string& term) { return Localization::GetTranslation(term); };
    online->saveHooks.getDailyDate = [] {
        return SaveData::Exists() ? SaveData::Instance()->GetDate() : std::string();
    };
    // The date passed in is ignored, as SaveData::SetDate is called without one.
    online->saveHooks.setDate = [](const std::string&) {
        if (SaveData::Exists()) SaveData::Instance()->SetDate();
    };
    online->saveHooks.resetDailyProgress = [] {
        if (SaveData::Exists()) SaveData::Instance()->ResetDailyProgress();
    };
    EventState& daily = gsm->GetState(Screen::kDailySelect);
    daily.SubscribeEnter(online, &DailySchedule::OnDailyEnter);
    daily.SubscribeGainedFocus(online, &DailySchedule::OnDailyGainedFocus);
    daily.SubscribeExit(online, &DailySchedule::OnDailyExit);
    view->eventUiAnimationComplete.Add(online, &DailySchedule::OnUIAnimCompete);

    // Without level play the rewards see stage 0, the Stage game type and null progressions.
    RewardAnimation::selectedStage = [] {
        StateGame* g = Game();
        return g ? g->GetCurrentStage() : 0;
    };
    RewardAnimation::gameType = [] {
        StateGame* g = Game();
        return g ? g->gameType : GameType::Stage;
    };
    RewardAnimation::progression = [] {
        StateGame* g = Game();
        return g ? static_cast<const GameProgression*>(g->Progression()) : nullptr;
    };
    // The raw pointer is only lent: the shared pointer in StateGame keeps the campaign alive, so
    // it must not be deleted or kept past that.
    RewardAnimation::campaign = [] {
        StateGame* g = Game();
        return g ? static_cast<const GameProgression*>(g->campaign.get()) : nullptr;
    };
    // Captures this scene's address, so the hook must be cleared before the scene goes; OnDestroy
    // does that.
    RewardLabel::screenExists = [scene = &GetScene()](const std::string& state) {
        return MenuScreen::IsAnswered(*scene, state);
    };
    // The note modes turn with each loaded level; level play owns that event.
    MusicController::levelLoaded = [] { return &StateGame::Instance()->eventLevelLoaded; };
}

// Tests each hook for a stored function and collects the names of those without one, in the order
// checked. Hooks held by an object are tested only if that object exists, so a missing
// PathController or DailySchedule adds no names. A full result therefore needs the built scene.
std::vector<std::string> GameWiring::EmptyHooks() {
    std::vector<std::string> empty;
    auto need = [&empty](bool set, const char* name) {
        if (!set) empty.push_back(name);
    };
    // The other render hooks answer from the game-state manager and the save data by default.
    const RenderHooks& render = RenderHooks::Get();
    need(bool(render.hasNextLevel), "RenderHooks::hasNextLevel");
    need(bool(render.isRewardingTryte), "RenderHooks::isRewardingTryte");
    need(bool(render.stage), "RenderHooks::stage");
    if (PathController::Exists()) {
        const BoardViewHooks& v = PathController::Instance()->viewHooks;
        need(bool(v.gridToWorld), "PathController::viewHooks.gridToWorld");
        need(bool(v.cellRefused), "PathController::viewHooks.cellRefused");
        need(bool(v.showNegative), "PathController::viewHooks.showNegative");
        need(bool(v.cellAltColour), "PathController::viewHooks.cellAltColour");
    }
    if (DailySchedule::Exists()) {
        const DailySchedule::SaveHooks& o = DailySchedule::Instance()->saveHooks;
        // The reported names say OnlineManager, the schedule's object name in the scene, while the
        // hooks themselves are members of DailySchedule.
        need(bool(o.getDailyDate), "OnlineManager::saveHooks.getDailyDate");
        need(bool(o.setDate), "OnlineManager::saveHooks.setDate");
        need(bool(o.resetDailyProgress), "OnlineManager::saveHooks.resetDailyProgress");
    }
    need(bool(DailySchedule::termLookup), "OnlineManager::termLookup");
    const SaveData::Hooks& w = SaveData::GetHooks();
    need(bool(w.today), "SaveData::GetHooks().today");
    need(bool(w.dailyProgression), "SaveData::GetHooks().dailyProgression");
    need(bool(w.hasLoadedAudio), "SaveData::GetHooks().hasLoadedAudio");
    need(bool(w.setGlobalVolume), "SaveData::GetHooks().setGlobalVolume");
    need(bool(w.applyPalette), "SaveData::GetHooks().applyPalette");
    need(bool(TryteManager::playNote), "TryteManager::playNote");
    need(bool(RewardAnimation::selectedStage), "RewardAnimation::selectedStage");
    need(bool(RewardAnimation::gameType), "RewardAnimation::gameType");
    need(bool(RewardAnimation::progression), "RewardAnimation::progression");
    need(bool(RewardAnimation::campaign), "RewardAnimation::campaign");
    need(bool(RewardLabel::screenExists), "RewardLabel::screenExists");
    need(bool(MusicController::levelLoaded), "MusicController::levelLoaded");
    need(bool(Tutorial::isCampaignLevel), "Tutorial::isCampaignLevel");
    return empty;
}

// Only logs, one line per name, so play continues with the hook empty.
void GameWiring::Start() {
    for (const std::string& name : EmptyHooks())
        Log::Error("GameWiring: the hook " + name + " is not installed.");
}

void GameWiring::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe again on each entry.
    PathController* paths = parts_.paths;
    // Only these stage subscriptions are renewed. Those on the Game state itself are made once in
    // Connect, and repeating them here would double them.
    EventState* within = parts_.game->GetState(StateGame::PlayPhase::WithinLevel);
    within->SubscribeEnter(paths, &PathController::OnWithinLevelEnter);
    within->SubscribeUpdate(paths, &PathController::OnWithinLevelUpdate);
    within->SubscribeExit(paths, &PathController::OnWithinLevelExit);
}

void GameWiring::OnGameGainedFocus() {
    // While the level animates, touch stays as it was, and nothing here tries again once the
    // animation ends.
    if (!parts_.game->IsAnimating()) parts_.paths->EnableTouch();
}

void GameWiring::OnDestroy() {
    // The stack may already be gone when the scene is torn down, and without Connect there is
    // nothing to unsubscribe.
    if (connected_ && ScreenStack::Exists()) {
        EventState& game = ScreenStack::Instance()->GetState(Screen::kGame);
        game.UnsubscribeEnter(this, &GameWiring::OnGameEnter);
        game.UnsubscribeGainedFocus(this, &GameWiring::OnGameGainedFocus);
    }
    // From here on the resets run even if Connect never did, because InstallSaveWiring fills the
    // save hooks without it.
    RenderHooks::Reset();
    SaveData::GetHooks() = {};
    MusicController::levelLoaded = nullptr;
    RewardAnimation::selectedStage = nullptr;
    RewardAnimation::gameType = nullptr;
    RewardAnimation::progression = nullptr;
    RewardAnimation::campaign = nullptr;
    RewardLabel::screenExists = nullptr;
    Tutorial::isCampaignLevel = nullptr;
    InterfaceScreens::ResetHooks();
    DailySchedule::termLookup = nullptr;
    // An override that this scene did not set is left in place.
    if (ownsDateOverride) Clock::SetDateOverride(std::nullopt);
}
