// Background tiles and bars share the board view's two background meshes, so palette switches recolour all.
#include "render/BackgroundCellView.h"

#include "render/BackgroundConnectionView.h"
#include "render/GameView.h"

void BackgroundCellView::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (meshFilter_) meshFilter_->SetMesh(GameView::Instance()->GetBackgroundMesh());
}

void BackgroundConnectionView::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (meshFilter_) meshFilter_->SetMesh(GameView::Instance()->GetBackgroundConnectionMesh());
}
