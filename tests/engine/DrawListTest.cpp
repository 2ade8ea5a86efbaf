// The frame's draw list without any backend: projection, order, culling, the backdrop run, labels between
// meshes, and change detection, including after objects are destroyed and new ones take their place.
#include "engine/DrawList.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// 100 x 200 pixels over a camera of half-height 5: 20 pixels per world unit, the origin at (50, 100).
constexpr int kW = 100, kH = 200;

struct DrawListTest : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    DrawListBuilder builder;

    void SetUp() override {
        Log::SetEcho(false);
        GameObject* go = scene.CreateObject("Main Camera");
        go->transform.localPosition = {0, 0, -10};
        cam = go->AddComponent<Camera>();
        cam->backgroundColor = Color(0, 0, 1);
    }
    void TearDown() override { Log::SetEcho(true); }

    MeshRenderer* Quad(Vector3 centre, float size, Color colour, GameObject* parent = nullptr) {
        GameObject* go = scene.CreateObject("quad", parent);
        go->transform.localPosition = centre;
        auto* r = go->AddComponent<MeshRenderer>();
        const float h = size / 2;
        r->EditMesh().vertices = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        r->EditMesh().colors.assign(4, colour);
        r->EditMesh().triangles = {0, 1, 2, 0, 2, 3};
        return r;
    }
    bool Build() { return builder.Build(scene, kW, kH); }
    const DrawList& List() const { return builder.List(); }
    // The red channel of each drawn quad's first vertex, in drawing order over both layers.
    std::vector<int> Reds() const {
        std::vector<int> out;
        for (const DrawLayer* l : {&List().backdrop, &List().meshes})
            for (size_t i = 0; i < l->vertices.size(); i += 4) out.push_back(l->vertices[i].r);
        return out;
    }
};

// Pixels from the top left, as the camera puts the world point on the 100 x 200 target.
Vector2 Pixel(Vector2 world) {
    return {50 + world.x * 20, 100 - world.y * 20};
}
} // namespace

TEST_F(DrawListTest, VerticesAreProjectedTintedAndBatchedByMaterial) {
    MeshRenderer* a = Quad({1, 2, 0}, 1, Color(1, 0, 0, 0.5f));
    MeshRenderer* b = Quad({-1, 0, 0}, 2, Color(1, 1, 1, 0.5f));
    b->tint = Color(0.5f, 1, 0, 1);
    b->material = Material::AlphaBlended;
    Quad({0, -2, 0}, 1, Color(0, 1, 0));
    EXPECT_TRUE(Build());

    const DrawLayer& m = List().meshes;
    ASSERT_EQ(m.vertices.size(), 12u);
    EXPECT_NEAR(m.vertices[0].x, Pixel({0.5f, 1.5f}).x, 1e-3);
    EXPECT_NEAR(m.vertices[0].y, Pixel({0.5f, 1.5f}).y, 1e-3);
    EXPECT_NEAR(m.vertices[2].x, Pixel({1.5f, 2.5f}).x, 1e-3);
    EXPECT_NEAR(m.vertices[2].y, Pixel({1.5f, 2.5f}).y, 1e-3);
    // Plain meshes draw opaque; blended ones keep their alpha, tinted.
    EXPECT_EQ(m.vertices[0].a, 255);
    EXPECT_EQ((std::array<int, 4>{m.vertices[4].r, m.vertices[4].g, m.vertices[4].b, m.vertices[4].a}),
              (std::array<int, 4>{128, 255, 0, 128}));
    // Three runs of material: plain, blended, plain; indices count from each batch's first vertex.
    ASSERT_EQ(m.batches.size(), 3u);
    EXPECT_FALSE(m.batches[0].blended);
    EXPECT_TRUE(m.batches[1].blended);
    EXPECT_EQ(m.batches[1].firstVertex, 4);
    EXPECT_EQ(m.indices[size_t(m.batches[1].firstIndex)], 0);
    EXPECT_EQ(List().clearB, 255);
    EXPECT_TRUE(List().backdrop.empty());
    (void)a;
}

