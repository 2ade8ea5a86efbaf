// Feathered edges: filled polygons and bands whose rims fade to transparent over about one screen pixel.
#pragma once
#include "engine/Maths.h"
#include "engine/Mesh.h"
#include "render/Shape.h"

#include <memory>
#include <vector>

class Transform;

// A feathered shape keeps its vertices on the true outline (Shape::verts) and, per vertex, the move that
// opens the fringe (Shape::fringe_): the solid core's rim moves half a fringe inwards, a faded twin
// (alpha 0) half a fringe outwards, so the half-transparent line lies on the true edge and the size
// does not change. The fringe width is chosen when the mesh is placed (Place), so it can follow the
// camera's pixel size. A band narrower than the fringe keeps a core line whose alpha is its coverage.
namespace Feather {
// One screen pixel of the main camera in the local units of t (0 without a camera).
float PixelFringe(const Transform& t);

// Replaces out with the convex polygon of rim (clockwise on screen), filled, with a feathered edge.
void Polygon(const std::vector<Vector3>& rim, Shape& out);
// Replaces out with the polygon of rim (clockwise on screen) filled as a fan around kernel, a point from
// which every rim point is seen (a star-shaped outline, such as a hand), with a feathered edge.
void Polygon(const std::vector<Vector3>& rim, Vector3 kernel, Shape& out);
// The closed rim (clockwise) moved outwards by width at every corner, as far along each edge's normal.
std::vector<Vector3> Grow(const std::vector<Vector3>& rim, float width);
// Replaces out with the band between two closed rims of the same count (clockwise, outer around inner),
// feathered on both sides.
void Ring(const std::vector<Vector3>& outer, const std::vector<Vector3>& inner, Shape& out);
// Appends a straight band from a to b of that width, its long edges feathered, its ends square and
// hard (they lie under the cells). Vertices z = z.
void Band(Vector3 a, Vector3 b, float width, Shape& out);

// The shape's vertices with a fringe of that width (the plain vertices for a shape without fringe).
void Place(const Shape& shape, float fringe, std::vector<Vector3>& verts);
// The colour of each vertex: c on the core (times the coverage of a band thinner than the fringe),
// c with alpha 0 on the faded rim.
void Paint(const Shape& shape, float fringe, Color c, std::vector<Color>& colours);
// Both into the mesh, with the shape's triangles.
void Fill(Mesh& mesh, const Shape& shape, float fringe, Color c);
// The same added after what the mesh holds.
void Append(Mesh& mesh, const Shape& shape, float fringe, Color c);

// A drawn mesh made from one feathered shape: keeps the shape, colour and fringe so that a new colour
// or a new camera pixel size rebuilds it without its owner knowing the shape again.
class Layer {
public:
    // Copies the shape, fills the renderer's mesh and makes its material alpha-blended when the shape
    // is feathered.
    void Build(MeshRenderer& renderer, const Shape& shape, Color c);
    // The same with a shape shared with other layers (never null), which nobody changes.
    void Build(MeshRenderer& renderer, std::shared_ptr<const Shape> shape, Color c);
    // Lets go of the renderer: its mesh is now filled some other way, and refitting the fringe must
    // not bring back the shape and colour this layer held (a pooled cell that showed a square).
    void Release() { *this = Layer{}; }
    void Paint(Color c);
    Color Colour() const { return colour_; }
    // Places the fringe again when one screen pixel in the renderer's units changed by more than 2 %.
    void FollowCamera();
    float Fringe() const { return fringe_; }
    const Shape& GetShape() const;

private:
    MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<const Shape> shape_;
    Color colour_ = Color::White();
    float fringe_ = 0;
};
} // namespace Feather
