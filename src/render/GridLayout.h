// The grid-to-world mapping and the game camera's fit to the current board.
#pragma once
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Maths.h"
#include "engine/Tween.h"

// One world unit per cell, board centred on the origin, row 0 at the top. The camera's orthographic
// size is fitted so the board covers 1 / 1.1 of the view along its limiting axis.
//
// Scene set-up: put it on any object and set `gameCamera` (else the main camera is laid out).
// Level play tells it the board size: SetGridSize before the first frame (the first frame lays it
// out), SetSizes whenever the size changes; and the slide time an animated layout takes, as it enters
// and leaves the Game state and before each layout. It asks nothing of the layers above it.
class GridLayout : public Singleton<GridLayout> {
public:
    static constexpr float kEp = 0.01f;
    static constexpr float kGridScale = 1.1f;
    // Extra half-height added on large full-screen desktop displays.
    static constexpr float kFullScreenMargin = 1.5f;

    Camera* gameCamera = nullptr;
    Matrix4x4 mMatGrid;
    Matrix4x4 mMatScreen;

    // The slide time until level play tells another: the one outside the Game state.
    static constexpr float kDefaultSlideTime = 0.36f;

    // Where a board of one size lies: grid space to world, screen space to world, the camera size.
    struct Layout {
        Matrix4x4 grid;
        Matrix4x4 screen;
        float orthographicSize = 1;
    };
    // The layout of a board of `size` on a view of `aspect` (width / height); wideMargin adds the
    // full-screen margin.
    static Layout LayoutFor(IntVector2 size, float aspect, bool wideMargin);
    // The orthographic size that fits a board of `size` on a view of `aspect` (width / height);
    // wideMargin adds the full-screen margin.
    static float FitOrthographicSize(IntVector2 size, float aspect, bool wideMargin);
    // Whether the full-screen margin applies on the display in use.
    static bool UseWideMargin();

    Vector3 GridToWorld(int x, int y) const { return GridToWorld(Vector2(float(x), float(y))); }
    Vector3 GridToWorld(IntVector2 gridPos) const { return GridToWorld(gridPos.x, gridPos.y); }
    Vector3 GridToWorld(Vector2 gridPos) const;
    // A position already in normalized grid space (-1..1 across the board).
    Vector3 GridToWorld(Vector3 gridPos) const { return mMatGrid.MultiplyPoint3x4(gridPos); }
    Vector3 GridToWorld(Vector2 gridPos, IntVector2 customGrid) const;
    Vector3 GridToWorld(Vector3 gridPos, IntVector2 customGrid) const;
    Vector3 WorldToGrid(Vector3 worldPos) const { return mMatGrid.Inverse().MultiplyPoint3x4(worldPos); }
    Vector3 ScreenToWorld(Vector3 screenPos) const { return mMatScreen.MultiplyPoint3x4(screenPos); }
    Vector3 WorldToScreen(Vector3 worldPos) const { return mMatScreen.Inverse().MultiplyPoint3x4(worldPos); }
    // A random cell of the board, drawn with the shared generator (x first).
    void RndGridPos(int& x, int& y) const;

    // Lays out for a board of `size`; animate eases the camera to its new size over the slide time.
    void SetSizes(IntVector2 size, bool animate);
    // The board size for the next layout, without laying out now.
    void SetGridSize(IntVector2 size) { gridSize_ = size; }
    IntVector2 GridSize() const { return gridSize_; }
    // Seconds an animated layout takes (0: the camera jumps at the next tween update).
    void SetSlideTime(float seconds) { slideTime_ = seconds; }
    float SlideTime() const { return slideTime_; }

    bool IsCustomGridSetup() const { return isCustomGridSetup_; }
    Vector3 LeftMostPosition() const { return leftMostPosition_; }
    Vector3 RightMostPosition() const { return rightMostPosition_; }
    // The camera laid out: gameCamera, or the main camera.
    Camera* GetCamera() const;
    bool IsAnimating() const { return tweener_.IsActive(); }

    void Init() override;
    void OnDestroy() override;
    // Installs the path engine's grid-to-world hook.
    void Update() override;

private:
    Routine DelaySetUpCustomGrid();
    void SetUpGridDic();
    void CheckSize();
    void OnAnimUpdate();

    IntVector2 gridSize_{3, 3};
    float slideTime_ = kDefaultSlideTime;
    IntVector2 customGridSize_{4, 8};
    Matrix4x4 customGridMat_;
    Vector2 mSetScreenSize_;
    bool hasSetOnFirstUpdate_ = false;
    Tween tweener_;
    float animatedOrth_ = 1;
    bool isCustomGridSetup_ = false;
    Vector3 leftMostPosition_;
    Vector3 rightMostPosition_;
};
