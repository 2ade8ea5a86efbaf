// Reference grid, grid-pinned widgets, palette-coloured widgets and cameras, camera change listeners.
#include "RenderFixture.h"

#include "core/ExtensionMethods.h"
#include "engine/Log.h"
#include "render/CameraBorderColour.h"
#include "render/CameraChangedHelper.h"
#include "render/CameraColour.h"
#include "render/CopyCameraParent.h"
#include "render/GridReference.h"
#include "render/InterfaceColour.h"
#include "render/PinToGrid.h"

namespace {
// Counts the rebuild requests it receives, so a test can tell a camera change that was passed on
// from one that was ignored.
struct Listener : CameraChangedListener {
    int dirty = 0;
    void SetAllDirty() override { ++dirty; }
};
} // namespace

TEST_F(RenderFixture, GridReferenceMapsToCanvasPositionsAroundTheCentre) {
    MakeGrid();
    SetGrid({4, 8});
    Frames(40);
    auto* ref = scene.CreateObject("Ref")->AddComponent<GridReference>();
    // Column 0 of 4 lies (4 - 1) / 2 = 1.5 left of the centre, and row 0 of 8 lies 3.5 above it,
    // since rows count downwards. A z given by the caller passes through unchanged.
    ExpectNear(ref->GridToWorld(0, 0), {-1.5f, 3.5f, 0});
    ExpectNear(ref->GridToWorld(Vector3(1.5f, 3.5f, 7)), {0, 0, 7});
    ExpectNear(ref->GridToScreen({1.5f, 3.5f}), {0, 0, 0}, 1e-3f);
    // The top row's centre: 3.5 of the 8.8 visible units above the middle of a 1920-high canvas.
    ExpectNear(ref->GridToScreen({1.5f, 0}), {0, 3.5f / 8.8f * 1920, 0}, 1e-2f);
}

TEST_F(RenderFixture, GridPinnedWidgetFollowsTheBoardViewAndKeepsItsDepth) {
    MakeEngine();
    GridLayout* grid = MakeGrid();
    GameView* gv = MakeGameView();
    SetGrid({3, 3});
    Frames(40);
    auto* pin = scene.CreateObject("Pin")->AddComponent<PinToGrid>();
    pin->gridPosition = {2, 0};
    pin->GetTransform().localPosition = {9, 9, -3};
    gv->GetTransform().localPosition = {5, 0, 0};
    Frames(1);
    // Cell (2, 0) of a 3 x 3 grid is at (1, 1). With the view moved by 5 the widget belongs at (6,
    // 1, -3): its old x and y are dropped, its z stays.
    ExpectNear(pin->GetTransform().localPosition, grid->GridToWorld(2, 0) + Vector3(5, 0, -3));
    auto* ref = scene.CreateObject("Ref")->AddComponent<GridReference>();
    pin->useGridReference = true;
    pin->gridReference = ref;
    // In reference mode the position comes from the reference grid in canvas units, without the
    // board view's offset. ForceUpdate applies it at once, so no frame is run.
    pin->ForceUpdate();
    Vector3 want = ref->GridToScreen({2, 0});
    want.z = -3;
    ExpectNear(pin->GetTransform().localPosition, want);
}

TEST_F(RenderFixture, PaletteColoursKeepEachElementsAlpha) {
    MakeGrid();
    GameView* gv = MakeGameView();
    GameObject* go = scene.CreateObject("Label");
    auto* label = go->AddComponent<TextLabel>();
    // Half transparent on purpose: the palette may replace red, green and blue, but this alpha
    // must survive each recolouring below.
    label->color = Color(0, 0, 0, 0.5f);
    auto* colour = go->AddComponent<InterfaceColour>();
    auto* bordered = scene.CreateObject("Cam 2")->AddComponent<Camera>();
    bordered->GetGameObject()->AddComponent<CameraBorderColour>();
    auto* plain = scene.CreateObject("Cam 3")->AddComponent<Camera>();
    plain->GetGameObject()->AddComponent<CameraColour>();
    Frames(1);
    const Palette& p = gv->currentPalette;
    EXPECT_EQ(label->color, ExtensionMethods::WithAlpha(p.GetPositiveColour(), 0.5f));
    EXPECT_EQ(bordered->backgroundColor, p.GetPositiveColour());
    EXPECT_EQ(plain->backgroundColor, p.GetBackgroundColour());
    // The new colour is expected straight from the call, with no frame in between; the same holds
    // for the palette switch further down.
    colour->SetColID(int(InterfaceColour::ColId::BACKGROUND));
    EXPECT_EQ(label->color, ExtensionMethods::WithAlpha(p.GetBackgroundColour(), 0.5f));
    gv->avaliablePalettes.push_back(Palette::Fallback());
    gv->avaliablePalettes.back().palette[Palette::kBg] = Color(0.25f, 0.5f, 0.75f);
    gv->SetColourPalette(99);
    EXPECT_EQ(label->color, Color(0.25f, 0.5f, 0.75f, 0.5f));
}

TEST_F(RenderFixture, CameraListenersRebuildOnlyWhenTheCameraChanges) {
    MakeGrid();
    auto* helper = scene.CreateObject("Helper")->AddComponent<CameraChangedHelper>(RenderFixture::grid);
    Listener a;
    helper->AddUpdateListener(&a);
    Frames(1);
    // The first frame counts as a change. The 0.005 step that follows is too small to count, while
    // the new resolution does.
    EXPECT_EQ(a.dirty, 1);
    cam->orthographicSize += 0.005f;
    Frames(1);
    EXPECT_EQ(a.dirty, 1);
    Display::Headless().SetResolution(600, 960, false);
    Frames(1);
    EXPECT_EQ(a.dirty, 2);
    // The helper holds the address of a local variable and belongs to the scene, which outlives
    // it, so the listener has to be taken off before the test returns.
    helper->RemoveUpdateListener(&a);
}

TEST_F(RenderFixture, ChildCameraCopiesItsParentOrWarnsOnce) {
    GameObject* child = scene.CreateObject("Child", cam->GetGameObject());
    auto* childCam = child->AddComponent<Camera>();
    child->transform.localPosition = {1, 2, 3};
    child->AddComponent<CopyCameraParent>();
    // The local offset is cleared as soon as the component is added, while the size is checked
    // after a frame.
    EXPECT_EQ(child->transform.localPosition, Vector3(0, 0, 0));
    cam->orthographicSize = 7.5f;
    Frames(1);
    EXPECT_EQ(childCam->orthographicSize, 7.5f);

    Log::Capture capture;
    GameObject* orphan = scene.CreateObject("Orphan");
    auto* orphanCam = orphan->AddComponent<Camera>();
    // A size set by hand shows that a camera without a parent is left alone. Two frames run so
    // that a warning repeated per frame would be counted twice.
    orphanCam->orthographicSize = 2;
    orphan->AddComponent<CopyCameraParent>();
    Frames(2);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "No parent camera found"), 1);
    EXPECT_EQ(orphanCam->orthographicSize, 2);
}
