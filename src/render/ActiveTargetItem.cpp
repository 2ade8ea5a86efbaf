// Translucent shape under the finger: grows while its kind is drawn, shrinks when the drag ends.
#include "render/ActiveTargetItem.h"

#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/TargetManager.h"
#include "board/TouchCollider.h"
#include "core/ExtensionMethods.h"
#include "engine/Camera.h"
#include "render/Feather.h"
#include "render/GameView.h"

#include <cmath>

// Shows one mesh whose size is held in a single number, _MeshScale. Target events set the _Active
// and _TypeActive flags, StartAnimation tweens _MeshScale towards 2.5 or 0, and each tween step
// runs ApplyScale, which rewrites the vertices. InitMesh has to come first, because it fetches the
// shape and sizes the vertex array that ApplyScale fills. Touch updates move the object and leave
// the mesh alone, while LateUpdate places the vertices again when the fringe width drifts.
void ActiveTargetItem::Awake() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    if (!_MeshFilter) _MeshFilter = gameObject()->AddComponent<MeshRenderer>();
    _MeshFilter->sortingOrder = ORDER;
    _MeshFilter->material = Material::AlphaBlended;
    GameView::Instance()->EventPaletteSwapped.Add(this, &ActiveTargetItem::InitMesh);
}

void ActiveTargetItem::Start() {
    TargetManager* tm = TargetManager::Instance();
    tm->EventTargetStarted.Add(this, &ActiveTargetItem::OnTargetStarted);
    tm->EventTargetEnded.Add(this, &ActiveTargetItem::OnTargetEnded);
    tm->EventGridUpdated.Add(this, &ActiveTargetItem::OnGridUpdated);
    InputTouch::Instance()->EventTouchUpdate.Add(this, &ActiveTargetItem::OnTouchUpdate);
    _Subscribed = true;
    _MeshScale = 0;
    InitMesh();
}

// The palette subscription is made in Awake and the others in Start, so the palette one is removed
// before the _Subscribed test; an object destroyed before Start still has it. The Exists checks
// cover a singleton that went away first.
void ActiveTargetItem::OnDestroy() {
    if (GameView::Exists())
        GameView::Instance()->EventPaletteSwapped.Remove(this, &ActiveTargetItem::InitMesh);
    if (!_Subscribed) return;
    if (TargetManager::Exists()) {
        TargetManager* tm = TargetManager::Instance();
        tm->EventTargetStarted.Remove(this, &ActiveTargetItem::OnTargetStarted);
        tm->EventTargetEnded.Remove(this, &ActiveTargetItem::OnTargetEnded);
        tm->EventGridUpdated.Remove(this, &ActiveTargetItem::OnGridUpdated);
    }
    if (InputTouch::Exists())
        InputTouch::Instance()->EventTouchUpdate.Remove(this, &ActiveTargetItem::OnTouchUpdate);
}

// Also runs on a palette swap. _MeshScale is left as it is, so a swap in the middle of a drag
// redraws the shape at its present size.
void ActiveTargetItem::InitMesh() {
    GameView* gv = GameView::Instance();
    _InitShape = gv->GetShape(type);
    Mesh& m = _MeshFilter->EditMesh();
    m.vertices.assign(_InitShape._Verts.size(), Vector3::zero());
    m.triangles = _InitShape._Tris;
    const Color c = ExtensionMethods::WithAlpha(gv->currentPalette.GetCellColour(type), _MeshAlpha);
    if (type == CellType::TYPE1) {
        m.colors = gv->Shapes().shape1_colours;
        // Only the first three vertices take the translucent colour; the others keep the values
        // from the catalogue's array.
        for (size_t i = 0; i < 3 && i < m.colors.size(); ++i) m.colors[i] = c;
    } else {
        Feather::Paint(_InitShape, 0, c, m.colors);
    }
    _BuiltScale = -1;
    ApplyScale();
}

void ActiveTargetItem::ApplyScale() {
    Mesh& m = _MeshFilter->EditMesh();
    // The fringe is one screen pixel after the growth, so it is placed before scaling.
    const float fringe = _MeshScale > 0 ? Feather::PixelFringe(transform()) / _MeshScale : 0;
    // The fringe was divided by the scale because the loop below multiplies it back: a pixel
    // fringe of 0.02 at scale 2.5 is placed as 0.008 and ends up as 0.02 again.
    Feather::Place(_InitShape, fringe, _Placed);
    for (size_t i = 0; i < m.vertices.size() && i < _Placed.size(); ++i)
        m.vertices[i] = _Placed[i] * _MeshScale;
    _BuiltScale = _MeshScale;
    _BuiltFringe = fringe;
}

void ActiveTargetItem::LateUpdate() {
    // The camera zooms between levels; a resting shape keeps its one-pixel fringe.
    if (_MeshScale <= 0 || !_InitShape.Feathered()) return;
    const float fringe = Feather::PixelFringe(transform()) / _MeshScale;
    // Skips the rebuild while the scale is unchanged and the fringe is within 2% of the built one,
    // so a fringe built at 0.0100 stays until it passes about 0.0102 or falls below 0.0098.
    if (_BuiltScale == _MeshScale && std::fabs(fringe - _BuiltFringe) <= 0.02f * _BuiltFringe) return;
    ApplyScale();
}

void ActiveTargetItem::OnTargetStarted() {
    const TargetManager* tm = TargetManager::Instance();
    // _TypeActive holds for the whole drag, while _Active drops when the path completes;
    // OnGridUpdated needs both to tell a finished path from a drag of another kind.
    _Active = _TypeActive = tm->GetActive() == type;
    // The touch-down frame has no touch update yet: start at the finger that touched the cell, not
    // where the last drag left the shape.
    if (_Active && tm->HasSelectedNode())
        if (const TouchCollider* touched = tm->GetTouchCollider(tm->GetSelectedNode()))
            MoveTo(touched->GetLastTouchPosition());
    StartAnimation();
}

void ActiveTargetItem::OnTargetEnded() {
    _Active = _TypeActive = false;
    StartAnimation();
}

// Completing the path shrinks the shape although the finger is still down. If the path becomes
// incomplete again in the same drag, _TypeActive is still set and the shape grows back.
void ActiveTargetItem::OnGridUpdated() {
    const TargetManager* tm = TargetManager::Instance();
    if (tm->GetActive() != type) return;
    if (tm->IsPathComplete(type)) {
        _Active = false;
        StartAnimation();
    } else if (_TypeActive && !_Active && GameBoard::Instance()->LevelContainsType(type)) {
        _Active = true;
        StartAnimation();
    }
}

void ActiveTargetItem::StartAnimation() {
    // The old tween is stopped first, since two running tweens would both write _MeshScale. The
    // new one starts from the current value: a drag ended at scale 1.5 shrinks from 1.5, without a
    // jump.
    _Tweener.Kill();
    _Tweener = Tweens::To(_MeshScale, _Active ? _MaxScale : 0.0f, _AnimTime,
                          [this](float v) {
                              _MeshScale = v;
                              ApplyScale();
                          })
                   .SetEase(_Active ? Ease::OutQuad : Ease::InQuart)
                   .SetLink(this);
}

void ActiveTargetItem::OnTouchUpdate(Vector2 a_ScreenPos) {
    if (_Active) MoveTo(a_ScreenPos);
}

void ActiveTargetItem::MoveTo(Vector2 a_ScreenPos) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 w = cam->ScreenToWorldPoint({a_ScreenPos.x, a_ScreenPos.y, ITEM_Z});
    transform().localPosition = {w.x, w.y, ITEM_Z};
}
