// Interface screens and hooks in the game scene.
#include "flow/InterfaceScreens.h"

#include "engine/Scene.h"
#include "flow/SaveNotice.h"
#include "flow/StateAbout.h"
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
void Build(Scene& scene, GameObject* managers) {
    scene.FindOrCreate<UIEventSystem>("UIEventSystem", managers);
    scene.FindOrCreate<StateMenu>("StateMenu", managers);
    scene.FindOrCreate<StateSettings>("StateSettings", managers);
    scene.FindOrCreate<StateAbout>("StateAbout", managers);
    scene.FindOrCreate<StateLanguageSelect>("StateLanguageSelect", managers);
    scene.FindOrCreate<StatePaletteSelect>("StatePaletteSelect", managers);
    scene.FindOrCreate<SaveNotice>("SaveNotice", managers);
}

void BuildStartup(Scene& scene) {
    loadScene* start = scene.FindOrCreate<loadScene>("Start-up Screen", nullptr);
    // The scene is built already; what is left of its loading is the grid's first reference layout.
    start->load_progress = [] {
        return TavoGrid::Exists() && TavoGrid::Instance()->IsCustomGridSetup() ? 1.0f : 0.5f;
    };
    start->audio_ready = [] { return !MusicController::Exists() || MusicController::HasLoadedAudio; };
    MusicController::loading_bar_faded_out = [] {
        return !loadScene::Exists() || loadScene::Instance()->loading_bar_faded_out;
    };
}

void InstallHooks() {
    TavoButtonNEW2::play_note = [] {
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(1);
    };
    UILevelWidgetNEW::selected_stage = [] {
        return StateGame::Exists() ? StateGame::Instance()->GetCurrentStage() : -1;
    };
    UILevelWidgetNEW::selected_level = [] {
        return StateGame::Exists() ? StateGame::Instance()->GetCurrentLevel() : -1;
    };
    UILevelWidgetNEW::is_campaign = [] {
        return StateGame::Exists() && StateGame::Instance()->gameType == GameType::Stage;
    };
}

void ResetHooks() {
    MusicController::loading_bar_faded_out = nullptr;
    TavoButtonNEW2::play_note = nullptr;
    UILevelWidgetNEW::selected_stage = nullptr;
    UILevelWidgetNEW::selected_level = nullptr;
    UILevelWidgetNEW::is_campaign = nullptr;
}
} // namespace InterfaceScreens
