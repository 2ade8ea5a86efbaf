// Gathering what a frame shows as pixel shapes, and the geometry that finds their collisions.
#include "support/ScreenShapes.h"

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UIButton.h"
#include "ui/UIGroupAlpha.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ScreenShapes {
namespace {
// Twice the signed area of the triangle o, a, b, and zero when the points lie on one line. With y
// pointing down, a positive value means a clockwise turn on screen: (0,0), (4,0), (0,3) gives 4 *
// 3 - 0 * 0 = 12, an area of 6.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise in a y-down frame means clockwise on screen; either way, consistently signed.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    // The chain building below relies on this order, by x and then by y; it also puts equal points
    // side by side for the removal of duplicates, which triangles sharing vertices produce.
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    // One or two distinct points come back as they are, and points on one line also end as two.
    // Callers must therefore expect a hull without area, as Inside does.
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    // First chain, from the smallest point to the largest. A point that makes no strict left-hand
    // turn in the sign of Cross is popped, so points along a straight edge are dropped too.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Second chain, back to the start. The bound t keeps the popping from eating into the finished
    // first chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The walk back ends on the starting point again, so the last entry is a repeat and is cut
    // off.
    h.resize(k - 1);
    return h;
}

// Shoelace sum over the closed outline. The absolute value makes the winding irrelevant, and a
// hull of fewer than three points gives 0.
float Area(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

// Projects p on the line through a and b and clamps to the segment, so beyond an end the distance
// is to that end: for p (5,3), a (0,0), b (4,0), t is 20/16, clamped to 1, and the result is about
// 3.16. A segment of no length is treated as the point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.SqrMagnitude();
    const float t = len > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len) : 0;
    return Vector2::Distance(p, a + ab * t);
}

// Whether two convex polygons overlap (separating axes), with no tolerance.
bool Overlap(const Vector2* a, size_t na, const Vector2* b, size_t nb) {
    // Tries only the edge normals of the first polygon, which is why Overlap calls it both ways:
    // the separating direction may belong to an edge of either one.
    auto separated = [](const Vector2* p, size_t np, const Vector2* q, size_t nq) {
        for (size_t i = 0; i < np; ++i) {
            const Vector2 e = p[(i + 1) % np] - p[i];
            const Vector2 n{-e.y, e.x};
            float pMin = std::numeric_limits<float>::max(), pMax = -pMin, qMin = pMin, qMax = -pMin;
            for (size_t j = 0; j < np; ++j) {
                const float d = Vector2::Dot(n, p[j]);
                pMin = std::min(pMin, d);
                pMax = std::max(pMax, d);
            }
            for (size_t j = 0; j < nq; ++j) {
                const float d = Vector2::Dot(n, q[j]);
                qMin = std::min(qMin, d);
                qMax = std::max(qMax, d);
            }
            // Ranges that merely touch count as separated. ConvexGap still returns 0 for such
            // polygons, through the edge distances.
            if (pMax <= qMin || qMax <= pMin) return true;
        }
        return false;
    };
    return !separated(a, na, b, nb) && !separated(b, nb, a, na);
}

float ConvexGap(const Vector2* a, size_t na, const Vector2* b, size_t nb) {
    // Needed before the distances: a small triangle deep inside a large one has every vertex away
    // from every edge, and would otherwise seem to have a gap.
    if (Overlap(a, na, b, nb)) return 0;
    float best = std::numeric_limits<float>::max();
    // Between separate convex polygons the shortest distance always has a vertex at one end, so
    // measuring the vertices of each against the edges of the other is enough.
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j) {
            best = std::min(best, SegmentDistance(a[i], b[j], b[(j + 1) % nb]));
            best = std::min(best, SegmentDistance(b[j], a[i], a[(i + 1) % na]));
        }
    return best;
}

bool Inside(Vector2 p, const std::vector<Vector2>& hull) {
    if (hull.size() < 3) return false;
    // Taking the sign from the first corner lets the test work for either winding.
    const float sign = Cross(hull[0], hull[1], hull[2]) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < hull.size(); ++i)
        if (sign * Cross(hull[i], hull[(i + 1) % hull.size()], p) < -1e-3f) return false;
    return true;
}

