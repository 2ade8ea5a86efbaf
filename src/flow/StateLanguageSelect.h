// The language screen: a scrolling list of the twelve languages, each named in its own, and a confirm button.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>

class LanguageButton;
class HexButton;
class UIRect;
class UIScrollView;

// The LanguageSelect state, reached from the settings and pushed over the menu at the first start.
// Entering scrolls the current language into view. Escape confirms (back where it came from); the other
// keys move a focus over the languages and confirm, starting on the current language, and press it
// (KeyFocus).
// The chosen language is kept by the localization facility, not here.
class StateLanguageSelect : public ScreenState<StateLanguageSelect> {
public:
    explicit StateLanguageSelect(const GameParts& parts) : ScreenState(parts) {}

    static void SetLanguageAsDeviceLanguage();
    static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                             float newRangeMax);
    static float LinearRemapClamp(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                                  float newRangeMax);

    void ConfirmPressed();

    const BetterList<LanguageButton*>& Buttons() const { return buttons_; }

    UIScrollView* languageScroll = nullptr;
    UIRect* scrollContent = nullptr;
    HexButton* btnConfirm = nullptr;

    void Init() override;

private:
    void OnLanguageSelectEnter();
    void OnLanguageSelectUpdate();
    void OnLanguageSelectExit();

    IntVector2 gridSize_{4, 8};
    BetterList<LanguageButton*> buttons_;
};
