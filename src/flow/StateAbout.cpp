// The about screen.
#include "flow/StateAbout.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "flow/AboutLayout.h"
#include "flow/MenuScreen.h"
#include "ui/LabelTavoVersionNEW.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

void StateAbout::Init() {
    EventState& s = GSM::Instance()->GetState(GSM::GameState::About);
    _binding.BindScreen(
        &s, [this] { OnAboutEnter(); }, [this] { OnAboutUpdate(); }, [this] { OnAboutExit(); });

    using namespace AboutLayout;
    GameObject* root = MenuScreen::Root(scene(), "About Screen");
    auto line = [&](const Line& l) {
        UIText* t = UIBuild::Text(root, l.term, l.term, l.font);
        t->rectTransform()->sizeDelta = {WIDTH, l.font * 1.6f};
        MenuScreen::Pin(t->gameObject(), {LEFT, l.row});
        _lines.push_back(t);
        return t;
    };
    line(TITLE);
    for (const Line& l : LINES) line(l);
    for (UIText* t : _lines)
        if (t->term() == "about_version") t->gameObject()->AddComponent<LabelTavoVersionNEW>();

    UIBuild::HexButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 180); }, 0);
    MenuScreen::Pin(back.object, BACK);
    back.button->EventClick.Add(this, &StateAbout::BackPressed);
    _btn_back = back.tavo;

    UIBuild::HexButton review = UIBuild::Button(root, "Review", "", 1);
    MenuScreen::Pin(review.object, REVIEW);
    review.button->EventClick.Add(this, &StateAbout::ReviewPressed);
    btnReview = review.object;
    btnReview->SetActive(false);
    _keys.rows = [this, review = review.tavo](KeyFocus::Rows& rows) { rows.push_back({_btn_back, review}); };
    MenuScreen::ShowOnlyIn(root, GSM::GameState::About);
}

void StateAbout::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateAbout>::OnDestroy();
}

void StateAbout::OnAboutEnter() {
    _IgnoreList.clear();
    MenuScreen::AddRows(_IgnoreList, 1, 6);
    _IgnoreList.insert({0, 7});
    _IgnoreList.insert({1, 7});
    _IgnoreList.insert({2, 7});
    if (btnReview) btnReview->SetActive(false);
    _InState = true;
    MenuScreen::Enter(&_IgnoreList);
    _keys.Enter();
}

void StateAbout::OnAboutExit() {
    _InState = false;
    _keys.Leave();
}

void StateAbout::OnAboutUpdate() {
    if (!_InState) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_back->Click();
    else
        _keys.Update();
}

void StateAbout::BackPressed() {
    if (!_InState) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Left, {2, 0, 0}, [] { GSM::Instance()->PopState(); });
}
