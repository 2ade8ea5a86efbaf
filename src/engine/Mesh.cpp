// The registry of enabled mesh renderers.
#include "engine/Mesh.h"

#include <algorithm>

namespace {
// Keeps the shared list of enabled renderers and marks the picture changed when a renderer joins,
// leaves or gets another mesh.
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
} // namespace

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    // Replaced before the comparison, so mesh_ is never null and GetMesh can dereference it.
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    PictureChanges::Mark();
}

void MeshRenderer::OnEnable() {
    PictureChanges::Mark();
    Registry().push_back(this);
}
void MeshRenderer::OnDisable() {
    PictureChanges::Mark();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}
