// The language screen.
#include "flow/StateLanguageSelect.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "flow/LanguageButton.h"
#include "flow/LanguageLayout.h"
#include "flow/MenuScreen.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <algorithm>

void StateLanguageSelect::SetLanguageAsDeviceLanguage() {
    Localization::SetLanguageAsDeviceLanguage();
}

float StateLanguageSelect::LinearRemap(float value, float valueRangeMin, float valueRangeMax,
                                       float newRangeMin, float newRangeMax) {
    const float span = valueRangeMax - valueRangeMin;
    // A single button: nothing to remap over.
    if (span == 0) return newRangeMax;
    return (value - valueRangeMin) / span * (newRangeMax - newRangeMin) + newRangeMin;
}

float StateLanguageSelect::LinearRemapClamp(float value, float valueRangeMin, float valueRangeMax,
                                            float newRangeMin, float newRangeMax) {
    value = std::clamp(value, std::min(valueRangeMin, valueRangeMax), std::max(valueRangeMin, valueRangeMax));
    const float r = LinearRemap(value, valueRangeMin, valueRangeMax, newRangeMin, newRangeMax);
    return std::clamp(r, std::min(newRangeMin, newRangeMax), std::max(newRangeMin, newRangeMax));
}

void StateLanguageSelect::Init() {
    EventState& s = GSM::Instance()->GetState(GSM::GameState::LanguageSelect);
    _binding.BindScreen(
        &s, [this] { OnLanguageSelectEnter(); }, [this] { OnLanguageSelectUpdate(); },
        [this] { OnLanguageSelectExit(); });

    using namespace LanguageLayout;
    GameObject* root = MenuScreen::Root(scene(), "Language Screen");
    UIText* title = UIBuild::Text(root, "Title", TITLE_TERM, TITLE_FONT);
    title->rectTransform()->sizeDelta = {3.6f, 0.6f};
    MenuScreen::Pin(title->gameObject(), TITLE);

    // The viewport: a transparent image, so presses and the wheel between buttons reach the list.
    UIImage* viewport = UIBuild::Image(root, "Language Scroll", LIST_SIZE, UIBuild::COL::BACKGROUND);
    viewport->SetAlpha(0);
    MenuScreen::Pin(viewport->gameObject(), LIST_CENTRE);
    language_scroll = viewport->gameObject()->AddComponent<UIScrollView>();
    const int count = int(std::size(LANGUAGES));
    scroll_content = UIBuild::Node(viewport->gameObject(), "Content", {0, ROW_STEP * float(count)});
    language_scroll->content = scroll_content;
    for (int i = 0; i < count; ++i) {
        UIBuild::HexButton b = UIBuild::Button(scroll_content->gameObject(), LANGUAGES[i], "", BUTTON_WIDTH,
                                               1, FONT, UIBuild::ORDER + 5);
        b.label->SetText(Localization::GetTranslation("_language_name", LANGUAGES[i]));
        UIRect* r = b.object->GetComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->anchoredPosition = {0, -ROW_STEP * (float(i) + 0.5f)};
        LanguageButton* lb = b.object->AddComponent<LanguageButton>();
        lb->local_language = LANGUAGES[i];
    }
    // Every LanguageButton under the content, in child order.
    for (Transform* child : scroll_content->transform().children())
        if (LanguageButton* lb = child->gameObject()->GetComponent<LanguageButton>()) _buttons.Add(lb);

    UIBuild::HexButton confirm = UIBuild::Button(root, "Confirm", CONFIRM_TERM, CONFIRM_WIDTH, 1, FONT);
    MenuScreen::Pin(confirm.object, CONFIRM);
    confirm.button->EventClick.Add(this, &StateLanguageSelect::ConfirmPressed);
    _btn_confirm = confirm.tavo;

    _keys.rows = [this](KeyFocus::Rows& rows) {
        for (int i = 0; i < _buttons.size; ++i) rows.push_back({_buttons.buffer[i]->tavoButton()});
        rows.push_back({_btn_confirm});
    };
    _keys.start = [this]() -> TavoButtonNEW2* {
        for (int i = 0; i < _buttons.size; ++i)
            if (_buttons.buffer[i]->local_language == Localization::CurrentLanguage())
                return _buttons.buffer[i]->tavoButton();
        return nullptr;
    };

    MenuScreen::AddRows(_ignore_list, 0, _grid_size.y - 1);
    MenuScreen::ShowOnlyIn(root, GSM::GameState::LanguageSelect);
}

void StateLanguageSelect::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateLanguageSelect>::OnDestroy();
}

void StateLanguageSelect::OnLanguageSelectEnter() {
    _in_state = true;
    MenuScreen::Enter(&_ignore_list);
    _keys.Enter();
    if (_buttons.size == 0) return;
    // The current language's button in view: its place between the lowest and highest button.
    float lowest = 0, highest = 0, current = 0;
    bool found = false;
    for (int i = 0; i < _buttons.size; ++i) {
        const float y = _buttons.buffer[i]->gameObject()->GetComponent<UIRect>()->anchoredPosition.y;
        if (i == 0 || y < lowest) lowest = y;
        if (i == 0 || y > highest) highest = y;
        if (_buttons.buffer[i]->local_language == Localization::CurrentLanguage()) {
            current = y;
            found = true;
        }
    }
    const float v = found ? LinearRemap(current, lowest, highest, 0, 1) : 1.0f;
    language_scroll->SetVerticalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
}

void StateLanguageSelect::OnLanguageSelectExit() {
    _in_state = false;
    _keys.Leave();
}

void StateLanguageSelect::OnLanguageSelectUpdate() {
    if (!_in_state) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_confirm->Click();
    else
        _keys.Update();
}

void StateLanguageSelect::ConfirmPressed() {
    if (!_in_state) return;
    _in_state = false;
    MenuScreen::Transition(GameView::AnimateDir::Up, {0, -2, 0}, [] { GSM::Instance()->PopState(); });
}
