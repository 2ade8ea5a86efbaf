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
//
// Every field is watched (engine/Watched.h). The mesh is read through mesh() and changed through
// EditMesh(), which marks the picture changed; whoever changes a mesh shared by several renderers in
// place (the background tiles share one) calls PictureChanges::Mark() itself.
class MeshRenderer : public Behaviour {
public:
    Watched<Material> material = Material::Plain;
    Watched<int> sortingOrder = 0;
    Watched<bool> visible = true;
    Watched<Color> tint = Color::White(); // multiplies every vertex colour
    // Scenery that seldom changes, drawn behind everything else: while none of it changes, a backend may
    // show its picture from the previous frame instead of drawing it again. Only the backdrop renderers
    // that sort before every other renderer are treated so; the rest draw as usual.
    Watched<bool> backdrop = false;

    const Mesh& GetMesh() const { return *mesh_; }
    std::shared_ptr<const Mesh> SharedMesh() const { return mesh_; }
    // The mesh to change in place; the picture counts as changed.
    Mesh& EditMesh() {
        PictureChanges::Mark();
        return *mesh_;
    }
    // Shows another mesh (never null: an empty one shows nothing).
    void SetMesh(std::shared_ptr<Mesh> mesh);

    void OnEnable() override;
    void OnDisable() override;
    // Every enabled renderer in the running scenes, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

private:
    friend class DrawListBuilder;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    CachedWorld world_;
};
