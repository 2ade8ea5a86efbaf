// Vertex-coloured triangle meshes and the renderer component that shows one.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <memory>
#include <vector>

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;  // one per vertex
    std::vector<int> triangles; // three indices per triangle
    void Clear() {
        vertices.clear();
        colors.clear();
        triangles.clear();
    }
};

enum class Material { Plain, AlphaBlended };

// Draws its mesh with the object's world transform. Lower sortingOrder draws first (further back);
// equal orders draw by creation.
class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    Material material = Material::Plain;
    int sortingOrder = 0;
    bool visible = true;
    Color tint = Color::white(); // multiplies every vertex colour

    void OnEnable() override;
    void OnDisable() override;
    // Every enabled renderer in the running scenes, in creation order.
    static const std::vector<MeshRenderer*>& All();
};
