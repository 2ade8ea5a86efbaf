// Translucent shape under the finger: grows while its kind is drawn, shrinks when the drag ends.
#include "render/ActiveKindMarker.h"

#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/PathController.h"
#include "core/ExtensionMethods.h"
#include "engine/Camera.h"
#include "render/Feather.h"
#include "render/GameView.h"

#include <cmath>

// Draws one kind's shape under the finger and animates its size. Path events decide whether the
// marker is active, each change starts a tween of meshScale_, and every tween step rewrites the
// mesh vertices through ApplyScale, while touch updates move the object. InitMesh takes the shape
// and colours from the view and runs again on a palette swap. Awake must come before Start,
// because InitMesh writes to the renderer that Awake finds or adds.
void ActiveKindMarker::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (!meshFilter_) meshFilter_ = GetGameObject()->AddComponent<MeshRenderer>();
    meshFilter_->sortingOrder = kOrder;
    meshFilter_->material = Material::AlphaBlended;
    view_.eventPaletteSwapped.Add(this, &ActiveKindMarker::InitMesh);
}

void ActiveKindMarker::Start() {
    paths_.eventTargetStarted.Add(this, &ActiveKindMarker::OnTargetStarted);
    paths_.eventTargetEnded.Add(this, &ActiveKindMarker::OnTargetEnded);
    paths_.eventGridUpdated.Add(this, &ActiveKindMarker::OnGridUpdated);
    touch_.eventTouchUpdate.Add(this, &ActiveKindMarker::OnTouchUpdate);
    subscribed_ = true;
    meshScale_ = 0;
    InitMesh();
}

void ActiveKindMarker::OnDestroy() {
    view_.eventPaletteSwapped.Remove(this, &ActiveKindMarker::InitMesh);
    // The palette handler is added in Awake but the other four in Start, so an object destroyed
    // before Start has only the first to remove.
    if (!subscribed_) return;
    paths_.eventTargetStarted.Remove(this, &ActiveKindMarker::OnTargetStarted);
    paths_.eventTargetEnded.Remove(this, &ActiveKindMarker::OnTargetEnded);
    paths_.eventGridUpdated.Remove(this, &ActiveKindMarker::OnGridUpdated);
    touch_.eventTouchUpdate.Remove(this, &ActiveKindMarker::OnTouchUpdate);
}

void ActiveKindMarker::InitMesh() {
    GameView* gv = &view_;
    initShape_ = gv->GetShape(type);
    Mesh& m = meshFilter_->EditMesh();
    // Only sizes the vertex list; ApplyScale below fills in the positions at the current scale, so
    // a palette swap in mid-drag keeps the marker's size.
    m.vertices.assign(initShape_.verts.size(), Vector3::Zero());
    m.triangles = initShape_.tris;
    const Color c = ExtensionMethods::WithAlpha(gv->currentPalette.GetCellColour(type), kMeshAlpha);
    if (type == CellType::TYPE1) {
        m.colors = gv->Shapes().shape1Colours;
        for (size_t i = 0; i < 3 && i < m.colors.size(); ++i) m.colors[i] = c;
    } else {
        Feather::Paint(initShape_, 0, c, m.colors);
    }
    builtScale_ = -1;
    ApplyScale();
}

void ActiveKindMarker::ApplyScale() {
    Mesh& m = meshFilter_->EditMesh();
    // The fringe is one screen pixel after the growth, so it is placed before scaling.
    const float fringe = meshScale_ > 0 ? Feather::PixelFringe(GetTransform()) / meshScale_ : 0;
    Feather::Place(initShape_, fringe, placed_);
    for (size_t i = 0; i < m.vertices.size() && i < placed_.size(); ++i)
        m.vertices[i] = placed_[i] * meshScale_;
    builtScale_ = meshScale_;
    builtFringe_ = fringe;
}

void ActiveKindMarker::LateUpdate() {
    // The camera zooms between levels; a resting shape keeps its one-pixel fringe.
    if (meshScale_ <= 0 || !initShape_.Feathered()) return;
    const float fringe = Feather::PixelFringe(GetTransform()) / meshScale_;
    // Rebuilds only when the scale differs or the fringe has drifted by more than 2% from the one
    // built, so a still camera costs no mesh edits.
    if (builtScale_ == meshScale_ && std::fabs(fringe - builtFringe_) <= 0.02f * builtFringe_) return;
    ApplyScale();
}

void ActiveKindMarker::OnTargetStarted() {
    const PathController* paths = &paths_;
    // typeActive_ stays true for the whole drag of this kind, while active_ drops once the path is
    // complete; OnGridUpdated needs both to tell a reopened path from a drag of another kind.
    active_ = typeActive_ = paths->Engine().GetActive() == type;
    // The touch-down frame has no touch update yet: start at the finger that touched the cell, not
    // where the last drag left the shape.
    if (active_ && paths->Engine().IsDragging()) MoveTo(paths->GetLastTouchPosition());
    StartAnimation();
}

void ActiveKindMarker::OnTargetEnded() {
    active_ = typeActive_ = false;
    StartAnimation();
}

void ActiveKindMarker::OnGridUpdated() {
    const PathEngine& tm = paths_.Engine();
    if (tm.GetActive() != type) return;
    if (tm.IsPathComplete(type)) {
        active_ = false;
        StartAnimation();
    } else if (typeActive_ && !active_ && board_.LevelContainsType(type)) {
        active_ = true;
        StartAnimation();
    }
}

void ActiveKindMarker::StartAnimation() {
    // The old tween must stop first, or two would write meshScale_ at once. The new one starts
    // from the current scale, so reversing halfway doesn't jump.
    tweener_.Kill();
    tweener_ = Tweens::To(meshScale_, active_ ? kMaxScale : 0.0f, kAnimTime,
                          [this](float v) {
                              meshScale_ = v;
                              ApplyScale();
                          })
                   .SetEase(active_ ? Ease::OutQuad : Ease::InQuart)
                   .SetLink(this);
}

void ActiveKindMarker::OnTouchUpdate(Vector2 screenPos) {
    // An inactive marker ignores the finger and shrinks where it was left.
    if (active_) MoveTo(screenPos);
}

void ActiveKindMarker::MoveTo(Vector2 screenPos) {
    Camera* cam = Camera::Main();
    if (!cam) return;
    const Vector3 w = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, kItemZ});
    GetTransform().localPosition = {w.x, w.y, kItemZ};
}
