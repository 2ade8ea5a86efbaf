// Cell view meshes, outline and completion colours, refusal flash, touch rotation and level-end colour.
#include "render/CellView.h"

#include "board/GameBoard.h"
#include "board/PathController.h"
#include "core/ExtensionMethods.h"
#include "render/Palette.h"
#include "render/ShapeCatalogue.h"

#include <cmath>

using ExtensionMethods::WithAlpha;

namespace {
// Copies the geometry only. The caller must assign the matching colour array afterwards, because
// the mesh keeps its previous colours.
void Fill(Mesh& mesh, const Shape& shape) {
    mesh.vertices = shape.verts;
    mesh.triangles = shape.tris;
}
} // namespace

// The layer becomes a child of the cell's object, so turning the cell turns its layers together.
MeshRenderer* CellView::MakeLayer(const char* name, int order) {
    GameObject* go = GetScene().CreateObject(name, GetGameObject());
    auto* r = go->AddComponent<MeshRenderer>();
    r->sortingOrder = order;
    return r;
}

void CellView::Awake() {
    shapeMesh = MakeLayer("Shape", kOrderBody);
    outlineMesh = MakeLayer("Outline", kOrderOutline);
    endingMesh = MakeLayer("Ending", kOrderEnding);
    negMesh = MakeLayer("Neg", kOrderNeg);
    negMesh->material = Material::AlphaBlended;
    // The flash ring stays hidden until StartNegAnim shows it.
    negMesh->visible = false;
    paths_.eventGridUpdated.Add(this, &CellView::OnGridUpdated);
    paths_.eventTargetTouched.Add(this, &CellView::OnTargetTouched);
    subscribed_ = true;
}

// The flag is set at the end of Awake, so a view that never got that far has no handlers to
// remove.
void CellView::OnDestroy() {
    if (!subscribed_) return;
    paths_.eventGridUpdated.Remove(this, &CellView::OnGridUpdated);
    paths_.eventTargetTouched.Remove(this, &CellView::OnTargetTouched);
}

void CellView::Take() {
    GetTransform().localRotation = Quaternion::Identity();
    GetGameObject()->SetActive(true);
    enabled_ = true;
}

// The event handlers stay registered while the view is pooled, and the cleared flag is what makes
// them ignore calls. Killing the tweens stops their callbacks from altering a hidden view and
// keeps an old turn or flash from blocking the next user's.
void CellView::Return() {
    enabled_ = false;
    tweener_.Kill();
    negTweener_.Kill();
    negAlphaTweener_.Kill();
    endTweener_.Kill();
    GetGameObject()->SetActive(false);
}

// Needs SetLook to have been called, since the shapes and palette are read through look_. It may
// run repeatedly on one view, for a new cell or a new palette, so each layer is set up afresh
// whatever it held before.
void CellView::InitView(const BoardCell& cellDef, IntVector2 pos) {
    cellDefinition_ = cellDef;
    cellPos_ = pos;
    ShapeCatalogue& shapes = *look_->shapes;
    const Palette& pal = *look_->palette;
    const CellType type = cellDef.type;
    const bool tri = IsTriangle(type);
    const Material mat = tri ? Material::AlphaBlended : Material::Plain;

    // The triangle kind fades by its own colour arrays; every other shape is feathered.
    Mesh& body = shapeMesh->EditMesh();
    if (tri) {
        // The layer is released before the mesh is filled by hand, as a reused view may have had a
        // feathered shape here that FollowCamera would otherwise write back.
        bodyLayer_.Release();
        Fill(body, shapes.GetShape(type));
        body.colors = shapes.shape1Colours;
        shapeMesh->material = mat;
    } else {
        bodyLayer_.Build(*shapeMesh, shapes.GetShape(type), pal.GetCellColour(type));
    }

    Mesh& ending = endingMesh->EditMesh();
    if (!cellDef.isEnding) {
        // An empty shape clears the marker that a reused view may still hold from an ending cell.
        endingLayer_.Build(*endingMesh, Shape{}, pal.GetPositiveColour());
    } else if (tri) {
        endingLayer_.Release();
        Fill(ending, shapes.GetEndingShape(type));
        ending.colors = shapes.shape1EndingColours;
        endingMesh->material = mat;
    } else {
        endingLayer_.Build(*endingMesh, shapes.GetEndingShape(type), pal.GetPositiveColour());
    }

    Mesh& outline = outlineMesh->EditMesh();
    if (tri) {
        outlineLayer_.Release();
        Fill(outline, shapes.GetOutlineShape(type));
        outline.colors = shapes.shape1OutlineColours;
        outlineMesh->material = mat;
    } else {
        outlineLayer_.Build(*outlineMesh, shapes.GetOutlineShape(type), pal.GetCellAltColour(type));
    }
    outlineMesh->visible = cellDef.isEnding;

    animNegScale_ = 1;
    animNegAlpha_ = 1;
    RebuildNegRing();
    negMesh->visible = false;

    GetTransform().localRotation = Quaternion::Identity();
}

// Both flash values meet here: the ring's geometry comes from the current scale and its opacity
// from the current alpha.
void CellView::RebuildNegRing() {
    negLayer_.Build(*negMesh, look_->shapes->NegShape(cellDefinition_.type, animNegScale_),
                    WithAlpha(look_->palette->GetNegativeColour(), animNegAlpha_));
}

void CellView::LateUpdate() {
    if (!enabled_) return;
    // The camera zooms between levels: the fringes stay one screen pixel wide.
    for (Feather::Layer* layer : {&bodyLayer_, &outlineLayer_, &endingLayer_, &negLayer_})
        layer->FollowCamera();
}

void CellView::OnGridUpdated() {
    if (enabled_) UpdateMesh();
}

