// Background tiles and bars share the board view's two background meshes, so palette switches recolour all.
#include "render/BackgroundCellView.h"

#include "render/BackgroundConnectionView.h"

void BackgroundCellView::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (meshFilter_) meshFilter_->SetMesh(mesh_);
}

void BackgroundConnectionView::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (meshFilter_) meshFilter_->SetMesh(mesh_);
}
