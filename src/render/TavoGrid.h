// The grid-to-world mapping and the game camera's fit to the current board.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "engine/Camera.h"
#include "engine/Maths.h"
#include "engine/Tween.h"

// One world unit per cell, board centred on the origin, row 0 at the top. The camera's orthographic
// size is fitted so the board covers 1 / 1.1 of the view along its limiting axis.
//
// Scene set-up: put it on any object and set `gameCamera` (else GSM::cam_game, else Camera::main()).
// Level play tells it the board size: SetGridSize before the first frame (the first frame lays it
// out), SetSizes whenever the size changes; and the slide time an animated layout takes, as it enters
// and leaves the Game state and before each layout. It asks nothing of the layers above it.
class TavoGrid : public MonoSingleton<TavoGrid> {
public:
    static constexpr float ep = 0.01f;
    static constexpr float _GridScale = 1.1f;
    // Extra half-height added on large full-screen desktop displays.
    static constexpr float FULL_SCREEN_MARGIN = 1.5f;

    Camera* gameCamera = nullptr;
    Matrix4x4 m_MatGrid;
    Matrix4x4 m_MatScreen;

    // The slide time until level play tells another: the one outside the Game state.
    static constexpr float DEFAULT_SLIDE_TIME = 0.36f;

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

    Vector3 GridToWorld(int a_X, int a_Y) const { return GridToWorld(Vector2(float(a_X), float(a_Y))); }
    Vector3 GridToWorld(IntVector2 a_GridPos) const { return GridToWorld(a_GridPos.x, a_GridPos.y); }
    Vector3 GridToWorld(Vector2 a_GridPos) const;
    // A position already in normalized grid space (-1..1 across the board).
    Vector3 GridToWorld(Vector3 a_GridPos) const { return m_MatGrid.MultiplyPoint3x4(a_GridPos); }
    Vector3 GridToWorld(Vector2 a_GridPos, IntVector2 a_CustomGrid) const;
    Vector3 GridToWorld(Vector3 a_GridPos, IntVector2 a_CustomGrid) const;
    Vector3 WorldToGrid(Vector3 a_WorldPos) const { return m_MatGrid.inverse().MultiplyPoint3x4(a_WorldPos); }
    Vector3 ScreenToWorld(Vector3 a_ScreenPos) const { return m_MatScreen.MultiplyPoint3x4(a_ScreenPos); }
    Vector3 WorldToScreen(Vector3 a_WorldPos) const {
        return m_MatScreen.inverse().MultiplyPoint3x4(a_WorldPos);
    }
    // A random cell of the board, drawn with the shared generator (x first).
    void RndGridPos(int& x, int& y) const;

    // Lays out for a board of `size`; animate eases the camera to its new size over the slide time.
    void SetSizes(IntVector2 size, bool animate);
    // The board size for the next layout, without laying out now.
    void SetGridSize(IntVector2 size) { _GridSize = size; }
    IntVector2 GridSize() const { return _GridSize; }
    // Seconds an animated layout takes (0: the camera jumps at the next tween update).
    void SetSlideTime(float seconds) { _SlideTime = seconds; }
    float SlideTime() const { return _SlideTime; }

    bool IsCustomGridSetup() const { return _IsCustomGridSetup; }
    Vector3 LeftMostPosition() const { return _LeftMostPosition; }
    Vector3 RightMostPosition() const { return _RightMostPosition; }
    // The camera laid out: gameCamera, GSM's game camera, or the main camera.
    Camera* GetCamera() const;
    bool IsAnimating() const { return _Tweener.IsActive(); }

    void Init() override;
    // Installs the path engine's grid-to-world hook.
    void Update() override;

private:
    Routine DelaySetUpCustomGrid();
    void SetUpGridDic();
    void CheckSize();
    void OnAnimUpdate();

    IntVector2 _GridSize{3, 3};
    float _SlideTime = DEFAULT_SLIDE_TIME;
    IntVector2 _CustomGridSize{4, 8};
    Matrix4x4 _CustomGridMat;
    Vector2 m_SetScreenSize;
    bool _HasSetOnFirstUpdate = false;
    Tween _Tweener;
    float _AnimatedOrth = 1;
    bool _IsCustomGridSetup = false;
    Vector3 _LeftMostPosition;
    Vector3 _RightMostPosition;
};
