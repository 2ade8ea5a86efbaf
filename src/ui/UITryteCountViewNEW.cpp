// The tryte count panel.
#include "ui/UITryteCountViewNEW.h"

#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "ui/ScreenSpace.h"
#include "ui/TryteLabelNEW.h"

namespace {
constexpr float PANEL_Y = 0.86f, PANEL_HEIGHT = 0.14f;

} // namespace

void UITryteCountViewNEW::Awake() {
    GameObject* count = scene().CreateObject("Tryte Count", gameObject());
    label = count->AddComponent<TextLabel>();
    label->screenSpace = true;
    label->sortingOrder = SORTING_ORDER;
    count->AddComponent<TryteLabelNEW>();
    _caption = scene().CreateObject("Tryte Caption", gameObject())->AddComponent<TextLabel>();
    _caption->screenSpace = true;
    _caption->sortingOrder = SORTING_ORDER;
    _caption->gameObject()->AddComponent<LocalizedText>()->SetTerm("_trytes");
    Apply();
}

void UITryteCountViewNEW::Apply() {
    const Vector2 s = ScreenSpace::ScreenSize();
    const float y = s.y * (PANEL_Y + PANEL_HEIGHT * _offset);
    label->screenPosition = {s.x * 0.5f, y};
    label->height = s.y * 0.05f;
    label->alpha = _canvas_alpha;
    _caption->screenPosition = {s.x * 0.5f, y + s.y * 0.045f};
    _caption->height = s.y * 0.025f;
    _caption->alpha = _canvas_alpha;
}

void UITryteCountViewNEW::Show() {
    _tweener.Kill();
    _shown = true;
    _canvas_alpha = 1;
    Apply();
    _tweener = Tweens::To([this] { return _offset; },
                          [this](float v) {
                              _offset = v;
                              Apply();
                          },
                          0.0f, SLIDE_TIME)
                   .SetEase(Ease::InOutCubic)
                   .SetLink(this);
}

void UITryteCountViewNEW::Hide() {
    _tweener.Kill();
    _shown = false;
    _tweener = Tweens::To([this] { return _offset; },
                          [this](float v) {
                              _offset = v;
                              Apply();
                          },
                          1.0f, SLIDE_TIME)
                   .SetEase(Ease::InOutCubic)
                   .SetLink(this)
                   .OnComplete([this] {
                       _canvas_alpha = 0;
                       Apply();
                   });
}

Vector3 UITryteCountViewNEW::CollectPoint() const {
    const Vector2 s = ScreenSpace::ScreenSize();
    return ScreenSpace::ScreenToWorld({s.x * 0.5f, s.y * PANEL_Y});
}
