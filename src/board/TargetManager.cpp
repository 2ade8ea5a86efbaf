// The rules of drawing: touch-down, drag steps, blocking, completion, the last segment and touch targets.
#include "board/TargetManager.h"

#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/PathRules.h"
#include "board/TouchCollider.h"
#include "engine/Camera.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Turns touches into one cell list per shape kind and keeps the board's visit counts in step with
// those lists. A touch-down picks a path and restarts or trims it; later target touches extend it
// by a cell, step it back or are refused. After a change, completion is worked out again and
// listeners are told. The selected cell, the drag path and the active flag describe one drag and
// are cleared together. A separate per-frame update measures the loose segment from the selected
// cell to the finger and leaves the paths alone.
constexpr CellType SHAPE_TYPES[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};

bool IsShape(CellType t) {
    return t == CellType::TYPE1 || t == CellType::TYPE2 || t == CellType::TYPE3;
}

bool Contains(const std::vector<CellType>& list, CellType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Unsigned angle in degrees; 0 when either vector is (near) zero.
float AngleDeg(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    float cos = Mathf::Clamp(Vector3::Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(cos) * Mathf::Rad2Deg;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

} // namespace

BetterList<IntVector2>* TargetManager::GetPath(int a_Path) {
    switch (a_Path) {
    case 0:
        return &_Type1Path;
    case 1:
        return &_Type2Path;
    case 2:
        return &_Type3Path;
    default:
        return nullptr;
    }
}

const BetterList<IntVector2>* TargetManager::GetPath(int a_Path) const {
    return const_cast<TargetManager*>(this)->GetPath(a_Path);
}

// The enum value gives the path number: TYPE1 (2) maps to 0 and TYPE3 (4) to 2. MULTI and NULL_
// have no path and give nullptr.
BetterList<IntVector2>* TargetManager::GetPathOfType(CellType a_Type) {
    return IsShape(a_Type) ? GetPath(int(a_Type) - int(CellType::TYPE1)) : nullptr;
}

const BetterList<IntVector2>* TargetManager::GetPathOfType(CellType a_Type) const {
    return const_cast<TargetManager*>(this)->GetPathOfType(a_Type);
}

Color TargetManager::GetSelectedColor() const {
    return _HasSelectedNode ? viewHooks.CellAltColour(_ActivatedPath) : Color(1, 1, 1, 0);
}

// Drawing starts a path on an ending, so a second ending in the list means both ends are joined.
// An empty list is not complete.
bool TargetManager::IsPathComplete(const BetterList<IntVector2>& list) {
    const GameBoard* board = GameBoard::Instance();
    int endings = 0;
    for (IntVector2 c : list)
        if (board->IsNodeEnding(c)) ++endings;
    return endings >= 2;
}

bool TargetManager::IsPathComplete(CellType a_Type) const {
    const BetterList<IntVector2>* path = GetPathOfType(a_Type);
    return path && IsPathComplete(*path);
}

bool TargetManager::IsAdjacent(IntVector2 a, IntVector2 b) {
    return a == b || PathRules::IsStep(a, b);
}

bool TargetManager::IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match) {
    return list.Contains(match);
}

// Fills indices in increasing order, so the last entry is the latest visit. A path can pass
// through the same node more than once.
bool TargetManager::IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                       std::vector<int>& indices) {
    indices.clear();
    for (int i = 0; i < list.size; ++i)
        if (list[i] == match) indices.push_back(i);
    return !indices.empty();
}

// A shape cell answers with its own kind even when nothing is drawn on it. A MULTI cell lists the
// kinds whose paths run through it now, which may be none.
std::vector<CellType> TargetManager::TypesOnCell(IntVector2 cellPos) const {
    CellType t = GameBoard::Instance()->GetCellType(cellPos);
    if (t == CellType::NULL_) return {};
    if (t != CellType::MULTI) return {t};
    std::vector<CellType> out;
    for (CellType k : SHAPE_TYPES)
        if (GetPathOfType(k)->Contains(cellPos)) out.push_back(k);
    return out;
}

