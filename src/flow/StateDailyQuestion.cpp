// The daily explanation.
#include "flow/StateDailyQuestion.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "flow/DailyLabels.h"
#include "flow/DailyLayout.h"
#include "flow/MenuScreen.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

void StateDailyQuestion::Init() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::DailyQuestion);
    _binding.BindScreen(
        s, [this] { OnDailyQuestionEnter(); }, [this] { OnDailyQuestionUpdate(); },
        [this] { OnDailyQuestionExit(); });

    // The text covers rows 1 to 5; background cells above, below and beside the back button.
    MenuScreen::AddRows(_IgnoreList, 1, 5);
    _IgnoreList.insert({_GridSize.x - 1, _GridSize.y - 1});

    using namespace DailyLayout;
    GameObject* root = MenuScreen::Root(scene(), "Daily Question Screen");
    UIText* text = UIBuild::Text(root, "Description", "", DESCRIPTION_FONT);
    text->rectTransform()->sizeDelta = {LABEL_WIDTH, 5};
    MenuScreen::Pin(text->gameObject(), DESCRIPTION);
    text->gameObject()->AddComponent<DailyDescription>();

    UIBuild::HexButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 270); }, 0);
    MenuScreen::Pin(back.object, QUESTION_BACK);
    back.button->EventClick.Add(this, &StateDailyQuestion::BackPressed);
    _btn_back = back.tavo;
    _keys.rows = [this](KeyFocus::Rows& rows) { rows.push_back({_btn_back}); };
    MenuScreen::ShowOnlyIn(root, GSM::GameState::DailyQuestion);
}

void StateDailyQuestion::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateDailyQuestion>::OnDestroy();
}

void StateDailyQuestion::OnDailyQuestionEnter() {
    _InState = true;
    MenuScreen::Enter(&_IgnoreList);
    _keys.Enter();
}

void StateDailyQuestion::OnDailyQuestionExit() {
    _InState = false;
    _keys.Leave();
}

void StateDailyQuestion::OnDailyQuestionUpdate() {
    if (!_InState) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_back->Click();
    else
        _keys.Update();
}

void StateDailyQuestion::BackPressed() {
    if (!_InState) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Down, {0, 2, 0}, [] { GSM::Instance()->PopState(); });
}
