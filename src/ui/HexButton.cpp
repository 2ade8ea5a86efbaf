// Button press looks, the click note and the release after screen slides.
#include "ui/HexButton.h"

#include "render/GameView.h"
#include "render/InterfaceColour.h"
#include "ui/CellButtonMesh.h"
#include "ui/UIButton.h"
#include "ui/UIRect.h"

// Turns pointer, key and slide events into a button's two looks. Awake finds the sibling
// components and subscribes to the button's pointer events and, when a GameView exists, to its
// animation-complete event. Those handlers end in EnterDownState or ExitDownState, which record
// down_ and swap two palette colours between the graphics. The note is hooked separately, from
// OnEnable to OnDisable, so a disabled button plays none.
void HexButton::Awake() {
    if (GameView::Exists()) {
        GameView::Instance()->eventUiAnimationComplete.Add(this, &HexButton::OnUIAnimComplete);
        subscribed_ = true;
    }
    rt_ = GetGameObject()->GetComponent<UIRect>();
    btn_ = GetGameObject()->GetComponent<UIButton>();
    cellMesh_ = GetGameObject()->GetComponent<CellButtonMesh>();
    if (!btn_) {
        Log::Warning("HexButton on \"" + GetGameObject()->name + "\" has no button to listen to");
    } else {
        btn_->eventPointerDown.Add(this, &HexButton::OnPointerDown);
        btn_->eventPointerUp.Add(this, &HexButton::OnPointerUp);
        btn_->eventPointerClick.Add(this, &HexButton::OnPointerClick);
    }
    UpdateSize();
}

void HexButton::OnDestroy() {
    // subscribed_ covers a button that woke before any GameView existed; Exists covers a view
    // already gone at teardown.
    if (subscribed_ && GameView::Exists())
        GameView::Instance()->eventUiAnimationComplete.Remove(this, &HexButton::OnUIAnimComplete);
}

void HexButton::OnEnable() {
    pressed = false;
    ExitDownState();
    if (btn_) btn_->eventClick.Add(this, &HexButton::PlayNote);
}

void HexButton::OnDisable() {
    if (btn_) btn_->eventClick.Remove(this, &HexButton::PlayNote);
}

void HexButton::PlayNote() {
    if (playNote) playNote();
}

void HexButton::UpdateSize() {
    if (cellMesh_ && rt_) rt_->SetSize(cellMesh_->Extent());
}

void HexButton::OnPointerDown() {
    pressed = true;
    EnterDownState();
}

void HexButton::OnPointerUp() {
    pressed = false;
    ExitDownState();
}

// Sets only the look: pressed is left alone, so a sticky button can show down while pressed is
// false.
void HexButton::OnPointerClick() {
    if (stickyDownState) EnterDownState();
}

void HexButton::Click() {
    if (btn_) btn_->Click();
    // Runs after the click's action, so a sticky button ends down even if that action released it.
    if (stickyDownState) EnterDownState();
}

void HexButton::OnUIAnimComplete() {
    pressed = false;
    ExitDownState();
}

void HexButton::EnterDownState() {
    down_ = true;
    if (fg) fg->SetColID(int(InterfaceColour::ColId::POSITIVE));
    for (InterfaceColour* c : fgLike)
        if (c) c->SetColID(int(InterfaceColour::ColId::POSITIVE));
    for (InterfaceColour* c : colourSwap)
        if (c) c->SetColID(int(InterfaceColour::ColId::BACKGROUND));
}

void HexButton::ExitDownState() {
    down_ = false;
    if (fg) fg->SetColID(int(InterfaceColour::ColId::BACKGROUND));
    for (InterfaceColour* c : fgLike)
        if (c) c->SetColID(int(InterfaceColour::ColId::BACKGROUND));
    for (InterfaceColour* c : colourSwap)
        if (c) c->SetColID(int(InterfaceColour::ColId::POSITIVE));
}
