// Installs the music controller and its hooks into the other layers.
#include "music/MusicSetup.h"

#include "engine/Scene.h"
#include "music/MusicController.h"
#include "progress/SaveData.h"

namespace {
void ApplySavedVolume() {
    if (SaveData::Exists()) SaveData::Instance()->OnLoadedAudio();
}
} // namespace

void InstallMusic(Scene& scene) {
    if (!scene.FindObjectOfType<MusicController>())
        scene.CreateObject("MusicController")->AddComponent<MusicController>();
    MusicController* music = MusicController::Instance();
    music->Connect();

    // The stored mute is applied once the audio is ready.
    music->eventLoadedAudio.Remove(&ApplySavedVolume);
    music->eventLoadedAudio.Add(&ApplySavedVolume);
}
