// The language screen.
#include "flow/StateLanguageSelect.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "flow/LanguageButton.h"
#include "flow/LanguageLayout.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "ui/HexButton.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <algorithm>

// Builds the language list once in Init, then on each entry scrolls it so that the current
// language's button is in view. Key focus and scroll position both work from buttons_, which Init
// collects from the finished content, so Init has to come first. inState_ is set on entry and
// gates the frame update and the confirm press; it is cleared as soon as leaving begins. Escape
// and the confirm button share one way out, a transition that is handed the pop of the state.
void StateLanguageSelect::SetLanguageAsDeviceLanguage() {
    Localization::SetLanguageAsDeviceLanguage();
}

// Proportional and unclamped, so a value outside the old range lands outside the new one; either
// range may run downwards. With -2.5 in -4.5 to -0.5 mapped to 0 to 1, 2 / 4 gives 0.5.
float StateLanguageSelect::LinearRemap(float value, float valueRangeMin, float valueRangeMax,
                                       float newRangeMin, float newRangeMax) {
    const float span = valueRangeMax - valueRangeMin;
    // A single button: nothing to remap over.
    if (span == 0) return newRangeMax;
    return (value - valueRangeMin) / span * (newRangeMax - newRangeMin) + newRangeMin;
}

// Both ranges may be given in descending order: min and max sort the bounds, since std::clamp
// needs the low one first. 12 in 0 to 10 mapped to 1 to 0 is first held at 10 and gives 0.
float StateLanguageSelect::LinearRemapClamp(float value, float valueRangeMin, float valueRangeMax,
                                            float newRangeMin, float newRangeMax) {
    value = std::clamp(value, std::min(valueRangeMin, valueRangeMax), std::max(valueRangeMin, valueRangeMax));
    const float r = LinearRemap(value, valueRangeMin, valueRangeMax, newRangeMin, newRangeMax);
    // Held again, because rounding in the remap can land just past an end.
    return std::clamp(r, std::min(newRangeMin, newRangeMax), std::max(newRangeMin, newRangeMax));
}

void StateLanguageSelect::Init() {
    BindScreen(
        Screen::kLanguageSelect, [this] { OnLanguageSelectEnter(); }, [this] { OnLanguageSelectUpdate(); },
        [this] { OnLanguageSelectExit(); });

    using namespace LanguageLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Language Screen");
    UIText* title = UIBuild::Text(root, "Title", kTitleTerm, kTitleFont);
    title->RectTransform()->sizeDelta = {3.6f, 0.6f};
    MenuScreen::Pin(title->GetGameObject(), kTitle);

    // The viewport: a transparent image, so presses and the wheel between buttons reach the list.
    UIImage* viewport = UIBuild::Image(root, "Language Scroll", kListSize, UIBuild::COL::BACKGROUND);
    viewport->SetAlpha(0);
    MenuScreen::Pin(viewport->GetGameObject(), kListCentre);
    languageScroll = viewport->GetGameObject()->AddComponent<UIScrollView>();
    const int count = int(std::size(kLanguages));
    scrollContent = UIBuild::Node(viewport->GetGameObject(), "Content", {0, kRowStep * float(count)});
    languageScroll->content = scrollContent;
    for (int i = 0; i < count; ++i) {
        UIBuild::BuiltButton b = UIBuild::Button(scrollContent->GetGameObject(), kLanguages[i], "",
                                                 kButtonWidth, 1, kFont, UIBuild::kOrder + 5);
        b.label->SetText(Localization::GetTranslation("_language_name", kLanguages[i]));
        UIRect* r = b.object->GetComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        // Measured down from the content's top edge, half a step into the row: -0.5 steps for the
        // first button, -1.5 for the second.
        r->anchoredPosition = {0, -kRowStep * (float(i) + 0.5f)};
        LanguageButton* lb = b.object->AddComponent<LanguageButton>();
        lb->localLanguage = kLanguages[i];
    }
    // Every LanguageButton under the content, in child order.
    for (Transform* child : scrollContent->GetTransform().Children())
        if (LanguageButton* lb = child->GetGameObject()->GetComponent<LanguageButton>()) buttons_.Add(lb);

    UIBuild::BuiltButton confirm = UIBuild::Button(root, "Confirm", kConfirmTerm, kConfirmWidth, 1, kFont);
    MenuScreen::Pin(confirm.object, kConfirm);
    confirm.button->eventClick.Add(this, &StateLanguageSelect::ConfirmPressed);
    btnConfirm = confirm.tavo;

    keys_.rows = [this](KeyFocus::Rows& rows) {
        for (int i = 0; i < buttons_.size; ++i) rows.push_back({buttons_.buffer[i]->TavoButton()});
        rows.push_back({btnConfirm});
    };
    keys_.start = [this]() -> HexButton* {
        for (int i = 0; i < buttons_.size; ++i)
            if (buttons_.buffer[i]->localLanguage == Localization::CurrentLanguage())
                return buttons_.buffer[i]->TavoButton();
        // No button for the current language means no starting focus.
        return nullptr;
    };

    MenuScreen::AddRows(ignoreList_, 0, gridSize_.y - 1);
    MenuScreen::ShowOnlyIn(root, Screen::kLanguageSelect);
}

void StateLanguageSelect::OnLanguageSelectEnter() {
    inState_ = true;
    MenuScreen::Enter(parts_, &ignoreList_);
    keys_.Enter();
    if (buttons_.size == 0) return;
    // The current language's button in view: its place between the lowest and highest button.
    float lowest = 0, highest = 0, current = 0;
    bool found = false;
    for (int i = 0; i < buttons_.size; ++i) {
        // The i == 0 test seeds both ends from a real button; the positions are all negative, so
        // the initial 0 would otherwise stay the highest.
        const float y = buttons_.buffer[i]->GetGameObject()->GetComponent<UIRect>()->anchoredPosition.y;
        if (i == 0 || y < lowest) lowest = y;
        if (i == 0 || y > highest) highest = y;
        if (buttons_.buffer[i]->localLanguage == Localization::CurrentLanguage()) {
            current = y;
            found = true;
        }
    }
    // 1 for the topmost button, 0 for the lowest: the third of twelve sits at -2.5 steps between
    // -11.5 and -0.5, which gives 9 / 11, about 0.82. An unlisted language gives 1 as well.
    const float v = found ? LinearRemap(current, lowest, highest, 0, 1) : 1.0f;
    languageScroll->SetVerticalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
}

void StateLanguageSelect::OnLanguageSelectExit() {
    inState_ = false;
    keys_.Leave();
}

void StateLanguageSelect::OnLanguageSelectUpdate() {
    if (!inState_) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        btnConfirm->Click();
    else
        keys_.Update();
}

void StateLanguageSelect::ConfirmPressed() {
    if (!inState_) return;
    // Cleared before the slide starts, so a second press during it cannot pop another state.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Up, {0, -2, 0},
                           [this] { parts_.stack->PopState(); });
}
