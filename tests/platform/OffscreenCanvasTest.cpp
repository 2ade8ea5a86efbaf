// Off-screen drawing: projection through the camera, depth order, materials, batching, text and PNG output.
#include "platform/sdl/OffscreenCanvas.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// 100 x 200 pixels over a camera of half-height 5: 20 pixels per world unit, the origin at (50, 100).
struct CanvasTest : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    OffscreenCanvas canvas{100, 200};

    // The echo is switched off because several tests provoke warnings and errors on purpose;
    // TearDown switches it back on for the tests that follow.
    void SetUp() override {
        Log::SetEcho(false);
        GameObject* go = scene.CreateObject("Main Camera");
        // The camera looks towards larger z, so an object at z 0 is nearer than one at z 1. The
        // blue background serves as the "nothing drawn here" colour in the checks.
        go->transform.localPosition = {0, 0, -10};
        cam = go->AddComponent<Camera>();
        cam->backgroundColor = Color(0, 0, 1);
        // A fatal failure in SetUp keeps the test body from running, so no test draws on a canvas
        // that did not open.
        ASSERT_TRUE(canvas.Ok());
    }
    void TearDown() override { Log::SetEcho(true); }

    // Builds a square around its object's own origin from two triangles that share the diagonal
    // 0-2. The centre is a local position, so with a parent it is scaled and moved by it. The
    // renderer is returned so that a test can change it between draws.
    MeshRenderer* Quad(Vector3 center, float size, Color color, Material material = Material::Plain,
                       GameObject* parent = nullptr) {
        GameObject* go = scene.CreateObject("quad", parent);
        go->transform.localPosition = center;
        auto* r = go->AddComponent<MeshRenderer>();
        float h = size / 2;
        r->EditMesh().vertices = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        // One colour per vertex, four equal ones, gives an even fill.
        r->EditMesh().colors.assign(4, color);
        r->EditMesh().triangles = {0, 1, 2, 0, 2, 3};
        r->material = material;
        return r;
    }
    // Screen pixel of a world point, from the bottom left.
    Color At(Vector2 world) {
        // Assumes the camera at x 0, y 0: after a camera move it still reads the same pixel, not
        // the same world point. Rounding keeps a float product such as 27.999 on pixel 28. World x
        // from -2.5 to 2.5 and y from -5 to 5 are in the picture.
        return canvas.Pixel(50 + int(std::lround(world.x * 20)), 100 + int(std::lround(world.y * 20)));
    }
};

// The tolerance is wider than one step of an 8-bit channel, about 0.004, so a half stored as
// 128/255 passes. Alpha is not compared.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
}
} // namespace

TEST_F(CanvasTest, QuadLandsWhereTheCameraProjectsIt) {
    // Covers world x 0.5 to 1.5 and y 1.5 to 2.5, which is pixels 60 to 80 by 130 to 150. The
    // points below lie two pixels inside or outside those edges: x 1.4 is pixel 78, x 1.6 is pixel
    // 82.
    Quad({1, 2, 0}, 1, Color(1, 0, 0));
    canvas.Draw(scene);
    ExpectColor(At({1, 2}), Color(1, 0, 0));
    ExpectColor(At({1.4f, 2.4f}), Color(1, 0, 0));
    ExpectColor(At({1.6f, 2}), Color(0, 0, 1));
    ExpectColor(At({1, 1.4f}), Color(0, 0, 1));
    ExpectColor(canvas.Pixel(2, 2), Color(0, 0, 1));
    // Columns run from 0 to 99, so x 100 is one past the edge and reads as clear instead of as the
    // background.
    EXPECT_EQ(canvas.Pixel(100, 0), Color::Clear());

    // Moving the camera moves the picture the other way.
    cam->GetTransform().localPosition = {1, 2, -10};
    canvas.Draw(scene);
    // The quad's centre is now in the middle of the picture, pixel (50, 100), which At reads for
    // (0, 0).
    ExpectColor(At({0, 0}), Color(1, 0, 0));
    ExpectColor(At({1, 2}), Color(0, 0, 1));
}

TEST_F(CanvasTest, ParentTransformsApply) {
    GameObject* parent = scene.CreateObject("parent");
    parent->transform.localPosition = {-1, -2, 0};
    parent->transform.localScale = {2, 2, 1};
    // The parent doubles both offset and size: the centre lands at x -1 + 2 * 0.5 = 0, y -2, and
    // the quad spans x -1 to 1, y -3 to -1. The point (0.9, -1.1) would be missed if the scale
    // reached the position but not the vertices.
    Quad({0.5f, 0, 0}, 1, Color(0, 1, 0), Material::Plain, parent);
    canvas.Draw(scene);
    ExpectColor(At({0, -2}), Color(0, 1, 0));
    ExpectColor(At({0.9f, -1.1f}), Color(0, 1, 0));
    ExpectColor(At({-1.2f, -2}), Color(0, 0, 1));
}

