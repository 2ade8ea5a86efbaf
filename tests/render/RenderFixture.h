// A headless scene with a portrait 9:16 camera, for the board view tests.
#pragma once
#include "board/GameBoard.h"
#include "board/InputTouch.h"
#include "board/PathController.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "flow/GameWiring.h"
#include "platform/headless/HeadlessBackend.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/RenderHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectNear(Color a, Color b, float eps = 1e-5f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

struct RenderFixture : ::testing::Test {
    RenderFixture() {
        Time::Reset();
        Tweens::KillAll();
        RenderHooks::Reset();
        previousDataDir_ = Storage::DataDir();
        // One folder per test process: ctest runs the tests of this fixture side by side, and a
        // preference written by one (the swipe animation) must not reach another.
        const std::string dir =
            std::string(TAVO_BIN_DIR) + "/render-test-data-" + std::to_string(getpid()) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Storage::SetDataDir(dir);
        Prefs::Reload();
        Display::Install(nullptr);
        Display::Headless().SetResolution(540, 960, false);
        Display::Headless().SetMobile(false);
        cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->GetTransform().localPosition = {0, 0, -10};
    }
    ~RenderFixture() override {
        Tweens::KillAll();
        RenderHooks::Reset();
        std::filesystem::remove_all(Storage::DataDir());
        Storage::SetDataDir(previousDataDir_);
        Prefs::Reload();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    // Board size as level play would hold it.
    void SetGrid(IntVector2 size) { grid->SetSizes(size, false); }

    // The grid mapping, which the interface widgets follow as in the game.
    GridLayout* MakeGrid() {
        grid = scene.CreateObject("Grid")->AddComponent<GridLayout>();
        RenderHooks::Get().grid = grid;
        return grid;
    }
    PathController* MakeEngine() {
        if (paths) return paths;
        GameObject* go = scene.CreateObject("Engine");
        board = go->AddComponent<GameBoard>();
        paths = go->AddComponent<PathController>();
        paths->Connect(*MakeTouch(), *board);
        GameWiring::InstallViewHooks(*paths);
        return paths;
    }
    // Lays a path of kind 0..2 on the board as it is drawn, leaving the cells' visit counts as they were:
    // the views are shown a path apart from the counts it would give.
    static void PlacePath(PathController& paths, int kind, std::vector<IntVector2> cells) {
        GameBoard& board = *GameBoard::Instance();
        std::vector<int> counts;
        for (int y = 0; y < board.SizeY(); ++y)
            for (int x = 0; x < board.SizeX(); ++x) counts.push_back(board.GetNumCrossing({x, y}));
        PathState state = paths.Engine().State();
        state.paths[size_t(kind)] = std::move(cells);
        paths.Engine().Restore(state);
        for (int y = 0; y < board.SizeY(); ++y)
            for (int x = 0; x < board.SizeX(); ++x) {
                const int want = counts[size_t(x + y * board.SizeX())];
                while (board.GetNumCrossing({x, y}) < want) board.StartConnection({x, y});
                while (board.GetNumCrossing({x, y}) > want) board.RemoveConnection({x, y});
            }
    }
    // Touch input, for the views that follow the finger.
    InputTouch* MakeTouch() {
        if (!touch) touch = scene.CreateObject("Touch")->AddComponent<InputTouch>();
        return touch;
    }
    // The board view over the board and grid mapping (made when missing); widgets take its palette.
    GameView* MakeGameView() {
        if (!grid) MakeGrid();
        MakeEngine();
        view = scene.CreateObject("Board View")->AddComponent<GameView>(*board, *paths, *grid);
        RenderHooks::Get().boardView = view;
        return view;
    }

    // A layout from rows of characters: . empty, a b c the three kinds (upper case: an ending),
    // digits a multi-crossing cell with that many pips.
    static BoardLayout Layout(std::initializer_list<const char*> rows) {
        BoardLayout l;
        l.sizeY = int(rows.size());
        l.sizeX = int(std::string(*rows.begin()).size());
        for (const char* r : rows)
            for (const char* c = r; *c; ++c) {
                BoardCell cell;
                switch (*c) {
                case 'a':
                case 'A':
                    cell = BoardCell(CellType::TYPE1, *c == 'A');
                    break;
                case 'b':
                case 'B':
                    cell = BoardCell(CellType::TYPE2, *c == 'B');
                    break;
                case 'c':
                case 'C':
                    cell = BoardCell(CellType::TYPE3, *c == 'C');
                    break;
                case '.':
                    break;
                default:
                    cell = BoardCell(CellType::MULTI, false);
                    cell.maxNumCrossing = *c - '0';
                }
                l.layout.push_back(cell);
            }
        return l;
    }

    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    Camera* cam = nullptr;
    GridLayout* grid = nullptr;
    GameBoard* board = nullptr;
    PathController* paths = nullptr;
    GameView* view = nullptr;
    InputTouch* touch = nullptr;

private:
    std::string previousDataDir_;
};
