// Interface screens and hooks in the game scene.
#include "flow/InterfaceScreens.h"

#include "engine/Scene.h"
#include "flow/SaveNotice.h"
#include "flow/StateAbout.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateGame.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateMenu.h"
#include "flow/StatePaletteSelect.h"
#include "flow/StateSettings.h"
#include "flow/loadScene.h"
#include "music/MusicController.h"
#include "render/TavoGrid.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIEventSystem.h"
#include "ui/UILevelWidgetNEW.h"

namespace InterfaceScreens {
// FindOrCreate keeps a screen the scene already has, so nothing is doubled. The screens subscribe
// to their states as they are created, which is why BuildGame makes the GSM first.
void Build(Scene& scene, GameObject* managers) {
    scene.FindOrCreate<UIEventSystem>("UIEventSystem", managers);
    scene.FindOrCreate<StateMenu>("StateMenu", managers);
    scene.FindOrCreate<StateSettings>("StateSettings", managers);
    scene.FindOrCreate<StateAbout>("StateAbout", managers);
    scene.FindOrCreate<StateLanguageSelect>("StateLanguageSelect", managers);
    scene.FindOrCreate<StatePaletteSelect>("StatePaletteSelect", managers);
    scene.FindOrCreate<SaveNotice>("SaveNotice", managers);
    scene.FindOrCreate<StateDailySelect>("StateDailySelect", managers);
    scene.FindOrCreate<StateDailyQuestion>("StateDailyQuestion", managers);
}

void BuildStartup(Scene& scene) {
    // Has no parent, unlike the screens above, which sit under the managers object.
    loadScene* start = scene.FindOrCreate<loadScene>("Start-up Screen", nullptr);
    // The scene is built already; what is left of its loading is the grid's first reference layout.
    start->loadProgress = [] {
        // Only two values are reported: 0.5 until the grid has its layout, then 1.
        return TavoGrid::Exists() && TavoGrid::Instance()->IsCustomGridSetup() ? 1.0f : 0.5f;
    };
    // A scene without music counts as ready; otherwise the start-up screen would wait for audio
    // that nobody loads.
    start->audioReady = [] { return !MusicController::Exists() || MusicController::HasLoadedAudio; };
    // Set only when there is a start-up screen. Once that screen is gone the answer is true, so
    // the music is not held back by it.
    MusicController::loadingBarFadedOut = [] {
        return !loadScene::Exists() || loadScene::Instance()->loading_bar_faded_out;
    };
}

void InstallHooks() {
    TavoButtonNEW2::playNote = [] {
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(1);
    };
    // Sets and levels count from 0, so -1 matches none of them when there is no level play.
    UILevelWidgetNEW::selectedStage = [] {
        return StateGame::Exists() ? StateGame::Instance()->GetCurrentStage() : -1;
    };
    UILevelWidgetNEW::selectedLevel = [] {
        return StateGame::Exists() ? StateGame::Instance()->GetCurrentLevel() : -1;
    };
    UILevelWidgetNEW::isCampaign = [] {
        return StateGame::Exists() && StateGame::Instance()->gameType == GameType::Stage;
    };
}

// Called when GameWiring is destroyed. It also clears the hook from BuildStartup, which is
// harmless if that never ran.
void ResetHooks() {
    MusicController::loadingBarFadedOut = nullptr;
    TavoButtonNEW2::playNote = nullptr;
    UILevelWidgetNEW::selectedStage = nullptr;
    UILevelWidgetNEW::selectedLevel = nullptr;
    UILevelWidgetNEW::isCampaign = nullptr;
}
} // namespace InterfaceScreens
