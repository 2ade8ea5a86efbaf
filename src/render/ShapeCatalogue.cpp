// Construction and colouring of the shape catalogue.
#include "render/ShapeCatalogue.h"

#include "core/ExtensionMethods.h"
#include "render/Feather.h"
#include "render/UtilShape.h"

#include <algorithm>
#include <cmath>

using UtilShape::ViewTurn;

namespace {
// Builds the geometry of the cell kinds, their outlines, endings and background in InitShapes, and
// their colours in RebuildMeshes. The triangle kind carries its soft edge as extra vertices, which
// separate colour lists fade to transparent; the other shapes pass through Feather. InitShapes has
// to run before RebuildMeshes, whose background meshes are filled from the shapes made there.
// Refusal rings are made on demand in NegShape and shared by kind and scale.
constexpr int kShapE1Tris[21] = {0, 1, 2, 0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 3, 2, 3, 0};

// A filled polygon built by one of the UtilShape builders, given a feathered edge: its rim is every vertex
// of a quad, or every vertex after the centre of a fan.
void FeatherFill(Shape& s, size_t firstRimVertex) {
    // The rim is copied out first because s is both the source and the target of Feather::Polygon.
    std::vector<Vector3> rim(s.verts.begin() + long(firstRimVertex), s.verts.end());
    Feather::Polygon(rim, s);
}

// A polygon ring of BuildCircleRing (four vertices a side: outer corner, inner corner, inner next,
// outer next; corners counter-clockwise) as a ring feathered on both rims.
void FeatherRing(Shape& s) {
    std::vector<Vector3> outer, inner;
    // Each side contributes only its own first corners, as its other two are the next side's: a
    // four-sided ring of 16 vertices gives 4 outer and 4 inner points. The i + 3 test also copes
    // with an empty list.
    for (size_t i = 0; i + 3 < s.verts.size(); i += 4) {
        outer.push_back(s.verts[i]);
        inner.push_back(s.verts[i + 1]);
    }
    // Both lists are reversed, so that equal indices still name an outer corner and its inner
    // partner.
    std::reverse(outer.begin(), outer.end());
    std::reverse(inner.begin(), inner.end());
    Feather::Ring(outer, inner, s);
}

void FillColours(std::vector<Color>& out, std::initializer_list<std::pair<int, Color>> runs) {
    out.clear();
    for (auto& [n, c] : runs) out.insert(out.end(), size_t(n), c);
}
} // namespace

float ShapeCatalogue::HalfCellHeight() {
    // The diagonal of a right angle with sides of 0.5625, about 0.795.
    return Vector2::Distance({0, 0.5625f}, {0.5625f, 0});
}

void ShapeCatalogue::BuildTriVerts(float scale, std::vector<Vector3>& verts) const {
    verts.clear();
    // The corners below lie 0.5 from the centre, starting at the top and going clockwise, so the
    // triangle's radius is half of k. The callers rely on this corner order when they join two
    // triangles by index.
    float k = halfCellHeight_ * scale;
    verts.push_back(Vector3(0, 0.5f, 0) * k);
    verts.push_back(Vector3(0.4330127f, -0.25f, 0) * k);
    verts.push_back(Vector3(-0.4330128f, -0.25f, 0) * k);
}

void ShapeCatalogue::BuildShape1AAVerts(float scale, std::vector<Vector3>& out) const {
    std::vector<Vector3> inner, outer;
    BuildTriVerts(scale * kTriSize * kScale, inner);
    // Dividing by scale cancels the multiplication in the next line, so the soft edge is equally
    // wide at every size: at scale 0.25, aa is four times larger and then quartered. A scale of 0
    // is not allowed; a screen width of 0 counts as 1.
    float aa = 1.0f / float(std::max(screenW_, 1)) * kTriAaPixels / scale;
    BuildTriVerts((aa + kTriSize) * kScale * scale, outer);
    out.clear();
    // Inner corners come first, as vertices 0 to 2, and outer ones follow as 3 to 5. The index
    // table and the colour runs in RebuildMeshes depend on this order.
    out.insert(out.end(), inner.begin(), inner.end());
    out.insert(out.end(), outer.begin(), outer.end());
}

void ShapeCatalogue::BuildShape1OutlineAAVerts(float scale, float width, std::vector<Vector3>& out) const {
    float a = 1.0f / float(std::max({screenW_, screenH_, 1})) * kTriAaPixels / scale;
    out.clear();
    std::vector<Vector3> ring;
    // Four triangles from the inside out: faded, solid, solid, faded. They give 12 vertices, which
    // the outline colour runs of 3, 6 and 3 match.
    for (float f : {kTriSize - width - a, kTriSize - width, kTriSize + a, kTriSize + 2 * a}) {
        BuildTriVerts(f * kScale * scale, ring);
        out.insert(out.end(), ring.begin(), ring.end());
    }
}

