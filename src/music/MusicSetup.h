// Puts the music controller into a built game scene and joins it to the layers that ask for notes.
#pragma once

class Scene;

// Call once the scene's managers exist (after the scene builder): creates the controller on its own
// object, or uses the one in the scene, and connects it to the game-state manager, the path engine, the
// tryte awards' note hook and the save data's audio-loaded step. Level play is joined when a level starts.
void InstallMusic(Scene& scene);
