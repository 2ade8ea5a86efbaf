// The decorative field behind the board: a plane, faint diamond tiles and random bars between them.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "engine/Mesh.h"

#include <unordered_set>

// Scene set-up: one object (a child of the board view's object, so it slides with the board). It makes
// its plane, tile and bar objects as its own children. Screens call PlaceCells with the grid positions
// their widgets use; the board view calls it with the level's non-empty cells. The bar density follows
// RenderHooks::TryteCount().
class GameView;
class GridLayout;

// The board view (its palette, shared meshes and slides) and the grid mapping it is made with outlive it.
class BackgroundView : public Singleton<BackgroundView> {
public:
    BackgroundView(GameView& view, const GridLayout& grid) : view_(view), grid_(grid) {}

    static constexpr float kPlaneZ = 20.0f;
    static constexpr float kTileZ = 19.0f;
    static constexpr int kOrderPlane = -40, kOrderTiles = -30;
    // Trytes at which every bar position is tried.
    static constexpr float kFullDensityTrytes = 200.0f;

    MeshRenderer* backgroundMesh = nullptr;

    // Shows a tile at every grid position of the field not in ignore_cells (none: every position), and
    // bars between some of them.
    void PlaceCells(const std::unordered_set<IntVector2>* ignoreCells);
    void RebuildPlane();
    // The board view's slide-in: tiles everywhere but on the level's cells.
    void OnSlideIn();

    int TilesShown() const { return tilesShown_; }
    int BarsShown() const { return barsShown_; }
    const BetterList<MeshRenderer*>& TileRenderers() const { return cellRenderers_; }
    const BetterList<MeshRenderer*>& BarRenderers() const { return cellConnectionRenderers_; }

    void Init() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    MeshRenderer* TakeTile(int i);
    MeshRenderer* TakeBar(int i);

    GameView& view_;
    const GridLayout& grid_;
    BetterList<GameObject*> cells_;
    BetterList<MeshRenderer*> cellRenderers_;
    std::unordered_set<IntVector2> connectedCells_;
    BetterList<GameObject*> cellConnections_;
    BetterList<MeshRenderer*> cellConnectionRenderers_;
    Vector3 connectionOffsets_[8];
    float connectionRotations_[8] = {};
    IntVector2 connectionGridOffsets_[8];
    int minX_ = -33, maxX_ = 37, minY_ = -16, maxY_ = 24;
    int connectionsMinX_ = -16, connectionsMaxX_ = 18, connectionsMinY_ = -8, connectionsMaxY_ = 12;
    int tilesShown_ = 0, barsShown_ = 0;
    bool subscribed_ = false;
};
