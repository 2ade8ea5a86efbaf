// The keyboard cursor: showing it, stepping it, and drawing with it through the path engine.
#include "board/KeyCursor.h"

#include "board/GameBoard.h"

#include <algorithm>

namespace {
// Rows grow downward, so Up lowers y. Keys that are not directions give no step; Press handles
// those before it gets here.
IntVector2 StepOf(CursorKey key) {
    switch (key) {
    case CursorKey::Left:
        return {-1, 0};
    case CursorKey::Right:
        return {1, 0};
    case CursorKey::Up:
        return {0, -1};
    case CursorKey::Down:
        return {0, 1};
    case CursorKey::UpLeft:
        return {-1, -1};
    case CursorKey::UpRight:
        return {1, -1};
    case CursorKey::DownLeft:
        return {-1, 1};
    case CursorKey::DownRight:
        return {1, 1};
    default:
        return {0, 0};
    }
}

void Append(PathEvents& to, const PathEvents& events) {
    to.insert(to.end(), events.begin(), events.end());
}
} // namespace

// The cell and kind set here are placeholders: the first Press replaces both before the cursor is
// shown.
void KeyCursor::Begin() {
    shown_ = holding_ = false;
    cell_ = {};
    kind_ = CellType::TYPE1;
}

// A kind is listed only if it has an ending, which is why callers can dereference FirstEnding for
// any kind returned here.
std::vector<CellType> KeyCursor::Kinds(const GameBoard& board) {
    std::vector<CellType> kinds;
    for (CellType k : {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3})
        if (FirstEnding(board, k)) kinds.push_back(k);
    return kinds;
}

std::optional<IntVector2> KeyCursor::FirstEnding(const GameBoard& board, CellType kind) {
    for (int y = 0; y < board.SizeY(); ++y)
        for (int x = 0; x < board.SizeX(); ++x)
            if (board.GetCellType(x, y) == kind && board.IsNodeEnding({x, y})) return IntVector2(x, y);
    return std::nullopt;
}

void KeyCursor::JumpToKind(int offset, PathEngine& engine, const GameBoard& board, CursorMove& move) {
    const std::vector<CellType> kinds = Kinds(board);
    if (kinds.empty()) return;
    auto at = std::find(kinds.begin(), kinds.end(), kind_);
    // If the remembered kind is not in this level, the jump goes to the first kind whatever the
    // offset.
    int index = at == kinds.end() ? 0 : int(at - kinds.begin()) + offset;
    const int count = int(kinds.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With 3 kinds, stepping back from index 0 gives -1, then 2: the last kind.
    index = ((index % count) + count) % count;
    // A held path is put down where it stands before the cursor leaves it.
    if (Holding(engine)) Append(move.events, engine.Lift());
    holding_ = false;
    kind_ = kinds[size_t(index)];
    cell_ = *FirstEnding(board, kind_);
}

CursorMove KeyCursor::Press(CursorKey key, PathEngine& engine, const GameBoard& board) {
    CursorMove move;
    // The engine's drag may have ended without the keys. Dropping the stale hold here keeps
    // PickOrPut from lifting a path the keys no longer have.
    if (!Holding(engine)) holding_ = false;
    if (!shown_) {
        // The first key only shows where the cursor is.
        const std::vector<CellType> kinds = Kinds(board);
        // Without any ending there is nowhere to stand, so the cursor stays hidden.
        if (kinds.empty()) return move;
        shown_ = true;
        kind_ = kinds.front();
        cell_ = *FirstEnding(board, kind_);
        return move;
    }
    switch (key) {
    case CursorKey::NextKind:
        JumpToKind(1, engine, board, move);
        return move;
    case CursorKey::PreviousKind:
        JumpToKind(-1, engine, board, move);
        return move;
    case CursorKey::PickOrPut:
        if (holding_) {
            move.events = engine.Lift();
            holding_ = false;
        } else {
            // A finger's drag in progress is the finger's: the keys wait for it to lift.
            if (engine.IsDragging()) return move;
            move.events = engine.TouchDown(cell_);
            // The engine may turn the touch down, so the hold follows from whether a drag really
            // began.
            holding_ = engine.IsDragging();
            if (holding_) cell_ = engine.GetSelectedNode();
        }
        return move;
    default:
        break;
    }
    const IntVector2 to = cell_ + StepOf(key);
    // A step off the board ends here and never reaches the engine, whether or not a path is held.
    if (!board.InBounds(to)) return move;
    if (!holding_) {
        cell_ = to;
        return move;
    }
    // As for a finger, a path already joined shows nothing in the way.
    IntVector2 causeA, causeB;
    // Asked before DragTo, while cell_ is still the path's end and the paths are as the player saw
    // them.
    if (!engine.IsPathComplete(engine.GetActive()) && engine.AnyPathBlocking(cell_, to, causeA, causeB))
        move.blocked = Segment{causeA, causeB};
    move.events = engine.DragTo(to);
    // The cell is read back instead of set to the target, so after a refused step the cursor still
    // stands on the path's end.
    cell_ = engine.GetSelectedNode();
    return move;
}
