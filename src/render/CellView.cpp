// Cell view meshes, outline and completion colours, refusal flash, touch rotation and level-end colour.
#include "render/CellView.h"

#include "board/GameBoard.h"
#include "board/TargetManager.h"
#include "core/ExtensionMethods.h"
#include "render/ShapeCatalogue.h"
#include "render/TavoPalette.h"

#include <cmath>

using ExtensionMethods::WithAlpha;

namespace {
// Draws a board cell as four stacked meshes and animates them with tweens. SetLook must come
// before InitView, which builds the meshes from the shared shapes and palette; grid updates then
// pass through UpdateMesh to show or recolour the outline and to start the refusal flash. The
// triangle kind copies ready-made vertex and colour arrays, while other kinds go through Feather
// layers, so code that builds or colours the body or outline has a branch for each. The _enabled
// flag, set by Take and cleared by Return, decides whether a pooled view reacts to events.
void Fill(Mesh& mesh, const Shape& shape) {
    mesh.vertices = shape._Verts;
    mesh.triangles = shape._Tris;
}
} // namespace

MeshRenderer* CellView::MakeLayer(const char* name, int order) {
    GameObject* go = scene().CreateObject(name, gameObject());
    auto* r = go->AddComponent<MeshRenderer>();
    r->sortingOrder = order;
    return r;
}

void CellView::Awake() {
    shapeMesh = MakeLayer("Shape", ORDER_BODY);
    outlineMesh = MakeLayer("Outline", ORDER_OUTLINE);
    endingMesh = MakeLayer("Ending", ORDER_ENDING);
    negMesh = MakeLayer("Neg", ORDER_NEG);
    negMesh->material = Material::AlphaBlended;
    negMesh->visible = false;
    TargetManager* tm = TargetManager::Instance();
    tm->EventGridUpdated.Add(this, &CellView::OnGridUpdated);
    tm->EventTargetTouched.Add(this, &CellView::OnTargetTouched);
    _Subscribed = true;
}

void CellView::OnDestroy() {
    if (!_Subscribed) return;
    if (TargetManager::Exists()) {
        TargetManager::Instance()->EventGridUpdated.Remove(this, &CellView::OnGridUpdated);
        TargetManager::Instance()->EventTargetTouched.Remove(this, &CellView::OnTargetTouched);
    }
}

// The event subscriptions last from Awake to OnDestroy, across pool use, so _enabled is what stops
// an idle view from reacting. The meshes still show the previous cell until InitView runs.
void CellView::Take() {
    transform().localRotation = Quaternion::identity();
    gameObject()->SetActive(true);
    _enabled = true;
}

// The tweens are killed because their callbacks would go on writing to the meshes and rotation
// after the view has been handed to another cell.
void CellView::Return() {
    _enabled = false;
    _Tweener.Kill();
    _NegTweener.Kill();
    _NegAlphaTweener.Kill();
    _EndTweener.Kill();
    gameObject()->SetActive(false);
}

