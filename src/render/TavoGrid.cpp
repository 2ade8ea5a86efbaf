// Grid mapping, camera fitting and its animation, the first-frame layout and the off-screen positions.
#include "render/TavoGrid.h"

#include "board/TargetManager.h"
#include "core/GSM.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"

#include <algorithm>
#include <cmath>

namespace {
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
    return GridToWorld(Normalize(a_GridPos, RenderHooks::Get().GridSize()));
}

Vector3 TavoGrid::GridToWorld(Vector2 a_GridPos, IntVector2 a_CustomGrid) const {
    return GridToWorld(Normalize(a_GridPos, a_CustomGrid), a_CustomGrid);
}

Vector3 TavoGrid::GridToWorld(Vector3 a_GridPos, IntVector2 a_CustomGrid) const {
    if (!(a_CustomGrid == _CustomGridSize)) Log::Warning("Tried to get invalid custom grid.");
    return _CustomGridMat.MultiplyPoint3x4(a_GridPos);
}

void TavoGrid::RndGridPos(int& x, int& y) const {
    IntVector2 size = RenderHooks::Get().GridSize();
    x = Random::Range(0, size.x);
    y = Random::Range(0, size.y);
}

float TavoGrid::AnimationDuration() {
    bool swipe = GameView::Exists() ? GameView::Instance()->IsSwipeAnimationActive()
                                    : Prefs::GetInt(GameView::KEY_SWIPE_ANIMATION, 1) != 0;
    if (!swipe) return 0;
    float t = RenderHooks::Get().InGameState() ? 0.76f : 0.36f;
    return RenderHooks::Get().IsFirstBoot() ? 2 * t : t;
}

void TavoGrid::SetSizes(bool animate) {
    Camera* cam = GetCamera();
    IntVector2 size = RenderHooks::Get().GridSize();
    float aspect = cam ? cam->aspect() : 1.0f;
    float o = FitOrthographicSize(size, aspect, UseWideMargin());

    m_MatGrid = ScaleMatrix(float(size.x) * 0.5f, float(size.y) * 0.5f);
    m_MatScreen = ScaleMatrix(o * aspect, o);
    if (cam) m_SetScreenSize = Vector2(float(cam->pixelWidth()), float(cam->pixelHeight()));

    if (_Tweener.IsActive()) _Tweener.Complete();
    _Tweener = Tween();

    if (cam && cam->orthographicSize != o && animate) {
        _Tweener = Tweens::To(_AnimatedOrth, o, AnimationDuration(),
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

void TavoGrid::Start() {
    TargetManager::Instance()->viewHooks.gridToWorld = [](IntVector2 cell) {
        return TavoGrid::Instance()->GridToWorld(cell);
    };
}

void TavoGrid::Update() {
    if (!_HasSetOnFirstUpdate) {
        _HasSetOnFirstUpdate = true;
        SetSizes(false);
    }
    CheckSize();
}

void TavoGrid::CheckSize() {
    Camera* cam = GetCamera();
    if (!cam) return;
    if (std::fabs(float(cam->pixelWidth()) - m_SetScreenSize.x) > ep ||
        std::fabs(float(cam->pixelHeight()) - m_SetScreenSize.y) > ep)
        SetSizes(false);
}

void TavoGrid::SetUpGridDic() {
    _CustomGridMat = ScaleMatrix(float(_CustomGridSize.x) * 0.5f, float(_CustomGridSize.y) * 0.5f);
    _IsCustomGridSetup = true;
}

Routine TavoGrid::DelaySetUpCustomGrid() {
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    SetUpGridDic();
    RenderHooks& hooks = RenderHooks::Get();
    IntVector2 previous = hooks.GridSize();
    hooks.SetGridSize({4, 8}, false);
    _LeftMostPosition = m_MatScreen.MultiplyPoint3x4({-2, 0, 0});
    _RightMostPosition = m_MatScreen.MultiplyPoint3x4({2, 0, 0});
    hooks.SetGridSize(previous, true);
}
