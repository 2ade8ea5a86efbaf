// The vertex builder an interface graphic fills when it is asked for its mesh.
#pragma once
#include "engine/Maths.h"
#include "engine/Mesh.h"

#include <vector>

// Positions are in the graphic's local units, colours per vertex. AddFringe gives a polygon its
// smooth edge: a thin rim outside it that fades to alpha 0, about one screen pixel wide.
class UIVertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return int(verts_.size()); }
    int CurrentIndexCount() const { return int(tris_.size()); }
    void AddVert(Vector2 position, Color colour) { AddVert(Vector3(position.x, position.y, 0), colour); }
    void AddVert(Vector3 position, Color colour);
    void AddTriangle(int a, int b, int c);
    // A rim of `width` around a convex polygon (points in order, either winding), from the colour's
    // alpha on the polygon's edge to 0 outside; repeated points are skipped. Nothing for width <= 0.
    void AddFringe(const std::vector<Vector2>& polygon, float width, Color colour);
    // A filled convex polygon as a fan, with its fringe.
    void AddPolygon(const std::vector<Vector2>& polygon, float fringe, Color colour);
    void FillMesh(Mesh& mesh) const;

    const std::vector<Vector3>& Verts() const { return verts_; }
    const std::vector<Color>& Colours() const { return colours_; }
    const std::vector<int>& Tris() const { return tris_; }

private:
    std::vector<Vector3> verts_;
    std::vector<Color> colours_;
    std::vector<int> tris_;
};
