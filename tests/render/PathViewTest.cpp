// Path views: band mesh, finger stub, blocked-segment flash and the translucent shape under the finger.
#include "RenderFixture.h"

#include "engine/Watched.h"
#include "render/ActiveKindMarker.h"
#include "render/BackgroundView.h"
#include "render/CellView.h"
#include "render/PathRefusalFlash.h"
#include "render/PathStubView.h"
#include "render/PathView.h"

#include <functional>

namespace {
// Engine, grid and board view must exist before the path view, whose constructor arguments
// dereference the fixture's pointers to them. The field engine is the same object as the fixture's
// paths.
struct PathViews : RenderFixture {
    PathViews() {
        engine = MakeEngine();
        MakeGrid();
        gv = MakeGameView();
        target = scene.CreateObject("Paths")->AddComponent<PathView>(
            *RenderFixture::paths, *RenderFixture::grid, *RenderFixture::view);
        Frames(40);
    }
    // The grid gets its size before the board is filled, both from the layout kept in the fixture.
    void Load(BoardLayout l) {
        layout = std::move(l);
        SetGrid({layout.sizeX, layout.sizeY});
        board->InitLevel(layout);
    }
    // Replaces the path of one kind and leaves the other kinds' paths and the cells' visit counts
    // alone. Tests then invoke eventGridUpdated themselves to have the views follow.
    void SetPath(int k, std::initializer_list<IntVector2> cells) { PlacePath(*engine, k, cells); }
    PathController* engine = nullptr;
    GameView* gv = nullptr;
    PathView* target = nullptr;
    BoardLayout layout;
};
} // namespace

TEST(TargetViewBand, HorizontalSegmentGivesASquareEndedFeatheredBandBehindTheCells) {
    Mesh m;
    // A fringe of 0.02: the solid core shrinks by 0.01 a side, the faded rim reaches 0.01 beyond, so
    // the half-transparent edge stays at the band's half width of 0.05.
    PathView::AddSegment(m, {0, 0, 0}, {1, 0, 0}, Color::White(), false, Color::Black(), 0.02f);
    ASSERT_EQ(m.vertices.size(), 8u);
    const float ys[4] = {-0.06f, -0.04f, 0.04f, 0.06f};
    // Four vertices at the start of the segment, then four at its end, each running from one faded
    // rim across the solid core to the other rim. Hence 0, 3, 4 and 7 are transparent.
    for (int i = 0; i < 4; ++i) {
        ExpectNear(m.vertices[size_t(i)], {0, ys[i], 1});
        ExpectNear(m.vertices[size_t(4 + i)], {1, ys[i], 1});
    }
    for (int i : {0, 3, 4, 7}) EXPECT_EQ(m.colors[size_t(i)].a, 0);
    for (int i : {1, 2, 5, 6}) EXPECT_EQ(m.colors[size_t(i)], Color::White());
    // Three strips, fade, core and fade, of two triangles each: 3 * 2 * 3 = 18 indices.
    EXPECT_EQ(m.triangles.size(), 18u);
    // With the flag set a segment adds two bands, an outer and a thinner inner one, so 8 + 16 = 24
    // vertices. Vertex 17 is the inner band's first solid one, in the inner colour and at a z
    // nearer the camera.
    PathView::AddSegment(m, {0, 0, 0}, {0, 1, 0}, Color::White(), true, Color::Black());
    ASSERT_EQ(m.vertices.size(), 24u);
    ExpectNear(m.vertices[17], {0.0135f, 0, -0.15f});
    // Two bands of 18 indices come first, so index 36 opens the third band, whose vertices start
    // at 2 * 8 = 16. Appended indices must be offset by what the mesh already holds.
    EXPECT_EQ(m.triangles[36], 16);
    EXPECT_EQ(m.colors[17], Color::Black());
}

