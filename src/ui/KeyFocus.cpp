// Keyboard focus among a screen's buttons.
#include "ui/KeyFocus.h"

#include "engine/Input.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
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
float Across(const TavoButtonNEW2* b) {
    const UIRect* r = b->gameObject()->GetComponent<UIRect>();
    return r ? r->WorldCentre().x : 0.0f;
}

void ShowRing(TavoButtonNEW2* b, bool shown) {
    if (!b || !b->focus_ring) return;
    if (shown) UIBuild::FitFocusRing(b->focus_ring, b->cellMesh());
    b->focus_ring->gameObject()->SetActive(shown);
}

UIScrollView* ScrollListOf(const TavoButtonNEW2* b) {
    for (Transform* p = b->transform().parent(); p; p = p->parent())
        if (UIScrollView* s = p->gameObject()->GetComponent<UIScrollView>()) return s;
    return nullptr;
}

// The nearest scroll list holding the button brings it into view.
void ScrollTo(TavoButtonNEW2* b) {
    if (UIScrollView* s = ScrollListOf(b)) s->ShowItem(b->gameObject()->GetComponent<UIRect>());
}
} // namespace

bool KeyFocus::Takes(const TavoButtonNEW2* b) {
    if (!b || !b->gameObject()->activeInHierarchy() || !b->button()) return false;
    const UIButton* button = b->button();
    if (button->IsInteractable()) return true;
    // An item scrolled out of its list is faded and takes no tap, but the focus scrolls it back into
    // view, so the keys reach every item of a list and not only those in view.
    return ScrollListOf(b) && button->interactable && button->isActiveAndEnabled() &&
           UIGroupAlpha::Interactable(b->gameObject(), false);
}

KeyFocus::Rows KeyFocus::Shown() const {
    Rows all, shown;
    if (rows) rows(all);
    for (const auto& row : all) {
        std::vector<TavoButtonNEW2*> kept;
        for (TavoButtonNEW2* b : row)
            if (Takes(b)) kept.push_back(b);
        if (!kept.empty()) shown.push_back(std::move(kept));
    }
    return shown;
}

std::vector<TavoButtonNEW2*> KeyFocus::Reachable() const {
    std::vector<TavoButtonNEW2*> flat;
    for (const auto& row : Shown()) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

TavoButtonNEW2* KeyFocus::StartButton(const Rows& shown) const {
    if (start)
        if (TavoButtonNEW2* b = start(); Takes(b)) return b;
    return shown.empty() ? nullptr : shown.front().front();
}

void KeyFocus::Enter() {
    Focus(nullptr);
    _show_at_start = UIEventSystem::Exists() && UIEventSystem::Instance()->keysInUse;
}

void KeyFocus::Leave() {
    Focus(nullptr);
    _show_at_start = false;
}

void KeyFocus::Focus(TavoButtonNEW2* button) {
    if (_focused != button) ShowRing(_focused, false);
    _focused = button;
    if (!button) return;
    ShowRing(button, true);
    ScrollTo(button);
}

TavoButtonNEW2* KeyFocus::Neighbour(const Rows& shown, Move move) const {
    size_t row = 0, col = 0;
    bool found = false;
    for (size_t r = 0; r < shown.size() && !found; ++r)
        for (size_t c = 0; c < shown[r].size() && !found; ++c)
            if (shown[r][c] == _focused) {
                row = r;
                col = c;
                found = true;
            }
    if (!found) return StartButton(shown);
    if ((move == Move::Up && row > 0) || (move == Move::Down && row + 1 < shown.size())) {
        const auto& to = shown[move == Move::Up ? row - 1 : row + 1];
        const float x = Across(_focused);
        TavoButtonNEW2* best = to.front();
        for (TavoButtonNEW2* b : to)
            if (std::fabs(Across(b) - x) < std::fabs(Across(best) - x) - 1e-4f) best = b;
        return best;
    }
    if (move == Move::Left && col > 0) return shown[row][col - 1];
    if (move == Move::Right && col + 1 < shown[row].size()) return shown[row][col + 1];
    // Nothing that way: on along the reading order, or back.
    std::vector<TavoButtonNEW2*> flat;
    for (const auto& r : shown) flat.insert(flat.end(), r.begin(), r.end());
    const size_t at = size_t(std::find(flat.begin(), flat.end(), _focused) - flat.begin());
    const bool back = move == Move::Up || move == Move::Left || move == Move::Previous;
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
    if (move == Move::None && !press && !_show_at_start) {
        if (!_focused) return false;
        // A finger or the mouse took over: the ring goes until the next key.
        if (UIEventSystem::Exists() && !UIEventSystem::Instance()->keysInUse) {
            Focus(nullptr);
            return false;
        }
        // A button that changed its size keeps its ring fitted.
        UIBuild::FitFocusRing(_focused->focus_ring, _focused->cellMesh());
        return false;
    }
    const Rows shown = Shown();
    if (shown.empty()) return false;
    const bool lost = !_focused || !Takes(_focused);
    if (_show_at_start) {
        _show_at_start = false;
        if (lost) Focus(StartButton(shown));
        if (move == Move::None && !press) return false;
    } else if (lost) {
        // The first key only shows where the focus stands.
        Focus(StartButton(shown));
        move = Move::None;
    }
    if (move != Move::None) Focus(Neighbour(shown, move));
    if (press && _focused) _focused->Click();
    return true;
}
