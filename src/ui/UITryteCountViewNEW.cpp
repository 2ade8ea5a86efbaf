// The tryte count panel.
#include "ui/UITryteCountViewNEW.h"

#include "ui/RewardLayout.h"
#include "ui/TavoBorder.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/TryteLabelNEW.h"
#include "ui/UIBuild.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

// Builds the panel once, parks it above the screen's top edge at alpha 0, and then moves it by
// tweening the rectangle's anchored position between two stored places. Show recomputes both
// places before sliding in, while Hide slides to the place last computed and turns the alpha to 0
// on arrival. The size must be set before PlaceFromBorder, which reads it.
void UITryteCountViewNEW::Awake() {
    using namespace RewardLayout;
    rt = gameObject()->GetComponent<UIRect>();
    if (!rt) rt = gameObject()->AddComponent<UIRect>();
    canvas_group = gameObject()->GetComponent<UIGroupAlpha>();
    if (!canvas_group) canvas_group = gameObject()->AddComponent<UIGroupAlpha>();
    canvas_group->interactable = false;

    UIBuild::HexPanel panel =
        UIBuild::Panel(gameObject(), "Panel", PANEL_WIDTH, PANEL_HEIGHT, OUTLINE, ORDER);
    const Vector2 extent = panel.fill->Extent();
    UIText* caption =
        UIBuild::Text(gameObject(), "Caption", "_trytes", CAPTION_FONT, UIBuild::COL::POSITIVE, ORDER + 3);
    caption->rectTransform()->SetSize({extent.x, CAPTION_FONT * 1.4f});
    caption->rectTransform()->anchoredPosition = {0, CAPTION_Y};
    label = UIBuild::Text(gameObject(), "Count", "", COUNT_FONT, UIBuild::COL::POSITIVE, ORDER + 3);
    label->rectTransform()->SetSize({extent.x, COUNT_FONT * 1.2f});
    label->rectTransform()->anchoredPosition = {0, COUNT_Y};
    label->gameObject()->AddComponent<TryteLabelNEW>();

    // The rectangle is the hexagon with its outline and the margin above it, hanging from the top.
    rt->Anchor({0.5f, 1});
    // The outline counts on both sides, the margin once. An extent 100 high with an outline of 4
    // and a margin of 10 gives 118.
    rt->SetSize({extent.x + 2 * OUTLINE, extent.y + 2 * OUTLINE + PANEL_MARGIN});
    // Half the margin downwards puts the whole margin above the hexagon. The texts below are
    // shifted by the same amount, which keeps their places relative to it.
    const float centre = -PANEL_MARGIN / 2;
    panel.object->GetComponent<UIRect>()->anchoredPosition = {0, centre};
    caption->rectTransform()->anchoredPosition.y += centre;
    label->rectTransform()->anchoredPosition.y += centre;

    PlaceFromBorder();
    rt->anchoredPosition = _position_offscreen;
    // Writes the position into the transform now instead of at the next LateUpdate.
    rt->ApplyLayout();
    canvas_group->alpha = 0;
}

void UITryteCountViewNEW::PlaceFromBorder() {
    const float border =
        TavoBorder::Exists() ? TavoBorder::Instance()->offset_top + TavoBorder::BORDER_SIZE : 0;
    _position_onscreen = {0, -border};
    // The border cancels out, leaving y at the panel's height. With the pivot at the top, the
    // lower edge then touches the parent's top edge: border 40 and height 118 give -40 on screen
    // and 118 off screen.
    _position_offscreen = _position_onscreen + Vector2(0, rt->size().y + border);
}

UIRect* UITryteCountViewNEW::CollectTarget() const {
    return label ? label->rectTransform() : rt;
}

void UITryteCountViewNEW::SlideTo(Vector2 to) {
    // Two slides must not write the same position. The new one starts from wherever the panel is,
    // so reversing halfway does not jump.
    _tweener.Kill();
    _tweener = Tweens::To([this] { return Vector3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0); },
                          [this](Vector3 p) {
                              rt->anchoredPosition = {p.x, p.y};
                          },
                          Vector3(to.x, to.y, 0), SLIDE_TIME)
                   .SetEase(Ease::InOutCubic)
                   .SetLink(this);
}

void UITryteCountViewNEW::Show() {
    _shown = true;
    // The border may have changed since the panel was made (a turned phone).
    PlaceFromBorder();
    // Set before the slide so that the panel is visible on its way in.
    canvas_group->alpha = 1;
    SlideTo(_position_onscreen);
}

void UITryteCountViewNEW::Hide() {
    _shown = false;
    SlideTo(_position_offscreen);
    // Must follow SlideTo, which replaces the tween; the alpha stays up until the panel has left.
    _tweener.OnComplete([this] { canvas_group->alpha = 0; });
}