TEST_F(DrawListTest, OrderIsSortingOrderThenFartherFirstThenRegistration) {
    MeshRenderer* r10 = Quad({0, 0, 0}, 1, Color(10 / 255.0f, 0, 0));
    MeshRenderer* r20 = Quad({0, 0, 5}, 1, Color(20 / 255.0f, 0, 0));
    MeshRenderer* r30 = Quad({0, 0, 0}, 1, Color(30 / 255.0f, 0, 0));
    Build();
    EXPECT_EQ(Reds(), (std::vector<int>{20, 10, 30}));
    r10->sortingOrder = 1;
    Build();
    EXPECT_EQ(Reds(), (std::vector<int>{20, 30, 10}));
    r20->sortingOrder = 2;
    r30->GetTransform().localPosition.Change([&](auto& v) { v.z = -1; });
    Build();
    EXPECT_EQ(Reds(), (std::vector<int>{30, 10, 20}));
}

TEST_F(DrawListTest, RenderersOffTheTargetAreCulledBeforeSorting) {
    // The target shows x in [-2.5, 2.5] and y in [-5, 5].
    struct Case {
        const char* what;
        Vector3 centre;
        float size;
        float parentAngle;
        bool drawn;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 1, 0, true},
        {"just over the right edge", {3, 0, 0}, 1.2f, 0, true},
        {"wholly right of the target", {3.2f, 0, 0}, 1, 0, false},
        {"wholly below", {0, -5.8f, 0}, 1, 0, false},
        {"far above", {0, 40, 0}, 1, 0, false},
        {"larger than the target, centred off it", {0, 9, 0}, 10, 0, true},
        {"turned by its parent onto the target", {4, 0, 0}, 1, 90, true},
        {"turned by its parent off the target", {0, 4, 0}, 1, 90, false},
    };
    for (const Case& c : cases) {
        GameObject* parent = scene.CreateObject("parent");
        parent->transform.localRotation = Quaternion::AngleAxis(c.parentAngle, Vector3::Forward());
        parent->transform.localScale = {0.5f, 0.5f, 1};
        // Scaled by half: the centre given is where the quad lands in the world.
        Quad(c.centre * 2, c.size * 2, Color(1, 0, 0), parent);
        Build();
        EXPECT_EQ(builder.Gathered(), 1) << c.what;
        EXPECT_EQ(builder.GetDrawn(), c.drawn ? 1 : 0) << c.what;
        scene.Destroy(parent);
        scene.FlushDestroyed();
    }
}

TEST_F(DrawListTest, OnlyTheLeadingBackdropRunGoesIntoTheBackdrop) {
    MeshRenderer* plane = Quad({0, 0, 1}, 10, Color(10 / 255.0f, 0, 0));
    plane->backdrop = true;
    plane->sortingOrder = -2;
    MeshRenderer* tile = Quad({0, 0, 0}, 1, Color(20 / 255.0f, 0, 0));
    tile->backdrop = true;
    tile->sortingOrder = -1;
    tile->material = Material::AlphaBlended;
    MeshRenderer* cell = Quad({1, 1, 0}, 1, Color(30 / 255.0f, 0, 0));
    MeshRenderer* late = Quad({-1, 1, 0}, 1, Color(40 / 255.0f, 0, 0));
    late->backdrop = true; // sorts after the cell, so it cannot be drawn before it
    Build();
    ASSERT_EQ(List().backdrop.batches.size(), 2u); // plain plane, blended tile
    EXPECT_EQ(List().backdrop.vertices.size(), 8u);
    EXPECT_EQ(List().meshes.batches.size(), 1u);
    EXPECT_EQ(Reds(), (std::vector<int>{10, 20, 30, 40}));

    // The version follows the backdrop's picture only.
    const uint64_t v0 = List().backdropVersion;
    cell->GetTransform().localPosition.Change([&](auto& v) { v.x = 0.5f; });
    late->EditMesh().colors[0] = Color(1, 1, 1);
    Build();
    EXPECT_EQ(List().backdropVersion, v0);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a tile moved", [&] { tile->GetTransform().localPosition.Change([&](auto& v) { v.x = 0.25f; }); }},
        {"a tile recoloured in place", [&] { tile->EditMesh().colors[2] = Color(0, 1, 0); }},
        {"the clear colour", [&] { cam->backgroundColor = Color(0, 1, 0); }},
        {"the camera", [&] { cam->GetTransform().localPosition.Change([&](auto& v) { v.y = 0.5f; }); }},
    };
    uint64_t last = v0;
    for (const Change& c : changes) {
        c.apply();
        Build();
        EXPECT_NE(List().backdropVersion, last) << c.what;
        last = List().backdropVersion;
        Build();
        EXPECT_EQ(List().backdropVersion, last) << c.what << ", then nothing";
    }
    builder.Build(scene, kW + 1, kH);
    EXPECT_NE(List().backdropVersion, last) << "the size";
}

