// Mesh builders and the shape catalogue: vertex positions, counts, fades, winding and colour arrays.
#include "render/Feather.h"
#include "render/ShapeCatalogue.h"
#include "render/UtilShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
void ExpectAt(Vector3 v, float x, float y, float eps = 1e-5f) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_EQ(v.z, 0);
}
// Twice the signed area; negative for a triangle that turns clockwise on screen.
float Winding(const std::vector<Vector3>& v, const std::vector<int>& t, size_t i) {
    Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
ShapeCatalogue Built(int w = 1080, int h = 1920) {
    ShapeCatalogue c;
    c.InitShapes(w, h);
    c.RebuildMeshes(Palette::Fallback());
    return c;
}
} // namespace

TEST(UtilShape, LineAAHasASolidCoreBetweenTwoFadeStrips) {
    std::vector<Vector3> v{{9, 9, 9}};
    std::vector<int> t;
    std::vector<Color> c{Color::Black()};
    const Color col(0.2f, 0.4f, 0.6f, 0.8f);
    UtilShape::BuildLineAA({0, 0}, {1, 0}, 0.1f, 0.02f, col, 1, v, t, c);
    ASSERT_EQ(v.size(), 9u);
    const float ys[4] = {0.07f, 0.05f, -0.05f, -0.07f};
    for (int i = 0; i < 4; ++i) {
        ExpectAt(v[size_t(1 + i)], 1, ys[i]);
        ExpectAt(v[size_t(5 + i)], 0, ys[i]);
    }
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(*std::min_element(t.begin(), t.end()), 1);
    EXPECT_EQ(*std::max_element(t.begin(), t.end()), 8);
    ASSERT_EQ(c.size(), 9u);
    for (int i : {1, 2, 5, 6}) EXPECT_EQ(c[size_t(1 + i)], col);
    for (int i : {0, 3, 4, 7}) EXPECT_EQ(c[size_t(1 + i)].a, 0);
    for (size_t i = 0; i < t.size(); i += 3) EXPECT_LT(Winding(v, t, i), 0) << i;
}

TEST(UtilShape, QuadCircleAndRingGeometry) {
    std::vector<Vector3> v;
    std::vector<int> t;
    UtilShape::BuildQuad({1, 2, 0}, Quaternion::Identity(), {2, 4, 1}, 3, v, t);
    ExpectAt(v[0], 0, 4);
    ExpectAt(v[2], 2, 0);
    EXPECT_EQ(t, (std::vector<int>{3, 4, 5, 5, 6, 3}));

    // Octagon with a flat top: the rotation acts twice on the rim.
    UtilShape::BuildCircle({}, UtilShape::ViewTurn(11.25f), Vector3::One(), 0.375f, 8, 0, v, t);
    ASSERT_EQ(v.size(), 9u);
    ASSERT_EQ(t.size(), 24u);
    ExpectAt(v[0], 0, 0);
    for (int i = 1; i <= 8; ++i) {
        const float phi = (45.0f * float(i) - 22.5f) * Mathf::kDeg2Rad;
        ExpectAt(v[size_t(i)], 0.375f * std::sin(phi), 0.375f * std::cos(phi));
    }
    for (size_t i = 0; i < t.size(); i += 3) EXPECT_LT(Winding(v, t, i), 0);

    // Diamond ring: corners up, left, down, right; radius +- width along each corner.
    UtilShape::BuildCircleRing({}, Quaternion::Identity(), 0.3625f, 0.05f, 4, 2, v, t);
    ASSERT_EQ(v.size(), 16u);
    ASSERT_EQ(t.size(), 24u);
    ExpectAt(v[0], 0, 0.4125f);
    ExpectAt(v[1], 0, 0.3125f);
    ExpectAt(v[2], -0.3125f, 0);
    ExpectAt(v[3], -0.4125f, 0);
    EXPECT_EQ(t[0], 2);
    EXPECT_EQ(t[6], 6);
    for (size_t i = 0; i < t.size(); i += 3) {
        std::vector<int> local(t.begin() + long(i), t.begin() + long(i) + 3);
        for (int& k : local) k -= 2;
        EXPECT_LT(Winding(v, local, 0), 0);
    }
}