void CellView::UpdateMesh() {
    const GameBoard* board = &board_;
    const PathEngine& tm = paths_.Engine();
    const CellType type = cellDefinition_.type;
    // The bounds test comes first, so the board is not asked about a position outside it.
    cellComplete_ = board->InBounds(cellPos_) && board->CellComplete(cellPos_);
    outlineMesh->visible = cellComplete_ || cellDefinition_.isEnding;

    // The colour follows the whole path of this cell's type, while the visibility above follows
    // this single cell.
    RecolourOutline(tm.IsPathComplete(type));
    // When every path is complete but this cell is not, the flash points out what still keeps the
    // board unsolved.
    if (tm.IsAllPathsComplete() && !cellComplete_) StartNegAnim();
}

void CellView::RecolourOutline(bool pathComplete) {
    const CellType type = cellDefinition_.type;
    const Palette& pal = *look_->palette;
    const Color c = pathComplete ? pal.GetPositiveColour() : pal.GetCellAltColour(type);
    if (!IsTriangle(type)) {
        // Grid updates are frequent, so the colours are rewritten only when the wanted one
        // differs.
        if (!(outlineLayer_.Colour() == c)) outlineLayer_.Paint(c);
        return;
    }
    Mesh& outline = outlineMesh->EditMesh();
    // The triangle's colours are swapped as a whole array, and entry 4 serves as the sample that
    // tells whether the wanted one is already in place. The size test guards that index.
    if (outline.colors.size() <= 4 || outline.colors[4] == c) return;
    outline.colors =
        pathComplete ? look_->shapes->shape1OutlinePosColours : look_->shapes->shape1OutlineColours;
}

void CellView::StartNegAnim() {
    // Grid updates during a running flash do not restart it.
    if (!enabled_ || negTweener_.IsActive()) return;
    animNegScale_ = 1;
    animNegAlpha_ = 1;
    RebuildNegRing();
    negMesh->visible = true;
    // This tween drives the redraw: each step stores the scale and rebuilds the ring, using
    // whatever alpha the second tween has stored.
    negTweener_ = Tweens::To(1.0f, kNegScaleGoal, kNegAnimTime,
                             [this](float v) {
                                 animNegScale_ = v;
                                 RebuildNegRing();
                             })
                      .SetEase(Ease::OutQuad)
                      .SetLink(this)
                      .OnComplete([this] {
                          negMesh->visible = false;
                          animNegScale_ = 1;
                      });
    negAlphaTweener_.Kill();
    // Only stores the alpha. It shares the duration and easing of the scale tween, so halfway
    // through the time the scale is 2.125 and the alpha 0.25, and the ring has faded out when it
    // reaches 2.5.
    negAlphaTweener_ = Tweens::To(1.0f, 0.0f, kNegAnimTime, [this](float v) { animNegAlpha_ = v; })
                           .SetEase(Ease::OutQuad)
                           .SetLink(this);
}

void CellView::OnTargetTouched(IntVector2 index) {
    // Every taken cell hears the event and compares the position with its own. A touch during a
    // turn is dropped, so turns never add up from a half-finished angle.
    if (!enabled_ || !(index == cellPos_) || tweener_.IsActive()) return;
    float angle = 90.0f;
    // Slightly under a third of a turn; OnRotateAnimComplete rounds the result to 120.
    if (cellDefinition_.type == CellType::TYPE1) angle = 119.988f;
    if (cellDefinition_.type == CellType::Null) angle = 180.0f;
    targetRot_ = {0, 0, angle};
    tweener_ =
        Tweens::RotateBy(GetTransform(), targetRot_, kAnimTime).SetEase(Ease::InOutQuad).OnComplete([this] {
            OnRotateAnimComplete();
        });
}

void CellView::OnRotateAnimComplete() {
    float z = GetTransform().localRotation->EulerAngles().z;
    // Snapping to whole degrees keeps errors from building up over repeated touches: 119.988
    // becomes 120, and the next turn's 239.988 becomes 240.
    GetTransform().localRotation = Quaternion::Euler(0, 0, std::round(z));
}

void CellView::OnGameEndEnter() {
    if (enabled_ && cellDefinition_.type != CellType::Null) StartEndAnimation();
}

void CellView::StartEndAnimation() {
    Mesh& body = shapeMesh->EditMesh();
    // A body without colours has not been built yet, so there is no colour to start from.
    if (body.colors.empty()) return;
    const bool tri = IsTriangle(cellDefinition_.type);
    // Starting from the colour now shown avoids a jump when the blend begins.
    animColourHandle_ = tri ? body.colors[0] : bodyLayer_.Colour();
    endTweener_.Kill();
    endTweener_ = Tweens::To(animColourHandle_, look_->palette->GetPositiveColour(), kAnimTime,
                             [this, tri](Color c) {
                                 animColourHandle_ = c;
                                 if (!tri) {
                                     bodyLayer_.Paint(c);
                                     return;
                                 }
                                 Mesh& m = shapeMesh->EditMesh();
                                 // Just the first three entries are blended; later ones keep the
                                 // values from the shape's own array.
                                 for (size_t i = 0; i < 3 && i < m.colors.size(); ++i) m.colors[i] = c;
                             })
                      .SetEase(Ease::OutQuad)
                      .SetLink(this);
}

void CellView::OnPaletteSwapped() {
    if (!enabled_) return;
    // A new palette changes colours only: the outline keeps the visibility play gave it.
    const bool outlineShown = outlineMesh->visible;
    InitView(cellDefinition_, cellPos_);
    outlineMesh->visible = outlineShown;
    // InitView has put the type's alternative colour back on the outline, so a completed path
    // needs its positive colour again, now from the new palette.
    RecolourOutline(paths_.Engine().IsPathComplete(cellDefinition_.type));
}