namespace {
// What a backend draws, in order: the backdrop's quads, then per mesh batch the texts the list puts
// before it and its quads, then the texts left. Quads by the red of their first vertex, texts by text.
std::string DrawingOrder(const DrawList& list) {
    std::string out;
    auto quads = [&](const DrawLayer& l, const DrawBatch& b) {
        for (int v = b.firstVertex; v < b.firstVertex + b.vertexCount; v += 4)
            out += std::to_string(l.vertices[size_t(v)].r) + " ";
    };
    for (const DrawBatch& b : list.backdrop.batches) quads(list.backdrop, b);
    out += "| ";
    size_t text = 0;
    for (const DrawBatch& b : list.meshes.batches) {
        while (int(text) < b.textsBefore) out += list.texts[text++].text + " ";
        quads(list.meshes, b);
    }
    while (text < list.texts.size()) out += list.texts[text++].text + " ";
    return out;
}
} // namespace

TEST_F(DrawListTest, LabelsLieOverTheMeshesUpToTheirOrderAndUnderTheRest) {
    // Quads by sorting order: a backdrop plane (-10), backdrop tiles (-5), two cells (0), a panel (10)
    // and one over it (20). A label of order o draws after every mesh of order o or less.
    const int orders[] = {-10, -5, 0, 0, 10, 20};
    for (int i = 0; i < 6; ++i) {
        MeshRenderer* r = Quad({0, 0, 0}, 1, Color(float(i + 1) / 255.0f, 0, 0));
        r->sortingOrder = orders[i];
        r->backdrop = i < 2;
    }
    struct Case {
        std::vector<int> labels; // named A, B, C in this order
        const char* drawn;       // the backdrop layer, "|", then the rest
    };
    const Case cases[] = {
        {{}, "1 2 | 3 4 5 6 "},
        {{0}, "1 2 | 3 4 A 5 6 "},
        {{5, 10, 10}, "1 2 | 3 4 A 5 B C 6 "},
        {{10, 5}, "1 2 | 3 4 B 5 A 6 "},
        {{-5}, "1 2 | A 3 4 5 6 "},  // over the tiles: the backdrop stays
                                     // whole
        {{-7}, "1 | A 2 3 4 5 6 "},  // between plane and tiles: the tiles leave the backdrop
        {{-20}, "| A 1 2 3 4 5 6 "}, // under everything: no backdrop drawn before it
        {{30, -1}, "1 2 | B 3 4 5 6 A "},
    };
    std::vector<TextLabel*> labels;
    for (const Case& c : cases) {
        for (TextLabel* l : labels) scene.Destroy(l->GetGameObject());
        scene.FlushDestroyed();
        labels.clear();
        for (size_t i = 0; i < c.labels.size(); ++i) {
            TextLabel* l = scene.CreateObject("label")->AddComponent<TextLabel>();
            l->text = std::string(1, char('A' + i));
            l->sortingOrder = c.labels[i];
            labels.push_back(l);
        }
        Build();
        EXPECT_EQ(DrawingOrder(List()), c.drawn) << ::testing::PrintToString(c.labels);
    }
}

// Run twice: looking at the whole scene every build (as every other test does), and trusting the marks,
// which keeps the last list without a look at the scene when nothing was written: every change below
// must be marked (or be the target, the camera or the language) to show.
struct DrawListChanges : DrawListTest, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        DrawListTest::SetUp();
        DrawListBuilder::SetCheckMarks(GetParam());
    }
};
INSTANTIATE_TEST_SUITE_P(Builds, DrawListChanges, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "LookingEveryTime" : "TrustingTheMarks";
});

