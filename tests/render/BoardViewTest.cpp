// Board view and cell views: placement, slides, rotation, pips, flashes, palette switches, reward queue.
#include "RenderFixture.h"

#include "render/CellView.h"
#include "render/MultiCellView.h"

#include <cmath>

namespace {
// Board view tests share this fixture. The constructor builds the path engine, grid layout and
// view and lets the start-up animation run out. Load then puts a level on screen, and tests step
// time with Frames, raise engine events or call the level callbacks by hand, and read the result
// from the cell views' meshes and transforms. Cells are addressed as column, then row, from the
// top left.
struct BoardView : RenderFixture {
    BoardView() {
        engine = MakeEngine();
        grid = MakeGrid();
        gv = MakeGameView();
        Frames(40); // first-frame layout, reference grid and its animation are over
    }
    // The layout is moved into the fixture's own member, so the object handed to InitLevel stays
    // alive after this call returns. The grid size is set first, then the board is filled, and
    // only then is the view told to build itself from both.
    void Load(BoardLayout l) {
        layout = std::move(l);
        SetGrid({layout.sizeX, layout.sizeY});
        GameBoard::Instance()->InitLevel(layout);
        gv->OnLevelLoaded();
        gv->OnLevelLoaded1();
    }
    CellView* View(int x, int y) { return gv->GetCellView({x, y}); }
    float AngleZ(CellView* v) { return v->GetTransform().localRotation->EulerAngles().z; }

    PathController* engine = nullptr;
    GridLayout* grid = nullptr;
    GameView* gv = nullptr;
    BoardLayout layout;
};
} // namespace

