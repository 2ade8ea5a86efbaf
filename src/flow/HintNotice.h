// The notice a hint gives when the drawing can no longer be finished, with its offer to undo back.
#pragma once
#include "core/StateBinding.h"
#include "engine/Scene.h"
#include "flow/GameParts.h"

class HexButton;
class UIGroupAlpha;
class UIRect;
class UIText;

// On a screen canvas of its own, low in the middle of the safe area, over the board and under the pause:
// one sentence and a button that undoes back to the last step from which the level can still be solved
// (as H does again). Shown while the player's tools offer that, and the level is played; any edit, undo
// or redo takes the offer, and so the notice, away.
class HintNotice : public Behaviour {
public:
    explicit HintNotice(const GameParts& parts) : parts_(parts) {}

    // Panel units (kUnit reference units, fewer on a narrow screen) from the canvas's bottom centre.
    static constexpr float kUnit = 80;
    static constexpr float kMinWidth = 5.0f;
    static constexpr float kWidth = 4.6f;
    static constexpr float kHeight = 2.1f;
    static constexpr float kBottom = 0.35f;
    static constexpr float kFont = 0.28f;
    static constexpr float kButtonWidth = 2.6f;
    static constexpr float kButtonHeight = 0.8f;
    static constexpr float kBackdropAlpha = 0.94f;
    static constexpr int kOrder = 970;
    static constexpr const char* kTextTerm = "tools_stuck";
    static constexpr const char* kButtonTerm = "tools_undo_back";

    bool IsShown() const { return shown_; }
    UIText* Text() const { return text_; }
    HexButton* Button() const { return button_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Build();
    void Show(bool shown);
    void ApplyLayout();

    const GameParts parts_;
    UIRect* canvas_ = nullptr;
    UIRect* panel_ = nullptr;
    UIText* text_ = nullptr;
    HexButton* button_ = nullptr;
    bool shown_ = false;
    float unit_ = 0;
    float bottom_ = -1;
};
