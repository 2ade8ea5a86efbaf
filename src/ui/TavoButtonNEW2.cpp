// Button press looks, the click note and the release after screen slides.
#include "ui/TavoButtonNEW2.h"

#include "render/GameView.h"
#include "render/UIColourNEW.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIButton.h"
#include "ui/UIRect.h"

// Turns the events of a UIButton on the same object into an up or down look. Pointer events reach
// EnterDownState and ExitDownState, which do the recolouring, while the click note is attached
// only as long as the object is enabled. The end of a board view slide also releases the button,
// if the view existed when Awake ran.
void TavoButtonNEW2::Awake() {
    if (GameView::Exists()) {
        GameView::Instance()->EventUIAnimationComplete.Add(this, &TavoButtonNEW2::OnUIAnimComplete);
        _subscribed = true;
    }
    _rt = gameObject()->GetComponent<UIRect>();
    _btn = gameObject()->GetComponent<UIButton>();
    _cell_mesh = gameObject()->GetComponent<TavoUICellMeshNEW>();
    if (!_btn) {
        Log::Warning("TavoButtonNEW2 on \"" + gameObject()->name + "\" has no button to listen to");
    } else {
        _btn->EventPointerDown.Add(this, &TavoButtonNEW2::OnPointerDown);
        _btn->EventPointerUp.Add(this, &TavoButtonNEW2::OnPointerUp);
        _btn->EventPointerClick.Add(this, &TavoButtonNEW2::OnPointerClick);
    }
    UpdateSize();
}

void TavoButtonNEW2::OnDestroy() {
    if (_subscribed && GameView::Exists())
        GameView::Instance()->EventUIAnimationComplete.Remove(this, &TavoButtonNEW2::OnUIAnimComplete);
}

// A button hidden in mid-press may miss its pointer-up, so it starts from the up look each time it
// is enabled.
void TavoButtonNEW2::OnEnable() {
    pressed = false;
    ExitDownState();
    // Paired with the removal in OnDisable: without that, every hide and show would add another
    // note to a click.
    if (_btn) _btn->EventClick.Add(this, &TavoButtonNEW2::PlayNote);
}

void TavoButtonNEW2::OnDisable() {
    if (_btn) _btn->EventClick.Remove(this, &TavoButtonNEW2::PlayNote);
}

void TavoButtonNEW2::PlayNote() {
    if (playNote) playNote();
}

// Awake calls this once. After a later change to the hexagon's width or height it has to be called
// again, or the rectangle keeps its old size.
void TavoButtonNEW2::UpdateSize() {
    if (_cell_mesh && _rt) _rt->SetSize(_cell_mesh->Extent());
}

void TavoButtonNEW2::OnPointerDown() {
    pressed = true;
    EnterDownState();
}

void TavoButtonNEW2::OnPointerUp() {
    pressed = false;
    ExitDownState();
}

void TavoButtonNEW2::OnPointerClick() {
    // This depends on the click arriving after the pointer-up, whose ExitDownState would otherwise
    // undo the sticky look.
    if (sticky_down_state) EnterDownState();
}

void TavoButtonNEW2::Click() {
    if (_btn) _btn->Click();
    // Set after the click action has run, so an ExitDownState called inside that action does not
    // cancel the sticky look.
    if (sticky_down_state) EnterDownState();
}

void TavoButtonNEW2::OnUIAnimComplete() {
    pressed = false;
    ExitDownState();
}

void TavoButtonNEW2::EnterDownState() {
    // Kept apart from pressed: a sticky button after its click is down although no pointer holds
    // it.
    _down = true;
    if (fg) fg->SetColID(int(UIColourNEW::COL_ID::POSITIVE));
    for (UIColourNEW* c : fg_like)
        if (c) c->SetColID(int(UIColourNEW::COL_ID::POSITIVE));
    for (UIColourNEW* c : colour_swap)
        if (c) c->SetColID(int(UIColourNEW::COL_ID::BACKGROUND));
}

void TavoButtonNEW2::ExitDownState() {
    _down = false;
    if (fg) fg->SetColID(int(UIColourNEW::COL_ID::BACKGROUND));
    for (UIColourNEW* c : fg_like)
        if (c) c->SetColID(int(UIColourNEW::COL_ID::BACKGROUND));
    for (UIColourNEW* c : colour_swap)
        if (c) c->SetColID(int(UIColourNEW::COL_ID::POSITIVE));
}
