// The language screen: a scrolling list of the twelve languages, each named in its own, and a confirm button.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>

class LanguageButton;
class TavoButtonNEW2;
class UIRect;
class UIScrollView;

// The LanguageSelect state, reached from the settings and pushed over the menu at the first start.
// Entering scrolls the current language into view. Escape confirms (back where it came from); the other
// keys move a focus over the languages and confirm, starting on the current language, and press it
// (KeyFocus).
// The chosen language is kept by the localization facility, not here.
class StateLanguageSelect : public MonoSingleton<StateLanguageSelect> {
public:
    static void SetLanguageAsDeviceLanguage();
    static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                             float newRangeMax);
    static float LinearRemapClamp(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                                  float newRangeMax);

    void ConfirmPressed();

    bool InState() const { return _in_state; }
    const BetterList<LanguageButton*>& buttons() const { return _buttons; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _ignore_list; }
    KeyFocus& keys() { return _keys; }

    UIScrollView* language_scroll = nullptr;
    UIRect* scroll_content = nullptr;
    TavoButtonNEW2* _btn_confirm = nullptr;

    void Init() override;
    void OnDestroy() override;

private:
    StateBinding _binding;
    void OnLanguageSelectEnter();
    void OnLanguageSelectUpdate();
    void OnLanguageSelectExit();

    bool _in_state = false;
    KeyFocus _keys;
    IntVector2 _grid_size{4, 8};
    std::unordered_set<IntVector2> _ignore_list;
    BetterList<LanguageButton*> _buttons;
};
