// Fingers to cell moves, the engine's events to the delegates and hooks, and the finger's stub.
#include "board/PathController.h"

#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/Wake.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsShape(CellType t) {
    return t == CellType::TYPE1 || t == CellType::TYPE2 || t == CellType::TYPE3;
}

// Unsigned angle in degrees; 0 when either vector is (near) zero.
float AngleDeg(Vector3 a, Vector3 b) {
    // One root over the product of the squares gives the product of both lengths.
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the ratio for parallel vectors just past 1, where acos gives NaN.
    float cos = Mathf::Clamp(Vector3::Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(cos) * Mathf::kRad2Deg;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}
} // namespace

void PathController::Connect(InputTouch& input, GameBoard& board) {
    // The handlers are removed from the earlier input first; connecting twice to the same one
    // would otherwise report each touch twice.
    if (input_) {
        input_->eventTouchBegan.Remove(this, &PathController::OnTouchBegan);
        input_->eventTouchEnded.Remove(this, &PathController::OnTouchEnded);
        input_->eventTouchPassing.Remove(this, &PathController::OnTouchPassing);
        input_->eventTouchUpdateAll.Remove(this, &PathController::OnTouchUpdateAll);
    }
    input_ = &input;
    board_ = &board;
    // A new engine replaces any earlier one, along with the paths and drag it held.
    engine_.emplace(board);
    input.eventTouchBegan.Add(this, &PathController::OnTouchBegan);
    input.eventTouchEnded.Add(this, &PathController::OnTouchEnded);
    input.eventTouchPassing.Add(this, &PathController::OnTouchPassing);
    input.eventTouchUpdateAll.Add(this, &PathController::OnTouchUpdateAll);
}

void PathController::OnDestroy() {
    // The input singleton may be destroyed first, and then input_ must not be followed.
    if (input_ && InputTouch::Exists()) {
        input_->eventTouchBegan.Remove(this, &PathController::OnTouchBegan);
        input_->eventTouchEnded.Remove(this, &PathController::OnTouchEnded);
        input_->eventTouchPassing.Remove(this, &PathController::OnTouchPassing);
        input_->eventTouchUpdateAll.Remove(this, &PathController::OnTouchUpdateAll);
    }
    input_ = nullptr;
    Singleton<PathController>::OnDestroy();
}

Vector3 PathController::CellToWorld(IntVector2 cell) const {
    return viewHooks.GridToWorld(cell, board_ ? IntVector2(board_->SizeX(), board_->SizeY()) : IntVector2());
}

Color PathController::GetSelectedColor() const {
    // Without a drag the colour is white with zero alpha, so it draws as nothing.
    return engine_ && engine_->IsDragging() ? viewHooks.CellAltColour(engine_->GetActive())
                                            : Color(1, 1, 1, 0);
}

const BoardCell* PathController::GetCellHeadingToward(IntVector2 currCell, Vector3 headingPos,
                                                      IntVector2& headingTowardPos) const {
    // Offsets up to 0.1 count as no movement on that axis: (0.5, 0.05) heads one column right in
    // the same row. If both are that small, the heading is the current cell itself.
    int dx = headingPos.x < -0.1f ? -1 : (headingPos.x > 0.1f ? 1 : 0);
    // Rows grow toward negative world y.
    int dy = headingPos.y < -0.1f ? 1 : (headingPos.y > 0.1f ? -1 : 0);
    headingTowardPos = currCell + IntVector2(dx, dy);
    if (!board_ || !board_->InBounds(headingTowardPos)) return nullptr;
    return &board_->GetCell(headingTowardPos);
}

// Turns v to the nearest multiple of snapAngle from straight up and keeps its length, so only the
// direction changes.
Vector3 PathController::SnapTo(Vector3 v, float snapAngle) {
    float length = v.Magnitude();
    float angle = AngleDeg(v, Vector3::Up());
    // Near straight up or down the cross product below shrinks towards zero and gives no usable
    // axis, so these two directions are answered directly.
    if (angle < snapAngle * 0.5f) return Vector3::Up() * length;
    if (angle > 180.0f - snapAngle * 0.5f) return -Vector3::Up() * length;
    float n = Mathf::Round(angle / snapAngle);
    // The axis turns from up towards v, so a negative angle turns v back towards up. With a snap
    // of 45 and v at 60 degrees, n is 1 and the turn is -15.
    return Quaternion::AngleAxis(n * snapAngle - angle, Vector3::Cross(Vector3::Up(), v)) * v;
}

// Passes the events on in the order the engine listed them. The engine call that made them has
// already returned, so listeners see the state after the whole call, not the state at each event.
void PathController::Dispatch(const PathEvents& events) {
    for (const PathEvent& e : events) switch (e.kind) {
        case PathEvent::Kind::Touched:
            eventTargetTouched(e.cell);
            break;
        case PathEvent::Kind::Started:
            eventTargetStarted();
            break;
        case PathEvent::Kind::Ended:
            eventTargetEnded();
            break;
        case PathEvent::Kind::GridUpdated:
            eventGridUpdated();
            break;
        case PathEvent::Kind::CellTouched:
            eventCellTouched();
            break;
        case PathEvent::Kind::Refused:
            viewHooks.CellRefused(e.cell);
            break;
        }
}

