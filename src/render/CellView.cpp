// Cell view meshes, outline and completion colours, refusal flash, touch rotation and level-end colour.
#include "render/CellView.h"

#include "board/GameBoard.h"
#include "board/TargetManager.h"
#include "core/ExtensionMethods.h"
#include "render/GameView.h"

#include <cmath>

using ExtensionMethods::WithAlpha;

namespace {
void Fill(Mesh& mesh, const Shape& shape) {
    mesh.vertices = shape._Verts;
    mesh.triangles = shape._Tris;
}
void Paint(Mesh& mesh, Color c) {
    mesh.colors.assign(mesh.vertices.size(), c);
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
    GameView::Instance()->EventPaletteSwapped.Add(this, &CellView::OnPaletteSwapped);
    _Subscribed = true;
}

void CellView::OnDestroy() {
    if (!_Subscribed) return;
    if (TargetManager::Exists()) {
        TargetManager::Instance()->EventGridUpdated.Remove(this, &CellView::OnGridUpdated);
        TargetManager::Instance()->EventTargetTouched.Remove(this, &CellView::OnTargetTouched);
    }
    if (GameView::Exists())
        GameView::Instance()->EventPaletteSwapped.Remove(this, &CellView::OnPaletteSwapped);
}

void CellView::Take() {
    transform().localRotation = Quaternion::identity();
    gameObject()->SetActive(true);
    _enabled = true;
}

void CellView::Return() {
    _enabled = false;
    _Tweener.Kill();
    _NegTweener.Kill();
    _NegAlphaTweener.Kill();
    _EndTweener.Kill();
    gameObject()->SetActive(false);
}

void CellView::InitView(const BoardCell& a_CellDef, IntVector2 a_Pos) {
    _CellDefinition = a_CellDef;
    _CellPos = a_Pos;
    GameView* gv = GameView::Instance();
    ShapeCatalogue& shapes = gv->Shapes();
    const TavoPalette& pal = gv->currentPalette;
    const CellType type = a_CellDef.type;
    const bool tri = IsTriangle(type);
    const Material mat = tri ? Material::AlphaBlended : Material::Plain;

    Mesh& body = *shapeMesh->mesh;
    Fill(body, shapes.GetShape(type));
    if (tri)
        body.colors = shapes.shape1_colours;
    else
        Paint(body, pal.GetCellColour(type));
    shapeMesh->material = mat;

    Mesh& ending = *endingMesh->mesh;
    ending.Clear();
    if (a_CellDef.isEnding) {
        Fill(ending, shapes.GetEndingShape(type));
        if (tri)
            ending.colors = shapes.shape1_ending_colours;
        else
            Paint(ending, pal.GetPositiveColour());
    }
    endingMesh->material = mat;

    Mesh& outline = *outlineMesh->mesh;
    Fill(outline, shapes.GetOutlineShape(type));
    if (tri)
        outline.colors = shapes.shape1_outline_colours;
    else
        Paint(outline, pal.GetCellAltColour(type));
    outlineMesh->material = mat;
    outlineMesh->visible = a_CellDef.isEnding;

    _AnimNegScale = 1;
    _AnimNegAlpha = 1;
    RebuildNegRing();
    negMesh->visible = false;

    transform().localRotation = Quaternion::identity();
}

void CellView::RebuildNegRing() {
    GameView* gv = GameView::Instance();
    gv->Shapes().GetNegShape(_CellDefinition.type, _AnimNegScale, _NegScratch);
    Mesh& neg = *negMesh->mesh;
    Fill(neg, _NegScratch);
    Paint(neg, WithAlpha(gv->currentPalette.GetNegativeColour(), _AnimNegAlpha));
}

void CellView::OnGridUpdated() {
    if (_enabled) UpdateMesh();
}

void CellView::UpdateMesh() {
    const GameBoard* board = GameBoard::Instance();
    const TargetManager* tm = TargetManager::Instance();
    const CellType type = _CellDefinition.type;
    _CellComplete = board->InBounds(_CellPos) && board->CellComplete(_CellPos);
    outlineMesh->visible = _CellComplete || _CellDefinition.isEnding;

    RecolourOutline(tm->IsPathComplete(type));
    if (tm->IsAllPathsComplete() && !_CellComplete) StartNegAnim();
}

void CellView::RecolourOutline(bool pathComplete) {
    GameView* gv = GameView::Instance();
    const CellType type = _CellDefinition.type;
    const Color c =
        pathComplete ? gv->currentPalette.GetPositiveColour() : gv->currentPalette.GetCellAltColour(type);
    Mesh& outline = *outlineMesh->mesh;
    const size_t ref = IsTriangle(type) ? 4 : 0;
    if (outline.colors.size() <= ref || outline.colors[ref] == c) return;
    if (IsTriangle(type))
        outline.colors =
            pathComplete ? gv->Shapes().shape1_outline_pos_colours : gv->Shapes().shape1_outline_colours;
    else
        Paint(outline, c);
}

void CellView::StartNegAnim() {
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
    _NegAlphaTweener = Tweens::To(1.0f, 0.0f, _NegAnimTime, [this](float v) { _AnimNegAlpha = v; })
                           .SetEase(Ease::OutQuad)
                           .SetLink(this);
}

void CellView::OnTargetTouched(IntVector2 a_Index) {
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

void CellView::OnRotateAnimComplete() {
    float z = transform().localRotation.eulerAngles().z;
    transform().localRotation = Quaternion::Euler(0, 0, std::round(z));
}

void CellView::OnGameEndEnter() {
    if (_enabled && _CellDefinition.type != CellType::NULL_) StartEndAnimation();
}

void CellView::StartEndAnimation() {
    Mesh& body = *shapeMesh->mesh;
    if (body.colors.empty()) return;
    _AnimColourHandle = body.colors[0];
    const bool tri = IsTriangle(_CellDefinition.type);
    _EndTweener.Kill();
    _EndTweener =
        Tweens::To(_AnimColourHandle, GameView::Instance()->currentPalette.GetPositiveColour(), _AnimTime,
                   [this, tri](Color c) {
                       _AnimColourHandle = c;
                       Mesh& m = *shapeMesh->mesh;
                       const size_t n = tri ? std::min<size_t>(3, m.colors.size()) : m.colors.size();
                       for (size_t i = 0; i < n; ++i) m.colors[i] = c;
                   })
            .SetEase(Ease::OutQuad)
            .SetLink(this);
}

void CellView::OnPaletteSwapped() {
    if (!_enabled) return;
    // A new palette changes colours only: the outline keeps the visibility play gave it.
    const bool outlineShown = outlineMesh->visible;
    InitView(_CellDefinition, _CellPos);
    outlineMesh->visible = outlineShown;
    if (TargetManager::Exists())
        RecolourOutline(TargetManager::Instance()->IsPathComplete(_CellDefinition.type));
}
