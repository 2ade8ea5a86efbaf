// The about screen.
#include "flow/StateAbout.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "flow/AboutLayout.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "ui/HexButton.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"
#include "ui/VersionLabel.h"

// Puts up a column of text lines with a back button and ties it to one state of the screen stack.
// Init builds the objects; entering fills the list of skipped background cells and turns input on
// through inState_, and leaving turns it off. A press on back, or Escape by way of that button,
// ends in BackPressed, which slides the screen out and pops the state.
void StateAbout::Init() {
    BindScreen(
        Screen::kAbout, [this] { OnAboutEnter(); }, [this] { OnAboutUpdate(); }, [this] { OnAboutExit(); });

    using namespace AboutLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "About Screen");
    auto line = [&](const Line& l) {
        UIText* t = UIBuild::Text(root, l.term, l.term, l.font);
        t->RectTransform()->sizeDelta = {kWidth, l.font * 1.6f};
        MenuScreen::Pin(t->GetGameObject(), {kLeft, l.row});
        lines_.push_back(t);
        return t;
    };
    line(kTitle);
    for (const Line& l : kLines) line(l);
    // Both steps above must have filled lines_ before this search picks out the line that carries
    // the version component.
    for (UIText* t : lines_)
        if (t->Term() == "about_version") t->GetGameObject()->AddComponent<VersionLabel>();

    UIBuild::BuiltButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 180); }, 0);
    MenuScreen::Pin(back.object, kBack);
    back.button->eventClick.Add(this, &StateAbout::BackPressed);
    btnBack = back.tavo;

    UIBuild::BuiltButton review = UIBuild::Button(root, "Review", "", 1);
    MenuScreen::Pin(review.object, kReview);
    review.button->eventClick.Add(this, &StateAbout::ReviewPressed);
    btnReview = review.object;
    btnReview->SetActive(false);
    // Review is a local of Init, so it is captured by value, while btnBack is read through this at
    // each call.
    keys_.rows = [this, review = review.tavo](KeyFocus::Rows& rows) { rows.push_back({btnBack, review}); };
    MenuScreen::ShowOnlyIn(root, Screen::kAbout);
}

void StateAbout::OnAboutEnter() {
    ignoreList_.clear();
    // Rows 1 to 6 and three cells of row 7 are left out, so on the 4 by 8 grid the background
    // keeps row 0 and cell (3, 7).
    MenuScreen::AddRows(ignoreList_, 1, 6);
    ignoreList_.insert({0, 7});
    ignoreList_.insert({1, 7});
    ignoreList_.insert({2, 7});
    if (btnReview) btnReview->SetActive(false);
    inState_ = true;
    MenuScreen::Enter(parts_, &ignoreList_);
    keys_.Enter();
}

void StateAbout::OnAboutExit() {
    inState_ = false;
    keys_.Leave();
}

void StateAbout::OnAboutUpdate() {
    if (!inState_) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

void StateAbout::BackPressed() {
    if (!inState_) return;
    // Cleared before the slide starts, so a second press stops at the guard and the state is
    // popped once.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Left, {2, 0, 0},
                           [this] { parts_.stack->PopState(); });
}
