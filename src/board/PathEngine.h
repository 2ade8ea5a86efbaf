// The path drawing engine: the three drawn paths, the rules that edit them, and the events of play.
#pragma once
#include "board/BoardData.h"
#include "board/BoardViewHooks.h"
#include "board/TouchTargets.h"
#include "board/TouchTracker.h"
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TouchCollider;

// Level play drives it: OnGameUpdate each frame of the Game state, OnGameExit when that state is left,
// Enable/DisableTouchColliders on the Game state's gained/lost focus, and OnWithinLevelEnter/Update/Exit
// for the play stage of each level (after GameBoard::InitLevel). The input events it subscribes itself.
class PathEngine : public Singleton<PathEngine> {
public:
    static constexpr float kTouchColliderRadius = 0.4f;
    static constexpr float kNegTimerFreq = 3.0f;

    IntVec2Delegate eventTargetTouched; // every accepted touch, with the touched cell
    VoidDelegate eventGridUpdated;      // every accepted touch, play stage begins, every 3 s when all joined
    VoidDelegate eventCellTouched;      // after EventGridUpdated on every accepted touch
    VoidDelegate eventTargetStarted;    // a touch-down started or resumed a drag
    VoidDelegate eventTargetEnded;      // a finger lifted during a drag; once when the play stage ends

    // Where the engine reaches the views; set by the render layer.
    BoardViewHooks viewHooks;

    CellType GetActive() const { return activatedPath_; }
    // 0, 1, 2: the TYPE1, TYPE2, TYPE3 path; nullptr otherwise.
    BetterList<IntVector2>* GetPath(int path);
    const BetterList<IntVector2>* GetPath(int path) const;
    // The path of a shape kind; nullptr for NULL and MULTI.
    BetterList<IntVector2>* GetPathOfType(CellType type);
    const BetterList<IntVector2>* GetPathOfType(CellType type) const;
    Vector3 GetLastSegment() const { return lastSegment_; }
    Vector3 GetSelectedPos() const { return currSelectedNodePos_; }
    Color GetSelectedColor() const;
    bool HasSelectedNode() const { return hasSelectedNode_; }
    IntVector2 GetSelectedNode() const { return currSelectedNode_; }
    bool IsTargetingFingerActive() const { return targetingFingerActive_; }
    bool IsFingerJustDown() const { return fingerJustDown_; }
    const std::vector<CellType>& GetTavoPriority() const { return tavoPriority_; }

    static bool IsPathComplete(const BetterList<IntVector2>& list);
    bool IsPathComplete(CellType type) const;
    bool IsAllPathsComplete() const { return isAllPathsComplete_; }
    static bool IsAdjacent(IntVector2 a, IntVector2 b);
    static bool IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match);
    static bool IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                   std::vector<int>& indices);
    std::vector<CellType> TypesOnCell(IntVector2 cellPos) const;
    void EnqueueTavoType(CellType type);
    static void ClearLinkTo(BetterList<IntVector2>& list, int index);
    static void ClearAllLinks(BetterList<IntVector2>& list);
    void ResetPaths();

    // Whether a move from a to b re-uses a segment of a path or crosses a path's diagonal; the blocking
    // segment in causeA, causeB ((0, 0) both when nothing blocks).
    bool AnyPathBlocking(IntVector2 a, IntVector2 b) const;
    bool AnyPathBlocking(IntVector2 a, IntVector2 b, IntVector2& causeA, IntVector2& causeB) const;
    // The cell one step from currCell in the grid direction of headingPos (a world offset), in
    // headingTowardPos; nullptr when that step leaves the grid.
    const BoardCell* GetCellHeadingToward(IntVector2 currCell, Vector3 currCellPos, Vector3 headingPos,
                                          IntVector2& headingTowardPos) const;
    // The vector turned to the nearest multiple of snapAngle degrees from up, same length.
    static Vector3 SnapTo(Vector3 v, float snapAngle);

    // Input and touch-target entry points.
    void OnTouchBegan(Vector2 screenPos);
    void OnTouchEnded(Vector2 screenPos);
    void OnTargetTouched(TouchCollider* touched);
    // Game state.
    void OnGameUpdate();
    void OnGameExit() { DisableTouchColliders(); }
    // Play stage of a level.
    void OnWithinLevelEnter();
    void OnWithinLevelUpdate();
    void OnWithinLevelExit();
    void EnableTouchColliders();
    void DisableTouchColliders();

    const BetterList<TouchCollider*>& GetTouchColliders() const { return touchTargets_.All(); }
    // The touch target of a cell while the play stage runs, or nullptr.
    TouchCollider* GetTouchCollider(IntVector2 cell) const { return touchTargets_.At(cell); }

    void Start() override;
    // After all per-frame updates: the finger that went down this frame is no longer "just down".
    void LateUpdate() override { fingerJustDown_ = false; }
    void OnDestroy() override;

private:
    void TouchDown(IntVector2 c);
    void DragStep(IntVector2 c);
    void UpdateCompletion();
    void ClearDrag();

    BetterList<IntVector2> type1Path_, type2Path_, type3Path_;
    // The path the current drag edits: the active kind's, chosen at touch-down.
    BetterList<IntVector2>* dragPath_ = nullptr;
    CellType activatedPath_ = CellType::TYPE1;
    std::vector<CellType> tavoPriority_;
    IntVector2 currSelectedNode_;
    bool hasSelectedNode_ = false;
    Vector3 currSelectedNodePos_;
    Vector3 lastSegment_;
    std::shared_ptr<TouchTracker> lastTouch_;
    bool targetingFingerActive_ = false;
    bool fingerJustDown_ = false;
    bool isAllPathsComplete_ = false;
    TouchTargets touchTargets_{*this, [this](TouchCollider* target) { OnTargetTouched(target); }};
    float negTimer_ = 0;
    bool subscribedToInput_ = false;
};
