// A headless game scene with a board, its path engine and the touch input, driven by scripted fingers.
//
// TouchHarness builds a Scene holding an orthographic Camera (sized so the loaded board fits with a 10 %
// margin on a 540 x 960 screen by default), InputTouch, GameBoard, PathController (connected to both) and
// a small driver that stands in for level play: each frame while a level loaded by the harness is played
// (Load to Exit) it calls PathController::OnWithinLevelUpdate and OnGameUpdate. A test may instead build the
// whole game into `scene` (its camera becomes the game's); the game's state manager then drives the engine
// and the driver stays idle as long as Load is not called. Frames run through a HeadlessBackend (fixed 1/60 s
// step) and an Application, so the real frame order applies: input first, then the engine, then the late
// update that forgets "finger just down".
//
// Levels: Load(layout) or Load({"A . a", "B 2 B"}) (rows top first in the level text form: '.' empty,
// a/b/c a TYPE1/2/3 cell, A/B/C an ending, 2..9 a MULTI cell with that many pips). Load gives the board
// its own copy of the layout, fits the camera and enters the play stage (OnWithinLevelEnter), which places
// the grid hit-test's circle of each cell. Layout(rows) parses without loading (a test failure on bad rows).
//
// Fingers (default id 0; any id, ids of 12 or more are ignored by the input): every call below queues one
// input frame per step and runs it, holding every finger that is down at its last position.
//   Press(cell)          finger down on the cell's screen position, one frame
//   DragTo(cell, frames) the finger moves onto the cell; with frames > 1 it slides there in even steps
//   Drag(cells)          DragTo each cell in turn (framesPerCell frames each)
//   Release()            the finger is no longer listed: the input ends it in that frame
//   DrawPath(cells)      Press(cells[0]), Drag(the rest), Release(): replays a whole path reliably
//   PressAt/MoveTo       the same with raw screen positions (pixels, origin bottom left)
//   Frames(n)            n frames with the fingers held where they are
// SetMouseMode(true) switches InputTouch to the mouse: finger 0 becomes the left button and pointer.
//
// Reads: Path(kind) (the engine's path as a vector), Count(cell) (GameBoard visit count), Solved()
// (GameBoard::GridComplete), BrokenInvariant() (empty while the engine's invariants hold: every count
// equals the cell's occurrences in the three paths; a path starts on an ending of its kind and steps
// between distinct 8-neighbours; a path holds its own kind and MULTI cells only). Events() lists, in order,
// what the engine raised and what it asked of the views: "TargetTouched x,y", "TargetStarted", "TargetEnded",
// "GridUpdated", "CellTouched", "Refused x,y" (cell refusal animation) and "Negative x,y-x,y" (blocking
// segment flash).
#pragma once
#include "board/BoardData.h"
#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/PathController.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TouchHarness {
public:
    explicit TouchHarness(int screenWidth = 540, int screenHeight = 960);
    ~TouchHarness();
    TouchHarness(const TouchHarness&) = delete;
    TouchHarness& operator=(const TouchHarness&) = delete;

    static BoardLayout Layout(const std::vector<std::string>& rows);
    // Leaves the play stage of a level already loaded (OnWithinLevelExit), then loads and enters this one.
    void Load(const BoardLayout& layout);
    void Load(const std::vector<std::string>& rows) { Load(Layout(rows)); }
    // Leaves the play stage (OnWithinLevelExit) as level play does when the level ends.
    void Exit();

    void Press(IntVector2 cell, int finger = 0) { PressAt(ScreenPos(cell), finger); }
    void PressAt(Vector2 screen, int finger = 0);
    void DragTo(IntVector2 cell, int finger = 0, int frames = 1) { MoveTo(ScreenPos(cell), finger, frames); }
    void MoveTo(Vector2 screen, int finger = 0, int frames = 1);
    void Drag(const std::vector<IntVector2>& cells, int finger = 0, int framesPerCell = 1);
    void Release(int finger = 0);
    void DrawPath(const std::vector<IntVector2>& cells, int finger = 0);
    void Frames(int n);
    void SetMouseMode(bool useMouse);
    bool IsDown(int finger = 0) const { return fingers_.count(finger) > 0; }

    // Screen position (pixels) of a cell centre, and of any world point, through the camera.
    Vector2 ScreenPos(IntVector2 cell) const;
    Vector2 WorldToScreen(Vector3 world) const;

    std::vector<IntVector2> Path(CellType kind) const;
    int Count(IntVector2 cell) const { return board->GetNumCrossing(cell); }
    bool Solved() const { return board->GridComplete(); }
    std::string BrokenInvariant() const { return BrokenInvariant(*board, manager->Engine()); }
    static std::string BrokenInvariant(const GameBoard& board, const PathEngine& manager);

    const std::vector<std::string>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Events whose text starts with the prefix.
    int CountEvents(std::string_view prefix) const;
    static std::string CellText(IntVector2 c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    Camera* camera = nullptr;
    InputTouch* input = nullptr;
    GameBoard* board = nullptr;
    PathController* manager = nullptr;
    // The drawing model the controller runs.
    PathEngine& Engine() const { return manager->Engine(); }

private:
    void Step();
    void FitCamera();

    std::unique_ptr<BoardLayout> layout_;
    std::map<int, Vector2> fingers_;
    bool useMouse_ = false;
    std::vector<std::string> events_;
};
