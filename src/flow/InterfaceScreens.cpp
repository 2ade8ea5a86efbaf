// Interface screens and hooks in the game scene.
#include "flow/InterfaceScreens.h"

#include "engine/Scene.h"
#include "flow/SaveNotice.h"
#include "flow/StartupScreen.h"
#include "flow/StateAbout.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateGame.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateMenu.h"
#include "flow/StatePaletteSelect.h"
#include "flow/StateSettings.h"
#include "music/MusicController.h"
#include "render/GridLayout.h"
#include "ui/HexButton.h"
#include "ui/LevelHint.h"
#include "ui/UIEventSystem.h"

namespace InterfaceScreens {
// Sets up the interface around the game scene and wires it to other parts through callbacks. Build
// and BuildStartup go through FindOrCreate, while InstallHooks and ResetHooks set and clear static
// function slots on the widgets and the music controller. The callbacks capture nothing and look
// their singleton up on each call, so they can be installed before it exists and fall back to a
// default while it is absent.
void Build(Scene& scene, GameObject* managers, const GameParts& parts) {
    scene.FindOrCreate<UIEventSystem>("UIEventSystem", managers);
    scene.FindOrCreate<StateMenu>("StateMenu", managers, parts);
    scene.FindOrCreate<StateSettings>("StateSettings", managers, parts);
    scene.FindOrCreate<StateAbout>("StateAbout", managers, parts);
    scene.FindOrCreate<StateLanguageSelect>("StateLanguageSelect", managers, parts);
    scene.FindOrCreate<StatePaletteSelect>("StatePaletteSelect", managers, parts);
    scene.FindOrCreate<SaveNotice>("SaveNotice", managers);
    scene.FindOrCreate<StateDailySelect>("StateDailySelect", managers, parts);
    scene.FindOrCreate<StateDailyQuestion>("StateDailyQuestion", managers, parts);
}

void BuildStartup(Scene& scene) {
    StartupScreen* start = scene.FindOrCreate<StartupScreen>("Start-up Screen", nullptr);
    // The scene is built already; what is left of its loading is the grid's first reference layout.
    start->loadProgress = [] {
        // Progress has just two values: 0.5 until the grid exists with its custom setup done, then
        // 1.
        return GridLayout::Exists() && GridLayout::Instance()->IsCustomGridSetup() ? 1.0f : 0.5f;
    };
    // Without a music controller there is no audio to wait for, so this answers ready instead of
    // holding the start-up back.
    start->audioReady = [] { return !MusicController::Exists() || MusicController::hasLoadedAudio; };
    // The wait in the other direction: the music asks whether the loading bar has gone, and a
    // missing start-up screen counts as gone.
    MusicController::loadingBarFadedOut = [] {
        return !StartupScreen::Exists() || StartupScreen::Instance()->loadingBarFadedOut;
    };
}

void InstallHooks() {
    HexButton::playNote = [] {
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(1);
    };
    LevelHint::selectedStage = [] {
        // -1 stands for no game, since 0 is a valid index.
        return StateGame::Exists() ? StateGame::Instance()->GetCurrentStage() : -1;
    };
    LevelHint::selectedLevel = [] {
        return StateGame::Exists() ? StateGame::Instance()->GetCurrentLevel() : -1;
    };
    LevelHint::isCampaign = [] {
        return StateGame::Exists() && StateGame::Instance()->gameType == GameType::Stage;
    };
}

void ResetHooks() {
    // BuildStartup sets this one, not InstallHooks, but it is cleared here with the rest.
    MusicController::loadingBarFadedOut = nullptr;
    HexButton::playNote = nullptr;
    LevelHint::selectedStage = nullptr;
    LevelHint::selectedLevel = nullptr;
    LevelHint::isCampaign = nullptr;
}
} // namespace InterfaceScreens
