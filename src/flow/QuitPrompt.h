// The question the menu asks before the game quits: its panel, its exit button and what dismisses it.
#pragma once
#include "engine/Input.h"
#include "engine/Scene.h"
#include "ui/KeyFocus.h"

#include <functional>

class HexButton;
class UIRect;
class UIText;

// Escape on the menu shows it over the menu, with the focus ring on its exit button. While it is shown the
// menu hands it the frame's input (TakeInput): Escape again, or the exit button (tapped, or Return, Space
// or keypad Enter on its ring), quits through `quit`; any other key, a press anywhere else or TIMEOUT
// seconds without either dismiss it. A backdrop over the menu takes the presses that miss the button, so
// a press that dismisses it presses nothing below.
class QuitPrompt : public Behaviour {
public:
    static constexpr float kTimeout = 5.0f;
    std::function<void()> quit;

    void Show();
    void Hide();
    bool IsShown() const;
    void TakeInput();
    // Whether this frame's key would quit the game now.
    bool KeyQuits(KeyCode key) const;

    HexButton* ExitButton() const { return exit_; }
    UIText* Question() const { return question_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Build();
    void Fit();

    GameObject* root_ = nullptr;
    UIRect* column_ = nullptr;
    UIText* question_ = nullptr;
    HexButton* exit_ = nullptr;
    KeyFocus keys_;
    float shownFor_ = 0;
    float unit_ = 0;
};
