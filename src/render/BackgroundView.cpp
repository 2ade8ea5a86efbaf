// Placement of the background tiles and bars around the cells in use, and the background plane.
#include "render/BackgroundView.h"

#include "engine/Random.h"
#include "render/BackgroundCellView.h"
#include "render/BackgroundConnectionView.h"
#include "render/Feather.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/RenderHooks.h"
#include "render/UtilShape.h"

#include <algorithm>

// Fills the area around the level with background tiles and random connecting bars, in front of a
// plane in the palette's background colour. Init builds the direction tables and the plane and
// subscribes to the view; each slide-in then runs PlaceCells with the level's cells, which are
// left free. Tiles and bars come from pools that only grow: a pass hides every renderer, then
// shows and positions as many as it needs. Tiles share one mesh and bars another, so LateUpdate
// sets the edge fringe once for all of them.
void BackgroundView::Init() {
    // The three tables share one index: the neighbour's grid step, the bar's offset half a cell
    // towards it, and the bar's angle. Entry 1 is step (1, -1), offset (0.5, 0.5) and 45 degrees;
    // the y signs differ because grid y runs against world y. Odd entries are the diagonals, which
    // PlaceCells relies on.
    static constexpr IntVector2 kGrid[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                            {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    static constexpr Vector3 kOffset[8] = {{0, 0.5f, 0},  {0.5f, 0.5f, 0},   {0.5f, 0, 0},  {0.5f, -0.5f, 0},
                                           {0, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0, 0}, {-0.5f, 0.5f, 0}};
    static constexpr float kAngle[8] = {90, 45, 0, 315, 270, 225, 180, 135};
    for (int a = 0; a < 8; ++a) {
        connectionGridOffsets_[a] = kGrid[a];
        connectionOffsets_[a] = kOffset[a];
        connectionRotations_[a] = kAngle[a];
    }
    GameObject* plane = GetScene().CreateObject("Background Plane", GetGameObject());
    backgroundMesh = plane->AddComponent<MeshRenderer>();
    backgroundMesh->sortingOrder = kOrderPlane;
    backgroundMesh->backdrop = true;
    RebuildPlane();
    view_.eventPaletteSwapped.Add(this, &BackgroundView::RebuildPlane);
    view_.eventSlideIn.Add(this, &BackgroundView::OnSlideIn);
    subscribed_ = true;
}

void BackgroundView::OnSlideIn() {
    PlaceCells(&view_.LevelCells());
}

void BackgroundView::OnDestroy() {
    // Without a completed Init there are no handlers to remove.
    if (subscribed_) {
        view_.eventPaletteSwapped.Remove(this, &BackgroundView::RebuildPlane);
        view_.eventSlideIn.Remove(this, &BackgroundView::OnSlideIn);
    }
    Singleton<BackgroundView>::OnDestroy();
}

void BackgroundView::RebuildPlane() {
    Mesh& m = backgroundMesh->EditMesh();
    UtilShape::BuildQuad(Vector3::Zero(), Quaternion::Identity(), Vector3::One() * 100.0f, 0, m.vertices,
                         m.triangles);
    m.colors.assign(m.vertices.size(), view_.currentPalette.GetBackgroundColour());
    backgroundMesh->GetTransform().localPosition = {0, 0, kPlaneZ};
}

void BackgroundView::LateUpdate() {
    // Tiles and bars share two meshes and this object's scale: one fringe for all, one screen pixel.
    view_.Shapes().SetBackgroundFringe(Feather::PixelFringe(GetTransform()));
}

MeshRenderer* BackgroundView::TakeTile(int i) {
    // Callers count i up from 0 without gaps, so it is at most the pool size and adding one tile
    // is enough.
    if (i >= cellRenderers_.size) {
        GameObject* go = GetScene().CreateObject("Background Tile", GetGameObject());
        auto* r = go->AddComponent<MeshRenderer>();
        r->sortingOrder = kOrderTiles;
        r->material = Material::AlphaBlended;
        r->backdrop = true;
        // Added after the renderer, because BackgroundCellView's Awake looks the renderer up to
        // give it the shared mesh.
        go->AddComponent<BackgroundCellView>(view_.GetBackgroundMesh());
        cells_.Add(go);
        cellRenderers_.Add(r);
    }
    return cellRenderers_[i];
}

MeshRenderer* BackgroundView::TakeBar(int i) {
    if (i >= cellConnectionRenderers_.size) {
        GameObject* go = GetScene().CreateObject("Background Bar", GetGameObject());
        auto* r = go->AddComponent<MeshRenderer>();
        r->sortingOrder = kOrderTiles;
        r->material = Material::AlphaBlended;
        r->backdrop = true;
        go->AddComponent<BackgroundConnectionView>(view_.GetBackgroundConnectionMesh());
        cellConnections_.Add(go);
        cellConnectionRenderers_.Add(r);
    }
    return cellConnectionRenderers_[i];
}

void BackgroundView::PlaceCells(const std::unordered_set<IntVector2>* ignoreCells) {
    // The upper bounds are exclusive: x runs from -33 to 36 and y from -16 to 23, which makes 70 x
    // 40 = 2800 tiles before the ignored cells are taken out.
    minX_ = -33;
    maxX_ = 37;
    minY_ = -16;
    maxY_ = 24;
    connectionsMinX_ = Mathf::RoundToInt(float(minX_) * 0.5f);
    connectionsMaxX_ = Mathf::RoundToInt(float(maxX_) * 0.5f);
    connectionsMinY_ = Mathf::RoundToInt(float(minY_) * 0.5f);
    connectionsMaxY_ = Mathf::RoundToInt(float(maxY_) * 0.5f);
    auto ignored = [&](IntVector2 p) { return ignoreCells && ignoreCells->count(p) > 0; };

    // Renderers left over from a fuller earlier pass stay hidden, since only those taken below are
    // shown again.
    for (MeshRenderer* r : cellRenderers_) r->visible = false;
    for (MeshRenderer* r : cellConnectionRenderers_) r->visible = false;

    const GridLayout* grid = &grid_;
    int i = 0;
    for (int x = minX_; x < maxX_; ++x)
        for (int y = minY_; y < maxY_; ++y) {
            if (ignored({x, y})) continue;
            MeshRenderer* r = TakeTile(i);
            Vector3 w = grid->GridToWorld(x, y);
            r->GetTransform().localPosition = {w.x, w.y, kTileZ};
            r->visible = true;
            ++i;
        }
    tilesShown_ = i;

    connectedCells_.clear();
    // The chance that a cell starts a bar grows with the tryte count: none at 0, half the cells at
    // half of kFullDensityTrytes, and no cell turned away by the roll from that count on.
    const float p = Mathf::Clamp01(float(RenderHooks::Get().TryteCount()) / kFullDensityTrytes);
    i = 0;
    for (int x = connectionsMinX_; x < connectionsMaxX_; ++x)
        for (int y = connectionsMinY_; y < connectionsMaxY_; ++y) {
            const float roll = Random::Value();
            // The test for p <= 0 is needed as well, because a roll of exactly 0 is not greater
            // than 0 and would let a bar through.
            if (p <= 0 || roll > p) continue;
            const IntVector2 c{x, y};
            if (ignored(c)) continue;
            const int a = Random::Range(0, 8);
            const IntVector2 n = c + connectionGridOffsets_[a];
            // A bar reaches into the neighbouring cell, so both of its ends must lie outside the
            // ignored cells.
            if (ignored(n)) continue;
            if (a % 2 == 1) {
                // The two orthogonal neighbours beside the diagonal: directions a - 1 and a + 1.
                const IntVector2 s0 = c + connectionGridOffsets_[a - 1];
                const IntVector2 s1 = c + connectionGridOffsets_[(a + 1) % 8];
                // From (4, 4) in direction 1 the bar ends at (5, 3), and the cells beside it are
                // (4, 3) and (5, 4). A bar joining those two would cross this one, so it is
                // dropped when both already have a bar, even if those bars lead elsewhere.
                if (connectedCells_.count(s0) && connectedCells_.count(s1)) continue;
            }
            MeshRenderer* r = TakeBar(i);
            Vector3 w = grid->GridToWorld(x, y);
            r->GetTransform().localPosition = Vector3(w.x, w.y, kTileZ) + connectionOffsets_[a];
            r->GetTransform().localRotation =
                Quaternion::AngleAxis(connectionRotations_[a], Vector3::Forward());
            r->visible = true;
            // Both ends are recorded, so later diagonals see this bar from either side.
            connectedCells_.insert(c);
            connectedCells_.insert(n);
            ++i;
        }
    barsShown_ = i;
}
