// Background tiles and bars share the board view's two background meshes, so palette switches recolour all.
#include "render/BackgroundCellView.h"

#include "render/BackgroundConnectionView.h"
#include "render/GameView.h"

void BackgroundCellView::Awake() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    if (_MeshFilter) _MeshFilter->SetMesh(GameView::Instance()->GetBackgroundMesh());
}

void BackgroundConnectionView::Awake() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    if (_MeshFilter) _MeshFilter->SetMesh(GameView::Instance()->GetBackgroundConnectionMesh());
}
