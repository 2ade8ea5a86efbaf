// The rules of drawing: touch-down, drag steps, blocking, completion, and copies of the state.
#include "board/PathEngine.h"

#include "board/GameBoard.h"
#include "board/PathRules.h"

#include <algorithm>

namespace {
constexpr CellType kShapeTypes[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};

bool IsShape(CellType t) {
    return t == CellType::TYPE1 || t == CellType::TYPE2 || t == CellType::TYPE3;
}

// An empty list gives false, which is how a node with no path drawn through it drops out of the
// choice in TouchDown.
bool Contains(const std::vector<CellType>& list, CellType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

bool Contains(const std::vector<IntVector2>& path, IntVector2 c) {
    return std::find(path.begin(), path.end(), c) != path.end();
}
} // namespace

const std::vector<IntVector2>* PathEngine::GetPath(int path) const {
    return path >= 0 && path < 3 ? &state_.paths[size_t(path)] : nullptr;
}

// TYPE1 to TYPE3 map to path slots 0 to 2 by subtraction, so those enum values must stay
// consecutive. Null and MULTI own no path and give nullptr.
const std::vector<IntVector2>* PathEngine::GetPathOfType(CellType type) const {
    return IsShape(type) ? GetPath(int(type) - int(CellType::TYPE1)) : nullptr;
}

std::vector<IntVector2>* PathEngine::EditPath(CellType type) {
    return const_cast<std::vector<IntVector2>*>(GetPathOfType(type));
}

// Counts visits to ending cells, so a fresh path holding only its starting ending counts 1 and is
// still open; reaching the second ending makes it 2.
bool PathEngine::IsPathComplete(const std::vector<IntVector2>& path) const {
    return std::count_if(path.begin(), path.end(),
                         [this](IntVector2 c) { return board_->IsNodeEnding(c); }) >= 2;
}

bool PathEngine::IsPathComplete(CellType type) const {
    const std::vector<IntVector2>* path = GetPathOfType(type);
    return path && IsPathComplete(*path);
}

bool PathEngine::IsAdjacent(IntVector2 a, IntVector2 b) {
    return a == b || PathRules::IsStep(a, b);
}

// A node can carry several kinds, so its answer depends on what is drawn now and is empty until a
// path passes it. A shape cell answers with its own kind even when undrawn.
std::vector<CellType> PathEngine::TypesOnCell(IntVector2 cellPos) const {
    CellType t = board_->GetCellType(cellPos);
    if (t == CellType::Null) return {};
    if (t != CellType::MULTI) return {t};
    std::vector<CellType> out;
    for (CellType k : kShapeTypes)
        if (Contains(*GetPathOfType(k), cellPos)) out.push_back(k);
    return out;
}

bool PathEngine::IsValidStep(IntVector2 a, IntVector2 b) const {
    return board_->IsValidType(state_.active, a, b);
}

void PathEngine::EnqueueTavoType(CellType type) {
    std::vector<CellType>& priority = state_.priority;
    auto it = std::find(priority.begin(), priority.end(), type);
    // Moves the kind to the front and keeps the others in order: {TYPE1, TYPE2, TYPE3} with TYPE3
    // becomes {TYPE3, TYPE1, TYPE2}. A kind absent from the list changes nothing.
    if (it != priority.end()) std::rotate(priority.begin(), it, it + 1);
}

// Cuts the path so that path[index] becomes its last cell, undoing links from the end. With 5
// cells and index 2 it removes links 4-3 and 3-2 and leaves 3 cells. Each link is taken off the
// board before its cell is popped, because the call reads that cell.
void PathEngine::ClearLinkTo(std::vector<IntVector2>& path, size_t index) {
    for (size_t k = path.size(); k-- > index + 1 && k >= 1;) {
        board_->RemoveConnection(path[k], path[k - 1]);
        path.pop_back();
    }
}

void PathEngine::ClearAllLinks(std::vector<IntVector2>& path) {
    ClearLinkTo(path, 0);
    // ClearLinkTo stops at the first cell, whose visit came from StartConnection rather than from
    // a link, so it is taken back separately.
    if (!path.empty()) {
        board_->RemoveConnection(path[0]);
        path.clear();
    }
}

bool PathEngine::AnyPathBlocking(IntVector2 a, IntVector2 b) const {
    IntVector2 causeA, causeB;
    return AnyPathBlocking(a, b, causeA, causeB);
}

bool PathEngine::AnyPathBlocking(IntVector2 a, IntVector2 b, IntVector2& causeA, IntVector2& causeB) const {
    // Going back along the active path's end is a step back, not a re-use of its segments.
    const std::vector<IntVector2>* active = GetPathOfType(state_.active);
    auto reused = [&](IntVector2 x, IntVector2 y) {
        for (CellType k : kShapeTypes) {
            const std::vector<IntVector2>& path = *GetPathOfType(k);
            const int size = int(path.size());
            if (PathRules::ForEachSegmentAt(path, x, y, [&](int i, int j) {
                    // Other kinds' segments always count. On the active path the last two are
                    // excused: with 5 cells, segment 1-2 counts, but 2-3 and 3-4 do not.
                    return &path != active || (i < size - 2 && j < size - 2);
                }))
                return true;
        }
        return false;
    };
    auto drawn = [&](IntVector2 x, IntVector2 y) {
        for (CellType k : kShapeTypes)
            if (PathRules::DrawsSegment(*GetPathOfType(k), x, y)) return true;
        return false;
    };
    const std::optional<Segment> blocker = PathRules::Blocker(a, b, reused, drawn);
    // (0, 0) is also a real cell, so callers must go by the return value, not by the causes.
    causeA = blocker ? blocker->a : IntVector2::Zero();
    causeB = blocker ? blocker->b : IntVector2::Zero();
    return blocker.has_value();
}

PathEvents PathEngine::Begin() {
    // The active kind stays what the last level left: only a touch-down changes it.
    const CellType active = state_.active;
    // Drops paths, drag and completion together. The board's visit counts are not touched here, so
    // they must already stand for an empty drawing.
    state_ = PathState{};
    state_.active = active;
    for (CellType k : kShapeTypes)
        if (board_->LevelContainsType(k)) state_.priority.push_back(k);
    return {{PathEvent::Kind::GridUpdated}};
}

PathEvents PathEngine::TouchDown(IntVector2 c) {
    PathEvents events;
    const CellType before = state_.active;
    const CellType cellType = board_->GetCellType(c);

    if (cellType == CellType::MULTI) {
        // Prefer a kind through this node whose path is still open, in order of recent use.
        const std::vector<CellType> onCell = TypesOnCell(c);
        std::optional<CellType> chosen;
        // With priority {TYPE2, TYPE1}, both through the node and TYPE2 already joined, TYPE1 is
        // chosen.
        for (CellType k : state_.priority)
            if (Contains(onCell, k) && !IsPathComplete(k)) {
                chosen = k;
                break;
            }
        // When each path through the node is joined, the most recently used one is taken; when
        // none passes, the active kind stays.
        if (!chosen)
            for (CellType k : state_.priority)
                if (Contains(onCell, k)) {
                    chosen = k;
                    break;
                }
        if (chosen) state_.active = *chosen;
        EnqueueTavoType(state_.active);
    } else {
        if (cellType != state_.active) EnqueueTavoType(cellType);
        state_.active = cellType;
    }

    std::vector<IntVector2>* path = EditPath(state_.active);
    // A cell without a kind has no path of its own, so the kind active before the touch supplies
    // one, and slot 0 serves if that had none either.
    if (!path) path = EditPath(before);
    if (!path) path = &state_.paths[0];

    if (board_->IsNodeEnding(c)) {
        // Either end of a drawn path erases it and starts again from the touched end.
        state_.dragCell = c;
        ClearAllLinks(*path);
        path->push_back(c);
        board_->StartConnection(c);
        // Searching from the back finds the latest visit, so a path crossing the cell twice loses
        // as little as possible: with visits at 1 and 3, it is cut to index 3.
        events.push_back({PathEvent::Kind::Touched, c});
    } else if (auto last = std::find(path->rbegin(), path->rend(), c); last != path->rend()) {
        ClearLinkTo(*path, size_t(path->rend() - last - 1));
        state_.dragCell = c;
        events.push_back({PathEvent::Kind::Touched, c});
    }

    if (state_.dragCell) {
        events.push_back({PathEvent::Kind::Started});
        UpdateCompletion(events);
    }
    return events;
}

PathEvents PathEngine::DragTo(IntVector2 c) {
    PathEvents events;
    if (!state_.dragCell) return events;
    // The drag edits the active kind's path: a drag only starts on a cell of that kind's path.
    std::vector<IntVector2>& path = *EditPath(state_.active);
    const IntVector2 s = *state_.dragCell;
    if (!PathRules::IsStep(s, c)) return events;

    // Stepping back is tested before the rules below, since they would stop a joined path from
    // being shortened.
    if (path.size() >= 2 && path[path.size() - 2] == c) {
        events.push_back({PathEvent::Kind::Touched, c});
        ClearLinkTo(path, path.size() - 2);
        state_.dragCell = c;
        UpdateCompletion(events);
        return events;
    }

    const bool valid = IsValidStep(s, c);
    const bool blocked = AnyPathBlocking(s, c);
    if (blocked || !valid || IsPathComplete(path)) {
        // A blocked move is shown by the last segment instead; a cell left by a finished path stays quiet.
        const CellType st = board_->GetCellType(s);
        // A node is not a shape, so an invalid step from one is still reported as refused.
        const bool leavingFinished = IsShape(st) && IsPathComplete(st);
        if (!valid && !blocked && !leavingFinished) events.push_back({PathEvent::Kind::Refused, c});
        return events;
    }

    events.push_back({PathEvent::Kind::Touched, c});
    // The board's count and the path grow together; ClearLinkTo relies on this pairing when it
    // undoes the step.
    board_->AddConnection(s, c);
    state_.dragCell = c;
    path.push_back(c);
    UpdateCompletion(events);
    return events;
}

PathEvents PathEngine::Resume(CellType kind, IntVector2 ending) {
    std::vector<IntVector2>* path = EditPath(kind);
    if (!path) return {};
    // The given ending matters only for an empty path; otherwise the drag continues from the
    // path's last cell.
    if (path->empty()) {
        if (board_->GetCellType(ending) != kind || !board_->IsNodeEnding(ending)) return {};
        path->push_back(ending);
        board_->StartConnection(ending);
    }
    // The comparison needs the old active kind, so it comes before the assignment.
    if (kind != state_.active) EnqueueTavoType(kind);
    state_.active = kind;
    state_.dragCell = path->back();
    PathEvents events{{PathEvent::Kind::Touched, path->back()}, {PathEvent::Kind::Started}};
    UpdateCompletion(events);
    return events;
}

PathEvents PathEngine::Lift() {
    PathEvents events;
    if (state_.dragCell) events.push_back({PathEvent::Kind::Ended});
    state_.dragCell.reset();
    return events;
}

PathEvents PathEngine::End() {
    state_.dragCell.reset();
    return {{PathEvent::Kind::Ended}};
}

void PathEngine::Restore(const PathState& state) {
    // The copy also brings back its drag cell, kind order and completion flag.
    state_ = state;
    // The counts are the paths' visits: rebuilt from them, so a copy needs to hold the paths only.
    board_->ResetGridNumConnections();
    for (const std::vector<IntVector2>& path : state_.paths)
        for (IntVector2 c : path) board_->StartConnection(c);
}

void PathEngine::UpdateCompletion(PathEvents& events) {
    bool all = true;
    // Kinds absent from the level are skipped, as their empty paths could never be complete.
    for (CellType k : kShapeTypes)
        if (board_->LevelContainsType(k) && !IsPathComplete(*GetPathOfType(k))) all = false;
    state_.allComplete = all;
    events.push_back({PathEvent::Kind::GridUpdated});
    events.push_back({PathEvent::Kind::CellTouched});
}