// Moves the kind to the front and keeps the order of the rest: TYPE1, TYPE2, TYPE3 becomes TYPE3,
// TYPE1, TYPE2 when TYPE3 is used. A kind not in the list changes nothing.
void TargetManager::EnqueueTavoType(CellType type) {
    auto it = std::find(_TavoPriority.begin(), _TavoPriority.end(), type);
    if (it != _TavoPriority.end()) std::rotate(_TavoPriority.begin(), it, it + 1);
}

// Cuts the path back so that a_Index is its last cell, giving back one visit per removed entry.
// With 5 cells and index 2, entries 4 and 3 go. Entry 0 stays whatever the index, since it was not
// entered by a step.
void TargetManager::ClearLinkTo(BetterList<IntVector2>& list, int a_Index) {
    GameBoard* board = GameBoard::Instance();
    for (int k = list.size - 1; k > a_Index && k >= 1; --k) {
        board->RemoveConnection(list[k], list[k - 1]);
        list.RemoveAt(k);
    }
}

void TargetManager::ClearAllLinks(BetterList<IntVector2>& list) {
    ClearLinkTo(list, 0);
    if (list.size > 0) {
        GameBoard::Instance()->RemoveConnection(list[0]);
        list.RemoveAt(0);
    }
}

// Empties the lists without lowering the board's counts, unlike ClearAllLinks, so the counts must
// be zeroed separately.
void TargetManager::ResetPaths() {
    _Type1Path.Clear();
    _Type2Path.Clear();
    _Type3Path.Clear();
}

bool TargetManager::AnyPathBlocking(IntVector2 a, IntVector2 b) const {
    IntVector2 causeA, causeB;
    return AnyPathBlocking(a, b, causeA, causeB);
}

bool TargetManager::AnyPathBlocking(IntVector2 a, IntVector2 b, IntVector2& causeA,
                                    IntVector2& causeB) const {
    // Going back along the active path's end is a step back, not a re-use of its segments.
    const BetterList<IntVector2>* active = GetPathOfType(_ActivatedPath);
    auto reused = [&](IntVector2 x, IntVector2 y) {
        for (CellType k : SHAPE_TYPES) {
            const BetterList<IntVector2>& path = *GetPathOfType(k);
            if (PathRules::ForEachSegmentAt(path, x, y, [&](int i, int j) {
                    // Segments of the other paths block wherever they lie. In an active path of 5
                    // cells both positions must be below 3, so the last segment, between 3 and 4,
                    // does not block the way back.
                    return &path != active || (i < path.size - 2 && j < path.size - 2);
                }))
                return true;
        }
        return false;
    };
    // A crossing diagonal gets no such exception: it stops the step even when it is the newest
    // segment of the active path.
    auto drawn = [&](IntVector2 x, IntVector2 y) {
        for (CellType k : SHAPE_TYPES)
            if (PathRules::DrawsSegment(*GetPathOfType(k), x, y)) return true;
        return false;
    };
    const std::optional<Segment> blocker = PathRules::Blocker(a, b, reused, drawn);
    // The causes mean something only when the answer is true, because (0, 0) is also a real cell.
    causeA = blocker ? blocker->a : IntVector2::zero();
    causeB = blocker ? blocker->b : IntVector2::zero();
    return blocker.has_value();
}

const BoardCell* TargetManager::GetCellHeadingToward(IntVector2 currCell, Vector3, Vector3 headingPos,
                                                     IntVector2& headingTowardPos) const {
    // Each axis has its own dead zone of 0.1, so an offset of (0.05, 0.8) points straight up, to
    // the row above. With both axes inside it, the heading is the current cell.
    int dx = headingPos.x < -0.1f ? -1 : (headingPos.x > 0.1f ? 1 : 0);
    // Rows grow toward negative world y.
    int dy = headingPos.y < -0.1f ? 1 : (headingPos.y > 0.1f ? -1 : 0);
    headingTowardPos = currCell + IntVector2(dx, dy);
    const GameBoard* board = GameBoard::Instance();
    if (!board->InBounds(headingTowardPos)) return nullptr;
    return &board->GetCell(headingTowardPos);
}