TEST_F(PathViews, VertexCountsFollowPathLengthAndCompletion) {
    Load(Layout({"A.a.A", "B...B", "C...C"}));
    SetPath(0, {{0, 0}});
    SetPath(1, {{0, 1}});
    SetPath(2, {{0, 2}});
    // A path of one cell has no segment, so three of them draw nothing.
    engine->eventGridUpdated.Invoke();
    EXPECT_TRUE(target->GetMesh().vertices.empty());

    // Four cells make three single bands, 24 vertices. The second path joins both its endings and
    // is complete, so its four segments carry two bands each, 64 more.
    SetPath(0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    SetPath(1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    engine->eventGridUpdated.Invoke();
    const Mesh& m = target->GetMesh();
    // Eight vertices a band (a faded and a solid vertex at each long edge of each end).
    EXPECT_EQ(m.vertices.size(), size_t(8 * 3 + 16 * 4));
    EXPECT_EQ(m.triangles.size(), m.vertices.size() / 8 * 18);
    const Palette& p = gv->currentPalette;
    EXPECT_EQ(m.colors[1], p.GetCellAltColour(CellType::TYPE1));
    EXPECT_EQ(m.colors[0].a, 0) << "the band's edge fades";
    // The completed path starts at vertex 24. Its first outer band has a solid vertex at 25, and
    // the inner band that follows has one at 24 + 8 + 1 = 33.
    EXPECT_EQ(m.colors[25], p.GetPositiveColour());
    EXPECT_EQ(m.colors[33], p.GetCellColour(CellType::TYPE2));

    // At the level end the inner lines blend to positive over 0.5 s.
    target->OnEndingLevelEnter();
    // At 60 frames a second the blend takes 30 frames; one more makes sure that it has ended.
    Frames(31);
    EXPECT_EQ(target->EndingAnimWeight(), 1);
    ExpectNear(target->GetMesh().colors[33], p.GetPositiveColour());
    target->OnInitLevelEnter();
    EXPECT_TRUE(target->GetMesh().vertices.empty());
}

// A move rebuilds only the bands of the kind it changed: after every kind of change the mesh is the one
// a view built afresh gives, and an update that changes nothing leaves the picture alone.
TEST_F(PathViews, EachChangeGivesTheMeshOfAFreshBuildAndNoChangeWritesNothing) {
    Load(Layout({"A.a.A", "B...B", "C...C"}));
    // What the view shows after a change, against what it builds from nothing (a level's start forgets
    // every band).
    auto expectAsFresh = [&](const char* step) {
        // This must be a copy: the next call empties the view's own mesh, and a reference would
        // compare the rebuilt mesh with itself.
        const Mesh got = target->GetMesh();
        target->OnInitLevelEnter();
        target->RebuildTargetingMesh();
        const Mesh& want = target->GetMesh();
        EXPECT_EQ(got.vertices, want.vertices) << step;
        EXPECT_EQ(got.colors, want.colors) << step;
        EXPECT_EQ(got.triangles, want.triangles) << step;
    };
    // The steps build on each other, so their order matters. Each starts from the paths and the
    // mesh that the one before left behind.
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"two paths begun",
         [&] {
             SetPath(0, {{0, 0}, {1, 0}});
             SetPath(1, {{0, 1}, {1, 1}, {2, 1}});
         }},
        {"the first extended",
         [&] {
             SetPath(0, {{0, 0}, {1, 0}, {2, 0}});
         }},
        {"the second cut back",
         [&] {
             SetPath(1, {{0, 1}, {1, 1}});
         }},
        {"the first completed",
         [&] {
             SetPath(0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
         }},
        {"the second down to one cell",
         [&] {
             SetPath(1, {{0, 1}});
         }},
        {"another palette", [&] { gv->SetColourPalette(1); }},
    };
    for (const auto& step : steps) {
        step.change();
        engine->eventGridUpdated.Invoke();
        expectAsFresh(step.name);
    }
    // Taken after the last step's fresh build, when the mesh already matches the paths. A further
    // update must leave the counter where it is.
    const uint64_t marks = PictureChanges::count;
    engine->eventGridUpdated.Invoke();
    EXPECT_EQ(PictureChanges::count, marks) << "nothing changed, nothing written";
}

TEST_F(PathViews, StubRunsFromTheCellWithAPointedTip) {
    auto* stub = scene.CreateObject("Stub")->AddComponent<PathStubView>(*RenderFixture::paths);
    stub->Build({1, 2, 0}, {0.5f, 0, 0}, Color(1, 0, 0, 1));
    const Mesh& m = stub->GetMesh();
    ASSERT_EQ(m.vertices.size(), 11u);
    ASSERT_EQ(m.triangles.size(), 21u);
    for (const Vector3& v : m.vertices) EXPECT_EQ(v.z, 1);
    // The tip lies 0.05 beyond the stub's end: 1 + 0.5 + 0.05 = 1.55. The shoulder at vertex 8
    // sits at the end itself, half a band's width to the side.
    ExpectNear(m.vertices[9], {1.55f, 2, 1});
    ExpectNear(m.vertices[8], {1.5f, 2.05f, 1});
    EXPECT_EQ(m.colors[10], Color(1, 0, 0, 1));
}

TEST_F(PathViews, BlockedSegmentBrightensWhileReportedAndFadesAfter) {
    Load(Layout({"A.a", "B.b", "C.c"}));
    auto* neg =
        scene.CreateObject("Neg")->AddComponent<PathRefusalFlash>(*RenderFixture::grid, *RenderFixture::view);
    Frames(1);
    neg->OnWithinLevelEnter();
    EXPECT_TRUE(neg->IsShown());
    const float dt = 1.0f / 60;
    engine->viewHooks.ShowNegative({0, 0}, {1, 1}); // through the path engine's hook
    // Stepping the flash by hand gives exactly one step per report, which the alpha limits below
    // depend on.
    neg->Step(dt);
    float single = neg->AlphaValue();
    for (int i = 0; i < 30; ++i) neg->Step(dt);
    EXPECT_GT(single, 0);
    EXPECT_LT(single, 0.1f);
    EXPECT_EQ(neg->AlphaValue(), 0);

    float peak = 0;
    // Here the segment is reported again before every step, so the alpha builds up instead of
    // fading, and it must stop at 1.
    for (int i = 0; i < 60; ++i) {
        neg->ShowNegative({0, 0}, {1, 1});
        neg->Step(dt);
        peak = std::max(peak, neg->AlphaValue());
        EXPECT_LE(neg->AlphaValue(), 1);
    }
    EXPECT_GT(peak, 0.9f);
    const Mesh& m = neg->GetMesh();
    EXPECT_EQ(m.colors[0].r, gv->currentPalette.GetNegativeColour().r);
    EXPECT_NEAR(m.vertices[0].z, 0.3f, 1e-6f);
    for (int i = 0; i < 120; ++i) neg->Step(dt);
    EXPECT_EQ(neg->AlphaValue(), 0);
    neg->OnWithinLevelExit();
    EXPECT_FALSE(neg->IsShown());
}

TEST_F(PathViews, ShapeUnderTheFingerGrowsWhileDrawingAndShrinksOnCompletion) {
    Load(Layout({"A.A", "...", "..."}));
    auto* item = scene.CreateObject("Item")->AddComponent<ActiveKindMarker>(
        *RenderFixture::paths, *MakeTouch(), *board, *RenderFixture::view);
    item->type = CellType::TYPE1;
    Frames(1);
    EXPECT_EQ(item->MeshScale(), 0);
    EXPECT_EQ(item->GetMesh().colors[0].a, ActiveKindMarker::kMeshAlpha);
    // The growth below is expected because this kind is the active one, so that is made sure of
    // first.
    ASSERT_EQ(engine->Engine().GetActive(), CellType::TYPE1);
    engine->eventTargetStarted.Invoke();
    Frames(13);
    EXPECT_NEAR(item->MeshScale(), 2.5f, 1e-4f);
    ExpectNear(item->GetMesh().vertices[0], gv->GetShape(CellType::TYPE1).verts[0] * 2.5f, 1e-4f);

    // The path joins both endings of the kind, which completes it and makes the marker inactive.
    // The mesh goes on shrinking after that.
    SetPath(0, {{0, 0}, {1, 1}, {2, 0}});
    engine->eventGridUpdated.Invoke();
    EXPECT_FALSE(item->IsActive());
    Frames(6);
    // Quartic ease-in: little shrink in the first half.
    EXPECT_GT(item->MeshScale(), 2.0f);
    Frames(7);
    EXPECT_EQ(item->MeshScale(), 0);
}

TEST_F(PathViews, ShapeUnderTheFingerStartsAtTheFingerAndLiesBehindTheBoard) {
    EXPECT_LT(ActiveKindMarker::kOrder, PathView::kOrder) << "behind the paths";
    EXPECT_LT(ActiveKindMarker::kOrder, CellView::kOrderBody) << "behind the cells";
    EXPECT_GT(ActiveKindMarker::kOrder, BackgroundView::kOrderTiles) << "over the background";

    Load(Layout({"A.A", "...", "..."}));
    auto* item = scene.CreateObject("Item")->AddComponent<ActiveKindMarker>(
        *RenderFixture::paths, *MakeTouch(), *board, *RenderFixture::view);
    item->type = CellType::TYPE1;
    Frames(1);
    engine->OnWithinLevelEnter();
    auto press = [&](IntVector2 cell) {
        // Going from cell to world to screen places the touch on the cell whatever the camera
        // shows. The world position is returned for comparison with the marker.
        const Vector3 at = cam->WorldToScreenPoint(GridLayout::Instance()->GridToWorld(cell));
        Touch t;
        t.fingerId = 0;
        t.position = at.Xy();
        InputFrame f;
        f.touches = {t};
        // One queued input frame and one step, so the expectations see the very frame in which the
        // finger goes down.
        backend.QueueFrame(f);
        app.Step();
        return GridLayout::Instance()->GridToWorld(cell);
    };
    auto lift = [&] {
        backend.QueueFrame(InputFrame{});
        app.Step();
    };
    // The second press is at the other corner, so a marker still standing where the first press
    // left it would be caught.
    for (IntVector2 cell : {IntVector2{0, 0}, IntVector2{2, 0}}) {
        const Vector3 finger = press(cell);
        ASSERT_TRUE(item->IsActive());
        // Shown from this frame on: it must already be under the finger.
        EXPECT_NEAR(item->GetTransform().localPosition->x, finger.x, 1e-3f);
        EXPECT_NEAR(item->GetTransform().localPosition->y, finger.y, 1e-3f);
        lift();
        Frames(20);
    }
}
