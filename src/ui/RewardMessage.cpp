// The shared display of the reward announcements.
#include "ui/RewardMessage.h"

#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/ScreenSpace.h"

void RewardMessage::Awake() {
    RewardStep::Awake();
    _label = gameObject()->AddComponent<TextLabel>();
    _label->screenSpace = true;
    _label->sortingOrder = 950;
    _label->alpha = 0;
}

void RewardMessage::Play() {
    _is_complete = false;
    StartRoutine(Display());
}

Routine RewardMessage::Display() {
    const Vector2 screen = ScreenSpace::ScreenSize();
    const float w = screen.x, h = screen.y;
    _label->text = Message();
    _label->screenPosition = {w * 0.5f, h * TEXT_Y};
    _label->height = ScreenSpace::TextHeight(TEXT_HEIGHT);
    _label->visible = true;
    Tweens::To([this] { return _label->alpha; }, [this](float a) { _label->alpha = a; }, 1.0f, FADE_TIME)
        .SetLink(this);
    co_await Wait::Seconds(FADE_TIME);
    co_await Wait::Seconds(SHOW_TIME);
    if (additional_time > 0) co_await Wait::Seconds(additional_time);
    Tweens::To([this] { return _label->alpha; }, [this](float a) { _label->alpha = a; }, 0.0f, FADE_TIME)
        .SetLink(this);
    co_await Wait::Seconds(FADE_TIME);
    _is_complete = true;
}
