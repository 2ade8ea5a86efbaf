// Board drawing cost: one frame's mesh building on the busiest board, a level load, and drawing off screen.
#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/PathController.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "flow/GameScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "render/BackgroundView.h"
#include "render/CellView.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/GridLinesView.h"
#include "render/PathRefusalFlash.h"
#include "render/PathStubView.h"
#include "render/PathView.h"
#include "render/RenderHooks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// 8 x 8, every cell used: three kinds in bands, endings at both ends of each band, and nodes of 2 to 4 pips.
BoardLayout BusiestLayout() {
    BoardLayout l;
    l.Reset({8, 8});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const CellType kind = y < 3 ? CellType::TYPE1 : (y < 6 ? CellType::TYPE2 : CellType::TYPE3);
            l.At(x, y) = BoardCell(kind, false);
        }
    l.At(0, 0).isEnding = l.At(7, 2).isEnding = true;
    l.At(0, 3).isEnding = l.At(7, 5).isEnding = true;
    l.At(0, 6).isEnding = l.At(7, 7).isEnding = true;
    for (IntVector2 n : {IntVector2(3, 1), IntVector2(5, 4), IntVector2(2, 6), IntVector2(6, 1)}) {
        l.At(n.x, n.y) = BoardCell(CellType::MULTI, false);
        l.At(n.x, n.y).maxNumCrossing = 2 + (n.x % 3);
    }
    return l;
}

// The game's board views in a headless scene, a level loaded, every path drawn through its band.
struct Board {
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    BoardLayout layout = BusiestLayout();
    PathController* engine = nullptr;
    GameView* view = nullptr;
    GridLinesView* lines = nullptr;
    PathStubView* stub = nullptr;
    PathRefusalFlash* negative = nullptr;

    Board() {
        Log::SetEcho(false);
        Time::Reset();
        RenderHooks::Reset();
        const std::string dir = (std::filesystem::temp_directory_path() / "tavo-render-bench").string() + "/";
        std::filesystem::create_directories(dir);
        Storage::SetDataDir(dir);
        Display::Headless().SetResolution(540, 960, false);
        RenderHooks& hooks = RenderHooks::Get();
        hooks.tryteCount = [] { return 999; }; // every bar position is tried
        scene.CreateObject("Camera")->AddComponent<Camera>()->GetTransform().localPosition = {0, 0, -10};
        GameObject* managers = scene.CreateObject("Managers");
        GameBoard* gameBoard = managers->AddComponent<GameBoard>();
        InputTouch* input = managers->AddComponent<InputTouch>();
        engine = managers->AddComponent<PathController>();
        engine->Connect(*input, *gameBoard);
        GridLayout* grid = scene.CreateObject("Grid")->AddComponent<GridLayout>();
        grid->SetGridSize({8, 8});
        view = scene.CreateObject("Board View")->AddComponent<GameView>(*gameBoard, *engine, *grid);
        // The widgets and background read the board view and grid the scene builder hands them.
        hooks.boardView = view;
        hooks.grid = grid;
        GameObject* board = view->GetGameObject();
        scene.CreateObject("Background", board)->AddComponent<BackgroundView>(*view, *grid);
        lines = scene.CreateObject("Lines", board)->AddComponent<GridLinesView>(*gameBoard, *grid, *view);
        scene.CreateObject("Paths", board)->AddComponent<PathView>(*engine, *grid, *view);
        negative = scene.CreateObject("Negative", board)->AddComponent<PathRefusalFlash>(*grid, *view);
        stub = scene.CreateObject("Stub", board)->AddComponent<PathStubView>(*engine);
        for (int i = 0; i < 40; ++i) app.Step();
        Load();
        DrawPaths();
        for (int i = 0; i < 60; ++i) app.Step();
    }
    ~Board() {
        Tweens::KillAll();
        RenderHooks::Reset();
    }
    void Load() {
        Random::InitState(1);
        GameBoard::Instance()->InitLevel(layout);
        view->OnLevelLoaded();
        view->OnLevelLoaded1();
        lines->OnLevelLoaded();
        lines->OnWithinLevelEnter();
    }
    // Each kind's path snakes through its whole band of rows.
    void DrawPaths() {
        PathState state = engine->Engine().State();
        for (int k = 0; k < 3; ++k) {
            std::vector<IntVector2>& p = state.paths[size_t(k)];
            p.clear();
            const int y0 = k * 3, rows = k == 2 ? 2 : 3;
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < 8; ++i) {
                    const IntVector2 c{r % 2 == 0 ? i : 7 - i, y0 + r};
                    p.push_back(c);
                }
        }
        engine->Engine().Restore(state); // the cells' visits follow the paths
    }
    // What one frame of play rebuilds at its busiest: a touch (every cell view and the path mesh),
    // every cell flashing, the finger stub, the blocked-segment flash, and the grid-line fade.
    void BuildFrame() {
        engine->eventGridUpdated.Invoke();
        for (auto& [pos, cell] : view->CellViews()) cell->StartNegAnim();
        stub->Build({0.5f, 0.5f, 0}, {0.6f, 0.6f, 0}, view->currentPalette.GetPositiveColour());
        negative->ShowNegative({0, 0}, {1, 1});
        negative->Step(1.0f / 60);
        lines->ApplyAlpha();
        Tweens::Update(1.0f / 60, 1.0f / 60);
    }
};

