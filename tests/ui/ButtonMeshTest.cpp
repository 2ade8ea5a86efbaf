// The interface meshes: the hexagon's extent and the button size it gives, the icons' shapes, the
// triangle's fade, and the smooth rims.
#include "platform/sdl/OffscreenCanvas.h"
#include "render/GridReference.h"
#include "render/ShapeCatalogue.h"
#include "ui/AboutIconMesh.h"
#include "ui/ArrowIconMesh.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/MuteIconMesh.h"
#include "ui/TriangleIconMesh.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIDieIcon.h"
#include "ui/UIFixture.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace {
struct Box {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
};
// Bounds of the vertices at full alpha (the shape itself), or at alpha 0 (its rim).
Box Bounds(const UIVertexHelper& vh, bool solid) {
    Box b;
    for (size_t i = 0; i < vh.Verts().size(); ++i) {
        if ((vh.Colours()[i].a > 0.5f) != solid) continue;
        b.minX = std::min(b.minX, vh.Verts()[i].x);
        b.maxX = std::max(b.maxX, vh.Verts()[i].x);
        b.minY = std::min(b.minY, vh.Verts()[i].y);
        b.maxY = std::max(b.maxY, vh.Verts()[i].y);
    }
    return b;
}
float Area(const UIVertexHelper& vh, bool solidOnly) {
    float area = 0;
    const auto& t = vh.Tris();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = vh.Verts()[t[i]], b = vh.Verts()[t[i + 1]], c = vh.Verts()[t[i + 2]];
        if (solidOnly && (vh.Colours()[t[i]].a < 0.5f || vh.Colours()[t[i + 1]].a < 0.5f ||
                          vh.Colours()[t[i + 2]].a < 0.5f))
            continue;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}
} // namespace

struct ButtonMeshTest : UIFixture {};

