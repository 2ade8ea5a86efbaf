// Grid mapping, camera fitting and its animation, the first-frame layout and the off-screen positions.
#include "render/TavoGrid.h"

#include "core/GSM.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace {
// Places boards of any size in a world of one unit per cell and fits the camera around them. Cell
// coordinates are first normalized to -1..1 across the board, then scaled by a matrix from
// LayoutFor: on a 4-wide board column 0 becomes -0.75, then -1.5. SetSizes is the one place that
// replaces the board and screen matrices, called by the first Update, by CheckSize when the view's
// pixels change, and by the start-up routine. The matrices switch at once, and only the camera
// size is eased.
Vector3 Normalize(Vector2 g, IntVector2 size) {
    float sx = float(std::max(size.x, 1)), sy = float(std::max(size.y, 1));
    return {1.0f / sx + g.x * (2.0f / sx) - 1.0f, 1.0f - (1.0f / sy + g.y * (2.0f / sy)), 0};
}
Matrix4x4 ScaleMatrix(float x, float y) {
    Matrix4x4 m;
    m.At(0, 0) = x;
    m.At(1, 1) = y;
    return m;
}
} // namespace

// The grid matrix depends on the board size alone, while the screen matrix takes -1..1 to the
// edges of the fitted view.
TavoGrid::Layout TavoGrid::LayoutFor(IntVector2 size, float aspect, bool wideMargin) {
    Layout l;
    l.orthographicSize = FitOrthographicSize(size, aspect, wideMargin);
    l.grid = ScaleMatrix(float(size.x) * 0.5f, float(size.y) * 0.5f);
    l.screen = ScaleMatrix(l.orthographicSize * aspect, l.orthographicSize);
    return l;
}

// The orthographic size is half the view's height, so the width is divided by the aspect and the
// larger need wins. A 3x3 board at aspect 0.5 needs 3.3 for its width and 1.65 for its height,
// giving 3.3.
float TavoGrid::FitOrthographicSize(IntVector2 size, float aspect, bool wideMargin) {
    float o = 0.5f * _GridScale * float(size.x) / aspect;
    float byHeight = 0.5f * _GridScale * float(size.y);
    if (byHeight > o) o = byHeight;
    if (wideMargin) o += FULL_SCREEN_MARGIN;
    return o;
}

bool TavoGrid::UseWideMargin() {
    const IDisplay& d = Display::Get();
    return d.fullScreen() && d.height() >= 720 && !d.isMobile();
}

Camera* TavoGrid::GetCamera() const {
    if (gameCamera) return gameCamera;
    if (GSM::Exists() && GSM::Instance()->cam_game) return GSM::Instance()->cam_game;
    return Camera::main();
}

Vector3 TavoGrid::GridToWorld(Vector2 a_GridPos) const {
    return GridToWorld(Normalize(a_GridPos, _GridSize));
}

Vector3 TavoGrid::GridToWorld(Vector2 a_GridPos, IntVector2 a_CustomGrid) const {
    return GridToWorld(Normalize(a_GridPos, a_CustomGrid), a_CustomGrid);
}

// A size other than _CustomGridSize is only logged; the point is still mapped with the one custom
// matrix, which SetUpGridDic fills.
Vector3 TavoGrid::GridToWorld(Vector3 a_GridPos, IntVector2 a_CustomGrid) const {
    if (!(a_CustomGrid == _CustomGridSize)) Log::Warning("Tried to get invalid custom grid.");
    return _CustomGridMat.MultiplyPoint3x4(a_GridPos);
}

void TavoGrid::RndGridPos(int& x, int& y) const {
    x = Random::Range(0, _GridSize.x);
    y = Random::Range(0, _GridSize.y);
}

void TavoGrid::SetSizes(IntVector2 size, bool animate) {
    _GridSize = size;
    Camera* cam = GetCamera();
    const Layout layout = LayoutFor(size, cam ? cam->aspect() : 1.0f, UseWideMargin());
    const float o = layout.orthographicSize;
    m_MatGrid = layout.grid;
    m_MatScreen = layout.screen;
    if (cam) m_SetScreenSize = Vector2(float(cam->pixelWidth()), float(cam->pixelHeight()));

    // A running slide is finished first, so two tweens never drive _AnimatedOrth together and the
    // next one starts from a settled value.
    if (_Tweener.IsActive()) _Tweener.Complete();
    _Tweener = Tween();

    if (cam && cam->orthographicSize != o && animate && _SlideTime > 0) {
        _Tweener = Tweens::To(_AnimatedOrth, o, _SlideTime,
                              [this](float v) {
                                  _AnimatedOrth = v;
                                  OnAnimUpdate();
                              })
                       .SetEase(Ease::InOutQuart)
                       .SetLink(this)
                       .OnComplete([this] { OnAnimUpdate(); });
    } else {
        _AnimatedOrth = o;
        if (cam) cam->orthographicSize = o;
    }
}

void TavoGrid::OnAnimUpdate() {
    if (Camera* cam = GetCamera()) cam->orthographicSize = _AnimatedOrth;
}

void TavoGrid::Init() {
    StartRoutine(DelaySetUpCustomGrid());
}

void TavoGrid::Update() {
    if (!_HasSetOnFirstUpdate) {
        _HasSetOnFirstUpdate = true;
        SetSizes(_GridSize, false);
    }
    CheckSize();
}

// A resize is laid out without easing, which also completes a slide in progress.
void TavoGrid::CheckSize() {
    Camera* cam = GetCamera();
    if (!cam) return;
    if (std::fabs(float(cam->pixelWidth()) - m_SetScreenSize.x) > ep ||
        std::fabs(float(cam->pixelHeight()) - m_SetScreenSize.y) > ep)
        SetSizes(_GridSize, false);
}

void TavoGrid::SetUpGridDic() {
    // Only the grid matrix is kept, so the aspect and margin passed here have no effect on it.
    _CustomGridMat = LayoutFor(_CustomGridSize, 1.0f, false).grid;
    _IsCustomGridSetup = true;
}

Routine TavoGrid::DelaySetUpCustomGrid() {
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    SetUpGridDic();
    // The off-screen positions are those of the reference layout; the camera shows it for this frame
    // and eases back to the board's own layout.
    const IntVector2 previous = _GridSize;
    SetSizes(_CustomGridSize, false);
    // The view's edges lie at -1 and 1, so 2 is a full half-width beyond them: with a half-width
    // of 2.2 the positions are -4.4 and 4.4.
    _LeftMostPosition = m_MatScreen.MultiplyPoint3x4({-2, 0, 0});
    _RightMostPosition = m_MatScreen.MultiplyPoint3x4({2, 0, 0});
    SetSizes(previous, true);
}
