// The board's cell shapes, the triangle kind's colour arrays and the two shared background meshes.
#pragma once
#include "board/BoardData.h"
#include "engine/Mesh.h"
#include "render/Shape.h"
#include "render/TavoPalette.h"

#include <memory>
#include <vector>

// Built once (InitShapes) for a screen size, recoloured on every palette change (RebuildMeshes). The
// shapes other than the triangle kind's are feathered (Feather.h): their users place the fringe.
// Every shape, mesh and colour array is shared: users copy them into their own meshes and never
// change them.
class ShapeCatalogue {
public:
    static constexpr float _Scale = 0.75f;
    static constexpr float _tri_size = 1.35f;
    static constexpr float _tri_aa_pixels = 27.0f;
    static constexpr float endingScale = 0.3f;
    // Distance between (0, 0.5625) and (0.5625, 0): the unit of the triangle kind and the button meshes.
    static float HalfCellHeight();

    // Builds every shape for a screen of that many pixels (the triangle kind's fade depends on it).
    void InitShapes(int screenWidth, int screenHeight);
    bool IsInit() const { return _ShapesInit; }
    // Recolours the shared meshes and colour arrays from the palette.
    void RebuildMeshes(const TavoPalette& palette);

    const Shape& GetShape(CellType a_CellType) const;
    const Shape& GetEndingShape(CellType a_CellType) const;
    const Shape& GetOutlineShape(CellType a_CellType) const;
    // The flash ring of a kind; only its radius follows scale. Writes into `out` (reusing its storage).
    void GetNegShape(CellType a_CellType, float scale, Shape& out) const;
    Shape GetNegShape(CellType a_CellType, float scale) const {
        Shape s;
        GetNegShape(a_CellType, scale, s);
        return s;
    }
    const Shape& GetMultiPip() const { return _MultiPipShape; }
    const std::shared_ptr<Mesh>& GetBackgroundMesh() const { return _BackgroundMesh; }
    const std::shared_ptr<Mesh>& GetBackgroundConnectionMesh() const { return _BackgroundConnectionMesh; }
    // Places the shared background meshes' feathered edges for that fringe width (one screen pixel in
    // the tiles' units); a change under 2 % does nothing.
    void SetBackgroundFringe(float fringe);
    float BackgroundFringe() const { return _BackgroundFringe; }

    // The palette's tile colour (TavoPalette::GetTileColour): tiles, bars and grid lines.
    Color bg_colour;
    std::vector<Color> shape1_colours;
    std::vector<Color> shape1_ending_colours;
    std::vector<Color> shape1_outline_colours;
    std::vector<Color> shape1_outline_pos_colours;

    // Triangle kind builders, exposed for the translucent shape under the finger and for tests.
    void BuildTriVerts(float scale, std::vector<Vector3>& verts) const;
    void BuildShape1AAVerts(float scale, std::vector<Vector3>& out) const;
    void BuildShape1OutlineAAVerts(float scale, float width, std::vector<Vector3>& out) const;

private:
    void FillBackground();

    bool _ShapesInit = false;
    float _BackgroundFringe = 0;
    float _half_cell_height = HalfCellHeight();
    int _ScreenW = 1080, _ScreenH = 1920;
    Shape _NullShape;
    Shape _Cell1Shape, _Cell2Shape, _Cell3Shape, _CellMultiShape;
    Shape _Cell1EndingShape, _Cell2EndingShape, _Cell3EndingShape;
    Shape _Cell1OutlineShape, _Cell2OutlineShape, _Cell3OutlineShape, _CellMultiOutlineShape;
    Shape _MultiPipShape, _BackgroundShape, _BackgroundConnectionShape;
    std::shared_ptr<Mesh> _BackgroundMesh = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> _BackgroundConnectionMesh = std::make_shared<Mesh>();
    std::vector<Vector3> _shape1_verts, _shape1_verts_outer;
};