// Runs for a fresh cell, for a reused view and again on a palette swap, so each part is set in
// full whatever the view showed before. _Look is used without a null check and must be set by
// then.
void CellView::InitView(const BoardCell& a_CellDef, IntVector2 a_Pos) {
    _CellDefinition = a_CellDef;
    _CellPos = a_Pos;
    ShapeCatalogue& shapes = *_Look->shapes;
    const TavoPalette& pal = *_Look->palette;
    const CellType type = a_CellDef.type;
    const bool tri = IsTriangle(type);
    const Material mat = tri ? Material::AlphaBlended : Material::Plain;

    // The triangle kind fades by its own colour arrays; every other shape is feathered.
    Mesh& body = shapeMesh->EditMesh();
    if (tri) {
        // A reused view may have held a feathered kind. The layer is released before the mesh is
        // filled directly, since LateUpdate goes on calling FollowCamera on all four layers.
        _BodyLayer.Release();
        Fill(body, shapes.GetShape(type));
        body.colors = shapes.shape1_colours;
        shapeMesh->material = mat;
    } else {
        _BodyLayer.Build(*shapeMesh, shapes.GetShape(type), pal.GetCellColour(type));
    }

    Mesh& ending = endingMesh->EditMesh();
    if (!a_CellDef.isEnding) {
        // An empty shape replaces the marker that an earlier ending cell may have left in this
        // pooled view.
        _EndingLayer.Build(*endingMesh, Shape{}, pal.GetPositiveColour());
    } else if (tri) {
        _EndingLayer.Release();
        Fill(ending, shapes.GetEndingShape(type));
        ending.colors = shapes.shape1_ending_colours;
        endingMesh->material = mat;
    } else {
        _EndingLayer.Build(*endingMesh, shapes.GetEndingShape(type), pal.GetPositiveColour());
    }

    Mesh& outline = outlineMesh->EditMesh();
    if (tri) {
        _OutlineLayer.Release();
        Fill(outline, shapes.GetOutlineShape(type));
        outline.colors = shapes.shape1_outline_colours;
        outlineMesh->material = mat;
    } else {
        _OutlineLayer.Build(*outlineMesh, shapes.GetOutlineShape(type), pal.GetCellAltColour(type));
    }
    outlineMesh->visible = a_CellDef.isEnding;

    // Set before RebuildNegRing, which reads both values. A flash cut short by Return leaves them
    // part way.
    _AnimNegScale = 1;
    _AnimNegAlpha = 1;
    RebuildNegRing();
    negMesh->visible = false;

    transform().localRotation = Quaternion::identity();
}

// Makes new ring geometry for the current scale, using _NegScratch as a reusable buffer, and
// paints it with whatever alpha is current. It runs at each step of the scale tween.
void CellView::RebuildNegRing() {
    _Look->shapes->GetNegShape(_CellDefinition.type, _AnimNegScale, _NegScratch);
    _NegLayer.Build(*negMesh, _NegScratch, WithAlpha(_Look->palette->GetNegativeColour(), _AnimNegAlpha));
}

void CellView::LateUpdate() {
    if (!_enabled) return;
    // The camera zooms between levels: the fringes stay one screen pixel wide.
    for (Feather::Layer* layer : {&_BodyLayer, &_OutlineLayer, &_EndingLayer, &_NegLayer})
        layer->FollowCamera();
}

void CellView::OnGridUpdated() {
    if (_enabled) UpdateMesh();
}

void CellView::UpdateMesh() {
    const GameBoard* board = GameBoard::Instance();
    const TargetManager* tm = TargetManager::Instance();
    const CellType type = _CellDefinition.type;
    // The bounds test comes first so that CellComplete is not asked about a position outside the
    // board.
    _CellComplete = board->InBounds(_CellPos) && board->CellComplete(_CellPos);
    outlineMesh->visible = _CellComplete || _CellDefinition.isEnding;

    RecolourOutline(tm->IsPathComplete(type));
    // With all paths complete, a cell that is still incomplete is what holds the level back, so it
    // flashes.
    if (tm->IsAllPathsComplete() && !_CellComplete) StartNegAnim();
}

void CellView::RecolourOutline(bool pathComplete) {
    const CellType type = _CellDefinition.type;
    const TavoPalette& pal = *_Look->palette;
    const Color c = pathComplete ? pal.GetPositiveColour() : pal.GetCellAltColour(type);
    if (!IsTriangle(type)) {
        // Grid updates come often during a drag; comparing first avoids repainting an outline that
        // already has the colour.
        if (!(_OutlineLayer.colour() == c)) _OutlineLayer.Paint(c);
        return;
    }
    Mesh& outline = outlineMesh->EditMesh();
    // Entry 4 serves as the sample for the whole triangle outline, so the array needs at least
    // five entries. If the sample matches the wanted colour, the copy is skipped.
    if (outline.colors.size() <= 4 || outline.colors[4] == c) return;
    outline.colors =
        pathComplete ? _Look->shapes->shape1_outline_pos_colours : _Look->shapes->shape1_outline_colours;
}

