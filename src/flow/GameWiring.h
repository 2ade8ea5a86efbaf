// The hooks between the layers of the game: each layer below level play is told whom to ask.
#pragma once
#include "engine/Scene.h"
#include "flow/GameParts.h"

#include <string>
#include <vector>

// Lives on a scene object of the game scene. Connect(parts) joins the managers and views that BuildGame
// placed: the game-state manager's hooks to the save data, level play and the daily sets; the path
// engine to the Game state, the play stage and the grid mapping; the board view and grid lines to
// level play's events; the daily schedule to its state and the save data. The hooks that are global
// (render hooks, save-data wiring, the date override) go back to their defaults when it is destroyed,
// so a later scene does not call into this one.
class PathController;

class GameWiring : public Behaviour {
public:
    // The save data's wiring; set before the save data is established, since it loads at once.
    static void InstallSaveWiring();

    // What the save data and the tryte counter ask of the music: the reward notes and whether the audio
    // has loaded. Part of Connect; also for scenes that have music without the whole game.
    static void InstallMusicHooks();
    // What the path engine shows through the views (cell positions, refusals, the blocked segment,
    // the kinds' colours). Part of Connect; also for scenes with the views but not the whole game.
    static void InstallViewHooks(PathController& paths);

    // Joins the parts BuildGame made.
    void Connect(const GameParts& parts);
    // The hooks this game needs that are empty now, by name. Connect and InstallSaveWiring install
    // them all; a hook added to a lower layer for this game is added to this list too.
    static std::vector<std::string> EmptyHooks();
    // The first frame, after the views' Start: an error line for every hook still empty.
    void Start() override;
    // BuildGame set the date override for this scene; it is lifted with the scene.
    bool ownsDateOverride = false;

    void OnDestroy() override;

private:
    void OnGameEnter();
    // Back on top of a level (the pause closed): the board takes touches again, unless it is leaving.
    void OnGameGainedFocus();
    bool connected_ = false;
    GameParts parts_;
};
