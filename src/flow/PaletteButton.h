// One palette's button on the palette screen: a preview in its own colours, or its unlock count while
// the tryte count is below it, and the marker of the palette in use.
#pragma once
#include "engine/Scene.h"

#include <string>

class HexButton;
class UIButton;
class UIText;

// Built by StatePaletteSelect, which runs OnPaletteEnter on every entry into the screen (after applying
// the saved palette) so trytes won elsewhere show when the screen opens again. It follows
// GameView::EventPaletteSwapped (hiding its marker) while it exists.
class PaletteButton : public Behaviour {
public:
    int paletteId = 0;
    GameObject* selectedId = nullptr;
    GameObject* fg = nullptr; // the preview; may be absent
    UIText* text = nullptr;
    UIButton* btn = nullptr;
    HexButton* btnTavo = nullptr;

    // The tryte count has reached the palette's threshold (an id outside the list is never unlocked).
    bool IsUnlocked() const;
    // The threshold as at least three digits: 5 gives "005", 150 gives "150".
    std::string BuildUnlockString() const;
    static std::string UnlockString(int threshold);
    void OnPaletteEnter();
    void OnPaletteSwapped();
    void OnClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Threshold() const;
    bool listening_ = false;
    bool swapSubscribed_ = false;
};
