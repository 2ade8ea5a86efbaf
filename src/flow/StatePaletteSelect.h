// The palette screen: one button per shipped palette, the name of the palette in use, and back.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>
#include <vector>

class PaletteButtonNEW;
class PaletteTitle;
class TavoButtonNEW2;

// The PaletteSelect state of the game-state manager, reached from the menu. Entering applies the saved
// palette and refreshes every button's lock; choosing an open palette applies and saves it at once.
// Escape goes back (the board slides out to the left, the menu comes in from the right); the other keys
// move a focus over the palettes and back, starting on the palette in use, and press it (KeyFocus).
class StatePaletteSelect : public MonoSingleton<StatePaletteSelect> {
public:
    void BackPressed();

    bool InState() const { return _InState; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    const std::vector<PaletteButtonNEW*>& buttons() const { return _buttons; }
    PaletteTitle* title() const { return _title; }
    KeyFocus& keys() { return _keys; }

    TavoButtonNEW2* _btn_back = nullptr;

    void Init() override;
    void OnDestroy() override;

private:
    void OnPaletteEnter();
    void OnPaletteUpdate();
    void OnPaletteExit();

    bool _InState = false;
    KeyFocus _keys;
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
    std::vector<PaletteButtonNEW*> _buttons;
    PaletteTitle* _title = nullptr;
    StateBinding _binding;
};
