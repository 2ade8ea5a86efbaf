// Installs the music controller and its hooks into the other layers.
#include "music/MusicSetup.h"

#include "engine/Scene.h"
#include "music/MusicController.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/TryteManager.h"

namespace {
void ApplySavedVolume() {
    if (PlayerPrefsManager::Exists()) PlayerPrefsManager::Instance()->OnLoadedAudio();
}
} // namespace

void InstallMusic(Scene& scene) {
    if (!scene.FindObjectOfType<MusicController>())
        scene.CreateObject("MusicController")->AddComponent<MusicController>();
    MusicController* music = MusicController::Instance();
    music->Connect();

    TryteManager::play_note = [](int lowpass) {
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(lowpass);
    };
    // The stored mute is applied once the audio is ready.
    PlayerPrefsManager::wiring().has_loaded_audio = [] { return MusicController::HasLoadedAudio; };
    music->EventLoadedAudio.Remove(&ApplySavedVolume);
    music->EventLoadedAudio.Add(&ApplySavedVolume);
}