// A cheap filter ahead of the exact tests. The margin must be at least the clearance checked
// afterwards, or close pairs would be passed over.
bool BoxesNear(const Piece& a, const Piece& b, float margin) {
    return a.lo.x <= b.hi.x + margin && b.lo.x <= a.hi.x + margin && a.lo.y <= b.hi.y + margin &&
           b.lo.y <= a.hi.y + margin;
}

std::array<Vector2, 4> Corners(const Piece& p) {
    return {p.lo, Vector2{p.hi.x, p.lo.y}, p.hi, Vector2{p.lo.x, p.hi.y}};
}

// Whether `ancestor` is the object or one of its parents.
bool OnChain(const GameObject* ancestor, const GameObject* object) {
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        if (t->GetGameObject() == ancestor) return true;
    return false;
}

// The button an object is part of: itself or its nearest parent that takes presses.
const GameObject* WidgetOf(const GameObject* object) {
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<UIButton>()) return t->GetGameObject();
    return nullptr;
}

// The strength of the fades over an object: the product of its groups' alphas, scroll views' fades left
// out.
float FadeOf(const GameObject* object) {
    // Disabled groups leave the product alone, and an object under no group gives 1. Groups of 0.5
    // and 0.4 give 0.2, which Collect then divides out of the alphas it judges.
    float fade = 1;
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        if (const UIGroupAlpha* g = t->GetGameObject()->GetComponent<UIGroupAlpha>())
            if (g->Enabled()) fade *= g->alpha;
    return fade;
}

std::string Format(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(v));
    return buf;
}

// Whether every point lies inside a solid piece drawn over `below` (other than those `keep` allows).
template <class Points, class Keep>
bool Covered(const Piece& below, const Points& points, const std::vector<Piece>& all, const Keep& keep) {
    // The points' bounding box rejects most pieces before the costlier hull test; the list must
    // not be empty.
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    for (const Piece& q : all) {
        if (!q.solid || &q == &below || !keep(q) || q.lo.x > lo.x || q.lo.y > lo.y || q.hi.x < hi.x ||
            q.hi.y < hi.y || !DrawnAfter(q, below))
            continue;
        // One piece has to hold all the points: two shapes that cover half each do not count. As
        // its hull is convex, holding the corners means holding everything between them.
        if (std::all_of(points.begin(), points.end(), [&](Vector2 p) { return Inside(p, q.hull); }))
            return true;
    }
    return false;
}
} // namespace

std::string Piece::Name() const {
    std::string path;
    // Climbs from the object to the root and puts each name in front, so the path reads from the
    // root down.
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->Parent())
        path = t->GetGameObject()->name + (path.empty() ? "" : "/" + path);
    return isText ? "text \"" + text + "\" (" + path + ")" : "shape " + path;
}

