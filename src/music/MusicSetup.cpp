// Installs the music controller and its hooks into the other layers.
#include "music/MusicSetup.h"

#include "engine/Scene.h"
#include "music/MusicController.h"
#include "progress/PlayerPrefsManager.h"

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

    // The stored mute is applied once the audio is ready.
    music->EventLoadedAudio.Remove(&ApplySavedVolume);
    music->EventLoadedAudio.Add(&ApplySavedVolume);
}
