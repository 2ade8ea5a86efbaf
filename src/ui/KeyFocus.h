// A screen's keyboard focus: the arrows and Tab move it among the screen's buttons, Return, keypad Enter
// and Space press the focused one as a tap would.
#pragma once
#include <functional>
#include <vector>

class TavoButtonNEW2;

// The screen lists its buttons through `rows`, row by row from the top, each row from the left; a button
// that is hidden or takes no press now is passed over. Up and down go to the button nearest across in the
// next row that has one, left and right along the row; where a direction has none, down, right and Tab go
// on to the next button in that reading order and up, left and Shift+Tab back to the one before, wrapping
// round, so every arrow leads somewhere and Tab reaches every button. The focused button shows its focus
// ring (TavoButtonNEW2::focus_ring). While no ring shows, the first of these keys shows it on the start
// button (`start`, else the first) without moving, and Return or Space press that button. A screen
// entered while the keys are in use (UIEventSystem::keysInUse) shows the ring on its start button as soon
// as it takes keys; a press of a finger or the mouse takes the ring away until the next key. The screen
// calls Enter on entering, Update every frame it takes keys, Leave on exit.
class KeyFocus {
public:
    using Rows = std::vector<std::vector<TavoButtonNEW2*>>;
    std::function<void(Rows&)> rows;
    std::function<TavoButtonNEW2*()> start;

    void Enter();
    void Leave();
    // Reads this frame's keys; true when one of them moved or pressed the focus.
    bool Update();
    // The ring on that button (nullptr: on none), scrolled into view inside a scroll list.
    void Focus(TavoButtonNEW2* button);
    // The button with the ring, or nullptr.
    TavoButtonNEW2* focused() const { return _focused; }
    // The buttons that can take the focus now, in reading order.
    std::vector<TavoButtonNEW2*> Reachable() const;

    // Shown and taking presses: what a tap could press.
    static bool Takes(const TavoButtonNEW2* button);

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    TavoButtonNEW2* Neighbour(const Rows& shown, Move move) const;
    TavoButtonNEW2* StartButton(const Rows& shown) const;
    Rows Shown() const;

    TavoButtonNEW2* _focused = nullptr;
    bool _show_at_start = false;
};
