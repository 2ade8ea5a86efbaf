// Pixel layout helpers of the interim screens.
#include "flow/ScreenLayout.h"

#include "engine/Text.h"
#include "ui/ScreenSpace.h"
#include "ui/TextButton.h"

namespace ScreenLayout {
// Asks ScreenSpace on each call and keeps nothing, so At and Place work with the size of the
// moment.
Vector2 ScreenSize() {
    return ScreenSpace::ScreenSize();
}

// On a 1280 by 720 screen, At(0.5, 0.25) gives (640, 180).
Vector2 At(float fx, float fy) {
    const Vector2 s = ScreenSize();
    return {s.x * fx, s.y * fy};
}

float TextHeight(float fraction) {
    return ScreenSpace::TextHeight(fraction);
}

// The height is turned into pixels once, here; a later change of screen size needs it set again.
// Text and position are left to the caller.
TextLabel* MakeLabel(GameObject* parent, const char* name, float heightFraction, int sortingOrder) {
    GameObject* go = parent->scene().CreateObject(name, parent);
    TextLabel* label = go->AddComponent<TextLabel>();
    label->screenSpace = true;
    label->height = TextHeight(heightFraction);
    label->sortingOrder = sortingOrder;
    return label;
}

TextButton* MakeButton(GameObject* parent, const char* name, int sortingOrder) {
    GameObject* go = parent->scene().CreateObject(name, parent);
    TextButton* button = go->AddComponent<TextButton>();
    button->SetSortingOrder(sortingOrder);
    return button;
}

// Call it again after a screen size change, as the button keeps pixels and not fractions. A button
// without a label only gets its rectangle.
void Place(TextButton& button, Vector2 centreFraction, Vector2 sizeFraction, float textFraction) {
    const Vector2 s = ScreenSize();
    button.SetRect({s.x * centreFraction.x, s.y * centreFraction.y},
                   {s.x * sizeFraction.x, s.y * sizeFraction.y});
    if (TextLabel* label = button.label()) label->height = TextHeight(textFraction);
}
} // namespace ScreenLayout
