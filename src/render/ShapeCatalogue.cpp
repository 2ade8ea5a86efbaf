// Construction and colouring of the shape catalogue.
#include "render/ShapeCatalogue.h"

#include "core/ExtensionMethods.h"
#include "render/Feather.h"
#include "render/UtilShape.h"

#include <algorithm>
#include <cmath>

using UtilShape::ViewTurn;

namespace {
// Builds the vertex data for the cell, outline, ending and background shapes, and the colours that
// go with the triangle kind. InitShapes must run first: it stores the screen size, builds the
// shapes and feathers those that need it. RebuildMeshes then takes a palette, fills the two shared
// background meshes and rebuilds the triangle colour lists, whose runs must match the vertex order
// laid down by InitShapes. The getters hand out references to the stored shapes, while GetNegShape
// builds a ring at the requested scale into the caller's shape.
constexpr int SHAPE1_TRIS[21] = {0, 1, 2, 0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 3, 2, 3, 0};

// A filled polygon built by one of the UtilShape builders, given a feathered edge: its rim is every vertex
// of a quad, or every vertex after the centre of a fan.
void FeatherFill(Shape& s, size_t firstRimVertex) {
    // The rim is copied out first because Feather::Polygon writes its result into the same shape.
    std::vector<Vector3> rim(s._Verts.begin() + long(firstRimVertex), s._Verts.end());
    Feather::Polygon(rim, s);
}

// A polygon ring of BuildCircleRing (four vertices a side: outer corner, inner corner, inner next,
// outer next; corners counter-clockwise) as a ring feathered on both rims.
void FeatherRing(Shape& s) {
    std::vector<Vector3> outer, inner;
    // Takes the first two vertices of each side's four, so a square ring of 16 vertices yields 4
    // outer and 4 inner corners.
    for (size_t i = 0; i + 3 < s._Verts.size(); i += 4) {
        outer.push_back(s._Verts[i]);
        inner.push_back(s._Verts[i + 1]);
    }
    // Both lists are reversed, which turns the order clockwise and keeps each outer corner paired
    // with its inner one.
    std::reverse(outer.begin(), outer.end());
    std::reverse(inner.begin(), inner.end());
    Feather::Ring(outer, inner, s);
}

// Each run is a vertex count and its colour: {3, c}, {3, faded c} gives six entries for a
// six-vertex triangle.
void FillColours(std::vector<Color>& out, std::initializer_list<std::pair<int, Color>> runs) {
    out.clear();
    for (auto& [n, c] : runs) out.insert(out.end(), size_t(n), c);
}
} // namespace

float ShapeCatalogue::HalfCellHeight() {
    // Half the diagonal of a square of side 1.125, about 0.795.
    return Vector2::Distance({0, 0.5625f}, {0.5625f, 0});
}

void ShapeCatalogue::BuildTriVerts(float scale, std::vector<Vector3>& verts) const {
    verts.clear();
    // The corners form an upright equilateral triangle, 0.5 from the centre before scaling, listed
    // top, right, left. The index tables rely on that order.
    float k = _half_cell_height * scale;
    verts.push_back(Vector3(0, 0.5f, 0) * k);
    verts.push_back(Vector3(0.4330127f, -0.25f, 0) * k);
    verts.push_back(Vector3(-0.4330128f, -0.25f, 0) * k);
}

void ShapeCatalogue::BuildShape1AAVerts(float scale, std::vector<Vector3>& out) const {
    std::vector<Vector3> inner, outer;
    BuildTriVerts(scale * _tri_size * _Scale, inner);
    // Dividing by scale cancels the later multiplication, so the fade keeps one width at any size:
    // at scale 0.25 the allowance is four times larger and is then quartered. The max avoids
    // dividing by zero on an unset screen width.
    float aa = 1.0f / float(std::max(_ScreenW, 1)) * _tri_aa_pixels / scale;
    BuildTriVerts((aa + _tri_size) * _Scale * scale, outer);
    out.clear();
    out.insert(out.end(), inner.begin(), inner.end());
    out.insert(out.end(), outer.begin(), outer.end());
}

void ShapeCatalogue::BuildShape1OutlineAAVerts(float scale, float width, std::vector<Vector3>& out) const {
    float a = 1.0f / float(std::max({_ScreenW, _ScreenH, 1})) * _tri_aa_pixels / scale;
    out.clear();
    std::vector<Vector3> ring;
    // Four nested triangles from the inside out, 12 vertices in all: the first and last are the
    // transparent edges and the middle two bound the solid band. The colour runs of 3, 6 and 3 in
    // RebuildMeshes depend on this order.
    for (float f : {_tri_size - width - a, _tri_size - width, _tri_size + a, _tri_size + 2 * a}) {
        BuildTriVerts(f * _Scale * scale, ring);
        out.insert(out.end(), ring.begin(), ring.end());
    }
}