TEST_P(DrawListChanges, ABuildReportsEveryVisibleChangeAndOnlyThose) {
    GameObject* parent = scene.CreateObject("parent");
    MeshRenderer* quad = Quad({0, 0, 0}, 1, Color(1, 0, 0), parent);
    MeshRenderer* other = Quad({1, 1, 0}, 1, Color(0, 1, 0));
    auto* label = scene.CreateObject("label")->AddComponent<TextLabel>();
    label->text = "12";
    auto* hud = scene.CreateObject("hud")->AddComponent<TextLabel>();
    hud->text = "menu";
    hud->screenSpace = true;
    hud->screenPosition = {10, 20};
    hud->height = 16;
    EXPECT_TRUE(Build()) << "the first build";
    EXPECT_FALSE(Build()) << "nothing changed";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    GameObject* spare = nullptr;
    const Change changes[] = {
        {"the object moved",
         [&] { quad->GetTransform().localPosition.Change([&](auto& v) { v.x += 0.25f; }); }},
        {"its parent moved", [&] { parent->transform.localPosition.Change([&](auto& v) { v.y -= 0.5f; }); }},
        {"its parent turned",
         [&] {
             parent->transform.localRotation = Quaternion::AngleAxis(30, {0, 0, 1});
         }},
        {"its parent grew",
         [&] {
             parent->transform.localScale = {2, 2, 1};
         }},
        {"re-parented", [&] { quad->GetTransform().SetParent(nullptr, false); }},
        {"a vertex moved in place", [&] { quad->EditMesh().vertices[1].x += 0.1f; }},
        {"a colour changed in place", [&] { quad->EditMesh().colors[3] = Color(1, 1, 0); }},
        {"a new mesh", [&] { quad->SetMesh(std::make_shared<Mesh>(other->GetMesh())); }},
        {"the tint", [&] { quad->tint = Color(0.5f, 0.5f, 0.5f); }},
        {"the material", [&] { quad->material = Material::AlphaBlended; }},
        {"hidden", [&] { other->visible = false; }},
        {"shown", [&] { other->visible = true; }},
        {"deactivated", [&] { other->GetGameObject()->SetActive(false); }},
        {"reactivated", [&] { other->GetGameObject()->SetActive(true); }},
        {"drawn in front instead of behind", [&] { other->sortingOrder = -1; }},
        {"a new renderer",
         [&] {
             spare = Quad({-1, -1, 0}, 1, Color(1, 1, 1))->GetGameObject();
         }},
        {"a renderer destroyed",
         [&] {
             scene.Destroy(spare);
             scene.FlushDestroyed();
         }},
        {"the camera moved", [&] { cam->GetTransform().localPosition.Change([&](auto& v) { v.x = 0.5f; }); }},
        {"the camera zoomed", [&] { cam->orthographicSize = 4; }},
        {"the clear colour", [&] { cam->backgroundColor = Color(0.5f, 0, 0); }},
        {"a label's text", [&] { label->text = "13"; }},
        {"a label's colour", [&] { label->color = Color(1, 0, 0); }},
        {"a label's fade", [&] { label->alpha = 0.5f; }},
        {"a label moved", [&] { label->GetTransform().localPosition.Change([&](auto& v) { v.y = 1; }); }},
        {"a screen label moved", [&] { hud->screenPosition.Change([&](auto& v) { v.x = 12; }); }},
        {"a label's alignment", [&] { hud->align = TextAlign::Left; }},
        {"a label hidden", [&] { hud->visible = false; }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(Build()) << c.what;
        const uint64_t kept = builder.Kept();
        EXPECT_FALSE(Build()) << c.what << ", then nothing";
        // Trusting the marks, a build after nothing was written does not look at the scene.
        EXPECT_EQ(builder.Kept(), kept + (GetParam() ? 0 : 1)) << c.what;
    }
    EXPECT_TRUE(builder.Build(scene, kW, kH + 10)) << "the target size";

    // Changes nobody can see draw nothing new. Each case first makes its visible change, then the unseen.
    struct Unseen {
        const char* what;
        std::function<void()> before, apply;
    };
    const Unseen unseen[] = {
        {"a hidden renderer moved", [&] { other->visible = false; },
         [&] { other->GetTransform().localPosition.Change([&](auto& v) { v.x = 0; }); }},
        {"a renderer far off the target moved",
         [&] {
             other->visible = true;
             other->GetTransform().localPosition = {50, 0, 0};
         },
         [&] { other->GetTransform().localPosition.Change([&](auto& v) { v.y = 3; }); }},
        {"the same value written again", [] {},
         [&] { quad->tint = Color(quad->tint->r, quad->tint->g, 0.5f); }},
    };
    for (const Unseen& u : unseen) {
        u.before();
        builder.Build(scene, kW, kH + 10);
        u.apply();
        EXPECT_FALSE(builder.Build(scene, kW, kH + 10)) << u.what;
    }
}

TEST_F(DrawListTest, AChangeWrittenAroundTheMarksIsCaughtWhenChecking) {
    MeshRenderer* quad = Quad({0, 0, 0}, 1, Color(1, 0, 0));
    // A mesh changed in place by its owner, who shares it with the renderer, without
    // PictureChanges::Mark().
    auto shared = std::make_shared<Mesh>(quad->GetMesh());
    quad->SetMesh(shared);
    auto sneak = [&](float red) { shared->colors.assign(4, Color(red, 0, 0)); };
    Log::Capture log;
    for (bool check : {false, true}) {
        DrawListBuilder::SetCheckMarks(check);
        Build();
        const uint64_t before = DrawListBuilder::UnmarkedChanges();
        sneak(check ? 0.25f : 0.5f);
        const bool shown = Build();
        if (check) {
            EXPECT_TRUE(shown) << "checking looks at the scene, so the change shows";
            EXPECT_EQ(DrawListBuilder::UnmarkedChanges(), before + 1);
            EXPECT_EQ(log.Count(LogLevel::Error, "changed with nothing marked"), 1);
        } else {
            EXPECT_FALSE(shown) << "trusting the marks keeps the old picture: why writes are marked";
            PictureChanges::Mark();
            EXPECT_TRUE(Build()) << "a mark brings it to the screen";
        }
    }
    // The check is this test's, not a fault for the listener that watches every test.
    DrawListBuilder::ResetUnmarkedChanges();
}

TEST_F(DrawListTest, BuildingForAnotherSizeChangesNoCamera) {
    Quad({0, 0, 0}, 1, Color(1, 0, 0));
    Display::Headless().SetResolution(540, 960, false);
    builder.Build(scene, 300, 100);
    EXPECT_EQ(cam->PixelWidth(), 540);
    EXPECT_EQ(cam->PixelHeight(), 960);
    Display::Headless().SetResolution(200, 400, false);
    EXPECT_EQ(cam->PixelWidth(), 200) << "the camera still follows the display";
    cam->SetPixelSize(64, 32);
    builder.Build(scene, 300, 100);
    EXPECT_EQ(cam->PixelWidth(), 64);
    EXPECT_EQ(cam->PixelHeight(), 32);
}

TEST_F(DrawListTest, BrokenMeshesAreSkippedWithOneWarning) {
    MeshRenderer* bad = Quad({0, 0, 0}, 2, Color(1, 0, 0));
    bad->EditMesh().triangles = {0, 1, 7};
    MeshRenderer* empty = Quad({1, 0, 0}, 2, Color(1, 0, 0));
    empty->EditMesh().vertices.clear();
    Quad({2, 0, 0}, 1, Color(0, 1, 0));
    Log::Capture capture;
    Build();
    Build();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "out of range"), 1);
    EXPECT_EQ(builder.GetDrawn(), 1);
}

