// The interface's pieces in the game scene: its event system and the settings, about, language, palette
// and daily screens.
#pragma once
#include "flow/GameParts.h"

class GameObject;
class Scene;

namespace InterfaceScreens {
// Creates what the scene lacks, under managers, each screen with the game's parts.
void Build(Scene& scene, GameObject* managers, const GameParts& parts);
// The start-up screen, wired to the game's first layout and the music's clips.
void BuildStartup(Scene& scene);
// The interface widgets' hooks into level play and the music (the click note, the level hint's level).
void InstallHooks();
// Back to the defaults, when the scene's wiring goes.
void ResetHooks();
} // namespace InterfaceScreens
