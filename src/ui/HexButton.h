// The game's button behaviour: inverts its colours while pressed, plays a note on a click, sizes itself
// to its hexagon and lets go after every screen slide.
#pragma once
#include "engine/Scene.h"

#include <functional>
#include <vector>

class CellButtonMesh;
class UIButton;
class InterfaceColour;
class UIHexOutline;
class UIRect;

// Put it on an object with a UIButton (and usually a CellButtonMesh). Up: fg shows the
// background colour and every colour_swap entry the positive colour; down: the reverse. It is down
// while a pointer holds it and, when sticky_down_state is set, after a click until the board view's
// next slide home (GameView::EventUIAnimationComplete) or until something calls ExitDownState.
class HexButton : public Behaviour {
public:
    InterfaceColour* fg = nullptr;
    std::vector<InterfaceColour*> colourSwap;
    // Coloured like fg (background up, positive down): shapes drawn over a label-coloured icon to cut
    // into it, which must keep the fill's colour as it inverts.
    std::vector<InterfaceColour*> fgLike;
    bool stickyDownState = false;
    bool pressed = false;
    // The keyboard focus ring around it (UIBuild makes one for every button; KeyFocus shows it).
    UIHexOutline* focusRing = nullptr;

    // The note a click plays (the music's next note, low-pass); the game wires it, tests may too.
    static inline std::function<void()> playNote;

    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerClick();
    // Fires the click action as a press would (keys); a sticky button then stays down.
    virtual void Click();
    virtual void EnterDownState();
    virtual void ExitDownState();
    // The button rectangle takes the hexagon's extent.
    void UpdateSize();
    void OnUIAnimComplete();
    // Whether it shows as down (its colours inverted).
    bool IsDown() const { return down_; }

    UIButton* Button() const { return btn_; }
    CellButtonMesh* CellMesh() const { return cellMesh_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayNote();
    UIRect* rt_ = nullptr;
    UIButton* btn_ = nullptr;
    CellButtonMesh* cellMesh_ = nullptr;
    bool down_ = false;
    bool subscribed_ = false;
};
