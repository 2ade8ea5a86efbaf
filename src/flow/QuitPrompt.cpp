// The menu's question before quitting.
#include "flow/QuitPrompt.h"

#include "engine/Time.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIEventSystem.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
// On a screen canvas (720 reference units tall), in units of UNIT reference units (fewer on a narrow
// screen, so MIN_WIDTH units fit across), as the pause panel is laid out.
constexpr float UNIT = 80;
constexpr float MIN_WIDTH = 4.6f;
// Above the menu, the safe-area borders (950) and the pause's corner.
constexpr int ORDER = 1000;
constexpr float BACKDROP_ALPHA = 0.94f;
constexpr float QUESTION_FONT = 0.4f;
constexpr Vector2 QUESTION_AT{0, 0.6f};
constexpr Vector2 QUESTION_SIZE{4.2f, 0.8f};
constexpr float BUTTON_WIDTH = 2.6f;
constexpr float BUTTON_HEIGHT = 0.85f;
constexpr float BUTTON_FONT = 0.3f;
constexpr Vector2 BUTTON_AT{0, -0.5f};

bool PressKey(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Space;
}
} // namespace

void QuitPrompt::Awake() {
    Build();
}

void QuitPrompt::Build() {
    UICanvas* canvas = UIBuild::Canvas(scene(), "Quit Prompt Canvas", UICanvas::Mode::Screen);
    canvas->transform().SetParent(&transform(), false);
    _root = UIBuild::Node(canvas->gameObject(), "Quit Prompt")->gameObject();
    _root->GetComponent<UIRect>()->Stretch();
    UIImage* backdrop = UIBuild::Image(_root, "Backdrop", {0, 0}, UIBuild::COL::BACKGROUND, ORDER);
    backdrop->rectTransform()->Stretch();
    backdrop->SetAlpha(BACKDROP_ALPHA);

    _column = UIBuild::Node(_root, "Quit Column", {0, 0});
    _question = UIBuild::Text(_column->gameObject(), "Question", "menu_quit_ask", QUESTION_FONT,
                              UIBuild::COL::POSITIVE, ORDER + 12);
    _question->rectTransform()->sizeDelta = QUESTION_SIZE;
    _question->rectTransform()->anchoredPosition = QUESTION_AT;
    UIBuild::HexButton exit = UIBuild::Button(_column->gameObject(), "Exit", "menu_exit", BUTTON_WIDTH,
                                              BUTTON_HEIGHT, BUTTON_FONT, ORDER + 10);
    exit.object->GetComponent<UIRect>()->anchoredPosition = BUTTON_AT;
    exit.button->EventClick.Add([this] {
        if (quit) quit();
    });
    _exit = exit.tavo;
    _keys.rows = [this](KeyFocus::Rows& rows) { rows.push_back({_exit}); };
    _root->SetActive(false);
}

void QuitPrompt::Fit() {
    const UIRect* canvas = _root->transform.parent()->gameObject()->GetComponent<UIRect>();
    const float unit = std::min(UNIT, canvas->size().x / MIN_WIDTH);
    if (unit == _unit) return;
    _unit = unit;
    _column->transform().localScale = {unit, unit, 1};
}

void QuitPrompt::LateUpdate() {
    if (IsShown()) Fit();
}

bool QuitPrompt::IsShown() const {
    return _root && _root->activeSelf();
}

void QuitPrompt::Show() {
    _shown_for = 0;
    _root->SetActive(true);
    Fit();
    // Return presses the exit button at once: the ring shows where it would go.
    _keys.Enter();
    _keys.Focus(_exit);
}

void QuitPrompt::Hide() {
    if (!IsShown()) return;
    _keys.Leave();
    _root->SetActive(false);
}

bool QuitPrompt::KeyQuits(KeyCode key) const {
    return IsShown() && (key == KeyCode::Escape || (PressKey(key) && _keys.focused() == _exit));
}

void QuitPrompt::TakeInput() {
    if (!IsShown()) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (quit) quit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::Space)) {
        // The exit button, where the ring stands.
        _keys.Update();
        return;
    }
    if (Input::AnyKeyDown()) {
        Hide();
        return;
    }
    if (UIEventSystem::Exists() && UIEventSystem::Instance()->pressBegan() &&
        UIEventSystem::Instance()->pressedButton() != _exit->button()) {
        Hide();
        return;
    }
    _shown_for += Time::unscaledDeltaTime();
    if (_shown_for >= TIMEOUT) Hide();
}
