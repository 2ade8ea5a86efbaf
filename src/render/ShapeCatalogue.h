// The board's cell shapes, the triangle kind's colour arrays and the two shared background meshes.
#pragma once
#include "board/BoardData.h"
#include "engine/Mesh.h"
#include "render/Palette.h"
#include "render/Shape.h"

#include <array>
#include <memory>
#include <vector>

// Built once (InitShapes) for a screen size, recoloured on every palette change (RebuildMeshes). The
// shapes other than the triangle kind's are feathered (Feather.h): their users place the fringe.
// Every shape, mesh and colour array is shared: users copy them into their own meshes and never
// change them.
class ShapeCatalogue {
public:
    static constexpr float kScale = 0.75f;
    static constexpr float kTriSize = 1.35f;
    static constexpr float kTriAaPixels = 27.0f;
    static constexpr float kEndingScale = 0.3f;
    // Distance between (0, 0.5625) and (0.5625, 0): the unit of the triangle kind and the button meshes.
    static float HalfCellHeight();

    // Builds every shape for a screen of that many pixels (the triangle kind's fade depends on it).
    void InitShapes(int screenWidth, int screenHeight);
    bool IsInit() const { return shapesInit_; }
    // Recolours the shared meshes and colour arrays from the palette.
    void RebuildMeshes(const Palette& palette);

    const Shape& GetShape(CellType cellType) const;
    const Shape& GetEndingShape(CellType cellType) const;
    const Shape& GetOutlineShape(CellType cellType) const;
    // The flash ring of a kind; only its radius follows scale. Writes into `out` (reusing its storage).
    void GetNegShape(CellType cellType, float scale, Shape& out) const;
    Shape GetNegShape(CellType cellType, float scale) const {
        Shape s;
        GetNegShape(cellType, scale, s);
        return s;
    }
    // The same, shared: every cell flashing at that scale gets the one ring, built once.
    std::shared_ptr<const Shape> NegShape(CellType cellType, float scale);
    const Shape& GetMultiPip() const { return multiPipShape_; }
    const std::shared_ptr<Mesh>& GetBackgroundMesh() const { return backgroundMesh_; }
    const std::shared_ptr<Mesh>& GetBackgroundConnectionMesh() const { return backgroundConnectionMesh_; }
    // Places the shared background meshes' feathered edges for that fringe width (one screen pixel in
    // the tiles' units); a change under 2 % does nothing.
    void SetBackgroundFringe(float fringe);
    float BackgroundFringe() const { return backgroundFringe_; }

    // The palette's tile colour (Palette::GetTileColour): tiles, bars and grid lines.
    Color bgColour;
    std::vector<Color> shape1Colours;
    std::vector<Color> shape1EndingColours;
    std::vector<Color> shape1OutlineColours;
    std::vector<Color> shape1OutlinePosColours;

    // Triangle kind builders, exposed for the translucent shape under the finger and for tests.
    void BuildTriVerts(float scale, std::vector<Vector3>& verts) const;
    void BuildShape1AAVerts(float scale, std::vector<Vector3>& out) const;
    void BuildShape1OutlineAAVerts(float scale, float width, std::vector<Vector3>& out) const;

private:
    void FillBackground();

    bool shapesInit_ = false;
    float backgroundFringe_ = 0;
    float halfCellHeight_ = HalfCellHeight();
    int screenW_ = 1080, screenH_ = 1920;
    Shape nullShape_;
    Shape cell1Shape_, cell2Shape_, cell3Shape_, cellMultiShape_;
    Shape cell1EndingShape_, cell2EndingShape_, cell3EndingShape_;
    Shape cell1OutlineShape_, cell2OutlineShape_, cell3OutlineShape_, cellMultiOutlineShape_;
    Shape multiPipShape_, backgroundShape_, backgroundConnectionShape_;
    std::shared_ptr<Mesh> backgroundMesh_ = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> backgroundConnectionMesh_ = std::make_shared<Mesh>();
    std::vector<Vector3> shape1Verts_, shape1VertsOuter_;
    // The last flash ring handed out for each kind (by CellType), and its scale.
    struct NegRing {
        float scale = -1;
        std::shared_ptr<const Shape> shape;
    };
    std::array<NegRing, 5> negRings_;
};
