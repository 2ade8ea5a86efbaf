// Vertex-coloured triangle meshes and the renderer component that shows one.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"
#include "engine/WorldCache.h"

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
    // Scenery that seldom changes, drawn behind everything else: while none of it changes, a backend may
    // show its picture from the previous frame instead of drawing it again. Only the backdrop renderers
    // that sort before every other renderer are treated so; the rest draw as usual.
    bool backdrop = false;

    void OnEnable() override;
    void OnDisable() override;
    // Every enabled renderer in the running scenes, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

private:
    friend class DrawListBuilder;
    CachedWorld _World;
};
