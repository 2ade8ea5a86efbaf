// The menu's question before quitting.
#include "flow/QuitPrompt.h"

#include "engine/Time.h"
#include "engine/Wake.h"
#include "ui/HexButton.h"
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
constexpr float kUnit = 80;
// Below 4.6 * 80 = 368 reference units of width, the column starts to shrink.
constexpr float kMinWidth = 4.6f;
// Above the menu, the safe-area borders (950) and the pause's corner.
constexpr int kOrder = 1000;
constexpr float kBackdropAlpha = 0.94f;
constexpr float kQuestionFont = 0.4f;
constexpr Vector2 kQuestionAt{0, 0.6f};
constexpr Vector2 kQuestionSize{4.2f, 0.8f};
constexpr float kButtonWidth = 2.6f;
constexpr float kButtonHeight = 0.85f;
constexpr float kButtonFont = 0.3f;
constexpr Vector2 kButtonAt{0, -0.5f};

bool PressKey(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Space;
}
} // namespace

void QuitPrompt::Awake() {
    Build();
}

void QuitPrompt::Build() {
    // The prompt gets a canvas of its own, parented to this object. Everything shown hangs under
    // root_, so one SetActive shows or hides it all.
    UICanvas* canvas = UIBuild::Canvas(GetScene(), "Quit Prompt Canvas", UICanvas::Mode::Screen);
    canvas->GetTransform().SetParent(&GetTransform(), false);
    root_ = UIBuild::Node(canvas->GetGameObject(), "Quit Prompt")->GetGameObject();
    root_->GetComponent<UIRect>()->Stretch();
    UIImage* backdrop = UIBuild::Image(root_, "Backdrop", {0, 0}, UIBuild::COL::BACKGROUND, kOrder);
    backdrop->RectTransform()->Stretch();
    backdrop->SetAlpha(kBackdropAlpha);

    column_ = UIBuild::Node(root_, "Quit Column", {0, 0});
    question_ = UIBuild::Text(column_->GetGameObject(), "Question", "menu_quit_ask", kQuestionFont,
                              UIBuild::COL::POSITIVE, kOrder + 12);
    question_->RectTransform()->sizeDelta = kQuestionSize;
    question_->RectTransform()->anchoredPosition = kQuestionAt;
    UIBuild::BuiltButton exit = UIBuild::Button(column_->GetGameObject(), "Exit", "menu_exit", kButtonWidth,
                                                kButtonHeight, kButtonFont, kOrder + 10);
    exit.object->GetComponent<UIRect>()->anchoredPosition = kButtonAt;
    // quit is looked up at the click, so it may be assigned after the panel is built.
    exit.button->eventClick.Add([this] {
        if (quit) quit();
    });
    exit_ = exit.tavo;
    keys_.rows = [this](KeyFocus::Rows& rows) { rows.push_back({exit_}); };
    root_->SetActive(false);
}

void QuitPrompt::Fit() {
    const UIRect* canvas = root_->transform.Parent()->GetGameObject()->GetComponent<UIRect>();
    // A canvas 1280 units wide keeps 80, since 1280 / 4.6 is about 278; one 320 wide gets about
    // 69.6.
    const float unit = std::min(kUnit, canvas->size().x / kMinWidth);
    // unit_ starts at 0, so the first fit sets the scale, and later frames touch it only when the
    // width changes the result.
    if (unit == unit_) return;
    unit_ = unit;
    column_->GetTransform().localScale = {unit, unit, 1};
}

void QuitPrompt::LateUpdate() {
    if (IsShown()) Fit();
}

bool QuitPrompt::IsShown() const {
    return root_ && root_->ActiveSelf();
}

void QuitPrompt::Show() {
    // Each showing gets the full timeout again.
    shownFor_ = 0;
    root_->SetActive(true);
    Fit();
    // Return presses the exit button at once: the ring shows where it would go.
    keys_.Enter();
    keys_.Focus(exit_);
}

void QuitPrompt::Hide() {
    if (!IsShown()) return;
    keys_.Leave();
    root_->SetActive(false);
}

// Follows the Escape and press-key branches of TakeInput without acting on them; a change to the
// quitting keys has to be made in both.
bool QuitPrompt::KeyQuits(KeyCode key) const {
    return IsShown() && (key == KeyCode::Escape || (PressKey(key) && keys_.Focused() == exit_));
}

// The order of the tests matters. Escape and the press keys return before AnyKeyDown, which would
// otherwise take them as any other key and dismiss the prompt.
void QuitPrompt::TakeInput() {
    if (!IsShown()) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (quit) quit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::Space)) {
        // The exit button, where the ring stands.
        keys_.Update();
        return;
    }
    if (Input::AnyKeyDown()) {
        Hide();
        return;
    }
    // A press on the exit button is left to the button's own click.
    if (UIEventSystem::Exists() && UIEventSystem::Instance()->PressBegan() &&
        UIEventSystem::Instance()->PressedButton() != exit_->Button()) {
        Hide();
        return;
    }
    // Unscaled time, so a changed time scale does not stretch the timeout. With 1.5 seconds gone,
    // a wake is asked for in 3.5, so that a frame comes when the prompt is due to close.
    shownFor_ += Time::UnscaledSinceLastFrame();
    if (shownFor_ >= kTimeout)
        Hide();
    else
        Wake::AfterRealSeconds(kTimeout - shownFor_);
}