TEST(ShapeCatalogue, CountsOfEveryShape) {
    ShapeCatalogue c = Built();
    struct Case {
        const Shape& s;
        size_t verts, indices;
        const char* name;
    } cases[] = {
        {c.GetShape(CellType::TYPE1), 6, 21, "triangle"},
        // Feathered: a core rim and a faded twin per corner, the fill and a strip per side.
        {c.GetShape(CellType::TYPE2), 8, 30, "diamond"},
        {c.GetShape(CellType::TYPE3), 8, 30, "square"},
        {c.GetShape(CellType::MULTI), 16, 66, "octagon"},
        {c.GetEndingShape(CellType::TYPE1), 6, 21, "triangle ending"},
        {c.GetOutlineShape(CellType::TYPE1), 12, 54, "triangle outline"},
        // Feathered rings: two core rims and two faded ones, three strips per side.
        {c.GetOutlineShape(CellType::TYPE2), 16, 72, "diamond outline"},
        {c.GetOutlineShape(CellType::MULTI), 32, 144, "octagon outline"},
        {c.GetMultiPip(), 8, 30, "pip"},
        {c.GetShape(CellType::Null), 0, 0, "empty"},
        {c.GetEndingShape(CellType::MULTI), 0, 0, "multi ending"},
        {c.GetOutlineShape(CellType::Null), 0, 0, "empty outline"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.s.verts.size(), k.verts) << k.name;
        EXPECT_EQ(k.s.tris.size(), k.indices) << k.name;
        for (int i : k.s.tris) EXPECT_LT(size_t(i), k.verts) << k.name;
    }
}

TEST(ShapeCatalogue, EveryShapeWindsClockwise) {
    ShapeCatalogue c = Built();
    const CellType kinds[] = {CellType::TYPE1, CellType::TYPE2, CellType::TYPE3, CellType::MULTI};
    for (CellType k : kinds)
        for (const Shape* s : {&c.GetShape(k), &c.GetEndingShape(k), &c.GetOutlineShape(k)}) {
            // With a fringe open, so that the faded strips have an area to wind.
            std::vector<Vector3> placed;
            Feather::Place(*s, 0.01f, placed);
            for (size_t i = 0; i < s->tris.size(); i += 3)
                EXPECT_LT(Winding(placed, s->tris, i), 0) << int(k) << " tri " << i;
        }
}

TEST(ShapeCatalogue, TriangleFadeFollowsTheScreenSize) {
    ShapeCatalogue c = Built(1080, 1920);
    const Shape& tri = c.GetShape(CellType::TYPE1);
    const float h = ShapeCatalogue::HalfCellHeight();
    EXPECT_NEAR(h, 0.7954951f, 1e-6f);
    EXPECT_NEAR(tri.verts[0].y, 0.5f * h * 1.0125f, 1e-6f); // circumradius ~0.40272
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tri.verts[size_t(3 + i)].x, tri.verts[size_t(i)].x * 1.03125f / 1.0125f, 1e-6f);
        EXPECT_NEAR(tri.verts[size_t(3 + i)].y, tri.verts[size_t(i)].y * 1.03125f / 1.0125f, 1e-6f);
    }
    // Outline rings at the size factors 1.025 - a, 1.025, 1.35 + a, 1.35 + 2a with a = 27 / 1920.
    const float a = 27.0f / 1920.0f;
    const Shape& ring = c.GetOutlineShape(CellType::TYPE1);
    const float factors[4] = {1.025f - a, 1.025f, 1.35f + a, 1.35f + 2 * a};
    for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(ring.verts[size_t(3 * r)].y, 0.5f * h * 0.75f * factors[r], 1e-6f) << r;
}

TEST(ShapeCatalogue, FlashRingsScaleTheirRadiusOnly) {
    ShapeCatalogue c = Built();
    // The true outline of a ring runs from radius - width to radius + width along each corner.
    auto corners = [](const Shape& s) {
        float lo = 1e9f, hi = 0;
        for (const Vector3& v : s.verts) {
            lo = std::min(lo, v.Magnitude());
            hi = std::max(hi, v.Magnitude());
        }
        return std::pair{lo, hi};
    };
    Shape big = c.GetNegShape(CellType::TYPE2, 2.5f);
    ASSERT_EQ(big.verts.size(), 16u);
    EXPECT_NEAR(corners(big).first, 0.9296875f - 0.0125f, 1e-5f);
    EXPECT_NEAR(corners(big).second, 0.9296875f + 0.0125f, 1e-5f);
    EXPECT_EQ(c.GetNegShape(CellType::TYPE1, 1).verts.size(), 12u);
    EXPECT_EQ(c.GetNegShape(CellType::MULTI, 1).verts.size(), 32u);
    Shape sq = c.GetNegShape(CellType::TYPE3, 1);
    EXPECT_NEAR(corners(sq).second, 0.371875f + 0.0125f, 1e-5f);
    // A square: its corners on the diagonals.
    for (const Vector3& v : sq.verts) EXPECT_NEAR(std::fabs(v.x), std::fabs(v.y), 1e-5f);
    EXPECT_TRUE(c.GetNegShape(CellType::Null, 1).Empty());
}

