// The first level's tutorial in the built game: when its hand starts, its loop, how it ends, where it
// never starts, and the hand's shape and colours.
#include "engine/Time.h"
#include "flow/Screens.h"
#include "render/Feather.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "ui/HandTutorial.h"
#include "ui/ScreensFixture.h"
#include "ui/TutorialHand.h"

#include <cmath>

namespace {
using PlayPhase = StateGame::PlayPhase;

// The tests share one pattern: Play builds the game and records the load time in loadedAt, then
// each test steps whole frames and reads the tutorial's state. A negative loadedAt means no level
// has loaded yet, so a test that plays more than once drops the game and resets it before the next
// Play.
struct TutorialTest : ScreensFixture {
    // Looked up on every call, because the looping tests replace the game and a kept pointer would
    // outlive its scene.
    HandTutorial* T() const { return h->scene.FindObjectOfType<HandTutorial>(true); }
    // Starts in a level of a small campaign, noting when it loads.
    void Play(GameOptions o) {
        o.campaignFile = WriteCampaign(SmallCampaignText(2));
        Build(o, [&] { game->eventLevelLoaded.Add([&] { loadedAt = Time::GetTime(); }); });
        ASSERT_TRUE(RunUntil([&] { return loadedAt >= 0; }, 600)) << Stack();
    }
    // Rounds to the nearest frame at 60 per second: 0.25 s is 15 frames. Cutting off instead could
    // lose a frame to float error.
    void RunFor(float seconds) { h->Frames(int(std::lround(seconds * 60))); }
    float CursorX() const { return T()->spriteRenderer->transform.localPosition->x; }
    float loadedAt = -1;
};

TEST_F(TutorialTest, OneSecondAfterTheFirstLevelLoadsTheHandLoopsItsPressAndSlide) {
    GameOptions o;
    o.level = "A:1";
    Play(o);
    EXPECT_TRUE(T()->TutorialActive());
    ASSERT_TRUE(RunUntil([&] { return T()->CursorAnimation().IsActive(); }, 120));
    // The loop is noticed only at a frame's end, so the start may be off by one and a half frames,
    // 0.025 s.
    EXPECT_NEAR(Time::GetTime() - loadedAt, 1.0f, 1.5f / 60);
    EXPECT_FALSE(T()->Waiting());
    EXPECT_TRUE(log.Contains("Tutorial: the hand shows how a path is drawn"));

    // The first level is 3 x 3: the hand goes from the middle row's left cell to its right cell.
    const float from = GridLayout::Instance()->GridToWorld(0, 1).x,
                to = GridLayout::Instance()->GridToWorld(2, 1).x;
    // The sample table below writes these ends as plain -1 and 1, so a change of grid spacing
    // stops the test here.
    ASSERT_FLOAT_EQ(from, -1);
    ASSERT_FLOAT_EQ(to, 1);
    // What the hand may show at one moment. Equal bounds mean it rests at that value; wider ones
    // mean it is moving, and 0.05 to 0.95 shuts out both ends of a fade.
    struct Sample {
        float at; // seconds since the loop was built
        float alphaMin, alphaMax;
        bool pressed;
        float xMin, xMax;
    };
    // The press at 2.75 comes again between 10.0 and 10.5, so a round lasts about 7.5 s and the
    // last four samples fall in the second one.
    const Sample samples[] = {
        {0.5f, 0, 0, false, -1, -1},     {1.75f, 0.05f, 0.95f, false, -1, -1}, // fading in
        {2.5f, 1, 1, false, -1, -1},     {3.0f, 1, 1, true, -1, -1},           // pressed at 2.75
        {4.5f, 1, 1, true, -0.9f, 0.9f}, {5.75f, 1, 1, true, 1, 1},            // slid over 3.5 to 5.5
        {6.5f, 1, 1, false, 1, 1},       {7.25f, 0.05f, 0.95f, false, 1, 1},   // lifted at 6.25, fading
        {8.0f, 0, 0, false, -1, -1},     {10.0f, 1, 1, false, -1, -1},         // the next round
        {10.5f, 1, 1, true, -1, -1},     {13.5f, 1, 1, true, 1, 1},
    };
    const float built = Time::GetTime();
    for (const Sample& s : samples) {
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        // Waits only for what is left until the sample's time, so rounding to frames doesn't add
        // up over the table. From 0.5 to 1.75 it runs 75 frames.
        RunFor(s.at - (Time::GetTime() - built));
        EXPECT_GE(T()->CursorAlpha(), s.alphaMin - 1e-4f);
        EXPECT_LE(T()->CursorAlpha(), s.alphaMax + 1e-4f);
        EXPECT_EQ(T()->CursorPressed(), s.pressed);
        EXPECT_GE(CursorX(), s.xMin - 1e-4f);
        EXPECT_LE(CursorX(), s.xMax + 1e-4f);
        // Every layer has to carry the same alpha, or part of the hand would stay visible during a
        // fade.
        for (MeshRenderer* r : T()->Renderers()) EXPECT_FLOAT_EQ(r->tint->a, T()->CursorAlpha());
    }
}

TEST_F(TutorialTest, SolvingFadesTheHandOutAndTheNextLevelHasNone) {
    GameOptions o;
    o.level = "A:1";
    Play(o);
    ASSERT_TRUE(RunUntil([&] { return T()->CursorAnimation().IsActive(); }, 120));
    RunFor(2.5f); // fully shown, waiting to press
    ASSERT_FLOAT_EQ(T()->CursorAlpha(), 1);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 120));
    DrawSolution();
    h->Frames(1);
    ASSERT_TRUE(InPhase(PlayPhase::EndingLevel));
    EXPECT_FALSE(T()->TutorialActive());
    EXPECT_FALSE(T()->CursorAnimation().IsActive());
    // The loop has already stopped, so this fade runs apart from it. A quarter of a second lands
    // in its middle, and 0.3 s more is past its end.
    RunFor(0.25f);
    EXPECT_GT(T()->CursorAlpha(), 0.05f) << "fades, not gone at once";
    EXPECT_LT(T()->CursorAlpha(), 0.95f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(T()->CursorAlpha(), 0);

    ASSERT_TRUE(
        RunUntil([&] { return game->GetCurrentLevel() == 1 && InPhase(PlayPhase::WithinLevel); }, 900));
    // Longer than the one second a hand waits after loading, so one that wrongly started would be
    // seen.
    RunFor(3);
    EXPECT_FALSE(T()->TutorialActive());
    EXPECT_FALSE(T()->CursorAnimation().IsActive());
    EXPECT_FLOAT_EQ(T()->CursorAlpha(), 0);
}

