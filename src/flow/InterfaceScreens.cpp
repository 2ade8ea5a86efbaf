// Interface screens and hooks in the game scene.
#include "flow/InterfaceScreens.h"

#include "engine/Scene.h"
#include "flow/StateAbout.h"
#include "flow/StateGame.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateSettings.h"
#include "music/MusicController.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIEventSystem.h"
#include "ui/UILevelWidgetNEW.h"

namespace InterfaceScreens {
namespace {
template <class T> T* Ensure(Scene& scene, const char* name, GameObject* parent) {
    if (T* found = scene.FindObjectOfType<T>(true)) return found;
    return scene.CreateObject(name, parent)->AddComponent<T>();
}
} // namespace

void Build(Scene& scene, GameObject* managers) {
    Ensure<UIEventSystem>(scene, "UIEventSystem", managers);
    Ensure<StateSettings>(scene, "StateSettings", managers);
    Ensure<StateAbout>(scene, "StateAbout", managers);
    Ensure<StateLanguageSelect>(scene, "StateLanguageSelect", managers);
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
    TavoButtonNEW2::play_note = nullptr;
    UILevelWidgetNEW::selected_stage = nullptr;
    UILevelWidgetNEW::selected_level = nullptr;
    UILevelWidgetNEW::is_campaign = nullptr;
}
} // namespace InterfaceScreens
