// One language of the language screen: sets that language, and stays down while it is the current one.
#pragma once
#include "engine/Scene.h"

#include <string>

class HexButton;
class UIButton;

// Beside a UIButton and a HexButton on one object. After every frame's updates it holds its button
// down (sticky) while its language is current and lets it go otherwise, so the highlight follows a
// language change on the same frame.
class LanguageButton : public Behaviour {
public:
    std::string localLanguage;

    void OnClick();
    HexButton* TavoButton() const { return tavoBtn_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    UIButton* btn_ = nullptr;
    HexButton* tavoBtn_ = nullptr;
};