// The same frame when the touch moved the finger a cell back or on along the first path, as a drag
// does: the engine's paths differ from the last frame's in that one kind.
void BmDragStepMeshes(benchmark::State& state) {
    Board b;
    PathState longer = b.engine->Engine().State();
    PathState shorter = longer;
    shorter.paths[0].pop_back();
    bool back = false;
    for (auto _ : state) {
        b.engine->Engine().Restore(back ? shorter : longer);
        back = !back;
        b.BuildFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BmDragStepMeshes)->Unit(benchmark::kMillisecond);

void BmBuildFrameMeshes(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        b.BuildFrame();
        benchmark::ClobberMemory();
    }
    size_t verts = 0;
    for (MeshRenderer* r : MeshRenderer::All()) verts += r->visible ? r->GetMesh().vertices.size() : 0;
    state.counters["renderers"] = double(MeshRenderer::All().size());
    state.counters["vertices"] = double(verts);
}
BENCHMARK(BmBuildFrameMeshes)->Unit(benchmark::kMillisecond);

// A whole headless frame of the loop (updates, tweens, late updates) plus the frame's mesh building.
void BmFrameStep(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        b.BuildFrame();
        b.app.Step();
    }
}
BENCHMARK(BmFrameStep)->Unit(benchmark::kMillisecond);

// Placing the background (2800 tiles, every bar), 64 cell views and the grid lines: once per level.
void BmLevelLoad(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        b.view->OnEndingLevelExit();
        b.Load();
    }
}
BENCHMARK(BmLevelLoad)->Unit(benchmark::kMillisecond);

// Building a frame and drawing it off screen with SDL's software renderer, at 540 x 960 and at a tenth
// of that: the small canvas leaves little to fill, so it shows what submitting the meshes costs.
void BmDrawOffscreen(benchmark::State& state) {
    Board b;
    OffscreenCanvas canvas(int(state.range(0)), int(state.range(0)) * 16 / 9);
    if (!canvas.Ok()) {
        state.SkipWithError("no off-screen canvas");
        return;
    }
    for (auto _ : state) {
        b.BuildFrame();
        canvas.Draw(b.scene);
    }
    state.counters["batches"] = double(canvas.Drawer()->LastBatchCount());
    state.counters["keptBackdrop"] = canvas.Drawer()->LastUsedKeptBackdrop() ? 1 : 0;
    state.counters["filledBySpan"] = double(canvas.Drawer()->LastDirectTriangles());
    state.counters["drawn"] = double(canvas.GetDrawList().GetDrawn());
}
BENCHMARK(BmDrawOffscreen)->Arg(540)->Arg(54)->Unit(benchmark::kMillisecond);

// Our own share of drawing a frame: building the meshes, then gathering, sorting, transforming and
// batching them for SDL, without SDL's rasterising (which a hardware renderer does on the GPU).
void BmBuildAndPrepareFrame(benchmark::State& state) {
    Board b;
    DrawListBuilder list;
    for (auto _ : state) {
        b.BuildFrame();
        list.Build(b.scene, 540, 960);
    }
    state.counters["drawn"] = double(list.GetDrawn());
}
BENCHMARK(BmBuildAndPrepareFrame)->Unit(benchmark::kMillisecond);

// The same small canvas without the background's 2800 tiles and 680 bars: what the cells and paths cost.
void BmDrawOffscreenNoBackground(benchmark::State& state) {
    Board b;
    for (MeshRenderer* r : BackgroundView::Instance()->TileRenderers()) r->visible = false;
    for (MeshRenderer* r : BackgroundView::Instance()->BarRenderers()) r->visible = false;
    OffscreenCanvas canvas(54, 96);
    for (auto _ : state) {
        b.BuildFrame();
        canvas.Draw(b.scene);
    }
}
BENCHMARK(BmDrawOffscreenNoBackground)->Unit(benchmark::kMillisecond);
} // namespace

