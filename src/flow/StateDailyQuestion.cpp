// The daily explanation.
#include "flow/StateDailyQuestion.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "flow/DailyLabels.h"
#include "flow/DailyLayout.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "ui/HexButton.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

// Shows one block of explanatory text with a back button, as a state that lies above the daily
// screen on the stack. Init builds it and fills the list of skipped background cells, which each
// entry then reuses. Input counts only while inState_ is set, and going back pops to the screen
// below.
void StateDailyQuestion::Init() {
    BindScreen(
        Screen::kDailyQuestion, [this] { OnDailyQuestionEnter(); }, [this] { OnDailyQuestionUpdate(); },
        [this] { OnDailyQuestionExit(); });

    // The text covers rows 1 to 5; background cells above, below and beside the back button.
    MenuScreen::AddRows(ignoreList_, 1, 5);
    // With a 4 by 8 grid this is cell (3, 7), the bottom row's last column, kept free for the back
    // button.
    ignoreList_.insert({gridSize_.x - 1, gridSize_.y - 1});

    using namespace DailyLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Daily Question Screen");
    UIText* text = UIBuild::Text(root, "Description", "", kDescriptionFont);
    text->RectTransform()->sizeDelta = {kLabelWidth, 5};
    MenuScreen::Pin(text->GetGameObject(), kDescription);
    text->GetGameObject()->AddComponent<DailyDescription>();

    UIBuild::BuiltButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 270); }, 0);
    MenuScreen::Pin(back.object, kQuestionBack);
    back.button->eventClick.Add(this, &StateDailyQuestion::BackPressed);
    btnBack = back.tavo;
    keys_.rows = [this](KeyFocus::Rows& rows) { rows.push_back({btnBack}); };
    MenuScreen::ShowOnlyIn(root, Screen::kDailyQuestion);
}

void StateDailyQuestion::OnDailyQuestionEnter() {
    inState_ = true;
    MenuScreen::Enter(parts_, &ignoreList_);
    keys_.Enter();
}

void StateDailyQuestion::OnDailyQuestionExit() {
    inState_ = false;
    keys_.Leave();
}

void StateDailyQuestion::OnDailyQuestionUpdate() {
    if (!inState_) return;
    // Escape and the key focus exclude each other within a frame, so one frame cannot both go back
    // and press the focused button.
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

void StateDailyQuestion::BackPressed() {
    if (!inState_) return;
    inState_ = false;
    // The reverse of the daily screen's slide, which goes Up with {0, -2, 0} to open this state.
    MenuScreen::Transition(parts_, GameView::AnimateDir::Down, {0, 2, 0},
                           [this] { parts_.stack->PopState(); });
}