// Labels are gathered first, then meshes, each with its position in its own registry as the index.
// Indices are therefore comparable only within one kind, which is how DrawnAfter uses them.
// Without a main camera nothing is shown and the list is empty.
std::vector<Piece> Collect(Scene& scene, int width, int height, TextRenderer2D& fonts) {
    std::vector<Piece> out;
    const Camera* camera = Camera::Main();
    if (!camera) return out;
    const ScreenMapping map = ScreenMapping::Of(*camera, width, height);

    const auto& labels = TextLabel::All();
    for (size_t i = 0; i < labels.size(); ++i) {
        const TextLabel* l = labels[i];
        const float fade = FadeOf(l->GetGameObject());
        // Multiplying the limit by the fade is the same as dividing the fade out of the label's
        // alpha: at fade 0.5, an alpha of 0.5 on an opaque colour counts as full strength. A group
        // that is itself too faint is dropped first.
        if (!l->visible || !l->IsActiveAndEnabled() || &l->GetScene() != &scene || l->text->empty() ||
            fade < kSeenAlpha || l->alpha * l->color->a < kSeenAlpha * fade)
            continue;
        Vector2 anchor;
        float pixels = l->height;
        if (l->screenSpace) {
            // Screen positions count y from the bottom and pieces from the top: on a target 540
            // high, y 500 becomes 40.
            anchor = {l->screenPosition->x, float(height) - l->screenPosition->y};
        } else {
            anchor = map(l->GetTransform().Position());
            pixels = l->height * map.PixelsPerUnit();
        }
        const int px = int(std::lround(pixels));
        TextRenderer2D::Ink ink;
        if (px < 2 || !fonts.MeasureInk(l->text, px, l->align, ink)) continue;
        // The alignment places the drawn width around the anchor, and the height is centred on it.
        // The box is then narrowed to the ink inside that area, so blank margins do not count as
        // text.
        const float left = l->align == TextAlign::Left    ? anchor.x
                           : l->align == TextAlign::Right ? anchor.x - float(ink.drawnWidth)
                                                          : anchor.x - float(ink.drawnWidth) / 2;
        const float top = anchor.y - float(ink.drawnHeight) / 2;
        Piece p;
        p.object = l->GetGameObject();
        p.isText = true;
        p.text = l->text;
        p.pixels = pixels;
        p.lo = {left + float(ink.x), top + float(ink.y)};
        p.hi = p.lo + Vector2(float(ink.width), float(ink.height));
        // Wholly off the target (a panel sliding in from beyond the edge): not seen.
        if (p.hi.x < 0 || p.hi.y < 0 || p.lo.x > float(width) || p.lo.y > float(height)) continue;
        p.hull = {p.lo, {p.hi.x, p.lo.y}, p.hi, {p.lo.x, p.hi.y}};
        // Two triangles along a diagonal let Gap treat a text just like a mesh.
        p.triangles = {{p.hull[0], p.hull[1], p.hull[2]}, {p.hull[0], p.hull[2], p.hull[3]}};
        p.order = l->sortingOrder;
        p.index = i;
        out.push_back(std::move(p));
    }

    const auto& renderers = MeshRenderer::All();
    for (size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer* r = renderers[i];
        if (!r->visible || &r->GetScene() != &scene || !r->IsActiveAndEnabled()) continue;
        const float fade = FadeOf(r->GetGameObject());
        if (fade < kSeenAlpha) continue;
        const Mesh& mesh = r->GetMesh();
        const Matrix4x4 world = r->GetTransform().LocalToWorldMatrix();
        const bool plain = r->material == Material::Plain;
        Piece p;
        p.object = r->GetGameObject();
        p.order = r->sortingOrder;
        p.backdrop = r->backdrop;
        // The whole mesh is given one depth, that of its object's origin.
        p.z = world.At(2, 3);
        p.index = i;
        std::vector<Vector2> points;
        bool opaque = true;
        float area = 0;
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            Triangle tri;
            bool seen = true, full = true;
            for (size_t k = 0; k < 3; ++k) {
                const size_t v = size_t(mesh.triangles[t + k]);
                // A triangle that names a vertex the mesh lacks is skipped whole.
                if (v >= mesh.vertices.size()) {
                    seen = false;
                    break;
                }
                // Plain material counts as opaque whatever its colours, and a vertex without a
                // colour has alpha 1. The fade is at least kSeenAlpha here, so the division is
                // sound: tint 0.5 under a fade of 0.5 gives 1.
                const float a =
                    plain ? 1.0f : (v < mesh.colors.size() ? mesh.colors[v].a : 1.0f) * r->tint->a / fade;
                seen = seen && a >= kSeenAlpha;
                full = full && a >= kCoverAlpha;
                tri[k] = map(world.MultiplyPoint3x4(mesh.vertices[v]));
            }
            if (!seen) continue;
            const float a = std::fabs(Cross(tri[0], tri[1], tri[2])) / 2;
            // Slivers have no visible area, and their edges would only upset the overlap tests.
            if (a < 1e-4f) continue;
            // Reached only by triangles that are seen, so a soft rim does not stop a shape from
            // being solid, while one half-transparent triangle in its body does.
            opaque = opaque && full;
            area += a;
            p.triangles.push_back(tri);
            points.insert(points.end(), tri.begin(), tri.end());
        }
        if (p.triangles.empty()) continue;
        p.hull = Hull(points);
        p.lo = p.hi = points[0];
        for (Vector2 v : points) {
            p.lo = {std::min(p.lo.x, v.x), std::min(p.lo.y, v.y)};
            p.hi = {std::max(p.hi.x, v.x), std::max(p.hi.y, v.y)};
        }
        if (p.hi.x < 0 || p.hi.y < 0 || p.lo.x > float(width) || p.lo.y > float(height)) continue;
        // The area test keeps hollow or notched shapes from hiding what shows through them. An L
        // of three unit squares has area 3 in a hull of 3.5, about 86 percent, and is not solid;
        // the 2 percent allowance absorbs rounding and small gaps.
        p.solid = opaque && area >= 0.98f * Area(p.hull);
        out.push_back(std::move(p));
    }
    return out;
}