namespace {
// A screen without pixels: it takes the frame's draw list and counts the frames presented.
class CountingScreen : public IBackend {
public:
    bool PollInput(InputFrame&) override { return true; }
    float FrameDelta() override { return 1.0f / 60; }
    bool DrawingSize(int& w, int& h) const override {
        w = 540;
        h = 960;
        return true;
    }
    void Present(const DrawList&) override { ++presented; }
    int64_t presented = 0;
};

// One frame of the loop on the busiest board when nothing moves: updates, then the draw list stands
// (nothing was written), so nothing is presented.
void BmFrameAtRest(benchmark::State& state) {
    Board b;
    CountingScreen screen;
    Application app(b.scene, screen);
    for (int i = 0; i < 120; ++i) app.Step();
    const int64_t before = screen.presented;
    const uint64_t keptBefore = app.GetDrawList().Kept();
    for (auto _ : state) app.Step();
    state.counters["presented"] =
        benchmark::Counter(double(screen.presented - before), benchmark::Counter::kAvgIterations);
    state.counters["kept"] =
        benchmark::Counter(double(app.GetDrawList().Kept() - keptBefore), benchmark::Counter::kAvgIterations);
    state.counters["gathered"] = double(app.GetDrawList().Gathered());
    state.counters["drawn"] = double(app.GetDrawList().GetDrawn());
}
BENCHMARK(BmFrameAtRest)->Unit(benchmark::kMillisecond);

// The real game started in a level on a screen that counts frames, run for six seconds (start-up and
// slide-in) so that it is at rest.
struct RestingGame {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    CountingScreen screen;
    Application app{*scene, screen};

    RestingGame(const std::string& dir, const std::string& level) {
        GameOptions options;
        options.dataDir = dir;
        options.level = level;
        BuildGame(*scene, options);
        for (int i = 0; i < 360; ++i) app.Step();
    }
    ~RestingGame() {
        app.Shutdown();
        scene.reset();
        Tweens::KillAll();
    }
};

std::string RestBenchDir() {
    Log::SetEcho(false);
    const std::string dir = (std::filesystem::temp_directory_path() / "tavo-rest-bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Storage::SetDataDir(dir);
    Display::Headless().SetResolution(540, 960, false);
    return dir;
}

// The real game in level A 02 at 60 frames a second, after it has slid in: the frames presented over
// ten seconds at rest. (A 01 shows its tutorial's hand in a loop, so it is never at rest.)
void BmFramesPresentedOver10sAtRest(benchmark::State& state) {
    const std::string dir = RestBenchDir();
    int64_t presented = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<RestingGame>(dir, "A:2");
        state.ResumeTiming();
        const int64_t before = game->screen.presented;
        for (int i = 0; i < 600; ++i) game->app.Step();
        presented = game->screen.presented - before;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["presented"] = double(presented);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BmFramesPresentedOver10sAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the real game at rest, as the window runs it between two refreshes when the player only
// looks: updates, routines, tweens, late updates, the draw list kept as nothing was written. Level A 02
// and the busiest campaign board, Z 25. The counters say how many behaviours the scene holds and how
// many of them a frame still visits for Update and LateUpdate.
void BmGameFrameAtRest(benchmark::State& state) {
    static const char* const kLevels[] = {"A:2", "Z:25"};
    const std::string dir = RestBenchDir();
    {
        RestingGame game(dir, kLevels[state.range(0)]);
        state.SetLabel(kLevels[state.range(0)]);
        const int64_t before = game.screen.presented;
        const uint64_t keptBefore = game.app.GetDrawList().Kept();
        for (auto _ : state) game.app.Step();
        state.counters["presented"] =
            benchmark::Counter(double(game.screen.presented - before), benchmark::Counter::kAvgIterations);
        // Frames whose draw list stood because nothing was written: 1 when the whole rest is free of it.
        state.counters["kept"] = benchmark::Counter(double(game.app.GetDrawList().Kept() - keptBefore),
                                                    benchmark::Counter::kAvgIterations);
        state.counters["behaviours"] = double(game.scene->BehaviourCount());
        state.counters["updated"] = double(game.scene->UpdatingCount());
        state.counters["lateUpdated"] = double(game.scene->LateUpdatingCount());
        state.counters["starting"] = double(game.scene->StartingCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BmGameFrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame as the window runs it: after sleeping until the next refresh, on a machine where
// other programs used the caches meanwhile. Between frames (untimed) 64 MB are written, which evicts
// the game's data from every cache level, so the frame pays for each object it touches.
void BmGameFrameAtRestColdCaches(benchmark::State& state) {
    static const char* const kLevels[] = {"A:2", "Z:25"};
    const std::string dir = RestBenchDir();
    std::vector<char> evict(64 << 20);
    {
        RestingGame game(dir, kLevels[state.range(0)]);
        state.SetLabel(kLevels[state.range(0)]);
        char fill = 0;
        for (auto _ : state) {
            state.PauseTiming();
            std::fill(evict.begin(), evict.end(), ++fill);
            benchmark::DoNotOptimize(evict.data());
            state.ResumeTiming();
            game.app.Step();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BmGameFrameAtRestColdCaches)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);
} // namespace