TEST_F(DrawListTest, NoCameraDrawsOnlyScreenLabels) {
    scene.Destroy(cam->GetGameObject());
    scene.FlushDestroyed();
    Quad({0, 0, 0}, 1, Color(1, 0, 0));
    auto* world = scene.CreateObject("label")->AddComponent<TextLabel>();
    world->text = "world";
    auto* hud = scene.CreateObject("hud")->AddComponent<TextLabel>();
    hud->text = "hud";
    hud->screenSpace = true;
    Build();
    EXPECT_FALSE(List().hasCamera);
    EXPECT_TRUE(List().meshes.empty());
    ASSERT_EQ(List().texts.size(), 1u);
    EXPECT_EQ(List().texts[0].text, "hud");
}

TEST_F(DrawListTest, ALabelsBoxComesInPixels) {
    auto* world = scene.CreateObject("label")->AddComponent<TextLabel>();
    world->text = "world";
    world->sortingOrder = 0;
    world->boxWidth = 2;
    auto* hud = scene.CreateObject("hud")->AddComponent<TextLabel>();
    hud->text = "hud";
    hud->sortingOrder = 1;
    hud->screenSpace = true;
    hud->boxWidth = 150;
    Build();
    ASSERT_EQ(List().texts.size(), 2u);
    EXPECT_FLOAT_EQ(List().texts[0].boxWidth, 40);
    EXPECT_FLOAT_EQ(List().texts[1].boxWidth, 150);
    // A narrower box is another picture.
    world->boxWidth = 1;
    EXPECT_TRUE(Build());
    EXPECT_FLOAT_EQ(List().texts[0].boxWidth, 20);
}

