// The board by keys: a cursor over the cells, and the moves it makes with the path engine.
#pragma once
#include "board/PathEngine.h"
#include "board/PathRules.h"
#include "core/IntVector2.h"

#include <optional>

class GameBoard;

// What a key asks of the cursor: a step in one of eight directions, picking up or putting down the path
// under it, or a jump to the next (or previous) kind's first ending.
enum class CursorKey {
    Left,
    Right,
    Up,
    Down,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
    PickOrPut,
    NextKind,
    PreviousKind
};

// The moves a key made: the engine's events, to be told as a finger's are, and the segment that stopped
// a step (shown as it is for a finger).
struct CursorMove {
    PathEvents events;
    std::optional<Segment> blocked;
};

// Hidden until the first key of a level, which shows it on the first ending (in reading order) of the
// level's first kind without moving it. While it holds a path, a step is the drag of a finger onto the
// next cell, by the same rules, and the cursor stays where the path's end stands.
class KeyCursor {
public:
    // A new level: hidden, holding nothing.
    void Begin();
    bool Shown() const { return shown_; }
    IntVector2 Cell() const { return cell_; }
    // The keys hold a path: steps draw. A finger's or an undo's edit ends the hold (see Release).
    bool Holding(const PathEngine& engine) const { return holding_ && engine.IsDragging(); }
    CursorMove Press(CursorKey key, PathEngine& engine, const GameBoard& board);
    // Something else took the drag (a finger, an undo): the keys hold nothing now.
    void Release() { holding_ = false; }

    // The cell of a kind's first ending in reading order: rows from the top, then columns from the left.
    static std::optional<IntVector2> FirstEnding(const GameBoard& board, CellType kind);

private:
    // The kinds of the level in their fixed order.
    static std::vector<CellType> Kinds(const GameBoard& board);
    void JumpToKind(int offset, PathEngine& engine, const GameBoard& board, CursorMove& move);

    bool shown_ = false;
    bool holding_ = false;
    IntVector2 cell_{};
    // The kind the last jump went to.
    CellType kind_ = CellType::TYPE1;
};
