// Placement of the background tiles and bars around the cells in use, and the background plane.
#include "render/BackgroundView.h"

#include "engine/Random.h"
#include "render/BackgroundCellView.h"
#include "render/BackgroundConnectionView.h"
#include "render/Feather.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"
#include "render/TavoGrid.h"
#include "render/UtilShape.h"

#include <algorithm>

// Builds a backdrop plane once, then lays out pooled tiles and bars each time PlaceCells is
// called. Init must run before the rest, since it fills the direction tables and creates the
// renderer that RebuildPlane writes to. PlaceCells hides the whole pool, then takes tiles and bars
// by a running index through TakeTile and TakeBar, which create an object only when the pool is
// too short. Palette swaps recolour the plane, and a slide-in lays the field out again with new
// random bars.
void BackgroundView::Init() {
    // The three tables share one index: grid step, bar offset and bar angle for the same
    // direction. Even indices are orthogonal and odd ones diagonal, which PlaceCells relies on.
    // Grid y and world y have opposite signs, so step (0, -1) goes with offset (0, 0.5) and angle
    // 90.
    static constexpr IntVector2 GRID[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                           {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    static constexpr Vector3 OFFSET[8] = {{0, 0.5f, 0},  {0.5f, 0.5f, 0},   {0.5f, 0, 0},  {0.5f, -0.5f, 0},
                                          {0, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0, 0}, {-0.5f, 0.5f, 0}};
    static constexpr float ANGLE[8] = {90, 45, 0, 315, 270, 225, 180, 135};
    for (int a = 0; a < 8; ++a) {
        _connection_grid_offsets[a] = GRID[a];
        _connection_offsets[a] = OFFSET[a];
        _connection_rotations[a] = ANGLE[a];
    }
    GameObject* plane = scene().CreateObject("Background Plane", gameObject());
    background_mesh = plane->AddComponent<MeshRenderer>();
    background_mesh->sortingOrder = ORDER_PLANE;
    background_mesh->backdrop = true;
    RebuildPlane();
    GameView::Instance()->EventPaletteSwapped.Add(this, &BackgroundView::RebuildPlane);
    GameView::Instance()->EventSlideIn.Add(this, &BackgroundView::OnSlideIn);
    _Subscribed = true;
}

void BackgroundView::OnSlideIn() {
    // PlaceCells reads the set only during the call and keeps no pointer to it.
    PlaceCells(&GameView::Instance()->LevelCells());
}

void BackgroundView::OnDestroy() {
    if (_Subscribed && GameView::Exists()) {
        GameView::Instance()->EventPaletteSwapped.Remove(this, &BackgroundView::RebuildPlane);
        GameView::Instance()->EventSlideIn.Remove(this, &BackgroundView::OnSlideIn);
    }
    MonoSingleton<BackgroundView>::OnDestroy();
}

// The background colour is stored in the vertices, so a palette swap has to write them again. The
// colours come after BuildQuad because their number is taken from the vertex array.
void BackgroundView::RebuildPlane() {
    Mesh& m = background_mesh->EditMesh();
    UtilShape::BuildQuad(Vector3::zero(), Quaternion::identity(), Vector3::one() * 100.0f, 0, m.vertices,
                         m.triangles);
    m.colors.assign(m.vertices.size(), GameView::Instance()->currentPalette.GetBackgroundColour());
    background_mesh->transform().localPosition = {0, 0, PLANE_Z};
}

void BackgroundView::LateUpdate() {
    // Tiles and bars share two meshes and this object's scale: one fringe for all, one screen pixel.
    if (GameView::Exists())
        GameView::Instance()->Shapes().SetBackgroundFringe(Feather::PixelFringe(transform()));
}

// Precondition: i is at most the current pool size. One object is added per call, so an index
// further ahead would still be out of range; PlaceCells counts up by one from 0.
MeshRenderer* BackgroundView::TakeTile(int i) {
    if (i >= _CellRenderers.size) {
        GameObject* go = scene().CreateObject("Background Tile", gameObject());
        auto* r = go->AddComponent<MeshRenderer>();
        r->sortingOrder = ORDER_TILES;
        r->material = Material::AlphaBlended;
        r->backdrop = true;
        // Its Awake looks up the MeshRenderer on the same object and does not set the shared mesh
        // if there is none, so the renderer is added before it.
        go->AddComponent<BackgroundCellView>();
        _Cells.Add(go);
        _CellRenderers.Add(r);
    }
    return _CellRenderers[i];
}

// Same rule as TakeTile: indices are asked for in sequence, so one new object is enough.
MeshRenderer* BackgroundView::TakeBar(int i) {
    if (i >= _CellConnectionRenderers.size) {
        GameObject* go = scene().CreateObject("Background Bar", gameObject());
        auto* r = go->AddComponent<MeshRenderer>();
        r->sortingOrder = ORDER_TILES;
        r->material = Material::AlphaBlended;
        r->backdrop = true;
        go->AddComponent<BackgroundConnectionView>();
        _CellConnections.Add(go);
        _CellConnectionRenderers.Add(r);
    }
    return _CellConnectionRenderers[i];
}

void BackgroundView::PlaceCells(const std::unordered_set<IntVector2>* ignore_cells) {
    // The upper bounds are exclusive: x runs from -33 to 36 and y from -16 to 23, which gives 70 *
    // 40 = 2800 tiles when nothing is ignored.
    _minX = -33;
    _maxX = 37;
    _minY = -16;
    _maxY = 24;
    _connections_minX = Mathf::RoundToInt(float(_minX) * 0.5f);
    _connections_maxX = Mathf::RoundToInt(float(_maxX) * 0.5f);
    // Bars use half the tile range, so y runs from -8 to 11 for them and they stay around the
    // middle of the field.
    _connections_minY = Mathf::RoundToInt(float(_minY) * 0.5f);
    _connections_maxY = Mathf::RoundToInt(float(_maxY) * 0.5f);
    auto ignored = [&](IntVector2 p) { return ignore_cells && ignore_cells->count(p) > 0; };

    // Everything is hidden first, because a layout that needs fewer objects than the last one
    // would otherwise leave the surplus on screen.
    for (MeshRenderer* r : _CellRenderers) r->visible = false;
    for (MeshRenderer* r : _CellConnectionRenderers) r->visible = false;

    const TavoGrid* grid = TavoGrid::Instance();
    int i = 0;
    for (int x = _minX; x < _maxX; ++x)
        for (int y = _minY; y < _maxY; ++y) {
            if (ignored({x, y})) continue;
            MeshRenderer* r = TakeTile(i);
            Vector3 w = grid->GridToWorld(x, y);
            r->transform().localPosition = {w.x, w.y, TILE_Z};
            r->visible = true;
            ++i;
        }
    _TilesShown = i;

    _connected_cells.clear();
    // Chance of trying a bar at each position: 50 trytes give 0.25, and 200 or more give 1.
    const float p = Mathf::Clamp01(float(RenderHooks::Get().TryteCount()) / FULL_DENSITY_TRYTES);
    i = 0;
    for (int x = _connections_minX; x < _connections_maxX; ++x)
        for (int y = _connections_minY; y < _connections_maxY; ++y) {
            const float roll = Random::Value();
            // The separate test for p <= 0 matters when the roll is exactly 0, which is not
            // greater than a p of 0 and would let a bar through.
            if (p <= 0 || roll > p) continue;
            const IntVector2 c{x, y};
            if (ignored(c)) continue;
            const int a = Random::Range(0, 8);
            const IntVector2 n = c + _connection_grid_offsets[a];
            if (ignored(n)) continue;
            // A diagonal bar is dropped when both cells beside it already have bars, as it could
            // cross one that joins them. For c = (2, 3) and a = 1 the bar goes to (3, 2), and the
            // cells tested are (2, 2) and (3, 3). The set records cells, not pairs, so two cells
            // joined to other neighbours also block it.
            if (a % 2 == 1) {
                // The two orthogonal neighbours beside the diagonal: directions a - 1 and a + 1.
                const IntVector2 s0 = c + _connection_grid_offsets[a - 1];
                // The wrap is needed for a = 7, whose next direction is index 0; a - 1 needs none
                // because a is odd here.
                const IntVector2 s1 = c + _connection_grid_offsets[(a + 1) % 8];
                if (_connected_cells.count(s0) && _connected_cells.count(s1)) continue;
            }
            MeshRenderer* r = TakeBar(i);
            Vector3 w = grid->GridToWorld(x, y);
            r->transform().localPosition = Vector3(w.x, w.y, TILE_Z) + _connection_offsets[a];
            // Set on each use, because a pooled bar still has the rotation of its last placement.
            r->transform().localRotation =
                Quaternion::AngleAxis(_connection_rotations[a], Vector3::forward());
            r->visible = true;
            _connected_cells.insert(c);
            _connected_cells.insert(n);
            ++i;
        }
    _BarsShown = i;
}
