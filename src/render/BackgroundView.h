// The decorative field behind the board: a plane, faint diamond tiles and random bars between them.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "engine/Mesh.h"

#include <unordered_set>

// Scene set-up: one object (a child of the board view's object, so it slides with the board). It makes
// its plane, tile and bar objects as its own children. Screens call PlaceCells with the grid positions
// their widgets use; the board view calls it with the level's non-empty cells. The bar density follows
// RenderHooks::TryteCount().
class BackgroundView : public MonoSingleton<BackgroundView> {
public:
    static constexpr float PLANE_Z = 20.0f;
    static constexpr float TILE_Z = 19.0f;
    static constexpr int ORDER_PLANE = -40, ORDER_TILES = -30;
    // Trytes at which every bar position is tried.
    static constexpr float FULL_DENSITY_TRYTES = 200.0f;

    MeshRenderer* background_mesh = nullptr;

    // Shows a tile at every grid position of the field not in ignore_cells (none: every position), and
    // bars between some of them.
    void PlaceCells(const std::unordered_set<IntVector2>* ignore_cells);
    void RebuildPlane();
    // The board view's slide-in: tiles everywhere but on the level's cells.
    void OnSlideIn();

    int TilesShown() const { return _TilesShown; }
    int BarsShown() const { return _BarsShown; }
    const BetterList<MeshRenderer*>& TileRenderers() const { return _CellRenderers; }
    const BetterList<MeshRenderer*>& BarRenderers() const { return _CellConnectionRenderers; }

    void Init() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    MeshRenderer* TakeTile(int i);
    MeshRenderer* TakeBar(int i);

    BetterList<GameObject*> _Cells;
    BetterList<MeshRenderer*> _CellRenderers;
    std::unordered_set<IntVector2> _connected_cells;
    BetterList<GameObject*> _CellConnections;
    BetterList<MeshRenderer*> _CellConnectionRenderers;
    Vector3 _connection_offsets[8];
    float _connection_rotations[8] = {};
    IntVector2 _connection_grid_offsets[8];
    int _minX = -33, _maxX = 37, _minY = -16, _maxY = 24;
    int _connections_minX = -16, _connections_maxX = 18, _connections_minY = -8, _connections_maxY = 12;
    int _TilesShown = 0, _BarsShown = 0;
    bool _Subscribed = false;
};