// A strict order: no piece is drawn after itself, and of two different pieces from one Collect
// exactly one is over the other.
bool DrawnAfter(const Piece& a, const Piece& b) {
    if (a.isText && b.isText) return a.order != b.order ? a.order > b.order : a.index > b.index;
    // A label of order o lies over the meshes of orders up to o and under the rest.
    if (a.isText) return b.order <= a.order;
    if (b.isText) return a.order > b.order;
    if (a.order != b.order) return a.order > b.order;
    // The smaller z is nearer and so drawn later.
    if (a.z != b.z) return a.z < b.z;
    return a.index > b.index;
}

// Compares every triangle pair and stops at the first contact. A piece without triangles gives the
// largest float, which no clearance check reports.
float Gap(const Piece& a, const Piece& b) {
    float best = std::numeric_limits<float>::max();
    for (const Triangle& s : a.triangles)
        for (const Triangle& t : b.triangles) {
            best = std::min(best, ConvexGap(s.data(), 3, t.data(), 3));
            if (best == 0) return 0;
        }
    return best;
}

// Checking the corners is enough, since in a convex hull the point of a box nearest to an edge is
// a corner. A box from (10,10) to (30,20) in a 100 x 40 rectangle at the origin gives 10.
float Inset(Vector2 lo, Vector2 hi, const std::vector<Vector2>& hull) {
    const std::array<Vector2, 4> corners{lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}};
    float best = std::numeric_limits<float>::max();
    for (Vector2 c : corners) {
        if (!Inside(c, hull)) return -1;
        for (size_t i = 0; i < hull.size(); ++i)
            best = std::min(best, SegmentDistance(c, hull[i], hull[(i + 1) % hull.size()]));
    }
    return best;
}

// The floor of 2 holds up to about 13 pixels; a text of 20 pixels needs 3.
float TextGap(float pixels) {
    return std::max(2.0f, 0.15f * pixels);
}

// Here the floor holds up to 20 pixels; a text of 30 needs 3.
float TextInset(float pixels) {
    return std::max(2.0f, 0.1f * pixels);
}

// The shorter side decides, so a window turned on its side has the same limit: 1920 x 1080 gives
// 11 * 2 = 22.
float MinTextPixels(int width, int height) {
    return 11.0f * std::max(1.0f, float(std::min(width, height)) / 540.0f);
}

