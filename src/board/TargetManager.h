// The path drawing engine: the three drawn paths, the rules that edit them, and the events of play.
#pragma once
#include "board/BoardData.h"
#include "board/BoardViewHooks.h"
#include "board/TouchTargets.h"
#include "board/TouchTracker.h"
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TouchCollider;

// Level play drives it: OnGameUpdate each frame of the Game state, OnGameExit when that state is left,
// Enable/DisableTouchColliders on the Game state's gained/lost focus, and OnWithinLevelEnter/Update/Exit
// for the play stage of each level (after GameBoard::InitLevel). The input events it subscribes itself.
class TargetManager : public MonoSingleton<TargetManager> {
public:
    static constexpr float _TouchColliderRadius = 0.4f;
    static constexpr float _NegTimerFreq = 3.0f;

    IntVec2Delegate EventTargetTouched; // every accepted touch, with the touched cell
    VoidDelegate EventGridUpdated;      // every accepted touch, play stage begins, every 3 s when all joined
    VoidDelegate EventCellTouched;      // after EventGridUpdated on every accepted touch
    VoidDelegate EventTargetStarted;    // a touch-down started or resumed a drag
    VoidDelegate EventTargetEnded;      // a finger lifted during a drag; once when the play stage ends

    // Where the engine reaches the views; set by the render layer.
    BoardViewHooks viewHooks;

    CellType GetActive() const { return _ActivatedPath; }
    // 0, 1, 2: the TYPE1, TYPE2, TYPE3 path; nullptr otherwise.
    BetterList<IntVector2>* GetPath(int a_Path);
    const BetterList<IntVector2>* GetPath(int a_Path) const;
    // The path of a shape kind; nullptr for NULL and MULTI.
    BetterList<IntVector2>* GetPathOfType(CellType a_Type);
    const BetterList<IntVector2>* GetPathOfType(CellType a_Type) const;
    Vector3 GetLastSegment() const { return _LastSegment; }
    Vector3 GetSelectedPos() const { return _CurrSelectedNodePos; }
    Color GetSelectedColor() const;
    bool HasSelectedNode() const { return _HasSelectedNode; }
    IntVector2 GetSelectedNode() const { return _CurrSelectedNode; }
    bool IsTargetingFingerActive() const { return _TargetingFingerActive; }
    bool IsFingerJustDown() const { return _FingerJustDown; }
    const std::vector<CellType>& GetTavoPriority() const { return _TavoPriority; }

    static bool IsPathComplete(const BetterList<IntVector2>& list);
    bool IsPathComplete(CellType a_Type) const;
    bool IsAllPathsComplete() const { return _IsAllPathsComplete; }
    static bool IsAdjacent(IntVector2 a, IntVector2 b);
    static bool IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match);
    static bool IntVecListContains(const BetterList<IntVector2>& list, IntVector2 match,
                                   std::vector<int>& indices);
    std::vector<CellType> TypesOnCell(IntVector2 cellPos) const;
    void EnqueueTavoType(CellType type);
    static void ClearLinkTo(BetterList<IntVector2>& list, int a_Index);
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
    void OnTouchBegan(Vector2 a_ScreenPos);
    void OnTouchEnded(Vector2 a_ScreenPos);
    void OnTargetTouched(TouchCollider* a_Touched);
    // Game state.
    void OnGameUpdate();
    void OnGameExit() { DisableTouchColliders(); }
    // Play stage of a level.
    void OnWithinLevelEnter();
    void OnWithinLevelUpdate();
    void OnWithinLevelExit();
    void EnableTouchColliders();
    void DisableTouchColliders();

    const BetterList<TouchCollider*>& GetTouchColliders() const { return _TouchTargets.All(); }
    // The touch target of a cell while the play stage runs, or nullptr.
    TouchCollider* GetTouchCollider(IntVector2 cell) const { return _TouchTargets.At(cell); }

    void Start() override;
    // After all per-frame updates: the finger that went down this frame is no longer "just down".
    void LateUpdate() override { _FingerJustDown = false; }
    void OnDestroy() override;

private:
    void TouchDown(IntVector2 c);
    void DragStep(IntVector2 c);
    void UpdateCompletion();
    void ClearDrag();

    BetterList<IntVector2> _Type1Path, _Type2Path, _Type3Path;
    // The path the current drag edits: the active kind's, chosen at touch-down.
    BetterList<IntVector2>* _DragPath = nullptr;
    CellType _ActivatedPath = CellType::TYPE1;
    std::vector<CellType> _TavoPriority;
    IntVector2 _CurrSelectedNode;
    bool _HasSelectedNode = false;
    Vector3 _CurrSelectedNodePos;
    Vector3 _LastSegment;
    std::shared_ptr<TouchTracker> _LastTouch;
    bool _TargetingFingerActive = false;
    bool _FingerJustDown = false;
    bool _IsAllPathsComplete = false;
    TouchTargets _TouchTargets{*this, [this](TouchCollider* target) { OnTargetTouched(target); }};
    float _NegTimer = 0;
    bool _SubscribedToInput = false;
};
