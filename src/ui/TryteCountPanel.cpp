// The tryte count panel.
#include "ui/TryteCountPanel.h"

#include "ui/CellButtonMesh.h"
#include "ui/RewardLayout.h"
#include "ui/TavoBorder.h"
#include "ui/TryteLabel.h"
#include "ui/UIBuild.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

// Builds a hexagon panel with a caption and a live count, and slides it between a place below the
// top border and one above the screen edge. Awake creates the parts, sizes the rectangle, and only
// then works out the two positions, which depend on its height. Show and Hide share one tween
// through SlideTo, while the group alpha keeps the panel invisible when it is away.
void TryteCountPanel::Awake() {
    using namespace RewardLayout;
    rt = GetGameObject()->GetComponent<UIRect>();
    if (!rt) rt = GetGameObject()->AddComponent<UIRect>();
    canvasGroup = GetGameObject()->GetComponent<UIGroupAlpha>();
    if (!canvasGroup) canvasGroup = GetGameObject()->AddComponent<UIGroupAlpha>();
    canvasGroup->interactable = false;

    UIBuild::HexPanel panel =
        UIBuild::Panel(GetGameObject(), "Panel", kPanelWidth, kPanelHeight, kOutline, kOrder);
    const Vector2 extent = panel.fill->Extent();
    UIText* caption = UIBuild::Text(GetGameObject(), "Caption", "_trytes", kCaptionFont,
                                    UIBuild::COL::POSITIVE, kOrder + 3);
    caption->RectTransform()->SetSize({extent.x, kCaptionFont * 1.4f});
    caption->RectTransform()->anchoredPosition = {0, kCaptionY};
    label = UIBuild::Text(GetGameObject(), "Count", "", kCountFont, UIBuild::COL::POSITIVE, kOrder + 3);
    label->RectTransform()->SetSize({extent.x, kCountFont * 1.2f});
    label->RectTransform()->anchoredPosition = {0, kCountY};
    // TryteLabel looks for the UIText on its own object in Awake, so the text is made first.
    label->GetGameObject()->AddComponent<TryteLabel>();

    // The rectangle is the hexagon with its outline and the margin above it, hanging from the top.
    rt->Anchor({0.5f, 1});
    rt->SetSize({extent.x + 2 * kOutline, extent.y + 2 * kOutline + kPanelMargin});
    // Half the margin down: the rectangle is taller than the outlined hexagon by the margin, and
    // this leaves all of that space above it. A margin of 0.4 gives -0.2. The texts are shifted by
    // the same amount to stay in place on the hexagon.
    const float centre = -kPanelMargin / 2;
    panel.object->GetComponent<UIRect>()->anchoredPosition = {0, centre};
    caption->RectTransform()->anchoredPosition.y += centre;
    label->RectTransform()->anchoredPosition.y += centre;

    PlaceFromBorder();
    rt->anchoredPosition = positionOffscreen_;
    rt->ApplyLayout();
    canvasGroup->alpha = 0;
}

// The rectangle must have its size by now. With a border of 30 and a height of 200 the panel rests
// at y = -30 and hides at y = 200; the border cancels out of the hidden position.
void TryteCountPanel::PlaceFromBorder() {
    const float border =
        TavoBorder::Exists() ? TavoBorder::Instance()->offsetTop + TavoBorder::kBorderSize : 0;
    positionOnscreen_ = {0, -border};
    positionOffscreen_ = positionOnscreen_ + Vector2(0, rt->size().y + border);
}

UIRect* TryteCountPanel::CollectTarget() const {
    return label ? label->RectTransform() : rt;
}

void TryteCountPanel::SlideTo(Vector2 to) {
    // The running slide is killed first so that two tweens never write the anchored position
    // together.
    tweener_.Kill();
    tweener_ = Tweens::To([this] { return Vector3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0); },
                          [this](Vector3 p) {
                              rt->anchoredPosition = {p.x, p.y};
                          },
                          Vector3(to.x, to.y, 0), kSlideTime)
                   .SetEase(Ease::InOutCubic)
                   .SetLink(this);
}

void TryteCountPanel::Show() {
    shown_ = true;
    // The border may have changed since the panel was made (a turned phone).
    PlaceFromBorder();
    canvasGroup->alpha = 1;
    SlideTo(positionOnscreen_);
}

void TryteCountPanel::Hide() {
    shown_ = false;
    SlideTo(positionOffscreen_);
    // Attached after SlideTo, which replaces the tween. The alpha stays at 1 until the slide up is
    // over, though IsShown is already false.
    tweener_.OnComplete([this] { canvasGroup->alpha = 0; });
}