TEST_F(CanvasTest, DepthOrderIsSortingOrderThenNearerOnTopThenRegistration) {
    // Red spans x -1 to 1 and green -0.5 to 1.5, so x 0.2 lies in both. Green is created later, so
    // red can win the first draw by depth alone.
    MeshRenderer* nearRed = Quad({0, 0, 0}, 2, Color(1, 0, 0));
    MeshRenderer* farGreen = Quad({0.5f, 0, 1}, 2, Color(0, 1, 0));
    canvas.Draw(scene);
    ExpectColor(At({0.2f, 0}), Color(1, 0, 0));

    // A higher sorting order wins although green is still the farther one.
    farGreen->sortingOrder = 1;
    canvas.Draw(scene);
    ExpectColor(At({0.2f, 0}), Color(0, 1, 0));

    // The order goes back to equal, and with the depths made equal too, registration is the one
    // rule left to decide.
    farGreen->sortingOrder = 0;
    farGreen->GetTransform().localPosition.Change([&](auto& v) { v.z = 0; });
    canvas.Draw(scene);
    ExpectColor(At({0.2f, 0}), Color(0, 1, 0)); // same depth: the later one on top

    // Two ways of hiding are tried at once: the renderer's own flag and an inactive object. Either
    // one still drawing would cover the blue.
    nearRed->visible = false;
    farGreen->GetGameObject()->SetActive(false);
    canvas.Draw(scene);
    ExpectColor(At({0.2f, 0}), Color(0, 0, 1));
}

TEST_F(CanvasTest, MaterialsDecideWhetherAlphaBlends) {
    // Half-transparent white over blue gives 0.5 * 1 + 0.5 * 0 = 0.5 in red and green, and 0.5 +
    // 0.5 = 1 in blue. The plain quad with the same colour comes out fully white.
    Quad({-1, 0, 0}, 1, Color(1, 1, 1, 0.5f), Material::AlphaBlended);
    Quad({1, 0, 0}, 1, Color(1, 1, 1, 0.5f), Material::Plain);
    MeshRenderer* tinted = Quad({0, 3, 0}, 1, Color(1, 1, 1), Material::Plain);
    // The tint multiplies the vertex colours, so white becomes the tint itself. It does not split
    // the batch: this quad still shares one with the untinted plain quad.
    tinted->tint = Color(1, 0.5f, 0);
    canvas.Draw(scene);
    ExpectColor(At({-1, 0}), Color(0.5f, 0.5f, 1));
    ExpectColor(At({1, 0}), Color(1, 1, 1));
    ExpectColor(At({0, 3}), Color(1, 0.5f, 0));
    EXPECT_EQ(canvas.Drawer()->LastBatchCount(), 2); // blended, then both plain ones
}

TEST_F(CanvasTest, ConsecutiveRenderersOfOneMaterialShareABatch) {
    // Equal order and depth leave registration order: plain, plain, blended, blended, hence two
    // batches. Alternating the materials here would raise the count. The colour checks show that
    // quads in a shared batch keep their own colours.
    Quad({-1, 0, 0}, 1, Color(1, 0, 0));
    Quad({1, 0, 0}, 1, Color(0, 1, 0));
    Quad({0, 2, 0}, 1, Color(0, 1, 0, 0.5f), Material::AlphaBlended);
    Quad({0, -2, 0}, 1, Color(0, 1, 0, 0.5f), Material::AlphaBlended);
    canvas.Draw(scene);
    EXPECT_EQ(canvas.Drawer()->LastBatchCount(), 2);
    ExpectColor(At({-1, 0}), Color(1, 0, 0));
    ExpectColor(At({1, 0}), Color(0, 1, 0));
}

TEST_F(CanvasTest, BrokenMeshIsSkippedWithOneWarning) {
    MeshRenderer* bad = Quad({0, 0, 0}, 2, Color(1, 0, 0));
    // The mesh has four vertices, so valid indices are 0 to 3 and 7 is out of range.
    bad->EditMesh().triangles = {0, 1, 7};
    Quad({2, 0, 0}, 1, Color(0, 1, 0));
    Log::Capture capture;
    // Drawn twice, so that a count of one also proves the warning is not repeated each frame.
    canvas.Draw(scene);
    canvas.Draw(scene);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "out of range"), 1);
    ExpectColor(At({0, 0}), Color(0, 0, 1));
    ExpectColor(At({2, 0}), Color(0, 1, 0));
}

