// The parts of the game that level play and the screens are handed when the scene is built.
#pragma once

class BackgroundView;
class DailySchedule;
class GameBoard;
class GameView;
class Generation;
class GridLayout;
class PathController;
class PlayerTools;
class SaveData;
class ScreenStack;
class StateGame;
class TryteManager;

// Filled by BuildGame as it creates each part, and copied into each screen as it is created, so a screen
// asks its parts rather than looking them up. Every pointer is set in the built game; level play is set
// once it exists, before the first screen.
struct GameParts {
    ScreenStack* stack = nullptr;
    StateGame* game = nullptr;
    GameView* view = nullptr;
    GridLayout* grid = nullptr;
    BackgroundView* background = nullptr;
    SaveData* save = nullptr;
    TryteManager* trytes = nullptr;
    DailySchedule* daily = nullptr;
    Generation* generation = nullptr;
    PathController* paths = nullptr;
    GameBoard* board = nullptr;
    // Undo, redo, restart, hints and the board's keys in a level; set once level play exists.
    PlayerTools* tools = nullptr;
};
