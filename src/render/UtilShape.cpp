// The mesh builders shared by the cell shapes, paths, background and grid lines.
#include "render/UtilShape.h"

#include "core/ExtensionMethods.h"

// Turns lines, quads, discs and rings into vertex and index lists. BuildLineAA appends to its
// lists, so currVertCount must be the number of vertices already there; the other builders clear
// theirs and use the count only to offset the indices for a later merge. A line has four vertices
// across each end, ordered faded edge, core, core, faded edge, with the colours pushed in the same
// order. With width 0.2 and antialiasWidth 0.05 they lie 0.1 and 0.15 from the centre line.
void UtilShape::BuildLineAA(Vector2 from2, Vector2 to2, float width, float antialiasWidth, Color colour,
                            int currVertCount, std::vector<Vector3>& verts, std::vector<int>& tris,
                            std::vector<Color>& colours) {
    Vector2 dir = (to2 - from2).Normalized();
    Vector3 perp(dir.y, -dir.x, 0);
    float h = width * 0.5f;
    float a = h + antialiasWidth;
    Vector3 from(from2), to(to2);
    verts.push_back(to - perp * a);
    verts.push_back(to - perp * h);
    verts.push_back(to + perp * h);
    verts.push_back(to + perp * a);
    verts.push_back(from - perp * a);
    verts.push_back(from - perp * h);
    verts.push_back(from + perp * h);
    verts.push_back(from + perp * a);
    static constexpr int kLineTris[18] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6};
    for (int t : kLineTris) tris.push_back(t + currVertCount);
    Color faded = ExtensionMethods::WithAlpha(colour, 0);
    colours.push_back(faded);
    colours.push_back(colour);
    colours.push_back(colour);
    colours.push_back(faded);
    colours.push_back(faded);
    colours.push_back(colour);
    colours.push_back(colour);
    colours.push_back(faded);
}

// The corners run clockwise from the top left and are scaled, then turned, then moved, so the
// scale acts along the quad's own axes. A negative currVertCount counts as 0.
void UtilShape::BuildQuad(Vector3 position, Quaternion rotation, Vector3 scale, int currVertCount,
                          std::vector<Vector3>& verts, std::vector<int>& tris) {
    static constexpr Vector3 kCorners[4] = {
        {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    verts.clear();
    tris.clear();
    for (Vector3 c : kCorners) verts.push_back(rotation * Vector3::Scale(c, scale) + position);
    int o = currVertCount > 0 ? currVertCount : 0;
    for (int t : {0, 1, 2, 2, 3, 0}) tris.push_back(t + o);
}

void UtilShape::BuildCircle(Vector3 position, Quaternion rotation, Vector3 scale, float radius, int numSides,
                            int currVertCount, std::vector<Vector3>& verts, std::vector<int>& tris) {
    verts.clear();
    tris.clear();
    // Fewer than three sides enclose no area, so both lists stay empty.
    if (numSides < 3) return;
    Vector3 axis = rotation * Vector3::Forward();
    Vector3 up = rotation * Vector3::Up();
    verts.push_back(Vector3::Zero());
    for (int i = 1; i <= numSides; ++i)
        verts.push_back(position +
                        Quaternion::AngleAxis(-360.0f / float(numSides) * float(i), axis) * up * radius);
    int o = currVertCount > 0 ? currVertCount : 0;
    for (int i = 1; i < numSides; ++i) {
        tris.push_back(o);
        tris.push_back(o + i);
        tris.push_back(o + i + 1);
    }
    // The loop stops one triangle short, and this one joins the last rim vertex back to the first.
    // With 6 sides the loop makes 5 triangles and this is the sixth.
    tris.push_back(o);
    tris.push_back(o + numSides);
    tris.push_back(o + 1);
    for (Vector3& v : verts) v = rotation * Vector3::Scale(v, scale) + position;
}

// Each side gets its own four vertices, so neighbouring quads share positions but no indices: 4
// sides give 16 vertices and 24 indices. Since width is applied both ways from the radius, the
// band is twice as thick at the corners: radius 1 and width 0.1 span 0.9 to 1.1.
void UtilShape::BuildCircleRing(Vector3 position, Quaternion rotation, float radius, float width,
                                int numSides, int currVertCount, std::vector<Vector3>& verts,
                                std::vector<int>& tris) {
    verts.clear();
    tris.clear();
    if (numSides < 2) return;
    Vector3 axis = rotation * Vector3::Forward();
    Vector3 up = rotation * Vector3::Up();
    auto corner = [&](int i) {
        // The modulo gives the last side exactly the first corner's position, so rounding can't
        // open a gap where the ring closes.
        return position +
               Quaternion::AngleAxis(360.0f / float(numSides) * float(i % numSides), axis) * up * radius;
    };
    for (int i = 0; i < numSides; ++i) {
        Vector3 c = corner(i), n = corner(i + 1);
        Vector3 d0 = (c - position).Normalized(), d1 = (n - position).Normalized();
        int s = int(verts.size()) + currVertCount;
        verts.push_back(c + d0 * width);
        verts.push_back(c - d0 * width);
        verts.push_back(n - d1 * width);
        verts.push_back(n + d1 * width);
        for (int t : {0, 1, 2, 2, 3, 0}) tris.push_back(s + t);
    }
}