TEST_F(ButtonMeshTest, HexagonExtentsAndTheButtonSizeTheyGive) {
    const float h = ShapeCatalogue::HalfCellHeight();
    EXPECT_NEAR(h, 0.7954951f, 1e-6f);
    struct Case {
        float width, height;
    };
    for (Case c : {Case{3, 1}, Case{0, 1}, Case{1.5f, 0.6f}, Case{5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        GameObject* go = scene.CreateObject("Hex", canvas->GetGameObject());
        auto* mesh = go->AddComponent<CellButtonMesh>();
        mesh->width = c.width;
        mesh->height = c.height;
        go->AddComponent<UIButton>();
        auto* tavo = go->AddComponent<HexButton>();
        mesh->Rebuild();
        const Box solid = Bounds(mesh->VertexHelper(), true);
        EXPECT_NEAR(solid.Width(), c.width + c.height * h, 1e-5f);
        EXPECT_NEAR(solid.Height(), c.height * h, 1e-5f);
        // A w x h middle and two 45-degree points of h * h / 4 each.
        const float hh = c.height * h;
        EXPECT_NEAR(Area(mesh->VertexHelper(), true), c.width * hh + hh * hh / 2, 1e-4f);
        // The rim lies outside the shape, within two pixels.
        const Box rim = Bounds(mesh->VertexHelper(), false);
        const float px = mesh->LocalPixelSize();
        ASSERT_GT(px, 0);
        EXPECT_GT(rim.Width(), solid.Width());
        EXPECT_LE(rim.Width(), solid.Width() + 4 * px);
        EXPECT_LE(rim.Height(), solid.Height() + 4 * px);

        // UpdateSize gives the button rectangle exactly that extent, now and after a change.
        ExpectNear(Vector3(go->GetComponent<UIRect>()->size().x, go->GetComponent<UIRect>()->size().y, 0),
                   Vector3(c.width + hh, hh, 0));
        mesh->width = c.width + 1;
        tavo->UpdateSize();
        EXPECT_NEAR(go->GetComponent<UIRect>()->size().x, c.width + 1 + hh, 1e-5f);
        scene.Destroy(go);
    }
}

// A label fitted to its box (a longer translation, another platform's font) stays inside the hexagon: the
// box's corners at the text's top and bottom lie within the sloping points.
TEST_F(ButtonMeshTest, AButtonsLabelBoxLiesInsideItsHexagon) {
    struct Case {
        float width, height, font;
    };
    for (Case c : {Case{3, 1, 0.3f}, Case{1.5f, 0.6f, 0.25f}, Case{5, 2, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", text " << c.font);
        const UIBuild::BuiltButton b =
            UIBuild::Button(canvas->GetGameObject(), "Button", "menu_begin", c.width, c.height, c.font, 10);
        const Vector2 box = b.label->RectTransform()->size();
        const float halfHeight = c.height * ShapeCatalogue::HalfCellHeight() / 2;
        // Half the hexagon's width at a height y from its middle: the points slope at 45 degrees.
        const float halfWidthAtText = c.width / 2 + halfHeight - c.font / 2;
        EXPECT_LE(box.x / 2, halfWidthAtText + 1e-5f);
        EXPECT_GT(box.x / 2, halfWidthAtText - 0.05f) << "no narrower than it has to be";
        scene.Destroy(b.object);
    }
}

// Drawn by SDL's software renderer (screenshots, and windows without a GPU): a filled hexagon has no
// hairline where its points meet its middle, and a diamond's ring keeps its two tips. The renderer fills
// an upright pair of triangles as a rectangle with whole-pixel edges, and a pair with a triangle of no
// area as nothing; both once left the background showing there.
TEST_F(ButtonMeshTest, SoftwareDrawnHexagonsHaveNoSeamAndDiamondRingsKeepTheirTips) {
    const float h = ShapeCatalogue::HalfCellHeight();
    GameObject* face = scene.CreateObject("Face", canvas->GetGameObject());
    auto* hex = face->AddComponent<CellButtonMesh>();
    hex->width = 2.3f;
    face->GetComponent<UIRect>()->anchoredPosition = {0, 2};
    GameObject* ring = scene.CreateObject("Ring", canvas->GetGameObject());
    auto* outline = ring->AddComponent<UIHexOutline>();
    ring->GetComponent<UIRect>()->anchoredPosition = {0, -1};
    outline->width = 0;
    outline->height = 1.12f;
    outline->thickness = 0.05f;
    cam->backgroundColor = Color::Black();
    Frames(2);
    OffscreenCanvas picture(540, 960);
    ASSERT_TRUE(picture.Ok());
    picture.Draw(scene);
    auto pixel = [&](Vector3 world) {
        const Vector3 s = cam->WorldToScreenPoint(world, 540, 960);
        return picture.Pixel(int(s.x), int(s.y));
    };
    // Across the face, through both joins: every pixel of it white.
    int dark = 0;
    for (float x = -1.3f; x <= 1.3f; x += 0.005f) dark += pixel({x, 2 - 0.3f * h, 0}).r < 0.9f;
    EXPECT_EQ(dark, 0) << "pixels of the background showing through the hexagon";
    // Inside the ring at its tips, a third of its width in from the outer edge.
    const float tip = 1.12f * h / 2 + 0.05f * std::sqrt(2.0f) * 0.6f;
    for (float side : {1.0f, -1.0f}) EXPECT_GT(pixel({0, -1 + side * tip, 0}).r, 0.9f) << side;
}

TEST_F(ButtonMeshTest, DieFacesHaveTheirPipsInsideTheOutline) {
    auto* die = UIBuild::Graphic<UIDieIcon>(canvas->GetGameObject(), "Die", UIBuild::COL::POSITIVE);
    die->size = 0.3f;
    die->stroke = 0.02f;
    const float inner = die->size - 2 * die->stroke, pip = die->size / 6;
    for (int pips = 0; pips <= 7; ++pips) {
        SCOPED_TRACE(pips);
        const int shown = std::clamp(pips, 1, 6);
        const std::vector<Vector2> places = UIDieIcon::PipPlaces(pips);
        ASSERT_EQ(int(places.size()), shown);
        for (size_t a = 0; a < places.size(); ++a)
            for (size_t b = a + 1; b < places.size(); ++b) EXPECT_NE(places[a], places[b]);
        die->pips = pips;
        die->Rebuild();
        // The square ring and one square per pip, none overlapping: the pips lie inside the ring.
        const float area = die->size * die->size - inner * inner + float(shown) * pip * pip;
        EXPECT_NEAR(Area(die->VertexHelper(), true), area, 1e-5f);
        const Box solid = Bounds(die->VertexHelper(), true);
        EXPECT_NEAR(solid.Width(), die->size, 1e-5f);
        EXPECT_NEAR(solid.Height(), die->size, 1e-5f);
        for (Vector2 p : places) EXPECT_LE(std::fabs(p.x) * die->size / 4 + pip / 2, inner / 2);
    }
}

TEST_F(ButtonMeshTest, IconShapes) {
    const float h = ShapeCatalogue::HalfCellHeight();
    // About: three touching boxes; with spacing 2 a gap of one box height between them.
    auto* about = UIBuild::Graphic<AboutIconMesh>(canvas->GetGameObject(), "About", UIBuild::COL::POSITIVE);
    about->Rebuild();
    EXPECT_NEAR(Bounds(about->VertexHelper(), true).Height(), 3 * 0.2f * h, 1e-5f);
    about->boxSpacing = 2;
    about->Rebuild();
    EXPECT_NEAR(Bounds(about->VertexHelper(), true).Height(), 5 * 0.2f * h, 1e-5f);
    EXPECT_NEAR(Area(about->VertexHelper(), true), 3 * 0.04f * h * h, 1e-5f);

    // Mute: the box plus two flares reaching c/2 above and below it.
    auto* mute = UIBuild::Graphic<MuteIconMesh>(canvas->GetGameObject(), "Mute", UIBuild::COL::POSITIVE);
    mute->Rebuild();
    const Box m = Bounds(mute->VertexHelper(), true);
    EXPECT_NEAR(m.Height(), (0.2f + 0.2f) * h, 1e-5f);
    EXPECT_NEAR(m.maxX, 0.1f * h, 1e-5f);

    // Navi: a left-pointing chevron whose strokes overlap at v0; each stroke is extended by w/2.
    auto* navi = UIBuild::Graphic<ArrowIconMesh>(canvas->GetGameObject(), "Navi", UIBuild::COL::POSITIVE);
    navi->width = 0.2f;
    navi->v0 = {0, 0};
    navi->v1 = {-1, 1};
    navi->v2 = {-1, -1};
    navi->Rebuild();
    const UIVertexHelper& vh = navi->VertexHelper();
    ASSERT_GE(vh.Verts().size(), 8u);
    const float w = 0.2f * h;
    const Vector2 d = Vector2(-1, 1).Normalized();
    // The first stroke's far end B' = v1 + d*w/2; its first vertex is B' - p*w/2 with p = (d.y, -d.x).
    const Vector2 b1 = Vector2(-1, 1) + d * (w / 2);
    const Vector2 p{d.y, -d.x};
    ExpectNear(vh.Verts()[0], Vector3(b1.x - p.x * w / 2, b1.y - p.y * w / 2, 0));
    const Box n = Bounds(vh, true);
    EXPECT_GT(n.maxX, 0); // the overlap pokes past v0 to the right
    EXPECT_NEAR(n.minX, -1 - std::sqrt(2.0f) * w / 2, 1e-4f);
}

TEST_F(ButtonMeshTest, TriangleFadeIsFourPixelsOrFourGridUnits) {
    const float h = ShapeCatalogue::HalfCellHeight();
    auto* tri = UIBuild::Graphic<TriangleIconMesh>(canvas->GetGameObject(), "Tri", UIBuild::COL::POSITIVE);
    tri->triScale = 0.5f;
    tri->Rebuild();
    const float px = 2 * cam->orthographicSize / float(cam->PixelHeight());
    EXPECT_NEAR(tri->GetFade(), 4 * px, 1e-6f);
    // Outer vertices lie 0.5 f further out than the inner ones (|u| = 0.5).
    const UIVertexHelper& vh = tri->VertexHelper();
    ASSERT_EQ(vh.Verts().size(), 15u);
    EXPECT_NEAR(vh.Verts()[3].Magnitude() - vh.Verts()[6].Magnitude(), 0.5f * tri->GetFade(), 1e-5f);
    EXPECT_NEAR(vh.Verts()[0].Magnitude(), 0.5f * 0.5f * h, 1e-5f);
    EXPECT_EQ(vh.Colours()[3].a, 0);
    EXPECT_EQ(vh.Colours()[6].a, 1);

    // The camera's size changes: the camera helper rebuilds it with the new pixel size.
    grid->gameCamera = cam;
    scene.CreateObject("Helper")->AddComponent<CameraChangedHelper>(grid);
    auto* tracked =
        UIBuild::Graphic<TriangleIconMesh>(canvas->GetGameObject(), "Tracked", UIBuild::COL::POSITIVE);
    Frames(90); // the grid's first layouts and their camera animation
    auto fourPixels = [&] { return 4 * 2 * cam->orthographicSize / float(cam->PixelHeight()); };
    EXPECT_NEAR(tracked->GetFade(), fourPixels(), 0.01f * fourPixels()); // rebuilt past 1 % only
    const float before = tracked->GetFade();
    cam->orthographicSize *= 2;
    Frames(1);
    EXPECT_NEAR(tracked->GetFade(), fourPixels(), 0.01f * fourPixels()); // rebuilt past 1 % only
    EXPECT_GT(tracked->GetFade(), 1.5f * before);

    // On the screen-space reference grid the fade is 4 units whatever the camera.
    GridReference* grid = scene.CreateObject("Reference")->AddComponent<GridReference>();
    grid->gridToScreenUnit = 10;
    tri->screenspace = true;
    tri->screenspaceGrid = grid;
    tri->Rebuild();
    EXPECT_EQ(tri->GetFade(), 4);
    EXPECT_NEAR(tri->Scale(), 0.5f * 10 * h, 1e-5f);
}

TEST(UIVertexHelperTest, FringeWindsEitherWayAndSkipsRepeatedPoints) {
    for (bool clockwise : {false, true}) {
        std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}};
        if (clockwise) std::reverse(square.begin(), square.end());
        UIVertexHelper vh;
        vh.AddPolygon(square, 0.1f, Color::White());
        float minX = 1, maxX = 0;
        for (size_t i = 0; i < vh.Verts().size(); ++i)
            if (vh.Colours()[i].a == 0) {
                minX = std::min(minX, vh.Verts()[i].x);
                maxX = std::max(maxX, vh.Verts()[i].x);
            }
        // Outward on both windings, never inward.
        EXPECT_NEAR(minX, -0.1f, 1e-5f) << clockwise;
        EXPECT_NEAR(maxX, 1.1f, 1e-5f) << clockwise;
        for (int t : vh.Tris()) ASSERT_LT(size_t(t), vh.Verts().size());
    }
}