TEST_F(TutorialTest, LeavingTheLevelHidesTheHandAtOnceAndWithinASecondNoneIsBuilt) {
    // After 3 s the hand is two seconds into its loop and showing; after 0.5 s its one-second wait
    // is still running. The 2.5 below merely tells the two cases apart.
    for (float leaveAfter : {3.0f, 0.5f}) {
        SCOPED_TRACE("leaving after " + std::to_string(leaveAfter) + " s");
        GameOptions o;
        o.level = "A:1";
        Play(o);
        RunFor(leaveAfter);
        const bool shown = T()->CursorAlpha() > 0;
        EXPECT_EQ(shown, leaveAfter > 2.5f);
        gsm->PopState();
        h->Frames(1);
        ASSERT_NE(Top(), Screen::kGame) << Stack();
        EXPECT_FLOAT_EQ(T()->CursorAlpha(), 0);
        EXPECT_FALSE(T()->TutorialActive());
        // Outlasts the rest of the start delay, so a start left pending by the exit would show up
        // here.
        RunFor(3);
        EXPECT_FALSE(T()->CursorAnimation().IsActive());
        EXPECT_FLOAT_EQ(T()->CursorAlpha(), 0);
        for (MeshRenderer* r : T()->Renderers()) EXPECT_FALSE(r->visible);
        h.reset();
        // Without this the next Play would take the old load time for its own and not wait for the
        // level.
        loadedAt = -1;
    }
    // Counted over both rounds: only the one left after 3 s got as far as building the loop.
    EXPECT_EQ(log.Count("Tutorial: the hand shows how a path is drawn"), 1);
}

TEST_F(TutorialTest, OnlyTheFirstCampaignLevelStartsIt) {
    struct Case {
        const char* what;
        GameOptions options;
    };
    GameOptions second, daily, random;
    second.level = "A:2";
    daily.daily = "DA:1"; // set 0, level 0 of the day's sets
    daily.date = "2026-12-18";
    random.randomRun = 0;
    for (const Case& c : {Case{"A 02", second}, Case{"a daily level", daily}, Case{"a random run", random}}) {
        SCOPED_TRACE(c.what);
        Play(c.options);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
        // The daily level and the random run also begin at stage 0, level 0, the same indices as
        // the first campaign level, so the indices alone must not start the tutorial.
        if (c.options.level.empty()) {
            EXPECT_EQ(game->GetCurrentStage(), 0);
            EXPECT_EQ(game->GetCurrentLevel(), 0);
        }
        RunFor(4);
        EXPECT_FALSE(T()->TutorialActive());
        EXPECT_FALSE(T()->CursorAnimation().IsActive());
        EXPECT_FLOAT_EQ(T()->CursorAlpha(), 0);
        h.reset();
        loadedAt = -1;
    }
}