void PathController::PressCursorKey(CursorKey key) {
    if (!engine_ || !IsTouchLive()) return;
    const CursorMove move = cursor_.Press(key, *engine_, *board_);
    Dispatch(move.events);
    if (move.blocked) viewHooks.ShowNegative(move.blocked->a, move.blocked->b);
}

void PathController::EndDrag() {
    // The keys let go before the engine's events go out, so a listener to them finds the cursor
    // holding nothing.
    cursor_.Release();
    if (engine_) Dispatch(engine_->Lift());
}

// Replays a path as if a finger drew it. A drag in progress is ended first, each cell's events go
// out before the next step, and the closing Lift ends the replayed drag.
void PathController::DrawAlong(CellType kind, IntVector2 from, const std::vector<IntVector2>& cells) {
    if (!engine_) return;
    EndDrag();
    Dispatch(engine_->Resume(kind, from));
    for (IntVector2 c : cells) Dispatch(engine_->DragTo(c));
    Dispatch(engine_->Lift());
}

void PathController::Restore(const PathState& state) {
    if (!engine_) return;
    // A drag still open would belong to the paths that are about to be replaced.
    EndDrag();
    auto visits = [this] {
        std::vector<int> counts;
        for (int y = 0; y < board_->SizeY(); ++y)
            for (int x = 0; x < board_->SizeX(); ++x) counts.push_back(board_->GetNumCrossing({x, y}));
        return counts;
    };
    const std::vector<int> before = visits();
    engine_->Restore(state);
    const std::vector<int> after = visits();
    int changed = 0;
    // Counts cells, not visits: a cell going from 0 visits to 2 adds 1.
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    eventGridUpdated();
    eventCellsRestored(changed);
}

// Only notes the touch. InputTouch raises its passing and update-all events later in the same
// update, and those find the cell. The flag stays up until a finger lifts, so one that lands
// between circles can still pick up a path on sliding into a cell.
void PathController::OnTouchBegan(Vector2) {
    fingerJustDown_ = true;
}

// The cursor's hold is left alone here, since KeyCursor::Press drops it once the engine no longer
// drags.
void PathController::OnTouchEnded(Vector2) {
    fingerJustDown_ = false;
    if (engine_) Dispatch(engine_->Lift());
}

bool PathController::Project() {
    if (!engine_ || !IsTouchLive()) return false;
    const Camera* cam = Camera::Main();
    if (!cam) return false;
    // Projected again for every touch event, so the test matches the camera even if it moved since
    // the last one.
    hitTest_.Project(*cam);
    return true;
}

void PathController::OnTouchPassing(std::vector<TouchTracker*>& trackers) {
    if (!Project()) return;
    // Only a finger stepping into a cell reports: one report per crossing, like a finger seen in one
    // frame. A way is straight and a circle convex, so a finger that ends the frame inside stays in once
    // it stepped in, and the update-all test reports it right after.
    struct Hit {
        int order;
        IntVector2 cell;
        TouchTracker* finger;
    };
    std::vector<Hit> hits;
    for (TouchTracker* t : trackers) {
        int order = 0;
        const std::optional<IntVector2> cell = hitTest_.CellAt(t->GetSamplePosition(), &order);
        // A finger whose last three points are in cells A, B and C reports B here. If it stays in
        // B to the end of the frame, B is left to the update-all test, so it is not reported
        // twice.
        if (!cell || hitTest_.CellAt(t->GetPreviousSample()) == cell ||
            hitTest_.CellAt(t->GetLastPosition()) == cell)
            continue;
        hits.push_back({order, *cell, t});
    }
    // Cells report in board order, as the per-cell targets did.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order < b.order; });
    for (const Hit& hit : hits) {
        // The previous report reached listeners, which may have ended live touch, so this is asked
        // again before each one.
        if (!IsTouchLive()) return;
        OnCellTouched(hit.cell, *hit.finger, hit.finger->GetSamplePosition());
    }
}

void PathController::OnTouchUpdateAll(std::vector<TouchTracker*>& trackers) {
    if (!Project()) return;
    // Each touched cell reports once, for the last finger in it.
    std::vector<std::pair<int, TouchTracker*>> touched;
    for (TouchTracker* t : trackers) {
        int order = 0;
        if (!hitTest_.CellAt(t->GetLastPosition(), &order)) continue;
        auto same =
            std::find_if(touched.begin(), touched.end(), [&](const auto& h) { return h.first == order; });
        // Trackers come in touch-down order, so overwriting leaves the finger that came down last.
        if (same != touched.end())
            same->second = t;
        else
            touched.emplace_back(order, t);
    }
    // Each order occurs once in the list, so a plain sort is enough.
    std::sort(touched.begin(), touched.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, finger] : touched) {
        if (!IsTouchLive()) return;
        // The list holds only the order, so the cell is looked up again from the same position.
        if (const std::optional<IntVector2> cell = hitTest_.CellAt(finger->GetLastPosition()))
            OnCellTouched(*cell, *finger, finger->GetLastPosition());
    }
}

