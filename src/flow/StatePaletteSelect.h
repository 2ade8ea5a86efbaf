// The palette screen: one button per shipped palette, the name of the palette in use, and back.
#pragma once
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>
#include <vector>

class PaletteButton;
class PaletteTitle;
class HexButton;

// The PaletteSelect state of the game-state manager, reached from the menu. Entering applies the saved
// palette and refreshes every button's lock; choosing an open palette applies and saves it at once.
// Escape goes back (the board slides out to the left, the menu comes in from the right); the other keys
// move a focus over the palettes and back, starting on the palette in use, and press it (KeyFocus).
class StatePaletteSelect : public Singleton<StatePaletteSelect> {
public:
    void BackPressed();

    bool InState() const { return inState_; }
    const std::unordered_set<IntVector2>& IgnoreList() const { return ignoreList_; }
    const std::vector<PaletteButton*>& Buttons() const { return buttons_; }
    PaletteTitle* Title() const { return title_; }
    KeyFocus& Keys() { return keys_; }

    HexButton* btnBack = nullptr;

    void Init() override;
    void OnDestroy() override;

private:
    void OnPaletteEnter();
    void OnPaletteUpdate();
    void OnPaletteExit();

    bool inState_ = false;
    KeyFocus keys_;
    std::unordered_set<IntVector2> ignoreList_;
    IntVector2 gridSize_{4, 8};
    std::vector<PaletteButton*> buttons_;
    PaletteTitle* title_ = nullptr;
    StateBinding binding_;
};
