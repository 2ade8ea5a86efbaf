// The game's own script commands: touches on grid positions, the solver's solution, and checks of the state,
// the log and the save file.
#pragma once
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Maths.h"

#include <string>
#include <vector>

class InputScript;

// Adds to a script, with positions in grid cells of the current screen or board (column, row from the top,
// fractions allowed) turned into pixels through the game camera when the line is reached:
//   tap GX GY                 a finger down and up on that position
//   drag GX GY GX GY ...      a finger down on the first position, through the others, up on the last
//   solve                     the solver's solution of the level being played, drawn path after path
//   undo, redo, restart       the level's edit taken back, done again, or the board cleared (undoably)
//   hint                      one press of the hint (logged: "script: the hint marks a cell", ...); after
//                             "the hint finds the drawing cannot be finished", the next undoes back
//   expect-drawn N            the board has N segments drawn, over all its paths
//   expect-state NAME         the top screen (Menu, Game, Pause...) or level play's stage (WithinLevel...)
//   wait-state NAME MAX       plays frames until expect-state NAME would hold, failing after MAX frames
//   add-trytes N              adds N trytes, as set rewards would (screens built later show them)
//   log-state                 writes the current state to the log ("script: the state is Game WithinLevel")
//   expect-log TEXT           a log line holding TEXT, written after the one the previous expect-log found
//   expect-save KEY VALUE     the save file's record KEY, KEY[i] or KEY[row,col], reads VALUE (bools as
//                             true/false or 1/0, rows of bools as 0s and 1s)
//   expect-history WHAT N     the history file holds N levels, N sets, or a daily streak of N today
//                             (WHAT levels, sets, streak); expect-history line TEXT: a line holds TEXT
// A failed expectation ends the script with its line and what was found instead.
class ScriptedPlay {
public:
    // Log lines are collected from here on, for expect-log.
    ScriptedPlay() = default;
    // Call once the game's scene is built.
    void Install(InputScript& script);

    // The state names expect-state knows, and what is current ("Game WithinLevel").
    static std::vector<std::string> StateNames();
    static std::string CurrentState();
    static bool InState(const std::string& name);
    // A grid position of the current board or screen (column, row from the top) in screen pixels from the
    // bottom left, through the game camera.
    static Vector2 GridToScreen(Vector2 grid);
    // The solver's solution of the level in play, path after path, in screen pixels from the bottom left;
    // "" or why there is none.
    static std::string SolutionOnScreen(std::vector<std::vector<Vector2>>& paths);
    // Whether the key, pressed now, would quit the game (from the menu).
    static bool KeyQuits(KeyCode key);

private:
    std::string ExpectLog(const std::string& text);

    Log::Capture log_;
    size_t logCursor_ = 0;
};
