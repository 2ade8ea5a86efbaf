// An interface text label: a literal text or a localized term, with its own alpha and the group's.
#pragma once
#include "engine/Localization.h"
#include "engine/Text.h"

#include <string>

class UIRect;

// Drawn at the rectangle's pivot, which follows the alignment (left edge, centre or right edge of the
// rectangle, vertically centred). fontSize is in the rectangle's units; the label's pixel size follows
// the canvas scale. Set a term (SetTerm) for everything a player reads: it is looked up again on every
// language change. The colour lives on the label, so UIColourNEW on the same object recolours it.
class UIText : public Behaviour {
public:
    float fontSize = 0.3f;
    float alpha = 1;

    void SetText(const std::string& text);
    void SetTerm(const std::string& term, Localization::Params params = {});
    void SetParam(const std::string& name, const std::string& value);
    const std::string& term() const { return _term; }
    const Localization::Params& params() const { return _params; }
    const std::string& text() const;
    void SetAlignment(TextAlign align);
    TextAlign alignment() const { return _align; }
    Color color() const;
    void SetColor(Color c);
    void SetSortingOrder(int order);
    int sortingOrder() const;
    TextLabel* label() const { return _label; }
    UIRect* rectTransform() const { return _rect; }
    // What the player sees of it now: alpha times the group alpha, 0 when hidden.
    float ShownAlpha() const;
    void Localize();

    void Awake() override;
    void LateUpdate() override;
    ~UIText() override;

private:
    void Sync();
    TextLabel* _label = nullptr;
    UIRect* _rect = nullptr;
    std::string _term;
    Localization::Params _params;
    TextAlign _align = TextAlign::Center;
    Localization::ListenerId _listener = 0;
};