// The layout has two TYPE1 cells, an ending at (0, 0) and a plain one at (2, 0), plus a node at
// (0, 1) and TYPE2 cells beside it.
TEST_F(BoardView, LevelLoadPlacesOneViewPerCell) {
    Load(Layout({"A.a", "2bB", "..."}));
    int views = 0;
    for (auto& [pos, v] : gv->CellViews()) {
        ++views;
        Vector3 want = grid->GridToWorld(pos);
        // Nodes sit half a unit off the plane of the other cells in z; their x and y still come
        // from the grid.
        if (v->CellDefinition().type == CellType::MULTI) want.z = -0.5f;
        ExpectNear(v->GetTransform().localPosition, want);
        EXPECT_EQ(v->IsMulti(), v->CellDefinition().type == CellType::MULTI);
    }
    // Empty cells have views too, so 3 x 3 gives 9. Column 3 is one past the last, and asking for
    // it yields null.
    EXPECT_EQ(views, 9);
    EXPECT_EQ(gv->GetCellView({3, 0}), nullptr);
    // Endings show marker and outline; a plain cell shows neither; an empty cell draws nothing.
    EXPECT_TRUE(View(0, 0)->outlineMesh->visible);
    EXPECT_EQ(View(0, 0)->endingMesh->GetMesh().vertices.size(), 6u);
    EXPECT_FALSE(View(2, 0)->outlineMesh->visible);
    EXPECT_TRUE(View(2, 0)->endingMesh->GetMesh().vertices.empty());
    EXPECT_TRUE(View(1, 0)->shapeMesh->GetMesh().vertices.empty());
    EXPECT_EQ(View(0, 0)->shapeMesh->material, Material::AlphaBlended);
    // Feathered edges blend with what lies behind.
    EXPECT_EQ(View(1, 1)->shapeMesh->material, Material::AlphaBlended);
    EXPECT_EQ(View(1, 1)->shapeMesh->GetMesh().colors[0], gv->currentPalette.GetCellColour(CellType::TYPE2));

    // The next level reuses the pooled views.
    const size_t objects = scene.ObjectCount();
    // The exit must come before the second load, because it hands the views back to the pool. The
    // same layout needs the same number of plain and node views, so an unchanged object count
    // means the pool was enough.
    gv->OnEndingLevelExit();
    Load(Layout({"A.a", "2bB", "..."}));
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(BoardView, SlideInStartsOffScreenRightAndAccountsForParity) {
    Load(Layout({"A.a", "bBB", "..."}));
    const Vector3 s = grid->ScreenToWorld({2, 0, 0});
    // Screen x 1 is the right edge, so 2 is a full half-width beyond it. With a view 3.3 units
    // across, that point is 3.3 in world units; it rounds to 3 and the slide starts at 4.
    EXPECT_NEAR(gv->GetTransform().localPosition->x, Mathf::Round(s.x) + 1, 1e-5f);
    EXPECT_FALSE(gv->IsInitAnimationFinished());
    Frames(60);
    EXPECT_TRUE(gv->IsInitAnimationFinished());
    ExpectNear(gv->GetTransform().localPosition, {0, 0, 0});

    // 3 wide to 4 wide: half a cell further right than between two boards of the same width.
    Load(Layout({"A.aa", "bBB.", "...."}));
    const Vector3 s4 = grid->ScreenToWorld({2, 0, 0});
    // Cell centres of a 3 wide board lie at whole units and those of a 4 wide one at halves, hence
    // the extra 0.5. The third load goes from 4 wide to 4 wide and must not have it.
    EXPECT_NEAR(gv->GetTransform().localPosition->x, Mathf::Round(s4.x) + 0.5f + 1, 1e-5f);
    Frames(60);
    Load(Layout({"A.ab", "bBB.", "...."}));
    EXPECT_NEAR(gv->GetTransform().localPosition->x, Mathf::Round(grid->ScreenToWorld({2, 0, 0}).x) + 1,
                1e-5f);
}

TEST_F(BoardView, SlideOutGoesLeftUnlessTheSetIsOver) {
    for (bool hasNext : {true, false}) {
        // The lambda captures by value, so the hook keeps its own answer when the loop variable is
        // gone.
        RenderHooks::Get().hasNextLevel = [hasNext] { return hasNext; };
        Load(Layout({"A.a", "bBB", "..."}));
        Frames(60);
        gv->OnEndingLevelEnter();
        EXPECT_FALSE(gv->IsLevelEndingAnimationFinished());
        Frames(100);
        EXPECT_TRUE(gv->IsLevelEndingAnimationFinished());
        // With a next level the board rests off the left side, at screen x -2. Without one it
        // leaves to the right, at 2.
        const float expect = Mathf::Round(grid->ScreenToWorld({hasNext ? -2.0f : 2.0f, 0, 0}).x);
        EXPECT_NEAR(gv->GetTransform().localPosition->x, expect, 1e-5f) << hasNext;
        gv->OnEndingLevelExit();
    }
}

// A slide given an action calls that action and stays silent on the event; a slide without one
// raises the event. The second slide, with no direction, brings the view back to the origin.
TEST_F(BoardView, ScreenSlidesRaiseTheEventOnlyWithoutTheirOwnAction) {
    int events = 0, actions = 0;
    gv->eventUiAnimationComplete.Add([&] { ++events; });
    gv->Animate(GameView::AnimateDir::Left, true, [&] { ++actions; });
    Frames(40);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(events, 0);
    EXPECT_NEAR(gv->GetTransform().localPosition->x, Mathf::Round(grid->ScreenToWorld({-2, 0, 0}).x), 1e-5f);
    gv->Animate(GameView::AnimateDir::None, false);
    Frames(40);
    EXPECT_EQ(events, 1);
    ExpectNear(gv->GetTransform().localPosition, {0, 0, 0});
}

TEST_F(BoardView, SwipePreferenceOffMakesEverySlideInstant) {
    gv->SetSwipeAnimation(false);
    // The default passed here is 1, so reading 0 proves the preference was really stored.
    EXPECT_EQ(Prefs::GetInt(GameView::kKeySwipeAnimation, 1), 0);
    EXPECT_FALSE(gv->IsSwipeAnimationActive());
    int actions = 0;
    // An instant slide must still run its action, or whoever waits for it would hang. One frame is
    // allowed for that.
    gv->Animate(GameView::AnimateDir::Up, true, [&] { ++actions; });
    Frames(1);
    EXPECT_EQ(actions, 1);
    Load(Layout({"A.a", "bBB", "..."}));
    Frames(1);
    EXPECT_TRUE(gv->IsInitAnimationFinished());
    ExpectNear(gv->GetTransform().localPosition, {0, 0, 0});
    gv->SetSwipeAnimation(true);
    EXPECT_TRUE(gv->IsSwipeAnimationActive());
}

TEST_F(BoardView, FirstBootDoublesTheSlideIn) {
    RenderHooks::Get().isFirstBoot = [] { return true; };
    Load(Layout({"A.a", "bBB", "..."}));
    Frames(60); // 1 s of the 1.9 s slide
    EXPECT_FALSE(gv->IsInitAnimationFinished());
    // 95 frames are about 1.58 s, just past the 1.55 s mark where 0.35 s of the slide remain. The
    // finished flag is therefore set while the board is still right of its resting place.
    Frames(35);
    EXPECT_TRUE(gv->IsInitAnimationFinished()); // within the last 0.35 s
    EXPECT_GT(gv->GetTransform().localPosition->x, 0);
    // 125 frames, about 2.08 s, outlast the whole slide.
    Frames(30);
    ExpectNear(gv->GetTransform().localPosition, {0, 0, 0});
}

TEST_F(BoardView, TouchRotationIgnoresRepeatsAndSnapsToWholeDegrees) {
    Load(Layout({"A.a", "bBB", "..."}));
    CellView* tri = View(0, 0);
    engine->eventTargetTouched.Invoke({0, 0});
    EXPECT_TRUE(tri->IsRotating());
    Frames(10);
    engine->eventTargetTouched.Invoke({0, 0}); // ignored: still turning
    Frames(30);
    EXPECT_FALSE(tri->IsRotating());
    // One turn of the triangle is 120 degrees. Had the second touch counted, the angle would have
    // ended elsewhere.
    EXPECT_NEAR(AngleZ(tri), 120, 1e-3f);
    for (int i = 0; i < 2; ++i) {
        engine->eventTargetTouched.Invoke({0, 0});
        Frames(40);
    }
    const float z = AngleZ(tri);
    // Shifting by half a degree before the modulo keeps an angle just under 360 from failing:
    // 359.9999 becomes 360.4999, then 0.4999, then -0.0001.
    EXPECT_NEAR(std::fmod(z + 0.5f, 360.0f) - 0.5f, 0, 1e-3f); // 360 rests at 0
    // Diamond turns a quarter, empty cells a half.
    engine->eventTargetTouched.Invoke({0, 1});
    engine->eventTargetTouched.Invoke({1, 0});
    Frames(40);
    EXPECT_NEAR(AngleZ(View(0, 1)), 90, 1e-3f);
    EXPECT_NEAR(AngleZ(View(1, 0)), 180, 1e-3f);
}

TEST_F(BoardView, PipsShowTheCrossingsMade) {
    Load(Layout({"A2a", "bBB", "..."}));
    auto* multi = dynamic_cast<MultiCellView*>(View(1, 0));
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(multi->pips[0]->visible);
    EXPECT_TRUE(multi->pips[1]->visible);
    EXPECT_FALSE(multi->pips[2]->visible);
    EXPECT_FALSE(multi->pips[3]->visible);
    // The crossing is made directly on the board, so the grid event has to be raised by hand
    // before the pips take their new colours.
    GameBoard::Instance()->StartConnection({1, 0});
    engine->eventGridUpdated.Invoke();
    const Palette& p = gv->currentPalette;
    EXPECT_EQ(multi->pips[0]->GetMesh().colors[0], p.GetPositiveColour());
    EXPECT_EQ(multi->pips[1]->GetMesh().colors[0], p.GetBackgroundColour());
    // A palette switch keeps the crossings shown.
    gv->avaliablePalettes.push_back(Palette::Fallback());
    gv->avaliablePalettes.back().palette[Palette::kPos] = Color(0.1f, 0.2f, 0.3f);
    // Index 99 is expected to land on the last palette, the one just pushed.
    gv->SetColourPalette(99);
    EXPECT_EQ(multi->pips[0]->GetMesh().colors[0], Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(multi->pips[1]->GetMesh().colors[0], gv->currentPalette.GetBackgroundColour());
    // One pip is centred.
    Load(Layout({"A1a", "bBB", "..."}));
    auto* single = dynamic_cast<MultiCellView*>(View(1, 0));
    EXPECT_EQ(single->pips[0]->GetTransform().localPosition->x, 0);
    EXPECT_FALSE(single->pips[1]->visible);
}

TEST_F(BoardView, FlashRingGrowsFadesAndDisappears) {
    Load(Layout({"A.a", "bBB", "..."}));
    CellView* v = View(2, 0);
    v->StartNegAnim();
    EXPECT_TRUE(v->negMesh->visible);
    Frames(30);
    EXPECT_GT(v->NegScale(), 1.5f);
    EXPECT_LT(v->NegAlpha(), 0.5f);
    EXPECT_NEAR(v->negMesh->GetMesh().colors[0].a, v->NegAlpha(), 0.05f);
    // Were this second start to restart the ring, it would be only 31 frames old at the next check
    // and still visible. Ignored, the first flash has had 61 frames, just over a second, and is
    // over.
    v->StartNegAnim(); // ignored while flashing
    Frames(31);
    EXPECT_FALSE(v->IsFlashing());
    EXPECT_FALSE(v->negMesh->visible);
    EXPECT_EQ(v->NegScale(), 1);
    // The path engine's refusal reaches the cell through the view hooks.
    engine->viewHooks.CellRefused({2, 0});
    EXPECT_TRUE(v->IsFlashing());
}

TEST_F(BoardView, OutlinesTurnPositiveWithTheirPathAndSurvivePaletteSwitches) {
    Load(Layout({"BbB", "b.a", "A.a"}));
    // The state is copied, given a half-drawn path and restored whole. Entry 1 is the path of the
    // TYPE2 cells.
    PathState drawn = engine->Engine().State();
    drawn.paths[1] = {{0, 0}, {0, 1}};
    engine->Engine().Restore(drawn); // with the visits of both cells
    engine->eventGridUpdated.Invoke();
    CellView* mid = View(0, 1);
    EXPECT_TRUE(mid->IsCellComplete());
    EXPECT_TRUE(mid->outlineMesh->visible);
    // A cell on an unfinished path shows its outline in the alternative colour. It turns positive
    // only when the path runs from one ending to the other, as the next one does.
    EXPECT_EQ(mid->outlineMesh->GetMesh().colors[0], gv->currentPalette.GetCellAltColour(CellType::TYPE2));
    EXPECT_FALSE(View(2, 1)->outlineMesh->visible);

    PlacePath(*engine, 1, {{0, 0}, {0, 1}, {1, 0}, {2, 0}});
    engine->eventGridUpdated.Invoke();
    EXPECT_EQ(mid->outlineMesh->GetMesh().colors[0], gv->currentPalette.GetPositiveColour());

    gv->avaliablePalettes.push_back(Palette::Fallback());
    gv->avaliablePalettes.back().palette[Palette::kPos] = Color(0.1f, 0.2f, 0.3f);
    gv->SetColourPalette(int(gv->avaliablePalettes.size()) - 1);
    EXPECT_TRUE(mid->outlineMesh->visible);
    EXPECT_FALSE(View(2, 1)->outlineMesh->visible);
    EXPECT_EQ(mid->outlineMesh->GetMesh().colors[0], Color(0.1f, 0.2f, 0.3f));
}

TEST_F(BoardView, LevelEndTurnsBodiesPositive) {
    Load(Layout({"A.a", "bBB", "..."}));
    gv->OnEndingLevelEnter();
    Frames(31);
    const Color pos = gv->currentPalette.GetPositiveColour();
    const Mesh& tri = View(0, 0)->shapeMesh->GetMesh();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tri.colors[size_t(i)], pos);
    // The triangle's first three vertices are its solid corners and the fourth begins the faded
    // rim. The rim's alpha must stay 0 when the body changes colour, or the soft edge would turn
    // hard.
    EXPECT_EQ(tri.colors[3].a, 0);
    EXPECT_EQ(View(1, 1)->shapeMesh->GetMesh().colors[2], pos);
}

namespace {
// The test sets done itself, so it decides when an entry ends, and plays shows how often the queue
// started it.
struct FakeReward : RewardAnimation {
    int plays = 0;
    bool done = false;
    void Play() override { ++plays; }
    bool IsComplete() const override { return done; }
};
} // namespace

TEST_F(BoardView, RewardQueuePlaysEntriesInTurn) {
    EXPECT_TRUE(gv->IsRewardAnimationComplete());
    auto a = std::make_shared<FakeReward>(), b = std::make_shared<FakeReward>();
    gv->AddToRewardAnimStack(a);
    gv->AddToRewardAnimStack(b);
    gv->OnWithinRewardEnter();
    gv->OnWithinRewardUpdate();
    EXPECT_EQ(a->plays, 1);
    EXPECT_EQ(b->plays, 0);
    a->done = true;
    // This single update both notices that the first entry is done and starts the second.
    gv->OnWithinRewardUpdate();
    EXPECT_EQ(b->plays, 1);
    EXPECT_FALSE(gv->IsRewardAnimationComplete());
    b->done = true;
    gv->OnWithinRewardUpdate();
    EXPECT_TRUE(gv->IsRewardAnimationComplete());
    gv->AddToRewardAnimStack(a);
    gv->OnInitRewardEnter();
    EXPECT_TRUE(gv->IsRewardAnimationComplete());
}

TEST_F(BoardView, APooledNodeViewDropsTheLastLevelsPipFlash) {
    Load(Layout({"A2a", "bBB", "..."}));
    auto* multi = dynamic_cast<MultiCellView*>(gv->GetCellView({1, 0}));
    ASSERT_NE(multi, nullptr);
    multi->StartNegAnim();
    Frames(5);
    gv->OnEndingLevelExit(); // the level is over: its views go back to the pool
    Load(Layout({"A2a", "bBB", "..."}));
    // The pool must return the very same view, otherwise the colour check below would look at one
    // that never flashed.
    ASSERT_EQ(dynamic_cast<MultiCellView*>(gv->GetCellView({1, 0})), multi);
    const Color bg = gv->currentPalette.GetBackgroundColour();
    // A flash left running would get these frames to paint over the pip colour.
    Frames(3);
    EXPECT_EQ(multi->pips[0]->GetMesh().colors[0], bg);
}

// A view that showed a square and then a triangle of a level at another zoom: the camera's change
// refits feathered layers, and the triangle's must not come back as the last level's square.
TEST_F(BoardView, APooledViewShowsItsNewShapeAfterTheZoomChanges) {
    Load(Layout({"BbB", "bbb", "..."}));
    gv->OnEndingLevelEnter();
    Frames(31); // the bodies turn positive
    gv->OnEndingLevelExit();
    // The wider board changes the zoom, and its six TYPE1 cells can take views that showed TYPE2
    // before.
    Load(Layout({"A..a", "aaaa", "....", "...."}));
    Frames(5);
    const ShapeCatalogue& shapes = gv->Shapes();
    const size_t triangle = shapes.GetShape(CellType::TYPE1).verts.size();
    int views = 0;
    for (auto& [pos, v] : gv->CellViews()) {
        if (v->CellDefinition().type != CellType::TYPE1) continue;
        ++views;
        EXPECT_EQ(v->shapeMesh->GetMesh().vertices.size(), triangle) << pos.x << "," << pos.y;
        // Matching colours also show that the positive colour from the last level's end is gone.
        EXPECT_EQ(v->shapeMesh->GetMesh().colors, shapes.shape1Colours) << pos.x << "," << pos.y;
    }
    // Two cells in the first row and four in the second; the count keeps the loop from passing
    // without checking anything.
    EXPECT_EQ(views, 6);
}
