// Four bars framing the game camera's view, resized when the camera changes.
#pragma once
#include "core/IntVector2.h"
#include "engine/Scene.h"

class UIImage;
class UIRect;

// Put it on a plain object at the origin (not under a rectangle, which would place its bars): it makes
// its four bars as children. Bar thickness is 2 x GameView::border_size of the view height.
class UIBorderNEW : public Behaviour {
public:
    UIImage* top = nullptr;
    UIImage* down = nullptr;
    UIImage* left = nullptr;
    UIImage* right = nullptr;

    void Resize();

    void Awake() override;
    void Start() override { Resize(); }
    void LateUpdate() override;

private:
    UIRect *_top_rt = nullptr, *_down_rt = nullptr, *_left_rt = nullptr, *_right_rt = nullptr;
    IntVector2 _cached_screen_size{0, 0};
    float _cached_orth_size = 0;
};