void PathController::OnCellTouched(IntVector2 cell, TouchTracker& finger, Vector2 at) {
    // Both are stored before the engine's events go out, so listeners already read this touch.
    lastTouchPosition_ = at;
    // Shared ownership keeps the tracker readable for OnGameUpdate after InputTouch has dropped
    // it.
    lastTouch_ = finger.shared_from_this();
    // A running drag comes first: while one is on, a touched cell is a step and not a new start.
    if (engine_->IsDragging())
        Dispatch(engine_->DragTo(cell));
    else if (fingerJustDown_)
        Dispatch(engine_->TouchDown(cell));
}

void PathController::OnGameUpdate() {
    // Cleared first, so every early return below leaves no stub.
    lastSegment_ = Vector3::Zero();
    if (!engine_ || !engine_->IsDragging() || !lastTouch_) return;
    const PathEngine& engine = *engine_;
    const IntVector2 s = engine.GetSelectedNode();
    CellType st = board_->GetCellType(s);
    // A joined shape path has nowhere left to go, so no stub follows the finger.
    if (IsShape(st) && engine.IsPathComplete(st)) return;
    const Camera* cam = Camera::Main();
    if (!cam) return;

    Vector3 finger = cam->ScreenToWorldPoint(Vector3(lastTouch_->GetLastPosition()));
    Vector3 pos = CellToWorld(s);
    currSelectedNodePos_ = {pos.x, pos.y, 0};
    // The stub points in one of eight directions, the same ones a step can take, while its length
    // still follows the finger.
    Vector3 segment = SnapTo({finger.x - pos.x, finger.y - pos.y, 0}, 45);

    IntVector2 h;
    const BoardCell* heading = GetCellHeadingToward(s, segment, h);
    IntVector2 step = h - s;
    bool diagonal = step.x != 0 && step.y != 0;
    IntVector2 causeA, causeB;
    float maxLength;
    if (!heading || heading->type == CellType::Null) {
        // Off the board or towards an empty cell the stub barely shows.
        maxLength = 0.05f;
    } else if (engine.AnyPathBlocking(s, h, causeA, causeB)) {
        maxLength = 0.6f;
        // Tested on the length before clamping. A diagonal needs a longer pull because its
        // neighbour is further away: at 0.5 a straight pull shows the cause and a diagonal one
        // does not.
        if (segment.Magnitude() > (diagonal ? 0.65f : 0.35f)) viewHooks.ShowNegative(causeA, causeB);
    } else if (engine.IsValidStep(s, h)) {
        maxLength = 1.0f;
    } else {
        // A straight step that is not valid stops the stub short of the next centre: at 0.5 for
        // TYPE1 and 0.65 for the others.
        maxLength = diagonal ? 1.0f : (engine.GetActive() == CellType::TYPE1 ? 0.5f : 0.65f);
    }
    lastSegment_ = ClampMagnitude(segment, maxLength);
}

void PathController::OnWithinLevelEnter() {
    if (!engine_) return;
    // Entering again without an exit places the circles afresh: a cell never has two.
    hitTest_.Place(
        {board_->SizeX(), board_->SizeY()}, [this](IntVector2 cell) { return CellToWorld(cell); },
        kTouchRadius);
    touchEnabled_ = true;
    cursor_.Begin();
    // The engine's opening events go out before eventPlayBegan, so its listeners find the engine
    // already begun.
    Dispatch(engine_->Begin());
    eventPlayBegan();
}

void PathController::OnWithinLevelUpdate() {
    if (!engine_ || !engine_->IsAllPathsComplete()) {
        // Any path coming apart restarts the wait, so the reminder needs the full time with all
        // paths joined.
        negTimer_ = 0;
        return;
    }
    // Joined paths with a node still short: remind the views every few seconds which cells are missing.
    negTimer_ += Time::SinceLastFrame();
    if (negTimer_ >= kNegTimerFreq) {
        negTimer_ = 0;
        eventGridUpdated();
    }
    // Asks for the time still left. Just after a reminder that is the full kNegTimerFreq.
    Wake::AfterSeconds(kNegTimerFreq - negTimer_);
}

void PathController::OnWithinLevelExit() {
    // Without circles no touch finds a cell until the next entry places them again.
    hitTest_.Clear();
    // Keeps a finger still down at exit from starting a path when the next level opens.
    fingerJustDown_ = false;
    if (engine_) Dispatch(engine_->End());
}
