// The view of one board cell: body, outline ring, ending marker and flash ring, and their animations.
#pragma once
#include "board/BoardData.h"
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "engine/Mesh.h"
#include "engine/Tween.h"
#include "render/CellLook.h"
#include "render/Feather.h"
#include "render/Shape.h"

// Made and reused by GameView (its pool), which gives it its look before the first InitView; InitView
// builds the meshes. It follows the path engine's EventGridUpdated and EventTargetTouched by itself; the
// board view calls OnPaletteSwapped on a new palette and starts the level-end colour
// (OnGameEndEnter).
class GameBoard;
class PathController;

// The path engine and the board it is made with outlive it (the board view's pool hands them on).
class CellView : public Behaviour {
public:
    CellView(PathController& paths, const GameBoard& board) : paths_(paths), board_(board) {}

    static constexpr float kAnimTime = 0.5f;
    static constexpr float kNegAnimTime = 1.0f;
    static constexpr float kNegScaleGoal = 2.5f;
    // Drawing order of the four meshes (the outline, marker and flash ring lie over the body).
    static constexpr int kOrderBody = 0, kOrderOutline = 1, kOrderEnding = 2, kOrderNeg = 3, kOrderPips = 4;

    MeshRenderer* shapeMesh = nullptr;
    MeshRenderer* outlineMesh = nullptr;
    MeshRenderer* endingMesh = nullptr;
    MeshRenderer* negMesh = nullptr;

    virtual void OnGameEndEnter();
    virtual void InitView(const BoardCell& cellDef, IntVector2 pos);
    virtual void UpdateMesh();
    virtual void StartNegAnim();
    virtual void OnRotateAnimComplete();
    virtual bool IsMulti() const { return false; }

    void OnGridUpdated();
    void OnTargetTouched(IntVector2 index);
    virtual void OnPaletteSwapped();
    void SetLook(const CellLook* look) { look_ = look; }

    // Pool hand-over: taken views answer events, returned ones are hidden and ignore them.
    void Take();
    void Return();
    bool IsTaken() const { return enabled_; }

    const BoardCell& CellDefinition() const { return cellDefinition_; }
    IntVector2 CellPos() const { return cellPos_; }
    bool IsCellComplete() const { return cellComplete_; }
    bool IsRotating() const { return tweener_.IsActive(); }
    bool IsFlashing() const { return negTweener_.IsActive(); }
    float NegScale() const { return animNegScale_; }
    float NegAlpha() const { return animNegAlpha_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    MeshRenderer* MakeLayer(const char* name, int order);
    void RebuildNegRing();
    void RecolourOutline(bool pathComplete);
    void StartEndAnimation();
    static bool IsTriangle(CellType t) { return t == CellType::TYPE1; }

    PathController& paths_;
    const GameBoard& board_;
    BoardCell cellDefinition_;
    IntVector2 cellPos_;
    Tween tweener_;
    Color animColourHandle_ = Color::White();
    float animNegScale_ = 1;
    float animNegAlpha_ = 1;
    Tween negTweener_;
    Tween negAlphaTweener_;
    Tween endTweener_;
    bool enabled_ = false;
    BetterList<Color> cachedColours_;
    bool cellComplete_ = false;
    Vector3 targetRot_;
    Feather::Layer bodyLayer_, outlineLayer_, endingLayer_, negLayer_;
    bool subscribed_ = false;
    const CellLook* look_ = nullptr;
};
