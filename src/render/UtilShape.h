// Builders of the procedural meshes: faded lines, quads, filled polygons and polygon rings.
#pragma once
#include "engine/Maths.h"

#include <vector>

// Every builder winds its triangles clockwise as seen by the camera. Rotations are about the view
// axis; positive angles turn counter-clockwise on screen.
namespace UtilShape {
// Appends a segment with faded long edges: a solid core of width between two strips of
// antialiasWidth that fade to alpha 0. Eight vertices, six triangles; indices are offset by currVertCount.
void BuildLineAA(Vector2 from, Vector2 to, float width, float antialiasWidth, Color colour, int currVertCount,
                 std::vector<Vector3>& verts, std::vector<int>& tris, std::vector<Color>& colours);
// Replaces verts and tris with a unit square scaled, turned and moved.
void BuildQuad(Vector3 position, Quaternion rotation, Vector3 scale, int currVertCount,
               std::vector<Vector3>& verts, std::vector<int>& tris);
// Replaces verts and tris with a fan: centre vertex 0 and numSides rim vertices running clockwise.
// The rotation is applied to the rim twice (when it is laid out and again with the scale).
void BuildCircle(Vector3 position, Quaternion rotation, Vector3 scale, float radius, int numSides,
                 int currVertCount, std::vector<Vector3>& verts, std::vector<int>& tris);
// Replaces verts and tris with a polygon outline from radius - width to radius + width, one quad a side.
void BuildCircleRing(Vector3 position, Quaternion rotation, float radius, float width, int numSides,
                     int currVertCount, std::vector<Vector3>& verts, std::vector<int>& tris);
// A turn of angleDeg degrees about the view axis.
inline Quaternion ViewTurn(float angleDeg) {
    return Quaternion::AngleAxis(angleDeg, Vector3::Forward());
}
} // namespace UtilShape