TEST_F(CanvasTest, DrawingAnotherSizeLeavesTheCameraFollowingTheDisplay) {
    // The canvas is 100 x 200, a size of its own. After the draw the camera must report the
    // display's size again, or later conversions between screen and world would use the canvas's.
    canvas.Draw(scene);
    EXPECT_EQ(cam->PixelWidth(), Display::Width());
    EXPECT_EQ(cam->PixelHeight(), Display::Height());
}

namespace {
// Counts pixels in a rectangle that includes x0, y0 but not x1, y1. It looks at red alone: the
// blue background and a pure green panel have none and the light text does, but a red quad inside
// the rectangle would count too.
int CountBright(const OffscreenCanvas& c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (c.Pixel(x, y).r > 0.5f) ++n;
    return n;
}
} // namespace

TEST_F(CanvasTest, TextLabelsDrawInWorldAndScreenSpace) {
    auto* world = scene.CreateObject("label")->AddComponent<TextLabel>();
    world->text = "TAVO";
    world->height = 1; // 20 pixels
    world->GetTransform().localPosition = {0, 2, 0};
    auto* screen = scene.CreateObject("hud")->AddComponent<TextLabel>();
    screen->text = "88";
    screen->screenSpace = true;
    screen->screenPosition = {10, 20};
    screen->height = 16;
    screen->align = TextAlign::Left;
    canvas.Draw(scene);
    // Without a font the counts below would say nothing about placement, so the test stops here.
    ASSERT_TRUE(canvas.Drawer()->Text().HasFont());
    // The world label at y 2 is centred on pixel row 100 + 2 * 20 = 140 and is 20 pixels high,
    // hence rows 130 to 150.
    EXPECT_GT(CountBright(canvas, 20, 130, 80, 150), 20);
    EXPECT_GT(CountBright(canvas, 10, 10, 40, 30), 10);
    EXPECT_EQ(CountBright(canvas, 0, 10, 9, 30), 0);     // left-aligned: nothing left of the anchor
    EXPECT_EQ(CountBright(canvas, 0, 160, 100, 200), 0); // nothing far from either label

    // One label is hidden by its alpha and the other by its flag; both must leave no trace.
    world->alpha = 0;
    screen->visible = false;
    canvas.Draw(scene);
    EXPECT_EQ(CountBright(canvas, 0, 0, 100, 200), 0);
}

TEST_F(CanvasTest, APanelCoversTheLabelsBelowItsOrder) {
    MeshRenderer* plane = Quad({0, 0, 1}, 12, Color(0.1f, 0.1f, 0.1f));
    plane->backdrop = true;
    plane->sortingOrder = -10;
    // Spans pixels 10 to 90 by 100 to 180, so it hides the whole label when drawn over it.
    MeshRenderer* panel = Quad({0, 2, 0}, 4, Color(0, 1, 0)); // over the label's pixels
    panel->sortingOrder = 5;
    auto* label = scene.CreateObject("label")->AddComponent<TextLabel>();
    label->text = "TAVO";
    label->height = 1;
    label->GetTransform().localPosition = {0, 2, 0};
    struct Case {
        int order;
        bool panel, shows;
    };
    // Each case is the label's order, whether the panel is visible, and whether the text must
    // show. At an equal order, -10 with the plane or 5 with the panel, the label is on top.
    const Case cases[] = {
        {-20, false, false}, // under the backdrop plane
        {-10, false, true},  {4, true, false}, {5, true, true}, {6, true, true},
    };
    for (const Case& c : cases) {
        label->sortingOrder = c.order;
        panel->visible = c.panel;
        // Twice: the second frame copies the kept backdrop.
        for (int frame = 0; frame < 2; ++frame) {
            canvas.Draw(scene);
            EXPECT_EQ(CountBright(canvas, 20, 130, 80, 150) > 20, c.shows)
                << "order " << c.order << ", frame " << frame;
        }
    }
}

TEST_F(CanvasTest, ABrokenFontIsLoggedOnceAndTheNextFontDrawsTheText) {
    std::string path = ::testing::TempDir() + "/tavo-broken-font-" + std::to_string(getpid()) + ".ttf";
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the font is loaded from it. The process id in the name keeps parallel runs
    // apart.
    std::ofstream(path) << "not a font";
    canvas.Drawer()->Text().SetFontFile(path);
    auto* label = scene.CreateObject("label")->AddComponent<TextLabel>();
    label->text = "TAVO";
    label->height = 1;
    Quad({0, -3, 0}, 1, Color(1, 0, 0));
    Log::Capture capture;
    canvas.Draw(scene);
    // A second frame shows that the broken file is not reported again.
    canvas.Draw(scene);
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not be opened"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Text is off"), 0);
    ExpectColor(At({0, -3}), Color(1, 0, 0));
    // The label sits at the origin, around pixel row 100. The red quad covers rows 30 to 50,
    // outside the counted area, so its red cannot pass for text.
    EXPECT_GT(CountBright(canvas, 20, 80, 80, 120), 20);
}

