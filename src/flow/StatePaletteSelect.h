// The palette screen: one button per shipped palette, the name of the palette in use, and back.
#pragma once
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>
#include <vector>

class PaletteButton;
class PaletteTitle;
class HexButton;

// The PaletteSelect state of the game-state manager, reached from the menu. Entering applies the saved
// palette and refreshes every button's lock; choosing an open palette applies and saves it at once.
// Escape goes back (the board slides out to the left, the menu comes in from the right); the other keys
// move a focus over the palettes and back, starting on the palette in use, and press it (KeyFocus).
class StatePaletteSelect : public ScreenState<StatePaletteSelect> {
public:
    explicit StatePaletteSelect(const GameParts& parts) : ScreenState(parts) {}

    void BackPressed();

    const std::vector<PaletteButton*>& Buttons() const { return buttons_; }
    PaletteTitle* Title() const { return title_; }

    HexButton* btnBack = nullptr;

    void Init() override;

private:
    void OnPaletteEnter();
    void OnPaletteUpdate();
    void OnPaletteExit();

    IntVector2 gridSize_{4, 8};
    std::vector<PaletteButton*> buttons_;
    PaletteTitle* title_ = nullptr;
};