Vector3 TargetManager::SnapTo(Vector3 v, float snapAngle) {
    float length = v.magnitude();
    float angle = AngleDeg(v, Vector3::up());
    // Near straight up or down the cross product below is close to zero and gives no usable axis,
    // so these directions are set directly. With a 45 degree snap they cover angles under 22.5 and
    // over 157.5.
    if (angle < snapAngle * 0.5f) return Vector3::up() * length;
    if (angle > 180.0f - snapAngle * 0.5f) return -Vector3::up() * length;
    float n = Mathf::Round(angle / snapAngle);
    // Turns the vector by the difference to the nearest multiple and keeps its length: at 60
    // degrees n is 1, so it turns back by 15 to 45.
    return Quaternion::AngleAxis(n * snapAngle - angle, Vector3::Cross(Vector3::up(), v)) * v;
}

void TargetManager::OnTouchBegan(Vector2) {
    // The cell is not known yet; a touch target reports it later. The flag stays up until a finger
    // lifts, so a finger that lands between targets can still start a drag on one it slides onto.
    _FingerJustDown = true;
}

void TargetManager::OnTouchEnded(Vector2) {
    // Listeners hear of the end only if a drag was running, and before the selection is cleared.
    if (_TargetingFingerActive) EventTargetEnded();
    _TargetingFingerActive = false;
    _FingerJustDown = false;
    _CurrSelectedNode = IntVector2::zero();
    _HasSelectedNode = false;
    _DragPath = nullptr;
}

void TargetManager::OnTargetTouched(TouchCollider* a_Touched) {
    IntVector2 cell;
    if (_TouchTargets.CellOf(a_Touched, cell)) {
        if (_TargetingFingerActive)
            DragStep(cell);
        else if (_FingerJustDown)
            TouchDown(cell);
    }
    // Kept even when the target has no cell, so that the per-frame update can follow the finger
    // between targets.
    _LastTouch = a_Touched ? a_Touched->GetTracker() : nullptr;
}

void TargetManager::TouchDown(IntVector2 c) {
    GameBoard* board = GameBoard::Instance();
    const CellType before = _ActivatedPath;
    const CellType cellType = board->GetCellType(c);

    if (cellType == CellType::MULTI) {
        // Prefer a kind through this node whose path is still open, in order of recent use.
        std::vector<CellType> onCell = TypesOnCell(c);
        const CellType* chosen = nullptr;
        for (const CellType& k : _TavoPriority)
            if (Contains(onCell, k) && !IsPathComplete(k)) {
                chosen = &k;
                break;
            }
        // When the paths through the node are all finished, the most recently used one is taken,
        // so that it can be reopened. If TYPE2 is finished and TYPE1 is open, the first pass has
        // already chosen TYPE1.
        if (!chosen)
            for (const CellType& k : _TavoPriority)
                if (Contains(onCell, k)) {
                    chosen = &k;
                    break;
                }
        if (chosen) {
            // The kind is copied out before the list is reordered, because chosen points into that
            // list and would then refer to another kind.
            _ActivatedPath = *chosen;
            EnqueueTavoType(_ActivatedPath);
        } else {
            EnqueueTavoType(_ActivatedPath);
        }
    } else {
        if (cellType != _ActivatedPath) EnqueueTavoType(cellType);
        _ActivatedPath = cellType;
    }

    BetterList<IntVector2>* path = GetPathOfType(_ActivatedPath);
    // Touching an empty cell leaves the active kind without a path, so the path of the previous
    // kind stands in.
    if (!path) path = GetPathOfType(before);
    if (!path) path = &_Type1Path;

    std::vector<int> indices;
    if (board->IsNodeEnding(c)) {
        // Either end of a drawn path erases it and starts again from the touched end.
        _CurrSelectedNode = c;
        _HasSelectedNode = true;
        _TargetingFingerActive = true;
        _DragPath = path;
        // Erasing must come before the new start: it gives back the old visits, including one on
        // the touched cell, and would otherwise remove the new start too.
        ClearAllLinks(*path);
        path->Add(c);
        board->StartConnection(c);
        EventTargetTouched(c);
    } else if (IntVecListContains(*path, c, indices)) {
        // Cutting at the latest visit keeps as much of the path as possible: a node at positions 2
        // and 6 leaves 7 cells.
        ClearLinkTo(*path, indices.back());
        _TargetingFingerActive = true;
        _CurrSelectedNode = c;
        _HasSelectedNode = true;
        _DragPath = path;
        EventTargetTouched(c);
    }

    // A touch on a cell that is neither an ending nor on the chosen path starts no drag and raises
    // no events.
    if (_TargetingFingerActive) {
        EventTargetStarted();
        UpdateCompletion();
    }
}