// The kept world matrices against the transforms' own, through many random moves, re-parentings,
// deaths and births: objects made after others were destroyed often live at their addresses.
TEST_F(DrawListTest, KeptWorldMatricesMatchTheTransformsThroughRandomChanges) {
    RandomGenerator rng(7);
    std::vector<GameObject*> objects;
    auto make = [&] {
        GameObject* parent = objects.empty() || rng.Range(0, 3) == 0
                                 ? nullptr
                                 : objects[size_t(rng.Range(0, int(objects.size())))];
        MeshRenderer* r =
            Quad({rng.Range(-1.0f, 1.0f), rng.Range(-2.0f, 2.0f), 0}, 0.5f, Color(1, 0, 0), parent);
        objects.push_back(r->GetGameObject());
    };
    for (int i = 0; i < 12; ++i) make();
    for (int step = 0; step < 300; ++step) {
        GameObject* o = objects[size_t(rng.Range(0, int(objects.size())))];
        switch (rng.Range(0, 5)) {
        case 0:
            o->transform.localPosition = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), 0};
            break;
        case 1:
            o->transform.localRotation = Quaternion::AngleAxis(rng.Range(0.0f, 360.0f), Vector3::Forward());
            break;
        case 2:
            o->transform.localScale = {rng.Range(0.5f, 1.5f), rng.Range(0.5f, 1.5f), 1};
            break;
        case 3: {
            // Destroys the object and its children, then makes as many new ones.
            std::vector<GameObject*> dead;
            for (GameObject* d : objects)
                for (Transform* t = &d->transform; t; t = t->Parent())
                    if (t == &o->transform) dead.push_back(d);
            scene.Destroy(o);
            scene.FlushDestroyed();
            std::erase_if(objects,
                          [&](GameObject* g) { return std::count(dead.begin(), dead.end(), g) > 0; });
            for (size_t i = 0; i < dead.size() || objects.empty(); ++i) make();
            break;
        }
        default:
            if (o->transform.Parent()) o->transform.SetParent(nullptr, rng.Range(0, 2) == 0);
            break;
        }
        Build();
        // Each quad's first corner against the transform's own matrix, through the camera.
        ScreenMapping map = ScreenMapping::Of(*cam, kW, kH);
        std::vector<std::pair<float, float>> expected, got;
        for (MeshRenderer* r : MeshRenderer::All()) {
            const Vector2 p =
                map(r->GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(r->GetMesh().vertices[0]));
            expected.push_back({p.x, p.y});
        }
        for (size_t i = 0; i < List().meshes.vertices.size(); i += 4)
            got.push_back({List().meshes.vertices[i].x, List().meshes.vertices[i].y});
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        // Every quad well inside the target is drawn at the same pixels, bit for bit.
        for (const auto& e : expected) {
            if (e.first > 10 && e.first < kW - 10 && e.second > 10 && e.second < kH - 10) {
                ASSERT_TRUE(std::binary_search(got.begin(), got.end(), e)) << "step " << step;
            }
        }
        for (const auto& g : got)
            ASSERT_TRUE(std::binary_search(expected.begin(), expected.end(), g)) << "step " << step;
    }
}

TEST_F(DrawListTest, ColourChannelsRoundAsTheRendererAlwaysDid) {
    // Every 8-bit value, the halves between them and the values just beside the halves.
    MeshRenderer* r = Quad({0, 0, 0}, 1, Color(0, 0, 0));
    r->material = Material::AlphaBlended;
    for (int i = 0; i <= 510; ++i) {
        const float v = float(i) / 510.0f;
        for (float c : {v, std::nextafter(v, 0.0f), std::nextafter(v, 1.0f)}) {
            r->EditMesh().colors.assign(4, Color(c, c, c, c));
            Build();
            ASSERT_EQ(List().meshes.vertices[0].r, std::lround(Mathf::Clamp01(c) * 255.0f)) << c;
        }
    }
}