TEST_F(CanvasTest, SavesAPng) {
    Quad({0, 0, 0}, 1, Color(1, 0, 0));
    canvas.Draw(scene);
    std::string path = ::testing::TempDir() + "/tavo-canvas-" + std::to_string(getpid()) + ".png";
    // A picture left by an earlier run must not be able to satisfy the check below.
    std::filesystem::remove(path);
    ASSERT_TRUE(canvas.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG starts with one non-text byte followed by the letters, so the comparison skips the
    // first. The buffer starts zeroed, so a failed read does not match.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    Log::Capture capture;
    EXPECT_FALSE(canvas.SavePng("/nonexistent-folder/x.png"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Cannot save the screenshot"), 1);
}

namespace {
// Every pixel of two canvases, as the number that differ.
int DifferentPixels(const OffscreenCanvas& a, const OffscreenCanvas& b) {
    // Compares exactly, without ExpectColor's tolerance, and takes the size from the first canvas,
    // so both should be the same size.
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.Pixel(x, y) == b.Pixel(x, y))) ++n;
    return n;
}
} // namespace

TEST_F(CanvasTest, AKeptBackdropGivesTheSamePixelsAsDrawingIt) {
    // A backdrop of a plain plane and blended, turned tiles, some over the edge, under a blended cell.
    std::vector<MeshRenderer*> backdrop{Quad({0, 0, 1}, 12, Color(0.2f, 0.3f, 0.4f))};
    // The tiles run from x -2.6 to 2.9 in steps of 0.5, past the picture's edges at -2.5 and 2.5,
    // and their alpha rises from 0.2 to 0.75. Blending makes the result depend on draw order.
    for (int i = 0; i < 12; ++i) {
        MeshRenderer* tile = Quad({-2.6f + 0.5f * float(i), 0.7f * float(i % 5) - 1.5f, 0}, 0.8f,
                                  Color(1, 1, 1, 0.2f + 0.05f * float(i)), Material::AlphaBlended);
        tile->GetTransform().localRotation = Quaternion::AngleAxis(15.0f * float(i), Vector3::Forward());
        backdrop.push_back(tile);
    }
    for (MeshRenderer* r : backdrop) {
        r->backdrop = true;
        r->sortingOrder = -10;
    }
    // At the default order this is above the backdrop and not part of it. Being blended, it lets
    // any error in the copied backdrop show through.
    Quad({0.3f, 0.2f, 0}, 1.5f, Color(1, 0, 0, 0.6f), Material::AlphaBlended);

    OffscreenCanvas kept(100, 200), drawn(100, 200);
    // Draws the same scene with no renderer marked as backdrop, so nothing can be reused. The
    // marks must be set again afterwards, or the next draw on the other canvas would have no
    // backdrop to keep.
    auto reference = [&] {
        for (MeshRenderer* r : backdrop) r->backdrop = false;
        drawn.Draw(scene);
        for (MeshRenderer* r : backdrop) r->backdrop = true;
    };
    // The first frame draws the backdrop; the second keeps it; later ones copy it.
    for (int frame = 0; frame < 3; ++frame) kept.Draw(scene);
    EXPECT_TRUE(kept.Drawer()->LastUsedKeptBackdrop());
    reference();
    EXPECT_EQ(DifferentPixels(kept, drawn), 0);

    // A changed backdrop is drawn again, never shown stale; unchanged again, it is kept again.
    backdrop[3]->EditMesh().colors.assign(4, Color(0, 1, 0, 0.7f));
    kept.Draw(scene);
    EXPECT_FALSE(kept.Drawer()->LastUsedKeptBackdrop());
    reference();
    EXPECT_EQ(DifferentPixels(kept, drawn), 0);
    // The draw above was the first with the new colours; these two are the one that keeps them and
    // the one that copies. The scene has not changed since the last reference, so that picture
    // still serves.
    kept.Draw(scene);
    kept.Draw(scene);
    EXPECT_TRUE(kept.Drawer()->LastUsedKeptBackdrop());
    EXPECT_EQ(DifferentPixels(kept, drawn), 0);

    // Forgotten (the renderer lost its textures): drawn again, the same.
    kept.Drawer()->ForgetBackdrop();
    kept.Draw(scene);
    EXPECT_EQ(DifferentPixels(kept, drawn), 0);
}