void ShapeCatalogue::InitShapes(int screenWidth, int screenHeight) {
    shapesInit_ = true;
    // Empties the ring cache; rings that callers still hold live on through their shared pointers.
    negRings_ = {};
    // The screen size must be stored before the first triangle is built, since its soft edge is
    // computed from it.
    screenW_ = screenWidth;
    screenH_ = screenHeight;
    const Vector3 zero = Vector3::Zero();
    const float bodyScale = 0.5625f;

    BuildShape1AAVerts(1, cell1Shape_.verts);
    // One triangle fills the inner corners 0 to 2, and six more join them to the outer corners 3
    // to 5, two for each side.
    cell1Shape_.tris.assign(std::begin(kShapE1Tris), std::end(kShapE1Tris));
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::One() * bodyScale, 0, cell2Shape_.verts,
                         cell2Shape_.tris);
    UtilShape::BuildQuad(zero, ViewTurn(0), Vector3::One() * bodyScale, 0, cell3Shape_.verts,
                         cell3Shape_.tris);
    UtilShape::BuildCircle(zero, ViewTurn(11.25f), Vector3::One(), 0.375f, 8, 0, cellMultiShape_.verts,
                           cellMultiShape_.tris);
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::One() * (0.15f * kScale), 0, multiPipShape_.verts,
                         multiPipShape_.tris);
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::One() * bodyScale, 0, backgroundShape_.verts,
                         backgroundShape_.tris);
    UtilShape::BuildQuad(zero, Quaternion::Identity(), Vector3(1, 0.06f, 1), 0,
                         backgroundConnectionShape_.verts, backgroundConnectionShape_.tris);

    BuildShape1AAVerts(0.25f, cell1EndingShape_.verts);
    cell1EndingShape_.tris.assign(std::begin(kShapE1Tris), std::end(kShapE1Tris));
    const float endScale = kScale * kEndingScale * kScale;
    UtilShape::BuildQuad(zero, ViewTurn(45), Vector3::One() * endScale, 0, cell2EndingShape_.verts,
                         cell2EndingShape_.tris);
    UtilShape::BuildQuad(zero, ViewTurn(0), Vector3::One() * endScale, 0, cell3EndingShape_.verts,
                         cell3EndingShape_.tris);

    BuildShape1OutlineAAVerts(1, 0.325f, cell1OutlineShape_.verts);
    // The loop below appends, so without this a second InitShapes would double the triangles.
    cell1OutlineShape_.tris.clear();
    for (int r = 0; r < 3; ++r) {
        // Joins each triangle of vertices to the next one out: r = 0 links vertices 0-2 with 3-5,
        // and r = 2 links 6-8 with 9-11. Each pass adds six triangles.
        int b = 3 * r;
        for (int t : {b, b + 3, b + 4, b, b + 4, b + 1, b + 1, b + 4, b + 5, b + 1, b + 5, b + 2, b + 2,
                      b + 5, b + 3, b + 2, b + 3, b})
            cell1OutlineShape_.tris.push_back(t);
    }
    UtilShape::BuildCircleRing(zero, Quaternion::Identity(), 0.3625f, 0.05f, 4, 0, cell2OutlineShape_.verts,
                               cell2OutlineShape_.tris);
    UtilShape::BuildCircleRing(zero, ViewTurn(45), 0.3625f, 0.05f, 4, 0, cell3OutlineShape_.verts,
                               cell3OutlineShape_.tris);
    UtilShape::BuildCircleRing(zero, ViewTurn(22.5f), 0.345f, 0.04f, 8, 0, cellMultiOutlineShape_.verts,
                               cellMultiOutlineShape_.tris);

    // Every filled shape but the triangle kind (which fades by its own allowance) gets a feathered edge
    // on its true outline.
    for (Shape* quad : {&cell2Shape_, &cell3Shape_, &multiPipShape_, &backgroundShape_,
                        &backgroundConnectionShape_, &cell2EndingShape_, &cell3EndingShape_})
        FeatherFill(*quad, 0);
    // The circle is a fan, so its centre at vertex 0 is left out of the rim.
    FeatherFill(cellMultiShape_, 1);
    for (Shape* ring : {&cell2OutlineShape_, &cell3OutlineShape_, &cellMultiOutlineShape_})
        FeatherRing(*ring);
}

void ShapeCatalogue::SetBackgroundFringe(float fringe) {
    // Small zoom steps are skipped, as a refill touches every tile. A new palette is not held back
    // by this test, because RebuildMeshes calls FillBackground directly.
    if (std::fabs(fringe - backgroundFringe_) <= 0.02f * backgroundFringe_) return;
    backgroundFringe_ = fringe;
    FillBackground();
}

