// Grid mapping, camera fitting and its animation, the first-frame layout and the off-screen positions.
#include "render/GridLayout.h"

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "render/RenderHooks.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns a cell index into its centre in -1..1 space, with y flipped so row 0 is on top. On a 4 by
// 4 board, cell (0, 0) gives (-0.75, 0.75). The minimum of 1 prevents division by zero.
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

GridLayout::Layout GridLayout::LayoutFor(IntVector2 size, float aspect, bool wideMargin) {
    Layout l;
    l.orthographicSize = FitOrthographicSize(size, aspect, wideMargin);
    // Half the board size stretches -1..1 to one unit per cell: with 4 columns, -0.75 becomes
    // -1.5.
    l.grid = ScaleMatrix(float(size.x) * 0.5f, float(size.y) * 0.5f);
    l.screen = ScaleMatrix(l.orthographicSize * aspect, l.orthographicSize);
    return l;
}

// Takes the larger of the half-heights that width and height need. For 10 by 4 at aspect 2 the
// width needs 2.75 and the height 2.2, so 2.75 wins. The aspect must not be 0.
float GridLayout::FitOrthographicSize(IntVector2 size, float aspect, bool wideMargin) {
    float o = 0.5f * kGridScale * float(size.x) / aspect;
    float byHeight = 0.5f * kGridScale * float(size.y);
    if (byHeight > o) o = byHeight;
    if (wideMargin) o += kFullScreenMargin;
    return o;
}

bool GridLayout::UseWideMargin() {
    const IDisplay& d = Display::Get();
    return d.FullScreen() && d.Height() >= 720 && !d.IsMobile();
}

Camera* GridLayout::GetCamera() const {
    if (gameCamera) return gameCamera;
    return Camera::Main();
}

Vector3 GridLayout::GridToWorld(Vector2 gridPos) const {
    return GridToWorld(Normalize(gridPos, gridSize_));
}

Vector3 GridLayout::GridToWorld(Vector2 gridPos, IntVector2 customGrid) const {
    return GridToWorld(Normalize(gridPos, customGrid), customGrid);
}

Vector3 GridLayout::GridToWorld(Vector3 gridPos, IntVector2 customGrid) const {
    // customGrid is only checked here: a mismatch is logged, and the stored custom matrix is used
    // all the same.
    if (!(customGrid == customGridSize_)) Log::Warning("Tried to get invalid custom grid.");
    return customGridMat_.MultiplyPoint3x4(gridPos);
}

void GridLayout::RndGridPos(int& x, int& y) const {
    x = Random::Range(0, gridSize_.x);
    y = Random::Range(0, gridSize_.y);
}

// Both matrices change at once, even when animating; only the camera size eases. Positions asked
// for during the ease are therefore those of the final layout. Without a camera the aspect is
// taken as 1.
void GridLayout::SetSizes(IntVector2 size, bool animate) {
    gridSize_ = size;
    Camera* cam = GetCamera();
    const Layout layout = LayoutFor(size, cam ? cam->Aspect() : 1.0f, UseWideMargin());
    const float o = layout.orthographicSize;
    mMatGrid = layout.grid;
    mMatScreen = layout.screen;
    // Remembered so that CheckSize stays quiet until the pixel size changes again.
    if (cam) mSetScreenSize_ = Vector2(float(cam->PixelWidth()), float(cam->PixelHeight()));

    // The running ease is finished before the next is decided on, as two would both write
    // animatedOrth_.
    if (tweener_.IsActive()) tweener_.Complete();
    tweener_ = Tween();

    if (cam && cam->orthographicSize != o && animate && slideTime_ > 0) {
        tweener_ = Tweens::To(animatedOrth_, o, slideTime_,
                              [this](float v) {
                                  animatedOrth_ = v;
                                  OnAnimUpdate();
                              })
                       .SetEase(Ease::InOutQuart)
                       .SetLink(this)
                       .OnComplete([this] { OnAnimUpdate(); });
    } else {
        // Kept equal to the camera's size, because the next ease starts from this value.
        animatedOrth_ = o;
        if (cam) cam->orthographicSize = o;
    }
}

void GridLayout::OnAnimUpdate() {
    if (Camera* cam = GetCamera()) cam->orthographicSize = animatedOrth_;
}

void GridLayout::OnDestroy() {
    if (RenderHooks::Get().grid == this) RenderHooks::Get().grid = nullptr;
    Singleton<GridLayout>::OnDestroy();
}

void GridLayout::Init() {
    StartRoutine(DelaySetUpCustomGrid());
}

void GridLayout::Update() {
    if (!hasSetOnFirstUpdate_) {
        hasSetOnFirstUpdate_ = true;
        // Lays out whatever size SetGridSize left by the first frame, without easing.
        SetSizes(gridSize_, false);
    }
    CheckSize();
}

// Lays out again when the camera's pixel size changed. A difference of one pixel is enough, and an
// ease in progress is completed by it.
void GridLayout::CheckSize() {
    Camera* cam = GetCamera();
    if (!cam) return;
    if (std::fabs(float(cam->PixelWidth()) - mSetScreenSize_.x) > kEp ||
        std::fabs(float(cam->PixelHeight()) - mSetScreenSize_.y) > kEp)
        SetSizes(gridSize_, false);
}

void GridLayout::SetUpGridDic() {
    // Only the grid matrix is kept, and it does not depend on aspect or margin, so the values
    // passed for those do not matter.
    customGridMat_ = LayoutFor(customGridSize_, 1.0f, false).grid;
    isCustomGridSetup_ = true;
}

Routine GridLayout::DelaySetUpCustomGrid() {
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    SetUpGridDic();
    // The off-screen positions are those of the reference layout; the camera shows it for this frame
    // and eases back to the board's own layout.
    const IntVector2 previous = gridSize_;
    // This overwrites gridSize_, which is why the board's size was saved above.
    SetSizes(customGridSize_, false);
    // Must be read between the two SetSizes calls, since the second replaces mMatScreen. For the 4
    // by 8 grid at aspect 1 without margin the orthographic size is 4.4, giving x = -8.8 and 8.8.
    leftMostPosition_ = mMatScreen.MultiplyPoint3x4({-2, 0, 0});
    rightMostPosition_ = mMatScreen.MultiplyPoint3x4({2, 0, 0});
    SetSizes(previous, true);
}
