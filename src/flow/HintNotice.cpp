// The hint's notice: built once, shown while its offer stands, kept inside the safe area.
#include "flow/HintNotice.h"

#include "flow/PlayerTools.h"
#include "ui/HexButton.h"
#include "ui/TavoBorder.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>

// Shows a small panel offering to undo back, with a button that calls PlayerTools::UndoBack. Start
// builds it once, hidden; after that LateUpdate fits it to the canvas each frame and asks the
// tools whether it should be visible, so no other code has to open or close it.
void HintNotice::Start() {
    Build();
}

void HintNotice::Build() {
    UICanvas* canvas = UIBuild::Canvas(GetScene(), "Hint Notice Canvas", UICanvas::Mode::Screen);
    canvas->GetTransform().SetParent(&GetTransform(), false);
    canvas_ = canvas->GetGameObject()->GetComponent<UIRect>();
    panel_ = UIBuild::Node(canvas->GetGameObject(), "Hint Notice", {kWidth, kHeight});
    // Anchored to the middle of the bottom edge, so ApplyLayout can measure its height from there.
    panel_->Anchor({0.5f, 0});
    GameObject* panel = panel_->GetGameObject();
    // The backdrop takes the presses that miss the button, so none reaches the board under it.
    UIImage* backdrop = UIBuild::Image(panel, "Backdrop", {kWidth, kHeight}, UIBuild::COL::BACKGROUND, kOrder);
    backdrop->SetAlpha(kBackdropAlpha);
    backdrop->raycastTarget = true;
    // Draw orders rise from the backdrop (kOrder) through the button (+1) to this text (+2).
    text_ = UIBuild::Text(panel, "Text", kTextTerm, kFont, UIBuild::COL::POSITIVE, kOrder + 2);
    text_->RectTransform()->SetSize({kWidth - 0.3f, 0.8f});
    text_->RectTransform()->anchoredPosition = {0, 0.5f};
    text_->RectTransform()->ApplyLayout();
    UIBuild::BuiltButton b =
        UIBuild::Button(panel, "Undo Back", kButtonTerm, kButtonWidth, kButtonHeight, kFont, kOrder + 1);
    UIRect* at = b.object->GetComponent<UIRect>();
    at->anchoredPosition = {0, -0.45f};
    at->ApplyLayout();
    button_ = b.tavo;
    b.button->eventClick.Add([this] {
        // Tools are checked at the press, not at build time.
        if (parts_.tools) parts_.tools->UndoBack();
    });
    panel->SetActive(false);
    ApplyLayout();
}

void HintNotice::ApplyLayout() {
    if (!canvas_ || !panel_) return;
    // The scale is kUnit unless the canvas is too narrow: at half of kMinWidth it is at most 0.5.
    const float unit = std::min(kUnit, canvas_->size().x / kMinWidth);
    const float bottom = TavoBorder::Exists() ? TavoBorder::Instance()->offsetBottom : 0.0f;
    // Nothing is laid out again while scale and bottom inset are unchanged.
    if (unit == unit_ && bottom == bottom_) return;
    unit_ = unit;
    bottom_ = bottom;
    panel_->GetTransform().localScale = {unit, unit, 1};
    // The margin and half height shrink with the panel, but the inset does not.
    panel_->anchoredPosition = {0, bottom + (kBottom + kHeight / 2) * unit};
    panel_->ApplyLayout();
}

void HintNotice::Show(bool shown) {
    if (shown == shown_ || !panel_) return;
    shown_ = shown;
    // Only the panel is switched off; this object stays active so LateUpdate can show it again.
    panel_->GetGameObject()->SetActive(shown);
}

void HintNotice::LateUpdate() {
    // Placed before it is shown, so it never appears at an outdated position.
    ApplyLayout();
    Show(parts_.tools && parts_.tools->OffersUndoBack() && parts_.tools->Usable());
}
