// A text label's term and parameters, turned into the current language's text on every language change.
#pragma once
#include "engine/Localization.h"
#include "engine/Scene.h"

#include <string>

class TextLabel;

// Sits beside a TextLabel on one object and owns its text: the text is the term's translation with
// the parameters filled in, redone whenever the term, a parameter or the language changes (only
// while enabled; enabling catches up).
class LocalizedText : public Behaviour {
public:
    void SetTerm(std::string term);
    const std::string& Term() const { return term_; }
    void SetParameter(const std::string& name, std::string value);
    void SetParameters(Localization::Params params);
    const Localization::Params& Parameters() const { return params_; }
    // Writes the text into the label now.
    void Localize();

    ~LocalizedText() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TextLabel* Label();
    TextLabel* label_ = nullptr;
    std::string term_;
    Localization::Params params_;
    Localization::ListenerId listener_ = 0;
};
