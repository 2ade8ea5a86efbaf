// The rules of drawing: touch-down, drag steps, blocking, completion, the last segment and touch targets.
#include "board/PathEngine.h"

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
constexpr CellType kShapeTypes[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3};

bool IsShape(CellType t) {
    return t == CellType::TYPE1 || t == CellType::TYPE2 || t == CellType::TYPE3;
}

bool Contains(const std::vector<CellType>& list, CellType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Unsigned angle in degrees; 0 when either vector is (near) zero.
float AngleDeg(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    float cos = Mathf::Clamp(Vector3::Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(cos) * Mathf::kRad2Deg;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

} // namespace

BetterList<IntVector2>* PathEngine::GetPath(int path) {
    switch (path) {
    case 0:
        return &type1Path_;
    case 1:
        return &type2Path_;
    case 2:
        return &type3Path_;
    default:
        return nullptr;
    }
}

const BetterList<IntVector2>* PathEngine::GetPath(int path) const {
    return const_cast<PathEngine*>(this)->GetPath(path);
}

BetterList<IntVector2>* PathEngine::GetPathOfType(CellType type) {
    return IsShape(type) ? GetPath(int(type) - int(CellType::TYPE1)) : nullptr;
}

const BetterList<IntVector2>* PathEngine::GetPathOfType(CellType type) const {
    return const_cast<PathEngine*>(this)->GetPathOfType(type);
}

Color PathEngine::GetSelectedColor() const {
    return hasSelectedNode_ ? viewHooks.CellAltColour(activatedPath_) : Color(1, 1, 1, 0);
}

bool PathEngine::IsPathComplete(const BetterList<IntVector2>& list) {
    const GameBoard* board = GameBoard::Instance();
    int endings = 0;
    for (IntVector2 c : list)
        if (board->IsNodeEnding(c)) ++endings;
    return endings >= 2;
}

bool PathEngine::IsPathComplete(CellType type) const {
    const BetterList<IntVector2>* path = GetPathOfType(type);
    return path && IsPathComplete(*path);
}

bool PathEngine::IsAdjacent(IntVector2 a, IntVector2 b) {
    return a == b || PathRules::IsStep(a, b);
}

bool PathEngine::IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match) {
    return list.Contains(match);
}

bool PathEngine::IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                    std::vector<int>& indices) {
    indices.clear();
    for (int i = 0; i < list.size; ++i)
        if (list[i] == match) indices.push_back(i);
    return !indices.empty();
}

std::vector<CellType> PathEngine::TypesOnCell(IntVector2 cellPos) const {
    CellType t = GameBoard::Instance()->GetCellType(cellPos);
    if (t == CellType::Null) return {};
    if (t != CellType::MULTI) return {t};
    std::vector<CellType> out;
    for (CellType k : kShapeTypes)
        if (GetPathOfType(k)->Contains(cellPos)) out.push_back(k);
    return out;
}

void PathEngine::EnqueueTavoType(CellType type) {
    auto it = std::find(tavoPriority_.begin(), tavoPriority_.end(), type);
    if (it != tavoPriority_.end()) std::rotate(tavoPriority_.begin(), it, it + 1);
}

void PathEngine::ClearLinkTo(BetterList<IntVector2>& list, int index) {
    GameBoard* board = GameBoard::Instance();
    for (int k = list.size - 1; k > index && k >= 1; --k) {
        board->RemoveConnection(list[k], list[k - 1]);
        list.RemoveAt(k);
    }
}

void PathEngine::ClearAllLinks(BetterList<IntVector2>& list) {
    ClearLinkTo(list, 0);
    if (list.size > 0) {
        GameBoard::Instance()->RemoveConnection(list[0]);
        list.RemoveAt(0);
    }
}

void PathEngine::ResetPaths() {
    type1Path_.Clear();
    type2Path_.Clear();
    type3Path_.Clear();
}

bool PathEngine::AnyPathBlocking(IntVector2 a, IntVector2 b) const {
    IntVector2 causeA, causeB;
    return AnyPathBlocking(a, b, causeA, causeB);
}