void TargetManager::DragStep(IntVector2 c) {
    if (!_DragPath) return;
    BetterList<IntVector2>& path = *_DragPath;
    const IntVector2 s = _CurrSelectedNode;
    // Drops repeated reports of the selected cell and jumps over cells, so neighbours in the list
    // are also neighbours on the board.
    if (!PathRules::IsStep(s, c)) return;

    // Stepping back is tested before the rules, because the previous cell may already be full and
    // a finished path takes no more steps. Exactly one cell is removed.
    if (path.size >= 2 && path[path.size - 2] == c) {
        EventTargetTouched(c);
        ClearLinkTo(path, path.size - 2);
        _CurrSelectedNode = c;
        UpdateCompletion();
        return;
    }

    GameBoard* board = GameBoard::Instance();
    bool valid = board->IsValidType(_ActivatedPath, s, c);
    bool blocked = AnyPathBlocking(s, c);
    if (blocked || !valid || IsPathComplete(path)) {
        // A blocked move is shown by the last segment instead; a cell left by a finished path stays quiet.
        CellType st = board->GetCellType(s);
        bool leavingFinished = IsShape(st) && IsPathComplete(st);
        // Only a wrong kind or a full cell plays the refusal. A valid move from a path that is
        // already complete is dropped without a sign.
        if (!valid && !blocked && !leavingFinished) viewHooks.CellRefused(c);
        return;
    }

    // Listeners are told before the path and the counts change, so they still see the state before
    // the step.
    EventTargetTouched(c);
    board->AddConnection(s, c);
    _CurrSelectedNode = c;
    path.Add(c);
    UpdateCompletion();
}

void TargetManager::UpdateCompletion() {
    const GameBoard* board = GameBoard::Instance();
    bool all = true;
    // Kinds missing from the level are skipped. This checks only that the endings are joined;
    // nodes may still lack visits, which GridComplete checks.
    for (CellType k : SHAPE_TYPES)
        if (board->LevelContainsType(k) && !IsPathComplete(*GetPathOfType(k))) all = false;
    // Stored before the events so that listeners reading it get the new result.
    _IsAllPathsComplete = all;
    EventGridUpdated();
    EventCellTouched();
}

void TargetManager::OnGameUpdate() {
    // Cleared first, so that the early returns below leave no loose segment from the last frame.
    _LastSegment = Vector3::zero();
    if (!_HasSelectedNode || !_LastTouch) return;
    GameBoard* board = GameBoard::Instance();
    const IntVector2 s = _CurrSelectedNode;
    CellType st = board->GetCellType(s);
    if (IsShape(st) && IsPathComplete(st)) return;
    const Camera* cam = Camera::main();
    if (!cam) return;

    Vector3 finger = cam->ScreenToWorldPoint(Vector3(_LastTouch->GetLastPosition()));
    Vector3 pos = viewHooks.GridToWorld(s);
    _CurrSelectedNodePos = {pos.x, pos.y, 0};
    // Snapped to the eight step directions, so that the heading read from it is a neighbouring
    // cell or, for a tiny pull, the selected cell itself.
    Vector3 segment = SnapTo({finger.x - pos.x, finger.y - pos.y, 0}, 45);

    IntVector2 h;
    const BoardCell* heading = GetCellHeadingToward(s, _CurrSelectedNodePos, segment, h);
    IntVector2 step = h - s;
    bool diagonal = step.x != 0 && step.y != 0;
    IntVector2 causeA, causeB;
    float maxLength;
    if (!heading || heading->type == CellType::NULL_) {
        // Off the board or toward an empty cell only a short stub shows.
        maxLength = 0.05f;
    } else if (AnyPathBlocking(s, h, causeA, causeB)) {
        maxLength = 0.6f;
        // Compares the length before it is clamped; the diagonal threshold of 0.65 lies beyond the
        // 0.6 cap and could not be reached afterwards. A pull of 0.4 flashes a straight blocker
        // but not a diagonal one.
        if (segment.magnitude() > (diagonal ? 0.65f : 0.35f)) viewHooks.ShowNegative(causeA, causeB);
    } else if (board->IsValidType(_ActivatedPath, s, h)) {
        maxLength = 1.0f;
    } else {
        // Reached when nothing blocks the way but the kind or the capacity refuses the step; a
        // straight segment then stops short of the full unit.
        maxLength = diagonal ? 1.0f : (_ActivatedPath == CellType::TYPE1 ? 0.5f : 0.65f);
    }
    _LastSegment = ClampMagnitude(segment, maxLength);
}

