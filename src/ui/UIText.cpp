// Interface text: term lookup, alignment and the label's size and alpha.
#include "ui/UIText.h"

#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"

#include <cmath>

// Feeds a TextLabel from one of three sources: a literal text, a term with parameters, or a
// compose callback. SetText(), SetTerm() and SetComposed() each drop the other sources, and
// Localize() rebuilds the string from what is left, also on a language change. Size and alpha take
// another path: Sync() derives them from the transform and the groups in LateUpdate().
void UIText::Awake() {
    rect_ = GetGameObject()->GetComponent<UIRect>();
    if (!rect_) rect_ = GetGameObject()->AddComponent<UIRect>();
    label_ = GetGameObject()->AddComponent<TextLabel>();
    label_->sortingOrder = 100;
    listener_ = Localization::AddLanguageChanged([this] { Localize(); });
    SetAlignment(align_);
    Sync();
}

UIText::~UIText() {
    // The listener captures `this`, so it must not outlive the object.
    Localization::RemoveLanguageChanged(listener_);
}

void UIText::SetText(const std::string& text) {
    term_.clear();
    params_.clear();
    compose_ = nullptr;
    if (label_) label_->text = text;
}

void UIText::SetTerm(const std::string& term, Localization::Params params) {
    term_ = term;
    params_ = std::move(params);
    compose_ = nullptr;
    Localize();
}

void UIText::SetComposed(std::function<std::string()> compose) {
    term_.clear();
    params_.clear();
    compose_ = std::move(compose);
    Localize();
}

void UIText::SetParam(const std::string& name, const std::string& value) {
    params_[name] = value;
    Localize();
}

// With neither a callback nor a term the label is left alone, so a literal text survives a
// language change.
void UIText::Localize() {
    if (!label_) return;
    if (compose_)
        label_->text = compose_();
    else if (!term_.empty())
        label_->text = Localization::GetTranslation(term_, params_);
}

const std::string& UIText::Text() const {
    static const std::string kNone;
    return label_ ? label_->text.Get() : kNone;
}

void UIText::SetAlignment(TextAlign align) {
    align_ = align;
    if (label_) label_->align = align;
    if (!rect_) return;
    const Vector2 s = rect_->size();
    rect_->pivot.x = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? 1.0f : 0.5f;
    rect_->pivot.y = 0.5f;
    rect_->SetSize(s);
}

Color UIText::GetColor() const {
    return label_ ? label_->color.Get() : Color::White();
}

void UIText::SetColor(Color c) {
    if (label_) label_->color = c;
}

void UIText::SetSortingOrder(int order) {
    if (label_) label_->sortingOrder = order;
}

int UIText::SortingOrder() const {
    return label_ ? label_->sortingOrder.Get() : 0;
}

float UIText::ShownAlpha() const {
    if (!label_ || !label_->visible || !IsActiveAndEnabled()) return 0;
    // The label's alpha already includes the group's as of the last Sync(): 0.5 own, 0.5 group and
    // a colour alpha of 0.8 give 0.2.
    return label_->alpha * label_->color->a;
}

void UIText::Sync() {
    if (!label_) return;
    const Vector3 scale = GetTransform().LossyScale();
    // The absolute value keeps the height positive under a mirrored scale.
    label_->height = fontSize * std::fabs(scale.y);
    // The rectangle is the text's box: a font wider than the layout's draws it smaller, not past it.
    label_->boxWidth = rect_ ? rect_->size().x * std::fabs(scale.x) : 0.0f;
    label_->alpha = alpha * UIGroupAlpha::EffectiveAlpha(GetGameObject());
}

void UIText::LateUpdate() {
    Sync();
}