bool PathEngine::AnyPathBlocking(IntVector2 a, IntVector2 b, IntVector2& causeA, IntVector2& causeB) const {
    // Going back along the active path's end is a step back, not a re-use of its segments.
    const BetterList<IntVector2>* active = GetPathOfType(activatedPath_);
    auto reused = [&](IntVector2 x, IntVector2 y) {
        for (CellType k : kShapeTypes) {
            const BetterList<IntVector2>& path = *GetPathOfType(k);
            if (PathRules::ForEachSegmentAt(path, x, y, [&](int i, int j) {
                    return &path != active || (i < path.size - 2 && j < path.size - 2);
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
    causeA = blocker ? blocker->a : IntVector2::Zero();
    causeB = blocker ? blocker->b : IntVector2::Zero();
    return blocker.has_value();
}

const BoardCell* PathEngine::GetCellHeadingToward(IntVector2 currCell, Vector3, Vector3 headingPos,
                                                  IntVector2& headingTowardPos) const {
    int dx = headingPos.x < -0.1f ? -1 : (headingPos.x > 0.1f ? 1 : 0);
    // Rows grow toward negative world y.
    int dy = headingPos.y < -0.1f ? 1 : (headingPos.y > 0.1f ? -1 : 0);
    headingTowardPos = currCell + IntVector2(dx, dy);
    const GameBoard* board = GameBoard::Instance();
    if (!board->InBounds(headingTowardPos)) return nullptr;
    return &board->GetCell(headingTowardPos);
}

Vector3 PathEngine::SnapTo(Vector3 v, float snapAngle) {
    float length = v.Magnitude();
    float angle = AngleDeg(v, Vector3::Up());
    if (angle < snapAngle * 0.5f) return Vector3::Up() * length;
    if (angle > 180.0f - snapAngle * 0.5f) return -Vector3::Up() * length;
    float n = Mathf::Round(angle / snapAngle);
    return Quaternion::AngleAxis(n * snapAngle - angle, Vector3::Cross(Vector3::Up(), v)) * v;
}

void PathEngine::OnTouchBegan(Vector2) {
    fingerJustDown_ = true;
}

void PathEngine::OnTouchEnded(Vector2) {
    if (targetingFingerActive_) eventTargetEnded();
    targetingFingerActive_ = false;
    fingerJustDown_ = false;
    currSelectedNode_ = IntVector2::Zero();
    hasSelectedNode_ = false;
    dragPath_ = nullptr;
}

void PathEngine::OnTargetTouched(TouchCollider* touched) {
    IntVector2 cell;
    if (touchTargets_.CellOf(touched, cell)) {
        if (targetingFingerActive_)
            DragStep(cell);
        else if (fingerJustDown_)
            TouchDown(cell);
    }
    lastTouch_ = touched ? touched->GetTracker() : nullptr;
}

void PathEngine::TouchDown(IntVector2 c) {
    GameBoard* board = GameBoard::Instance();
    const CellType before = activatedPath_;
    const CellType cellType = board->GetCellType(c);

    if (cellType == CellType::MULTI) {
        // Prefer a kind through this node whose path is still open, in order of recent use.
        std::vector<CellType> onCell = TypesOnCell(c);
        const CellType* chosen = nullptr;
        for (const CellType& k : tavoPriority_)
            if (Contains(onCell, k) && !IsPathComplete(k)) {
                chosen = &k;
                break;
            }
        if (!chosen)
            for (const CellType& k : tavoPriority_)
                if (Contains(onCell, k)) {
                    chosen = &k;
                    break;
                }
        if (chosen) {
            activatedPath_ = *chosen;
            EnqueueTavoType(activatedPath_);
        } else {
            EnqueueTavoType(activatedPath_);
        }
    } else {
        if (cellType != activatedPath_) EnqueueTavoType(cellType);
        activatedPath_ = cellType;
    }

    BetterList<IntVector2>* path = GetPathOfType(activatedPath_);
    if (!path) path = GetPathOfType(before);
    if (!path) path = &type1Path_;

    std::vector<int> indices;
    if (board->IsNodeEnding(c)) {
        // Either end of a drawn path erases it and starts again from the touched end.
        currSelectedNode_ = c;
        hasSelectedNode_ = true;
        targetingFingerActive_ = true;
        dragPath_ = path;
        ClearAllLinks(*path);
        path->Add(c);
        board->StartConnection(c);
        eventTargetTouched(c);
    } else if (IntVecListContains(*path, c, indices)) {
        ClearLinkTo(*path, indices.back());
        targetingFingerActive_ = true;
        currSelectedNode_ = c;
        hasSelectedNode_ = true;
        dragPath_ = path;
        eventTargetTouched(c);
    }

    if (targetingFingerActive_) {
        eventTargetStarted();
        UpdateCompletion();
    }
}

void PathEngine::DragStep(IntVector2 c) {
    if (!dragPath_) return;
    BetterList<IntVector2>& path = *dragPath_;
    const IntVector2 s = currSelectedNode_;
    if (!PathRules::IsStep(s, c)) return;

    if (path.size >= 2 && path[path.size - 2] == c) {
        eventTargetTouched(c);
        ClearLinkTo(path, path.size - 2);
        currSelectedNode_ = c;
        UpdateCompletion();
        return;
    }

    GameBoard* board = GameBoard::Instance();
    bool valid = board->IsValidType(activatedPath_, s, c);
    bool blocked = AnyPathBlocking(s, c);
    if (blocked || !valid || IsPathComplete(path)) {
        // A blocked move is shown by the last segment instead; a cell left by a finished path stays quiet.
        CellType st = board->GetCellType(s);
        bool leavingFinished = IsShape(st) && IsPathComplete(st);
        if (!valid && !blocked && !leavingFinished) viewHooks.CellRefused(c);
        return;
    }

    eventTargetTouched(c);
    board->AddConnection(s, c);
    currSelectedNode_ = c;
    path.Add(c);
    UpdateCompletion();
}

void PathEngine::UpdateCompletion() {
    const GameBoard* board = GameBoard::Instance();
    bool all = true;
    for (CellType k : kShapeTypes)
        if (board->LevelContainsType(k) && !IsPathComplete(*GetPathOfType(k))) all = false;
    isAllPathsComplete_ = all;
    eventGridUpdated();
    eventCellTouched();
}

void PathEngine::OnGameUpdate() {
    lastSegment_ = Vector3::Zero();
    if (!hasSelectedNode_ || !lastTouch_) return;
    GameBoard* board = GameBoard::Instance();
    const IntVector2 s = currSelectedNode_;
    CellType st = board->GetCellType(s);
    if (IsShape(st) && IsPathComplete(st)) return;
    const Camera* cam = Camera::Main();
    if (!cam) return;

    Vector3 finger = cam->ScreenToWorldPoint(Vector3(lastTouch_->GetLastPosition()));
    Vector3 pos = viewHooks.GridToWorld(s);
    currSelectedNodePos_ = {pos.x, pos.y, 0};
    Vector3 segment = SnapTo({finger.x - pos.x, finger.y - pos.y, 0}, 45);

    IntVector2 h;
    const BoardCell* heading = GetCellHeadingToward(s, currSelectedNodePos_, segment, h);
    IntVector2 step = h - s;
    bool diagonal = step.x != 0 && step.y != 0;
    IntVector2 causeA, causeB;
    float maxLength;
    if (!heading || heading->type == CellType::Null) {
        maxLength = 0.05f;
    } else if (AnyPathBlocking(s, h, causeA, causeB)) {
        maxLength = 0.6f;
        if (segment.Magnitude() > (diagonal ? 0.65f : 0.35f)) viewHooks.ShowNegative(causeA, causeB);
    } else if (board->IsValidType(activatedPath_, s, h)) {
        maxLength = 1.0f;
    } else {
        maxLength = diagonal ? 1.0f : (activatedPath_ == CellType::TYPE1 ? 0.5f : 0.65f);
    }
    lastSegment_ = ClampMagnitude(segment, maxLength);
}

void PathEngine::ClearDrag() {
    targetingFingerActive_ = false;
    currSelectedNode_ = IntVector2::Zero();
    hasSelectedNode_ = false;
    dragPath_ = nullptr;
}

void PathEngine::OnWithinLevelEnter() {
    const GameBoard* board = GameBoard::Instance();
    tavoPriority_.clear();
    for (CellType k : kShapeTypes)
        if (board->LevelContainsType(k)) tavoPriority_.push_back(k);
    ClearDrag();
    ResetPaths();
    // A second play-stage entry without an exit must not leave two targets on a cell: Spawn despawns.
    touchTargets_.Spawn(
        {board->SizeX(), board->SizeY()}, [this](IntVector2 cell) { return viewHooks.GridToWorld(cell); },
        kTouchColliderRadius);
    isAllPathsComplete_ = false;
    eventGridUpdated();
}

void PathEngine::OnWithinLevelUpdate() {
    if (!isAllPathsComplete_) {
        negTimer_ = 0;
        return;
    }
    // Joined paths with a node still short: remind the views every few seconds which cells are missing.
    negTimer_ += Time::DeltaTime();
    if (negTimer_ >= kNegTimerFreq) {
        negTimer_ = 0;
        eventGridUpdated();
    }
}

void PathEngine::OnWithinLevelExit() {
    ClearDrag();
    touchTargets_.Despawn();
    OnTouchEnded(Vector2::Zero());
    eventTargetEnded();
}

void PathEngine::EnableTouchColliders() {
    touchTargets_.Enable();
}

void PathEngine::DisableTouchColliders() {
    touchTargets_.Disable();
}

void PathEngine::Start() {
    InputTouch* input = InputTouch::Instance();
    input->eventTouchBegan.Add(this, &PathEngine::OnTouchBegan);
    input->eventTouchEnded.Add(this, &PathEngine::OnTouchEnded);
    subscribedToInput_ = true;
}

void PathEngine::OnDestroy() {
    if (subscribedToInput_ && InputTouch::Exists()) {
        InputTouch* input = InputTouch::Instance();
        input->eventTouchBegan.Remove(this, &PathEngine::OnTouchBegan);
        input->eventTouchEnded.Remove(this, &PathEngine::OnTouchEnded);
    }
    subscribedToInput_ = false;
    Singleton<PathEngine>::OnDestroy();
}
