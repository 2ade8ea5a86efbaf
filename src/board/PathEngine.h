// The rules of drawing as a model: cell moves in, the paths and the events of play out.
#pragma once
#include "board/BoardData.h"
#include "board/PathState.h"
#include "core/IntVector2.h"

#include <vector>

class GameBoard;

// Knows cells only: a finger, a key or a replay turns its input into TouchDown, DragTo and Lift on cells,
// and each move answers with what it did. The board supplies the level and keeps the visit counts in step
// with the paths. State() is the whole state of drawing; Restore hands a copy back.
class PathEngine {
public:
    explicit PathEngine(GameBoard& board) : board_(&board) {}

    // Play of the level the board holds begins: no paths, the level's kinds in their fixed order.
    PathEvents Begin();
    // A finger goes down on the cell: an ending erases its kind's path and starts it again, a cell of the
    // active path cuts the path back to it; a node picks the kind through it.
    PathEvents TouchDown(IntVector2 cell);
    // The dragging finger reaches the cell: a step onward, a step back, or a refusal.
    PathEvents DragTo(IntVector2 cell);
    // The finger lifts.
    PathEvents Lift();
    // A drag takes up the kind's path at its end, as a touch there would, whatever other kinds pass that
    // cell; an empty path starts on the given ending of the kind. Nothing happens for another cell.
    PathEvents Resume(CellType kind, IntVector2 ending);
    // Play of the level ends: a drag is dropped and Ended is told once, drag or not.
    PathEvents End();

    const PathState& State() const { return state_; }
    // Takes back a state copied from this engine on the same level, and the visit counts that go with it.
    void Restore(const PathState& state);

    CellType GetActive() const { return state_.active; }
    // 0, 1, 2: the TYPE1, TYPE2, TYPE3 path; nullptr otherwise.
    const std::vector<IntVector2>* GetPath(int path) const;
    // The path of a shape kind; nullptr for NULL and MULTI.
    const std::vector<IntVector2>* GetPathOfType(CellType type) const;
    bool IsDragging() const { return state_.dragCell.has_value(); }
    // The cell the drag stands on, (0, 0) while none runs.
    IntVector2 GetSelectedNode() const { return state_.dragCell.value_or(IntVector2::Zero()); }
    const std::vector<CellType>& GetTavoPriority() const { return state_.priority; }

    // The path runs between two endings.
    bool IsPathComplete(const std::vector<IntVector2>& path) const;
    bool IsPathComplete(CellType type) const;
    bool IsAllPathsComplete() const { return state_.allComplete; }
    static bool IsAdjacent(IntVector2 a, IntVector2 b);
    // The shape kinds whose paths pass the cell: its own kind for a shape, those drawn through a node.
    std::vector<CellType> TypesOnCell(IntVector2 cellPos) const;
    // Whether the step from a to b is allowed by the kinds and the capacity of b.
    bool IsValidStep(IntVector2 a, IntVector2 b) const;

    // Whether a move from a to b re-uses a segment of a path or crosses a path's diagonal; the blocking
    // segment in causeA, causeB ((0, 0) both when nothing blocks).
    bool AnyPathBlocking(IntVector2 a, IntVector2 b) const;
    bool AnyPathBlocking(IntVector2 a, IntVector2 b, IntVector2& causeA, IntVector2& causeB) const;

private:
    std::vector<IntVector2>* EditPath(CellType type);
    void EnqueueTavoType(CellType type);
    void ClearLinkTo(std::vector<IntVector2>& path, size_t index);
    void ClearAllLinks(std::vector<IntVector2>& path);
    void UpdateCompletion(PathEvents& events);

    GameBoard* board_;
    PathState state_;
};
