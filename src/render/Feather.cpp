// Building, placing and painting feathered shapes.
#include "render/Feather.h"

#include "engine/Camera.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kNoLimit = std::numeric_limits<float>::max();

// Outward normal of the edge from a to b of a rim that runs clockwise on screen.
Vector3 EdgeNormal(Vector3 a, Vector3 b) {
    Vector3 n(-(b.y - a.y), b.x - a.x, 0);
    return n.Normalized();
}

// Per rim vertex, the outward move that shifts both of its edges by one unit.
std::vector<Vector3> Miters(const std::vector<Vector3>& rim) {
    const size_t n = rim.size();
    std::vector<Vector3> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 a = EdgeNormal(rim[(i + n - 1) % n], rim[i]);
        const Vector3 b = EdgeNormal(rim[i], rim[(i + 1) % n]);
        const float d = 1.0f + Vector3::Dot(a, b);
        out[i] = d > 1e-4f ? (a + b) / d : a;
    }
    return out;
}

void Add(Shape& s, Vector3 v, Vector3 move, float room, float alpha) {
    s.verts.push_back(v);
    s.fringe.push_back(move);
    s.room.push_back(room);
    s.alpha.push_back(alpha);
}

// Quads joining loop a to loop b (n vertices each, loops closed when closed is set).
void JoinLoops(Shape& s, int a, int b, int n, bool closed) {
    for (int i = 0; i < (closed ? n : n - 1); ++i) {
        const int j = (i + 1) % n;
        for (int t : {a + i, b + i, b + j, b + j, a + j, a + i}) s.tris.push_back(t);
    }
}

// Every triangle turned clockwise on screen as placed with a small fringe (at zero fringe the faded
// strips have no area to judge by).
void WindClockwise(Shape& s) {
    float extent = 0;
    for (const Vector3& v : s.verts) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    std::vector<Vector3> placed;
    Feather::Place(s, extent * 1e-2f, placed);
    for (size_t i = 0; i + 2 < s.tris.size(); i += 3) {
        const Vector3 a = placed[size_t(s.tris[i])], b = placed[size_t(s.tris[i + 1])],
                      c = placed[size_t(s.tris[i + 2])];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0)
            std::swap(s.tris[i + 1], s.tris[i + 2]);
    }
}

// A convex polygon's inner loop (vertices 0 to n-1, alpha 1) and its fringe (n to 2n-1, alpha 0); the
// caller fills the inside, then the loops are joined and wound.
void AddRim(const std::vector<Vector3>& rim, Shape& out) {
    const std::vector<Vector3> m = Miters(rim);
    const size_t n = rim.size();
    for (size_t i = 0; i < n; ++i) Add(out, rim[i], -m[i], kNoLimit, 1);
    for (size_t i = 0; i < n; ++i) Add(out, rim[i], m[i], kNoLimit, 0);
}
} // namespace

float Feather::PixelFringe(const Transform& t) {
    const Camera* cam = Camera::Main();
    if (!cam || cam->PixelHeight() <= 0) return 0;
    const float worldPerPixel = 2.0f * cam->orthographicSize / float(cam->PixelHeight());
    const Vector3 s = t.LossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (!(scale > 1e-6f) || !std::isfinite(worldPerPixel)) return 0;
    return worldPerPixel / scale;
}

void Feather::Polygon(const std::vector<Vector3>& rim, Shape& out) {
    out.Clear();
    const int n = int(rim.size());
    if (n < 3) return;
    AddRim(rim, out);
    for (int i = 1; i + 1 < n; ++i)
        for (int t : {0, i, i + 1}) out.tris.push_back(t);
    JoinLoops(out, 0, n, n, true);
    WindClockwise(out);
}

void Feather::Polygon(const std::vector<Vector3>& rim, Vector3 kernel, Shape& out) {
    out.Clear();
    const int n = int(rim.size());
    if (n < 3) return;
    AddRim(rim, out);
    Add(out, kernel, Vector3::Zero(), kNoLimit, 1);
    for (int i = 0; i < n; ++i)
        for (int t : {2 * n, i, (i + 1) % n}) out.tris.push_back(t);
    JoinLoops(out, 0, n, n, true);
    WindClockwise(out);
}

std::vector<Vector3> Feather::Grow(const std::vector<Vector3>& rim, float width) {
    std::vector<Vector3> out = rim;
    if (rim.size() < 3) return out;
    const std::vector<Vector3> m = Miters(rim);
    for (size_t i = 0; i < out.size(); ++i) out[i] += m[i] * width;
    return out;
}