// Every cell of a kind flashing at one scale draws the same ring: built once, shared, and never changed
// under a cell still holding it.
TEST(ShapeCatalogue, FlashRingsAtOneScaleAreOneSharedRing) {
    ShapeCatalogue c = Built();
    const std::shared_ptr<const Shape> ring = c.NegShape(CellType::TYPE2, 1.5f);
    EXPECT_EQ(c.NegShape(CellType::TYPE2, 1.5f).get(), ring.get());
    const Shape built = c.GetNegShape(CellType::TYPE2, 1.5f);
    const std::shared_ptr<const Shape> larger = c.NegShape(CellType::TYPE2, 2.0f);
    EXPECT_NE(larger.get(), ring.get());
    EXPECT_EQ(larger->verts, c.GetNegShape(CellType::TYPE2, 2.0f).verts);
    EXPECT_EQ(c.NegShape(CellType::MULTI, 2.0f)->verts, c.GetNegShape(CellType::MULTI, 2.0f).verts);
    EXPECT_EQ(c.NegShape(CellType::TYPE2, 2.0f).get(), larger.get()) << "each kind keeps its own";
    EXPECT_EQ(ring->verts, built.verts) << "the ring held at the old scale is left as it was";
    EXPECT_EQ(ring->tris, built.tris);
}

TEST(ShapeCatalogue, TriangleColourArraysFadeToTransparent) {
    ShapeCatalogue c = Built();
    const Palette p = Palette::Fallback();
    ASSERT_EQ(c.shape1Colours.size(), 6u);
    ASSERT_EQ(c.shape1OutlineColours.size(), 12u);
    for (int i = 0; i < 6; ++i) {
        const Color want = p.GetCellColour(CellType::TYPE1);
        EXPECT_EQ(c.shape1Colours[size_t(i)].r, want.r);
        EXPECT_EQ(c.shape1Colours[size_t(i)].a, i < 3 ? 1.0f : 0.0f);
        EXPECT_EQ(c.shape1EndingColours[size_t(i)].a, i < 3 ? 1.0f : 0.0f);
    }
    for (int i = 0; i < 12; ++i) {
        const bool solid = i >= 3 && i < 9;
        EXPECT_EQ(c.shape1OutlineColours[size_t(i)].a, solid ? 1.0f : 0.0f);
        EXPECT_EQ(c.shape1OutlineColours[size_t(i)].g, p.GetCellAltColour(CellType::TYPE1).g);
        EXPECT_EQ(c.shape1OutlinePosColours[size_t(i)].g, p.GetPositiveColour().g);
    }
    ExpectAt(c.GetBackgroundConnectionMesh()->vertices[0], -0.5f, 0.03f);
}

TEST(Feather, AFillKeepsItsSizeAndABandThinnerThanTheFringeShowsItsCoverage) {
    // A unit square: with a fringe of 0.1 the core is inset by 0.05 and the faded rim outset by 0.05.
    Shape square;
    Feather::Polygon({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}, square);
    std::vector<Vector3> v;
    Feather::Place(square, 0.1f, v);
    ASSERT_EQ(v.size(), 8u);
    ExpectAt(v[0], -0.95f, 0.95f);
    ExpectAt(v[4], -1.05f, 1.05f);
    std::vector<Color> c;
    Feather::Paint(square, 0.1f, Color::White(), c);
    EXPECT_EQ(c[0].a, 1);
    EXPECT_EQ(c[4].a, 0);

    // A square ring 0.02 thick under a fringe of 0.1: the core rims meet on the middle line and are seen
    // at a fifth of the colour's alpha, the faded rims reach half a fringe beyond each side.
    Shape ring;
    Feather::Ring({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}},
                  {{-0.98f, 0.98f, 0}, {0.98f, 0.98f, 0}, {0.98f, -0.98f, 0}, {-0.98f, -0.98f, 0}}, ring);
    Feather::Place(ring, 0.1f, v);
    Feather::Paint(ring, 0.1f, Color(1, 1, 1, 0.5f), c);
    ASSERT_EQ(v.size(), 16u);
    ExpectAt(v[0], -0.99f, 0.99f);        // inner core
    ExpectAt(v[4], -0.99f, 0.99f);        // outer core
    ExpectAt(v[8], -0.93f, 0.93f, 1e-4f); // inner fade
    ExpectAt(v[12], -1.05f, 1.05f);       // outer fade
    EXPECT_NEAR(c[0].a, 0.5f * 0.2f, 1e-4f);
    EXPECT_EQ(c[12].a, 0);
    // Wide enough for the fringe: full colour.
    Feather::Paint(ring, 0.01f, Color::White(), c);
    EXPECT_EQ(c[0].a, 1);
}
