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
class CellView : public Behaviour {
public:
    static constexpr float _AnimTime = 0.5f;
    static constexpr float _NegAnimTime = 1.0f;
    static constexpr float _NegScaleGoal = 2.5f;
    // Drawing order of the four meshes (the outline, marker and flash ring lie over the body).
    static constexpr int ORDER_BODY = 0, ORDER_OUTLINE = 1, ORDER_ENDING = 2, ORDER_NEG = 3, ORDER_PIPS = 4;

    MeshRenderer* shapeMesh = nullptr;
    MeshRenderer* outlineMesh = nullptr;
    MeshRenderer* endingMesh = nullptr;
    MeshRenderer* negMesh = nullptr;

    virtual void OnGameEndEnter();
    virtual void InitView(const BoardCell& a_CellDef, IntVector2 a_Pos);
    virtual void UpdateMesh();
    virtual void StartNegAnim();
    virtual void OnRotateAnimComplete();
    virtual bool IsMulti() const { return false; }

    void OnGridUpdated();
    void OnTargetTouched(IntVector2 a_Index);
    virtual void OnPaletteSwapped();
    void SetLook(const CellLook* look) { _Look = look; }

    // Pool hand-over: taken views answer events, returned ones are hidden and ignore them.
    void Take();
    void Return();
    bool IsTaken() const { return _enabled; }

    const BoardCell& CellDefinition() const { return _CellDefinition; }
    IntVector2 CellPos() const { return _CellPos; }
    bool IsCellComplete() const { return _CellComplete; }
    bool IsRotating() const { return _Tweener.IsActive(); }
    bool IsFlashing() const { return _NegTweener.IsActive(); }
    float NegScale() const { return _AnimNegScale; }
    float NegAlpha() const { return _AnimNegAlpha; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    MeshRenderer* MakeLayer(const char* name, int order);
    void RebuildNegRing();
    void RecolourOutline(bool pathComplete);
    void StartEndAnimation();
    static bool IsTriangle(CellType t) { return t == CellType::TYPE1; }

    BoardCell _CellDefinition;
    IntVector2 _CellPos;
    Tween _Tweener;
    Color _AnimColourHandle = Color::white();
    float _AnimNegScale = 1;
    float _AnimNegAlpha = 1;
    Tween _NegTweener;
    Tween _NegAlphaTweener;
    Tween _EndTweener;
    bool _enabled = false;
    BetterList<Color> _cached_colours;
    bool _CellComplete = false;
    Vector3 _TargetRot;
    Shape _NegScratch;
    Feather::Layer _BodyLayer, _OutlineLayer, _EndingLayer, _NegLayer;
    bool _Subscribed = false;
    const CellLook* _Look = nullptr;
};