TEST_F(TutorialTest, TheHandTakesThePaletteColoursOnADarkAndALightPalette) {
    GameOptions o;
    o.level = "A:1";
    Play(o);
    GameView* view = GameView::Instance();
    int checked = 0;
    for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
        const std::string name = view->avaliablePalettes[size_t(p)].name;
        if (name != "palette_name_night" && name != "palette_name_paper") continue;
        SCOPED_TRACE(name);
        view->SetColourPalette(p);
        h->Frames(1);
        const Palette& palette = view->currentPalette;
        for (MeshRenderer* r : T()->Renderers()) {
            const std::string& layer = r->GetGameObject()->name;
            // The outline takes the background colour, which sets the hand apart from the paths it
            // passes over.
            const Color want =
                layer == "Outline" ? palette.GetBackgroundColour() : palette.GetPositiveColour();
            ASSERT_FALSE(r->GetMesh().colors.empty());
            // The palette colour is read from the mesh's vertices; the fade is kept apart, in the
            // renderer's tint.
            const Color got = r->GetMesh().colors[0];
            EXPECT_NEAR(got.r, want.r, 1e-4f) << layer;
            EXPECT_NEAR(got.g, want.g, 1e-4f) << layer;
            EXPECT_NEAR(got.b, want.b, 1e-4f) << layer;
        }
        ++checked;
    }
    // Fails if either palette is renamed or removed, when the loop would otherwise skip it and
    // still pass.
    EXPECT_EQ(checked, 2);
}
} // namespace

TEST(TutorialHandShape, TheRimIsSeenFromThePalmAndTheOutlineLiesOutsideIt) {
    const std::vector<Vector3> rim = TutorialHand::Rim(), outer = TutorialHand::Rim(HandTutorial::kOutline);
    ASSERT_EQ(rim.size(), size_t(TutorialHand::kRays));
    ASSERT_EQ(outer.size(), rim.size());
    const Vector3 k = TutorialHand::Kernel();
    ASSERT_TRUE(TutorialHand::Covers({k.x, k.y}));
    // Clockwise around the palm point, every step: the fan around it covers the hand once.
    for (size_t i = 0; i < rim.size(); ++i) {
        // The modulo joins the last ray to the first, closing the ring. With y up a negative cross
        // product is a clockwise turn: from (0, 1) to (1, 0) it is 0 * 0 - 1 * 1 = -1.
        const Vector3 a = rim[i] - k, b = rim[(i + 1) % rim.size()] - k;
        EXPECT_LT(a.x * b.y - a.y * b.x, 0) << "ray " << i;
        // Both rims use the same ray order, so equal indices can be compared directly.
        EXPECT_GT((outer[i] - k).Magnitude(), (rim[i] - k).Magnitude()) << "ray " << i;
    }
    // The fingertip, at the origin, is the hand's highest part; the thumb reaches left, the palm right.
    float top = -10, left = 10, right = -10, bottom = 10;
    for (const Vector3& p : rim) {
        top = std::max(top, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
    }
    EXPECT_NEAR(top, 0.1f, 0.01f);
    EXPECT_LT(left, -0.3f);
    EXPECT_GT(right, 0.45f);
    EXPECT_LT(bottom, -0.9f);
    EXPECT_TRUE(TutorialHand::Covers({0, 0}));
    EXPECT_FALSE(TutorialHand::Covers({0.3f, -0.1f})) << "beside the finger is free";

    // Filled as a fan, every triangle turns the same way and the core keeps its edge.
    Shape hand;
    Feather::Polygon(rim, k, hand);
    ASSERT_TRUE(hand.Feathered());
    std::vector<Vector3> placed;
    Feather::Place(hand, 0.01f, placed);
    for (size_t i = 0; i + 2 < hand.tris.size(); i += 3) {
        const Vector3 a = placed[size_t(hand.tris[i])], b = placed[size_t(hand.tris[i + 1])],
                      c = placed[size_t(hand.tris[i + 2])];
        // Zero is allowed for triangles without area, and the small margin for rounding; a clearly
        // positive value means a triangle has flipped over.
        EXPECT_LE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 1e-7f) << "triangle " << i / 3;
    }
}
