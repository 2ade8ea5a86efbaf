// Interface text: term lookup, alignment and the label's size and alpha.
#include "ui/UIText.h"

#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"

#include <cmath>

// Drives a TextLabel on the same object: text, colour, alignment and order are passed to it when
// set, while size and alpha are recomputed in each LateUpdate. A stored term marks the text as
// localized, and an empty one marks it as literal. The label exists from Awake on; before that,
// getters return defaults and SetColor and SetSortingOrder have no effect.
void UIText::Awake() {
    _rect = gameObject()->GetComponent<UIRect>();
    if (!_rect) _rect = gameObject()->AddComponent<UIRect>();
    _label = gameObject()->AddComponent<TextLabel>();
    _label->sortingOrder = 100;
    _listener = Localization::AddLanguageChanged([this] { Localize(); });
    // Needs both the rectangle and the label, and applies an alignment chosen before Awake.
    SetAlignment(_align);
    Sync();
}

UIText::~UIText() {
    // The listener captured `this`, so it must not outlive the object.
    Localization::RemoveLanguageChanged(_listener);
}

void UIText::SetText(const std::string& text) {
    // Without this, the next language change would replace the literal text with the old term's
    // translation.
    _term.clear();
    _params.clear();
    if (_label) _label->text = text;
}

void UIText::SetTerm(const std::string& term, Localization::Params params) {
    _term = term;
    _params = std::move(params);
    Localize();
}

void UIText::SetParam(const std::string& name, const std::string& value) {
    _params[name] = value;
    Localize();
}

void UIText::Localize() {
    if (_label && !_term.empty()) _label->text = Localization::GetTranslation(_term, _params);
}

const std::string& UIText::text() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return _label ? _label->text.get() : none;
}

void UIText::SetAlignment(TextAlign align) {
    _align = align;
    if (_label) _label->align = align;
    if (!_rect) return;
    // The size is read before the pivot moves and set again afterwards. At width 4, left alignment
    // makes the rectangle run from 0 to 4 instead of -2 to 2.
    const Vector2 s = _rect->size();
    _rect->pivot.x = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? 1.0f : 0.5f;
    _rect->pivot.y = 0.5f;
    _rect->SetSize(s);
}

Color UIText::color() const {
    return _label ? _label->color.get() : Color::white();
}

void UIText::SetColor(Color c) {
    if (_label) _label->color = c;
}

void UIText::SetSortingOrder(int order) {
    if (_label) _label->sortingOrder = order;
}

int UIText::sortingOrder() const {
    return _label ? _label->sortingOrder.get() : 0;
}

float UIText::ShownAlpha() const {
    if (!_label || !_label->visible || !isActiveAndEnabled()) return 0;
    // The label's alpha already holds the group's share from the last Sync, so just the colour's
    // own alpha is multiplied in.
    return _label->alpha * _label->color->a;
}

void UIText::Sync() {
    if (!_label) return;
    // The absolute value keeps the height positive under a mirrored scale.
    _label->height = fontSize * std::fabs(transform().lossyScale().y);
    _label->alpha = alpha * UIGroupAlpha::EffectiveAlpha(gameObject());
}

void UIText::LateUpdate() {
    Sync();
}