void Feather::Ring(const std::vector<Vector3>& outer, const std::vector<Vector3>& inner, Shape& out) {
    out.Clear();
    const int n = int(outer.size());
    if (n < 3 || inner.size() != outer.size()) return;
    const std::vector<Vector3> mo = Miters(outer), mi = Miters(inner);
    // Loops: inner core, outer core, inner fade, outer fade (the solid ones first, so a user reading
    // vertex 0 sees the ring's colour).
    for (int loop = 0; loop < 4; ++loop)
        for (int i = 0; i < n; ++i) {
            const size_t k = size_t(i);
            // Half the band's width across its edges at this corner: how far a core rim may move in.
            const float room = 0.5f * (outer[k] - inner[k]).Magnitude() / std::max(1.0f, mo[k].Magnitude());
            switch (loop) {
            case 0:
                Add(out, inner[k], mi[k], room, 1);
                break;
            case 1:
                Add(out, outer[k], -mo[k], room, 1);
                break;
            case 2:
                Add(out, inner[k], -mi[k], kNoLimit, 0);
                break;
            default:
                Add(out, outer[k], mo[k], kNoLimit, 0);
            }
        }
    JoinLoops(out, 2 * n, 0, n, true);
    JoinLoops(out, 0, n, n, true);
    JoinLoops(out, n, 3 * n, n, true);
    WindClockwise(out);
}

void Feather::Band(Vector3 a, Vector3 b, float width, Shape& out) {
    const Vector3 d = Vector3(b.x - a.x, b.y - a.y, 0).Normalized();
    const Vector3 side(-d.y, d.x, 0);
    const float h = 0.5f * width;
    const int first = int(out.verts.size());
    for (Vector3 end : {a, b}) {
        Add(out, end - side * h, -side, kNoLimit, 0);
        Add(out, end - side * h, side, h, 1);
        Add(out, end + side * h, -side, h, 1);
        Add(out, end + side * h, side, kNoLimit, 0);
    }
    // The four lines along the band run from -side to +side, and side is the band's direction turned a
    // quarter to the left: each strip's quad (s, s+4, s+5, s+1) turns counter-clockwise on the board, so
    // its two triangles are listed the other way round, clockwise on screen.
    for (int s = 0; s < 3; ++s)
        for (int t : {s, s + 5, s + 4, s + 5, s, s + 1}) out.tris.push_back(first + t);
}

namespace {
// Where vertex i of a feathered shape lies with a fringe of that width, and its alpha there.
Vector3 Placed(const Shape& shape, size_t i, float fringe) {
    return shape.verts[i] + shape.fringe[i] * std::min(0.5f * std::max(0.0f, fringe), shape.room[i]);
}
float PaintedAlpha(const Shape& shape, size_t i, float fringe) {
    float a = shape.alpha[i];
    // A band thinner than the fringe: its core lines meet in the middle, seen at its coverage.
    if (a > 0 && fringe > 0 && shape.room[i] < 0.5f * fringe) a *= 2.0f * shape.room[i] / fringe;
    return a;
}
} // namespace

void Feather::Place(const Shape& shape, float fringe, std::vector<Vector3>& verts) {
    verts = shape.verts;
    if (shape.fringe.size() != verts.size()) return;
    for (size_t i = 0; i < verts.size(); ++i) verts[i] = Placed(shape, i, fringe);
}

void Feather::Paint(const Shape& shape, float fringe, Color c, std::vector<Color>& colours) {
    colours.assign(shape.verts.size(), c);
    if (shape.alpha.size() != colours.size()) return;
    for (size_t i = 0; i < colours.size(); ++i) colours[i].a = c.a * PaintedAlpha(shape, i, fringe);
}

void Feather::Fill(Mesh& mesh, const Shape& shape, float fringe, Color c) {
    Place(shape, fringe, mesh.vertices);
    mesh.triangles = shape.tris;
    Paint(shape, fringe, c, mesh.colors);
}

void Feather::Append(Mesh& mesh, const Shape& shape, float fringe, Color c) {
    const int base = int(mesh.vertices.size());
    const bool feathered = shape.fringe.size() == shape.verts.size() && shape.Feathered();
    for (size_t i = 0; i < shape.verts.size(); ++i) {
        mesh.vertices.push_back(feathered ? Placed(shape, i, fringe) : shape.verts[i]);
        Color v = c;
        if (feathered) v.a = c.a * PaintedAlpha(shape, i, fringe);
        mesh.colors.push_back(v);
    }
    for (int t : shape.tris) mesh.triangles.push_back(base + t);
}

void Feather::Layer::Build(MeshRenderer& renderer, const Shape& shape, Color c) {
    Build(renderer, std::make_shared<const Shape>(shape), c);
}

void Feather::Layer::Build(MeshRenderer& renderer, std::shared_ptr<const Shape> shape, Color c) {
    renderer_ = &renderer;
    shape_ = std::move(shape);
    colour_ = c;
    fringe_ = PixelFringe(renderer.GetTransform());
    if (shape_->Feathered()) renderer.material = Material::AlphaBlended;
    Fill(renderer.EditMesh(), *shape_, fringe_, colour_);
}

const Shape& Feather::Layer::GetShape() const {
    static const Shape kNone;
    return shape_ ? *shape_ : kNone;
}

void Feather::Layer::Paint(Color c) {
    colour_ = c;
    if (renderer_) Feather::Paint(GetShape(), fringe_, c, renderer_->EditMesh().colors);
}

void Feather::Layer::FollowCamera() {
    if (!renderer_ || !GetShape().Feathered()) return;
    const float f = PixelFringe(renderer_->GetTransform());
    if (std::fabs(f - fringe_) <= 0.02f * fringe_) return;
    fringe_ = f;
    Fill(renderer_->EditMesh(), *shape_, fringe_, colour_);
}