// Drops the drag without raising the ended event and leaves the finger-down flag alone, unlike
// OnTouchEnded.
void TargetManager::ClearDrag() {
    _TargetingFingerActive = false;
    _CurrSelectedNode = IntVector2::zero();
    _HasSelectedNode = false;
    _DragPath = nullptr;
}

// The level must be on the board already: the kinds, the grid size and the target positions are
// read from it here.
void TargetManager::OnWithinLevelEnter() {
    const GameBoard* board = GameBoard::Instance();
    _TavoPriority.clear();
    for (CellType k : SHAPE_TYPES)
        if (board->LevelContainsType(k)) _TavoPriority.push_back(k);
    ClearDrag();
    ResetPaths();
    // A second play-stage entry without an exit must not leave two targets on a cell: Spawn despawns.
    _TouchTargets.Spawn(
        {board->SizeX(), board->SizeY()}, [this](IntVector2 cell) { return viewHooks.GridToWorld(cell); },
        _TouchColliderRadius);
    _IsAllPathsComplete = false;
    EventGridUpdated();
}

void TargetManager::OnWithinLevelUpdate() {
    if (!_IsAllPathsComplete) {
        // The wait starts again from zero whenever a path is opened, so the first reminder comes a
        // full period after the paths are joined.
        _NegTimer = 0;
        return;
    }
    // Joined paths with a node still short: remind the views every few seconds which cells are missing.
    _NegTimer += Time::deltaTime();
    if (_NegTimer >= _NegTimerFreq) {
        _NegTimer = 0;
        EventGridUpdated();
    }
}

void TargetManager::OnWithinLevelExit() {
    // Clearing the drag first keeps OnTouchEnded from raising the ended event, so the call at the
    // end raises it once, whether or not a drag was running.
    ClearDrag();
    _TouchTargets.Despawn();
    OnTouchEnded(Vector2::zero());
    EventTargetEnded();
}

void TargetManager::EnableTouchColliders() {
    _TouchTargets.Enable();
}

void TargetManager::DisableTouchColliders() {
    _TouchTargets.Disable();
}

void TargetManager::Start() {
    InputTouch* input = InputTouch::Instance();
    input->EventTouchBegan.Add(this, &TargetManager::OnTouchBegan);
    input->EventTouchEnded.Add(this, &TargetManager::OnTouchEnded);
    _SubscribedToInput = true;
}

void TargetManager::OnDestroy() {
    // The input singleton may be gone before this object at shutdown, so it is asked for only
    // while it exists. Without a Start there is nothing to remove.
    if (_SubscribedToInput && InputTouch::Exists()) {
        InputTouch* input = InputTouch::Instance();
        input->EventTouchBegan.Remove(this, &TargetManager::OnTouchBegan);
        input->EventTouchEnded.Remove(this, &TargetManager::OnTouchEnded);
    }
    _SubscribedToInput = false;
    MonoSingleton<TargetManager>::OnDestroy();
}
