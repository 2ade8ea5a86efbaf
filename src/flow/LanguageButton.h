// One language of the language screen: sets that language, and stays down while it is the current one.
#pragma once
#include "engine/Scene.h"

#include <string>

class TavoButtonNEW2;
class UIButton;

// Beside a UIButton and a TavoButtonNEW2 on one object. After every frame's updates it holds its button
// down (sticky) while its language is current and lets it go otherwise, so the highlight follows a
// language change on the same frame.
class LanguageButton : public Behaviour {
public:
    std::string local_language;

    void OnClick();
    TavoButtonNEW2* tavoButton() const { return _tavo_btn; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    UIButton* _btn = nullptr;
    TavoButtonNEW2* _tavo_btn = nullptr;
};
