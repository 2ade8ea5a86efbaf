// The view's frame bars.
#include "ui/UIBorderNEW.h"

#include "engine/Camera.h"
#include "render/GameView.h"
#include "ui/ScreenSpace.h"
#include "ui/UIBuild.h"
#include "ui/UIImage.h"

#include <cmath>

void UIBorderNEW::Awake() {
    auto bar = [this](const char* name, UIRect*& rt) {
        // The unit size is a placeholder until Resize sets the real one.
        UIImage* img =
            UIBuild::Image(gameObject(), name, {1, 1}, UIBuild::COL::POSITIVE, UIBuild::ORDER + 50);
        img->raycastTarget = false;
        rt = img->rectTransform();
        return img;
    };
    top = bar("Top", _top_rt);
    down = bar("Bottom", _down_rt);
    left = bar("Left", _left_rt);
    right = bar("Right", _right_rt);
}

void UIBorderNEW::Resize() {
    Camera* cam = ScreenSpace::GameCamera();
    if (!cam) return;
    // The values are remembered only once a camera is found, so LateUpdate keeps trying until
    // then.
    _cached_screen_size = {cam->pixelWidth(), cam->pixelHeight()};
    _cached_orth_size = cam->orthographicSize;
    const Vector3 lo = ScreenSpace::ViewportToWorld({0, 0}), hi = ScreenSpace::ViewportToWorld({1, 1});
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    // A bar centred on the view's edge has half its thickness outside, hence the factor 2: with a
    // view 10 high and a border of 0.01, t is 0.2 and 0.1 shows.
    const float t = 2 * GameView::border_size * h;
    auto place = [this](UIRect* rt, Vector2 viewport, Vector2 size) {
        Vector3 p = transform().InverseTransformPoint(ScreenSpace::ViewportToWorld(viewport));
        // The bars stay in this object's plane, whatever depth the viewport point has.
        p.z = 0;
        rt->transform().localPosition = p;
        rt->sizeDelta = size;
    };
    place(_top_rt, {0.5f, 1}, {w, t});
    place(_down_rt, {0.5f, 0}, {w, t});
    place(_left_rt, {0, 0.5f}, {t, h});
    place(_right_rt, {1, 0.5f}, {t, h});
}

void UIBorderNEW::LateUpdate() {
    Camera* cam = ScreenSpace::GameCamera();
    if (!cam) return;
    // The zoom is compared with the last resize, not the last frame, so a slow drift still adds up
    // to a resize.
    if (IntVector2(cam->pixelWidth(), cam->pixelHeight()) != _cached_screen_size ||
        std::fabs(cam->orthographicSize - _cached_orth_size) > 0.01f)
        Resize();
}