void CellView::StartNegAnim() {
    // Further grid updates during a flash do not restart it.
    if (!_enabled || _NegTweener.IsActive()) return;
    _AnimNegScale = 1;
    _AnimNegAlpha = 1;
    RebuildNegRing();
    negMesh->visible = true;
    _NegTweener = Tweens::To(1.0f, _NegScaleGoal, _NegAnimTime,
                             [this](float v) {
                                 _AnimNegScale = v;
                                 RebuildNegRing();
                             })
                      .SetEase(Ease::OutQuad)
                      .SetLink(this)
                      .OnComplete([this] {
                          negMesh->visible = false;
                          _AnimNegScale = 1;
                      });
    _NegAlphaTweener.Kill();
    // This tween only stores the alpha; the scale tween's steps draw it. Both use the same time
    // and ease, so halfway, at 0.5 s, OutQuad gives 0.75: the scale is 1 + 1.5 * 0.75 = 2.125 and
    // the alpha 0.25.
    _NegAlphaTweener = Tweens::To(1.0f, 0.0f, _NegAnimTime, [this](float v) { _AnimNegAlpha = v; })
                           .SetEase(Ease::OutQuad)
                           .SetLink(this);
}

void CellView::OnTargetTouched(IntVector2 a_Index) {
    // Each view hears about each touch and answers only for its own position. A touch during a
    // turn is dropped, so a new turn starts from a finished, rounded angle.
    if (!_enabled || !(a_Index == _CellPos) || _Tweener.IsActive()) return;
    float angle = 90.0f;
    if (_CellDefinition.type == CellType::TYPE1) angle = 119.988f;
    if (_CellDefinition.type == CellType::NULL_) angle = 180.0f;
    _TargetRot = {0, 0, angle};
    _Tweener =
        Tweens::RotateBy(transform(), _TargetRot, _AnimTime).SetEase(Ease::InOutQuad).OnComplete([this] {
            OnRotateAnimComplete();
        });
}

// Rounds to whole degrees so that errors do not add up over repeated touches. A triangle turned by
// 119.988 from 0 settles at 120, and the next turn ends at 239.988 and settles at 240.
void CellView::OnRotateAnimComplete() {
    float z = transform().localRotation->eulerAngles().z;
    transform().localRotation = Quaternion::Euler(0, 0, std::round(z));
}

void CellView::OnGameEndEnter() {
    if (_enabled && _CellDefinition.type != CellType::NULL_) StartEndAnimation();
}

void CellView::StartEndAnimation() {
    Mesh& body = shapeMesh->EditMesh();
    // Nothing has been built to recolour yet, and the triangle branch below reads entry 0.
    if (body.colors.empty()) return;
    const bool tri = IsTriangle(_CellDefinition.type);
    _AnimColourHandle = tri ? body.colors[0] : _BodyLayer.colour();
    _EndTweener.Kill();
    _EndTweener = Tweens::To(_AnimColourHandle, _Look->palette->GetPositiveColour(), _AnimTime,
                             [this, tri](Color c) {
                                 _AnimColourHandle = c;
                                 if (!tri) {
                                     _BodyLayer.Paint(c);
                                     return;
                                 }
                                 Mesh& m = shapeMesh->EditMesh();
                                 // Only the first three vertices change; the remaining entries
                                 // keep their catalogue colours, which make the triangle's fade.
                                 for (size_t i = 0; i < 3 && i < m.colors.size(); ++i) m.colors[i] = c;
                             })
                      .SetEase(Ease::OutQuad)
                      .SetLink(this);
}

void CellView::OnPaletteSwapped() {
    if (!_enabled) return;
    // A new palette changes colours only: the outline keeps the visibility play gave it.
    const bool outlineShown = outlineMesh->visible;
    // InitView shows the outline for ending cells only and paints it in the kind's own colour. The
    // saved visibility is put back for completed cells, and RecolourOutline then restores the
    // positive colour where the path is complete.
    InitView(_CellDefinition, _CellPos);
    outlineMesh->visible = outlineShown;
    if (TargetManager::Exists())
        RecolourOutline(TargetManager::Instance()->IsPathComplete(_CellDefinition.type));
}