void ShapeCatalogue::InitShapes(int screenWidth, int screenHeight) {
    _ShapesInit = true;
    // Stored before any building, because the triangle builders derive their fade width from the
    // screen size.
    _ScreenW = screenWidth;
    _ScreenH = screenHeight;
    const Vector3 zero = Vector3::zero();
    const float bodyScale = 0.5625f;

    BuildShape1AAVerts(1, _Cell1Shape._Verts);
    // Vertices 0 to 2 are the solid triangle and 3 to 5 the faded outer one, so the 21 indices
    // make one core triangle and two more along each of the three sides.
    _Cell1Shape._Tris.assign(std::begin(SHAPE1_TRIS), std::end(SHAPE1_TRIS));
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::one() * bodyScale, 0, _Cell2Shape._Verts,
                         _Cell2Shape._Tris);
    UtilShape::BuildQuad(zero, ViewTurn(0), Vector3::one() * bodyScale, 0, _Cell3Shape._Verts,
                         _Cell3Shape._Tris);
    UtilShape::BuildCircle(zero, ViewTurn(11.25f), Vector3::one(), 0.375f, 8, 0, _CellMultiShape._Verts,
                           _CellMultiShape._Tris);
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::one() * (0.15f * _Scale), 0, _MultiPipShape._Verts,
                         _MultiPipShape._Tris);
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::one() * bodyScale, 0, _BackgroundShape._Verts,
                         _BackgroundShape._Tris);
    UtilShape::BuildQuad(zero, Quaternion::identity(), Vector3(1, 0.06f, 1), 0,
                         _BackgroundConnectionShape._Verts, _BackgroundConnectionShape._Tris);

    BuildShape1AAVerts(0.25f, _Cell1EndingShape._Verts);
    _Cell1EndingShape._Tris.assign(std::begin(SHAPE1_TRIS), std::end(SHAPE1_TRIS));
    const float endScale = _Scale * endingScale * _Scale;
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::one() * endScale, 0, _Cell2EndingShape._Verts,
                         _Cell2EndingShape._Tris);
    UtilShape::BuildQuad(zero, ViewTurn(0), Vector3::one() * endScale, 0, _Cell3EndingShape._Verts,
                         _Cell3EndingShape._Tris);

    BuildShape1OutlineAAVerts(1, 0.325f, _Cell1OutlineShape._Verts);
    _Cell1OutlineShape._Tris.clear();
    // Joins each triangle to the next one outwards: three strips of six triangles, 54 indices. The
    // last strip starts at vertex 6 and reaches vertex 11.
    for (int r = 0; r < 3; ++r) {
        int b = 3 * r;
        for (int t : {b, b + 3, b + 4, b, b + 4, b + 1, b + 1, b + 4, b + 5, b + 1, b + 5, b + 2, b + 2,
                      b + 5, b + 3, b + 2, b + 3, b})
            _Cell1OutlineShape._Tris.push_back(t);
    }
    UtilShape::BuildCircleRing(zero, Quaternion::identity(), 0.3625f, 0.05f, 4, 0, _Cell2OutlineShape._Verts,
                               _Cell2OutlineShape._Tris);
    UtilShape::BuildCircleRing(zero, ViewTurn(45), 0.3625f, 0.05f, 4, 0, _Cell3OutlineShape._Verts,
                               _Cell3OutlineShape._Tris);
    UtilShape::BuildCircleRing(zero, ViewTurn(22.5f), 0.345f, 0.04f, 8, 0, _CellMultiOutlineShape._Verts,
                               _CellMultiOutlineShape._Tris);

    // Every filled shape but the triangle kind (which fades by its own allowance) gets a feathered edge
    // on its true outline.
    for (Shape* quad : {&_Cell2Shape, &_Cell3Shape, &_MultiPipShape, &_BackgroundShape,
                        &_BackgroundConnectionShape, &_Cell2EndingShape, &_Cell3EndingShape})
        FeatherFill(*quad, 0);
    // Vertex 0 of the circle fan is its centre, which is not part of the rim.
    FeatherFill(_CellMultiShape, 1);
    for (Shape* ring : {&_Cell2OutlineShape, &_Cell3OutlineShape, &_CellMultiOutlineShape})
        FeatherRing(*ring);
}