// Works in three steps: strip away what is hidden, check each remaining text against its size, its
// grounds and its neighbours, then check the buttons against each other. The later steps read only
// the stripped copies, so a hidden piece can neither collide nor serve as a ground.
std::vector<Collision> Collisions(const std::vector<Piece>& pieces, int width, int height) {
    std::vector<Collision> found;
    const float least = MinTextPixels(width, height);
    // What is left of each piece once what solid shapes drawn over it hide is taken away.
    std::vector<Piece> shown;
    for (const Piece& p : pieces) {
        // The copy keeps its full hull and box even when triangles are removed below. The box then
        // only lets more pairs through to Gap, which measures the triangles that are left.
        Piece s = p;
        if (p.isText) {
            const auto corners = Corners(p);
            // A text goes only when one shape hides all four corners; partly covered, it stays and
            // is judged. Shapes of its own object or parents are not allowed to hide it.
            if (Covered(p, corners, pieces, [&](const Piece& q) { return !OnChain(q.object, p.object); }))
                continue;
        } else {
            s.triangles.clear();
            // Meshes are stripped triangle by triangle, so a large panel partly under another
            // keeps its visible part.
            for (const Triangle& t : p.triangles)
                if (!Covered(p, t, pieces, [&](const Piece& q) { return q.object != p.object; }))
                    s.triangles.push_back(t);
            if (s.triangles.empty()) continue;
        }
        shown.push_back(std::move(s));
    }

    for (size_t i = 0; i < shown.size(); ++i) {
        const Piece& t = shown[i];
        if (!t.isText) continue;
        // Half a pixel of slack: with a least height of 11, a text of 10.5 passes.
        if (t.pixels + 0.5f < least)
            found.push_back(
                {t.Name() + " is " + Format(t.pixels) + " px high, less than " + Format(least) + " px",
                 t.object, nullptr});
        const float gap = TextGap(t.pixels);
        // The solid shapes it sits in, drawn before it: its own button's or panel's, and the scenery below;
        // it keeps clear of their edges (but for the scenery's), and they hide what lies below them. A shape
        // of another button is never one: a text on it is a collision.
        const GameObject* widget = WidgetOf(t.object);
        std::vector<const Piece*> grounds;
        for (const Piece& b : shown) {
            if (b.isText || !b.solid || !BoxesNear(t, b, 0) || !DrawnAfter(t, b)) continue;
            const GameObject* other = WidgetOf(b.object);
            if (other && other != widget) continue;
            const float inset = Inset(t.lo, t.hi, b.hull);
            // A shape that does not hold the text is left to the neighbour loop, unless it belongs
            // to the text's own object or a parent. In that case the text has left its shape and
            // is reported below, with the -1 shown as 0.0.
            if (inset < 0 && !OnChain(b.object, t.object)) continue;
            if (inset >= 0) grounds.push_back(&b);
            if (!b.backdrop && inset < TextInset(t.pixels))
                found.push_back({t.Name() + " reaches within " + Format(std::max(inset, 0.0f)) +
                                     " px of the edge of its " + b.Name() + " (needs " +
                                     Format(TextInset(t.pixels)) + ")",
                                 t.object, b.object});
        }
        for (size_t j = 0; j < shown.size(); ++j) {
            const Piece& s = shown[j];
            // Each pair of texts is judged once, from the earlier one. The margin covers the
            // largest clearance that can be asked for below, half of this text's height.
            if (i == j || (s.isText && j < i) || !BoxesNear(t, s, std::max(gap, 0.5f * t.pixels))) continue;
            if (!s.isText && OnChain(s.object, t.object)) continue;
            // A ground was already judged by its inset, and whatever is drawn before a ground lies
            // hidden beneath the text.
            if (!s.isText && std::any_of(grounds.begin(), grounds.end(),
                                         [&](const Piece* b) { return b == &s || DrawnAfter(*b, s); }))
                continue;
            // Texts side by side keep a space between them, or they read as one.
            const bool sideBySide = s.isText && t.lo.y < s.hi.y && s.lo.y < t.hi.y;
            // Texts whose vertical ranges overlap need half the smaller height, others the usual
            // gap: with heights of 20 and 30 pixels that is 10 side by side but 3 when stacked.
            const float need = !s.isText    ? gap
                               : sideBySide ? std::max(2.0f, 0.5f * std::min(t.pixels, s.pixels))
                                            : TextGap(std::min(t.pixels, s.pixels));
            const float g = Gap(t, s);
            if (g < need)
                found.push_back(
                    {t.Name() + " is " + Format(g) + " px from " + s.Name() + " (needs " + Format(need) + ")",
                     t.object, s.object});
        }
    }

    // Buttons keep apart, unless one holds the other.
    std::vector<std::pair<const GameObject*, const GameObject*>> reported;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Piece& a = shown[i];
        const GameObject* wa = a.isText ? nullptr : WidgetOf(a.object);
        if (!wa) continue;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Piece& b = shown[j];
            const GameObject* wb = b.isText ? nullptr : WidgetOf(b.object);
            if (!wb || wa == wb || OnChain(wa, wb) || OnChain(wb, wa) || !BoxesNear(a, b, kShapeGap))
                continue;
            // Ordering the two pointers makes the pair the same whichever button comes first, so
            // the search below finds it either way.
            const std::pair<const GameObject*, const GameObject*> pair = std::minmax(wa, wb);
            if (std::find(reported.begin(), reported.end(), pair) != reported.end()) continue;
            const float g = Gap(a, b);
            if (g >= kShapeGap) continue;
            // Recorded only once a pair of pieces is too close, so buttons with several shapes go
            // on being compared until then. The message gives the first such gap found, which need
            // not be the smallest.
            reported.push_back(pair);
            found.push_back({a.Name() + " is " + Format(g) + " px from " + b.Name() + " (needs " +
                                 Format(kShapeGap) + ")",
                             a.object, b.object});
        }
    }
    return found;
}
} // namespace ScreenShapes
