// The path engine in the scene: fingers to cell moves through the grid hit-test, its events to the views.
#pragma once
#include "board/BoardViewHooks.h"
#include "board/CellHitTest.h"
#include "board/KeyCursor.h"
#include "board/PathEngine.h"
#include "board/TouchTracker.h"
#include "core/Delegates.h"
#include "core/Singleton.h"

#include <memory>
#include <optional>
#include <vector>

class GameBoard;
class InputTouch;

// Level play drives it: OnGameUpdate each frame of the Game state, OnGameExit when that state is left,
// EnableTouch/DisableTouch on the Game state's gained/lost focus, and OnWithinLevelEnter/Update/Exit for
// the play stage of each level (after GameBoard::InitLevel). Connect hands it the input and the board.
class PathController : public Singleton<PathController> {
public:
    // World units around a cell centre in which a finger touches the cell: under half a cell, so that a
    // diagonal drag passing near a corner does not touch the cells beside it.
    static constexpr float kTouchRadius = 0.4f;
    static constexpr float kNegTimerFreq = 3.0f;

    IntVec2Delegate eventTargetTouched; // every accepted touch, with the touched cell
    VoidDelegate eventGridUpdated;      // every accepted touch, play stage begins, every 3 s when all joined
    VoidDelegate eventCellTouched;      // after EventGridUpdated on every accepted touch
    VoidDelegate eventTargetStarted;    // a touch-down started or resumed a drag
    VoidDelegate eventTargetEnded;      // a finger lifted during a drag; once when the play stage ends
    VoidDelegate eventPlayBegan;        // a level's play stage began with no paths drawn
    IntDelegate eventCellsRestored;     // a whole state was taken back: how many cells it changed

    // Where the drawing reaches the views; set by the render layer.
    BoardViewHooks viewHooks;

    // Made once by whoever builds the scene, before the first frame: listens to the input from then on.
    void Connect(InputTouch& input, GameBoard& board);
    bool IsConnected() const { return engine_.has_value(); }
    PathEngine& Engine() { return *engine_; }
    const PathEngine& Engine() const { return *engine_; }

    // The board by keys: the cursor, and a key's moves told as a finger's are (sounds, refusals, views).
    const KeyCursor& Cursor() const { return cursor_; }
    void PressCursorKey(CursorKey key);
    // A drag in progress (a finger's or the keys') is put down, as a lift would.
    void EndDrag();
    // Draws on the kind's path from its end (or from the ending `from` when it has none) through the cells,
    // as a finger would, and puts it down.
    void DrawAlong(CellType kind, IntVector2 from, const std::vector<IntVector2>& cells);
    // The board takes a state of the engine back whole (undo, redo, restart, a hint); no drag runs
    // after it, and the views redraw.
    void Restore(const PathState& state);

    // The cell centre in the world, through the view hooks.
    Vector3 CellToWorld(IntVector2 cell) const;
    // The finger's pull from the selected cell, snapped and limited by the move ahead; zero while no
    // drag runs. The selected cell's world position and the colour of the stub drawn there.
    Vector3 GetLastSegment() const { return lastSegment_; }
    Vector3 GetSelectedPos() const { return currSelectedNodePos_; }
    Color GetSelectedColor() const;
    // Where the finger that touched a cell last was (screen pixels).
    Vector2 GetLastTouchPosition() const { return lastTouchPosition_; }
    // Fingers touch the board: between a play stage's entry and exit, while the board has the focus.
    bool IsTouchLive() const { return touchEnabled_ && !hitTest_.Empty(); }

    // The cell one step from currCell in the grid direction of headingPos (a world offset), in
    // headingTowardPos; nullptr when that step leaves the grid.
    const BoardCell* GetCellHeadingToward(IntVector2 currCell, Vector3 headingPos,
                                          IntVector2& headingTowardPos) const;
    // The vector turned to the nearest multiple of snapAngle degrees from up, same length.
    static Vector3 SnapTo(Vector3 v, float snapAngle);

    // Game state.
    void OnGameUpdate();
    void OnGameExit() { DisableTouch(); }
    // Play stage of a level.
    void OnWithinLevelEnter();
    void OnWithinLevelUpdate();
    void OnWithinLevelExit();
    void EnableTouch() { touchEnabled_ = true; }
    void DisableTouch() { touchEnabled_ = false; }

    // After all per-frame updates: the finger that went down this frame is no longer "just down".
    void LateUpdate() override { fingerJustDown_ = false; }
    void OnDestroy() override;

private:
    void OnTouchBegan(Vector2 screenPos);
    void OnTouchEnded(Vector2 screenPos);
    void OnTouchPassing(std::vector<TouchTracker*>& trackers);
    void OnTouchUpdateAll(std::vector<TouchTracker*>& trackers);
    bool Project();
    void OnCellTouched(IntVector2 cell, TouchTracker& finger, Vector2 at);
    void Dispatch(const PathEvents& events);

    InputTouch* input_ = nullptr;
    GameBoard* board_ = nullptr;
    std::optional<PathEngine> engine_;
    KeyCursor cursor_;
    CellHitTest hitTest_;
    bool touchEnabled_ = false;
    bool fingerJustDown_ = false;
    // The finger that touched a cell last: the stub follows it.
    std::shared_ptr<TouchTracker> lastTouch_;
    Vector2 lastTouchPosition_;
    Vector3 currSelectedNodePos_;
    Vector3 lastSegment_;
    float negTimer_ = 0;
};