void ShapeCatalogue::SetBackgroundFringe(float fringe) {
    // Changes within 2 percent of the applied fringe are ignored to spare refilling the meshes: at
    // 0.05, a step up to 0.001 does nothing. The comparison is with the last applied value, so a
    // slow drift still gets through once it adds up.
    if (std::fabs(fringe - _BackgroundFringe) <= 0.02f * _BackgroundFringe) return;
    _BackgroundFringe = fringe;
    FillBackground();
}

void ShapeCatalogue::FillBackground() {
    // Every tile and bar shows these two meshes: changed in place, past any one renderer.
    PictureChanges::Mark();
    Feather::Fill(*_BackgroundMesh, _BackgroundShape, _BackgroundFringe, bg_colour);
    Feather::Fill(*_BackgroundConnectionMesh, _BackgroundConnectionShape, _BackgroundFringe, bg_colour);
}

void ShapeCatalogue::RebuildMeshes(const TavoPalette& palette) {
    using ExtensionMethods::WithAlpha;
    // Set before FillBackground, which reads it; SetBackgroundFringe later refills with this same
    // colour.
    bg_colour = palette.GetTileColour();

    FillBackground();

    Color t1 = palette.GetCellColour(CellType::TYPE1);
    Color pos = palette.GetPositiveColour();
    Color alt = palette.GetCellAltColour(CellType::TYPE1);
    FillColours(shape1_colours, {{3, t1}, {3, WithAlpha(t1, 0)}});
    FillColours(shape1_ending_colours, {{3, pos}, {3, WithAlpha(pos, 0)}});
    // Transparent, solid, solid, transparent, following the four nested triangles of the outline.
    FillColours(shape1_outline_colours, {{3, WithAlpha(alt, 0)}, {6, alt}, {3, WithAlpha(alt, 0)}});
    FillColours(shape1_outline_pos_colours, {{3, WithAlpha(pos, 0)}, {6, pos}, {3, WithAlpha(pos, 0)}});
}

const Shape& ShapeCatalogue::GetShape(CellType a_CellType) const {
    switch (a_CellType) {
    case CellType::MULTI:
        return _CellMultiShape;
    case CellType::TYPE1:
        return _Cell1Shape;
    case CellType::TYPE2:
        return _Cell2Shape;
    case CellType::TYPE3:
        return _Cell3Shape;
    default:
        return _NullShape;
    }
}

// Only the three plain types have an ending shape; MULTI gets the empty one, so callers must
// accept a shape without vertices.
const Shape& ShapeCatalogue::GetEndingShape(CellType a_CellType) const {
    switch (a_CellType) {
    case CellType::TYPE1:
        return _Cell1EndingShape;
    case CellType::TYPE2:
        return _Cell2EndingShape;
    case CellType::TYPE3:
        return _Cell3EndingShape;
    default:
        return _NullShape;
    }
}

const Shape& ShapeCatalogue::GetOutlineShape(CellType a_CellType) const {
    switch (a_CellType) {
    case CellType::MULTI:
        return _CellMultiOutlineShape;
    case CellType::TYPE1:
        return _Cell1OutlineShape;
    case CellType::TYPE2:
        return _Cell2OutlineShape;
    case CellType::TYPE3:
        return _Cell3OutlineShape;
    default:
        return _NullShape;
    }
}

// The scale multiplies the ring's radius but not its thickness, so a larger ring stays equally
// thin: TYPE1 at scale 2 has radius 0.732 and still 0.015 for the band.
void ShapeCatalogue::GetNegShape(CellType a_CellType, float scale, Shape& out) const {
    const Vector3 zero = Vector3::zero();
    switch (a_CellType) {
    case CellType::MULTI:
        UtilShape::BuildCircleRing(zero, ViewTurn(22.5f), 0.3675f * scale, 0.01f, 8, 0, out._Verts,
                                   out._Tris);
        break;
    case CellType::TYPE1:
        UtilShape::BuildCircleRing(zero, ViewTurn(0), 0.366f * scale, 0.015f, 3, 0, out._Verts, out._Tris);
        break;
    case CellType::TYPE2:
        UtilShape::BuildCircleRing(zero, ViewTurn(0), 0.371875f * scale, 0.0125f, 4, 0, out._Verts,
                                   out._Tris);
        break;
    case CellType::TYPE3:
        UtilShape::BuildCircleRing(zero, ViewTurn(45), 0.371875f * scale, 0.0125f, 4, 0, out._Verts,
                                   out._Tris);
        break;
    default:
        // Clears a reused shape so that no earlier ring remains, and returns because there is
        // nothing to feather.
        out = Shape{};
        return;
    }
    // Must follow directly on the ring builder, since it reads the four vertices a side and then
    // replaces them.
    FeatherRing(out);
}
