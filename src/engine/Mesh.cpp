// The registry of enabled mesh renderers.
#include "engine/Mesh.h"

#include <algorithm>

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
} // namespace

void MeshRenderer::OnEnable() {
    Registry().push_back(this);
}
void MeshRenderer::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}