void ShapeCatalogue::FillBackground() {
    // Every tile and bar shows these two meshes: changed in place, past any one renderer.
    PictureChanges::Mark();
    Feather::Fill(*backgroundMesh_, backgroundShape_, backgroundFringe_, bgColour);
    Feather::Fill(*backgroundConnectionMesh_, backgroundConnectionShape_, backgroundFringe_, bgColour);
}

void ShapeCatalogue::RebuildMeshes(const Palette& palette) {
    using ExtensionMethods::WithAlpha;
    // Set before FillBackground, which reads it.
    bgColour = palette.GetTileColour();

    FillBackground();

    Color t1 = palette.GetCellColour(CellType::TYPE1);
    Color pos = palette.GetPositiveColour();
    Color alt = palette.GetCellAltColour(CellType::TYPE1);
    // The runs must add up to the shape's vertex count: three solid inner corners and three clear
    // outer ones for the six of BuildShape1AAVerts. A change to the vertex layout needs the same
    // change here.
    FillColours(shape1Colours, {{3, t1}, {3, WithAlpha(t1, 0)}});
    FillColours(shape1EndingColours, {{3, pos}, {3, WithAlpha(pos, 0)}});
    FillColours(shape1OutlineColours, {{3, WithAlpha(alt, 0)}, {6, alt}, {3, WithAlpha(alt, 0)}});
    FillColours(shape1OutlinePosColours, {{3, WithAlpha(pos, 0)}, {6, pos}, {3, WithAlpha(pos, 0)}});
}

const Shape& ShapeCatalogue::GetShape(CellType cellType) const {
    switch (cellType) {
    case CellType::MULTI:
        return cellMultiShape_;
    case CellType::TYPE1:
        return cell1Shape_;
    case CellType::TYPE2:
        return cell2Shape_;
    case CellType::TYPE3:
        return cell3Shape_;
    default:
        return nullShape_;
    }
}

const Shape& ShapeCatalogue::GetEndingShape(CellType cellType) const {
    switch (cellType) {
    case CellType::TYPE1:
        return cell1EndingShape_;
    case CellType::TYPE2:
        return cell2EndingShape_;
    case CellType::TYPE3:
        return cell3EndingShape_;
    // MULTI ends here too and gets the empty shape, as it has no ending shape.
    default:
        return nullShape_;
    }
}

const Shape& ShapeCatalogue::GetOutlineShape(CellType cellType) const {
    switch (cellType) {
    case CellType::MULTI:
        return cellMultiOutlineShape_;
    case CellType::TYPE1:
        return cell1OutlineShape_;
    case CellType::TYPE2:
        return cell2OutlineShape_;
    case CellType::TYPE3:
        return cell3OutlineShape_;
    default:
        return nullShape_;
    }
}

std::shared_ptr<const Shape> ShapeCatalogue::NegShape(CellType cellType, float scale) {
    NegRing& ring = negRings_[size_t(cellType) % negRings_.size()];
    // A slot keeps only its latest scale, compared exactly, so switching back and forth between
    // two scales builds a new ring each time.
    if (!ring.shape || ring.scale != scale) {
        // A new ring rather than the old one rebuilt: cells still flashing at the last scale hold it.
        auto shape = std::make_shared<Shape>();
        GetNegShape(cellType, scale, *shape);
        ring = {scale, std::move(shape)};
    }
    return ring.shape;
}

void ShapeCatalogue::GetNegShape(CellType cellType, float scale, Shape& out) const {
    const Vector3 zero = Vector3::Zero();
    switch (cellType) {
    case CellType::MULTI:
        // Scale widens the radius but not the line: at scale 2 the radius goes from 0.3675 to
        // 0.735 while the thickness stays 0.01. The same holds for the other kinds.
        UtilShape::BuildCircleRing(zero, ViewTurn(22.5f), 0.3675f * scale, 0.01f, 8, 0, out.verts, out.tris);
        break;
    case CellType::TYPE1:
        UtilShape::BuildCircleRing(zero, ViewTurn(0), 0.366f * scale, 0.015f, 3, 0, out.verts, out.tris);
        break;
    case CellType::TYPE2:
        UtilShape::BuildCircleRing(zero, ViewTurn(0), 0.371875f * scale, 0.0125f, 4, 0, out.verts, out.tris);
        break;
    case CellType::TYPE3:
        UtilShape::BuildCircleRing(zero, ViewTurn(45), 0.371875f * scale, 0.0125f, 4, 0, out.verts, out.tris);
        break;
    default:
        // Replacing the whole shape also empties the feather lists of a reused out, and the return
        // keeps FeatherRing from running on no vertices.
        out = Shape{};
        return;
    }
    FeatherRing(out);
}
