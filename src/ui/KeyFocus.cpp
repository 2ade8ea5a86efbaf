// Keyboard focus among a screen's buttons.
#include "ui/KeyFocus.h"

#include "engine/Input.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIEventSystem.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace {
// Moves one focus ring through a screen's buttons by keyboard. Each Update reads the keys; when
// there is something to do, it asks Shown for the rows of usable buttons, picks a target with
// StartButton or Neighbour, and hands it to Focus, which moves the ring and scrolls. focused_ and
// showAtStart_ carry the state between frames. Enter must come before the first Update of a visit,
// as it decides whether the ring shows without a key.
float Across(const HexButton* b) {
    const UIRect* r = b->GetGameObject()->GetComponent<UIRect>();
    return r ? r->WorldCentre().x : 0.0f;
}

void ShowRing(HexButton* b, bool shown) {
    if (!b || !b->focusRing) return;
    // Fitted before it appears, because a hidden ring is not kept up to date with its button's
    // size.
    if (shown) UIBuild::FitFocusRing(b->focusRing, b->CellMesh());
    b->focusRing->GetGameObject()->SetActive(shown);
}

// The walk starts at the parent, so a scroll view on the button itself does not count, and the
// innermost list wins.
UIScrollView* ScrollListOf(const HexButton* b) {
    for (Transform* p = b->GetTransform().Parent(); p; p = p->Parent())
        if (UIScrollView* s = p->GetGameObject()->GetComponent<UIScrollView>()) return s;
    return nullptr;
}

// The nearest scroll list holding the button brings it into view.
void ScrollTo(HexButton* b) {
    if (UIScrollView* s = ScrollListOf(b)) s->ShowItem(b->GetGameObject()->GetComponent<UIRect>());
}
} // namespace

bool KeyFocus::Takes(const HexButton* b) {
    if (!b || !b->GetGameObject()->ActiveInHierarchy() || !b->Button()) return false;
    const UIButton* button = b->Button();
    if (button->IsInteractable()) return true;
    // An item scrolled out of its list is faded and takes no tap, but the focus scrolls it back into
    // view, so the keys reach every item of a list and not only those in view.
    return ScrollListOf(b) && button->interactable && button->IsActiveAndEnabled() &&
           UIGroupAlpha::Interactable(b->GetGameObject(), false);
}

// Rows left empty by the filter are dropped, so each row returned has a front button; StartButton
// and Neighbour rely on that.
KeyFocus::Rows KeyFocus::Shown() const {
    Rows all, shown;
    if (rows) rows(all);
    for (const auto& row : all) {
        std::vector<HexButton*> kept;
        for (HexButton* b : row)
            if (Takes(b)) kept.push_back(b);
        if (!kept.empty()) shown.push_back(std::move(kept));
    }
    return shown;
}

std::vector<HexButton*> KeyFocus::Reachable() const {
    std::vector<HexButton*> flat;
    for (const auto& row : Shown()) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

// The screen's own choice is used only if it can take a press now. It need not appear in the rows,
// and Neighbour copes with that.
HexButton* KeyFocus::StartButton(const Rows& shown) const {
    if (start)
        if (HexButton* b = start(); Takes(b)) return b;
    return shown.empty() ? nullptr : shown.front().front();
}

// Only notes that the ring is wanted; the first Update that finds a usable button places it.
void KeyFocus::Enter() {
    Focus(nullptr);
    showAtStart_ = UIEventSystem::Exists() && UIEventSystem::Instance()->keysInUse;
}

void KeyFocus::Leave() {
    Focus(nullptr);
    showAtStart_ = false;
}

void KeyFocus::Focus(HexButton* button) {
    // Focusing the same button again skips the hiding but still refits its ring and scrolls to it.
    if (focused_ != button) ShowRing(focused_, false);
    focused_ = button;
    if (!button) return;
    ShowRing(button, true);
    ScrollTo(button);
}

HexButton* KeyFocus::Neighbour(const Rows& shown, Move move) const {
    size_t row = 0, col = 0;
    bool found = false;
    for (size_t r = 0; r < shown.size() && !found; ++r)
        for (size_t c = 0; c < shown[r].size() && !found; ++c)
            if (shown[r][c] == focused_) {
                row = r;
                col = c;
                found = true;
            }
    // The focused button may be missing from the rows, for instance when start named one outside
    // them; the move then lands on the start button.
    if (!found) return StartButton(shown);
    if ((move == Move::Up && row > 0) || (move == Move::Down && row + 1 < shown.size())) {
        const auto& to = shown[move == Move::Up ? row - 1 : row + 1];
        const float x = Across(focused_);
        HexButton* best = to.front();
        // The margin keeps near ties on the earlier button. From x = 2, a row at 0, 1.5 and 3
        // gives distances 2, 0.5 and 1, so 1.5 wins; a row at 1 and 3 ties and stays on 1.
        for (HexButton* b : to)
            if (std::fabs(Across(b) - x) < std::fabs(Across(best) - x) - 1e-4f) best = b;
        return best;
    }
    if (move == Move::Left && col > 0) return shown[row][col - 1];
    if (move == Move::Right && col + 1 < shown[row].size()) return shown[row][col + 1];
    // Nothing that way: on along the reading order, or back.
    std::vector<HexButton*> flat;
    for (const auto& r : shown) flat.insert(flat.end(), r.begin(), r.end());
    const size_t at = size_t(std::find(flat.begin(), flat.end(), focused_) - flat.begin());
    const bool back = move == Move::Up || move == Move::Left || move == Move::Previous;
    // Adding size - 1 steps back without the unsigned index going below zero. With five buttons,
    // back from 0 gives (0 + 4) % 5 = 4, and on from 4 gives 5 % 5 = 0.
    return flat[(at + (back ? flat.size() - 1 : 1)) % flat.size()];
}

bool KeyFocus::Update() {
    Move move = Move::None;
    if (Input::GetKeyDown(KeyCode::UpArrow))
        move = Move::Up;
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        move = Move::Down;
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        move = Move::Left;
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        move = Move::Right;
    else if (Input::GetKeyDown(KeyCode::Tab))
        move = Move::Next;
    else if (Input::GetKeyDown(KeyCode::BackTab))
        move = Move::Previous;
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                       Input::GetKeyDown(KeyCode::Space);
    if (move == Move::None && !press && !showAtStart_) {
        if (!focused_) return false;
        // A finger or the mouse took over: the ring goes until the next key.
        if (UIEventSystem::Exists() && !UIEventSystem::Instance()->keysInUse) {
            Focus(nullptr);
            return false;
        }
        // A button that changed its size keeps its ring fitted.
        UIBuild::FitFocusRing(focused_->focusRing, focused_->CellMesh());
        return false;
    }
    const Rows shown = Shown();
    // Returns before showAtStart_ is cleared, so a screen whose buttons are not ready yet still
    // gets its ring later.
    if (shown.empty()) return false;
    const bool lost = !focused_ || !Takes(focused_);
    if (showAtStart_) {
        showAtStart_ = false;
        if (lost) Focus(StartButton(shown));
        // A key that arrives in this same frame is not swallowed: it moves or presses from the
        // button just focused.
        if (move == Move::None && !press) return false;
    } else if (lost) {
        // The first key only shows where the focus stands.
        Focus(StartButton(shown));
        // Only the move is dropped; a press goes on to click the start button in this frame.
        move = Move::None;
    }
    if (move != Move::None) Focus(Neighbour(shown, move));
    // The click comes last and nothing reads focused_ after it, so its action can move or clear
    // the focus.
    if (press && focused_) focused_->Click();
    return true;
}
