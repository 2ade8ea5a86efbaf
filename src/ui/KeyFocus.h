// A screen's keyboard focus: the arrows and Tab move it among the screen's buttons, Return, keypad Enter
// and Space press the focused one as a tap would.
#pragma once
#include <functional>
#include <vector>

class HexButton;

// The screen lists its buttons through `rows`, row by row from the top, each row from the left; a button
// that is hidden or takes no press now is passed over. Up and down go to the button nearest across in the
// next row that has one, left and right along the row; where a direction has none, down, right and Tab go
// on to the next button in that reading order and up, left and Shift+Tab back to the one before, wrapping
// round, so every arrow leads somewhere and Tab reaches every button. The focused button shows its focus
// ring (HexButton::focus_ring). While no ring shows, the first of these keys shows it on the start
// button (`start`, else the first) without moving, and Return or Space press that button. A screen
// entered while the keys are in use (UIEventSystem::keysInUse) shows the ring on its start button as soon
// as it takes keys; a press of a finger or the mouse takes the ring away until the next key. The screen
// calls Enter on entering, Update every frame it takes keys, Leave on exit.
class KeyFocus {
public:
    using Rows = std::vector<std::vector<HexButton*>>;
    std::function<void(Rows&)> rows;
    std::function<HexButton*()> start;

    void Enter();
    void Leave();
    // Reads this frame's keys; true when one of them moved or pressed the focus.
    bool Update();
    // The ring on that button (nullptr: on none), scrolled into view inside a scroll list.
    void Focus(HexButton* button);
    // The button with the ring, or nullptr.
    HexButton* Focused() const { return focused_; }
    // The buttons that can take the focus now, in reading order.
    std::vector<HexButton*> Reachable() const;

    // Shown and taking presses: what a tap could press.
    static bool Takes(const HexButton* button);

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    HexButton* Neighbour(const Rows& shown, Move move) const;
    HexButton* StartButton(const Rows& shown) const;
    Rows Shown() const;

    HexButton* focused_ = nullptr;
    bool showAtStart_ = false;
};
