// An interface text label: a literal text or a localized term, with its own alpha and the group's.
#pragma once
#include "engine/Localization.h"
#include "engine/Text.h"

#include <functional>
#include <string>

class UIRect;

// Drawn at the rectangle's pivot, which follows the alignment (left edge, centre or right edge of the
// rectangle, vertically centred). fontSize is in the rectangle's units; the label's pixel size follows
// the canvas scale. Set a term (SetTerm) for everything a player reads: it is looked up again on every
// language change. The colour lives on the label, so InterfaceColour on the same object recolours it.
class UIText : public Behaviour {
public:
    float fontSize = 0.3f;
    float alpha = 1;

    void SetText(const std::string& text);
    void SetTerm(const std::string& term, Localization::Params params = {});
    // A text made of several translations (a term filled with others, a weekday's name): made now, and
    // made again on every language change, as a term is looked up again.
    void SetComposed(std::function<std::string()> compose);
    void SetParam(const std::string& name, const std::string& value);
    const std::string& Term() const { return term_; }
    const Localization::Params& GetParams() const { return params_; }
    const std::string& Text() const;
    void SetAlignment(TextAlign align);
    TextAlign Alignment() const { return align_; }
    Color GetColor() const;
    void SetColor(Color c);
    void SetSortingOrder(int order);
    int SortingOrder() const;
    TextLabel* Label() const { return label_; }
    UIRect* RectTransform() const { return rect_; }
    // What the player sees of it now: alpha times the group alpha, 0 when hidden.
    float ShownAlpha() const;
    void Localize();

    void Awake() override;
    void LateUpdate() override;
    ~UIText() override;

private:
    void Sync();
    TextLabel* label_ = nullptr;
    UIRect* rect_ = nullptr;
    std::string term_;
    Localization::Params params_;
    std::function<std::string()> compose_;
    TextAlign align_ = TextAlign::Center;
    Localization::ListenerId listener_ = 0;
};
