// The daily screen.
#include "flow/StateDailySelect.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "flow/DailyLabels.h"
#include "flow/DailyLayout.h"
#include "flow/DailyLoadSpin.h"
#include "flow/DailyLoadingView.h"
#include "flow/DailyStageScroll.h"
#include "flow/MenuScreen.h"
#include "flow/StageButtonNEW.h"
#include "flow/StateGame.h"
#include "generation/OnlineManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/TavoUIMeshTri.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

namespace {
UIGroupAlpha* Group(GameObject* root, const char* name) {
    return root->scene().CreateObject(name, root)->AddComponent<UIGroupAlpha>();
}

UIText* Label(GameObject* parent, const char* name, const char* term, float font, Vector2 at) {
    UIText* t = UIBuild::Text(parent, name, term, font);
    t->rectTransform()->sizeDelta = {DailyLayout::LABEL_WIDTH, font * 1.6f};
    MenuScreen::Pin(t->gameObject(), at);
    return t;
}
} // namespace

void StateDailySelect::Init() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::DailySelect);
    _binding.BindScreen(
        s, [this] { OnDailyEnter(); }, [this] { OnDailyUpdate(); }, [this] { OnDailyExit(); });

    // Background cells only between the back and the question button.
    MenuScreen::AddRows(_IgnoreList, 0, _GridSize.y - 2);
    _IgnoreList.insert({0, _GridSize.y - 1});
    _IgnoreList.insert({_GridSize.x - 1, _GridSize.y - 1});
    Build();
}

void StateDailySelect::Build() {
    using namespace DailyLayout;
    GameObject* root = MenuScreen::Root(scene(), "Daily Screen");
    UIGroupAlpha* loading = Group(root, "Loading");
    UIGroupAlpha* bar = Group(root, "Loading Bar");
    UIGroupAlpha* sets = Group(root, "Sets");

    TavoUIMeshTri* spin =
        UIBuild::Graphic<TavoUIMeshTri>(loading->gameObject(), "Cursor", UIBuild::COL::POSITIVE);
    spin->tri_scale = SPIN_SCALE;
    spin->raycastTarget = false;
    MenuScreen::Pin(spin->gameObject(), SPIN);
    spin->gameObject()->AddComponent<DailyLoadSpin>();
    UIText* prep = Label(loading->gameObject(), "Preparing", TERM_PREPARING, PREPARING_FONT, PREPARING);
    UIText* done = Label(loading->gameObject(), "Done", TERM_DONE, PREPARING_FONT, PREPARING);

    UIHexOutline* track =
        UIBuild::Graphic<UIHexOutline>(bar->gameObject(), "Loading Bar Track", UIBuild::COL::POSITIVE);
    track->width = DailyLoadingView::LOAD_BAR_TARGET;
    track->height = BAR_HEIGHT;
    track->thickness = UIBuild::OUTLINE;
    track->raycastTarget = false;
    TavoUICellMeshNEW* fill = UIBuild::Graphic<TavoUICellMeshNEW>(track->gameObject(), "Loading Bar Fill",
                                                                  UIBuild::COL::POSITIVE, UIBuild::ORDER + 1);
    fill->width = DailyLoadingView::LOAD_BAR_TARGET;
    fill->height = BAR_HEIGHT;
    fill->raycastTarget = false;
    track->rectTransform()->SetSize(fill->Extent());
    MenuScreen::Pin(track->gameObject(), BAR);
    Label(bar->gameObject(), "Percentage", "", PERCENT_FONT, PERCENT)
        ->gameObject()
        ->AddComponent<DailyProgressLabel>();

    GameObject* setsRoot = sets->gameObject();
    Label(setsRoot, "Date", "", TITLE_FONT, TITLE)->gameObject()->AddComponent<DailyTitle>();
    Label(setsRoot, "Weekday", "", DAY_FONT, DAY)->gameObject()->AddComponent<DailyLabelDay>();
    DailyUpcomingView* outlook =
        scene().CreateObject("Daily Outlook", gameObject())->AddComponent<DailyUpcomingView>();
    outlook->label_today = Label(setsRoot, "Today", "", OUTLOOK_FONT, TODAY);
    outlook->label_tomorrow = Label(setsRoot, "Tomorrow", "", OUTLOOK_FONT, TOMORROW);
    outlook->label_tomorrow->rectTransform()->sizeDelta.y = OUTLOOK_FONT * 3.2f;

    _scroll = scene().CreateObject("Daily Sets", gameObject())->AddComponent<DailyStageScroll>();
    _scroll->Build(
        setsRoot, [this] { AnimateToLevelSelect(); }, [this] { return CanLeave(); });

    UIBuild::HexButton back = UIBuild::IconButton(
        setsRoot, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 270); }, 0);
    MenuScreen::Pin(back.object, BACK);
    back.button->EventClick.Add(this, &StateDailySelect::BackPressed);
    _btn_back = back.tavo;
    UIBuild::HexButton question = UIBuild::Button(setsRoot, "Question", "", 0, 1, QUESTION_FONT);
    question.label->SetText("?");
    MenuScreen::Pin(question.object, QUESTION);
    question.button->EventClick.Add(this, &StateDailySelect::QuestionPressed);
    _btn_question = question.tavo;

    // The view lives outside the screen, so its completion routine runs on while the screen is hidden.
    loading_view = scene().CreateObject("Daily Loading View", gameObject())->AddComponent<DailyLoadingView>();
    loading_view->loadingComplete = [scroll = _scroll] { scroll->OnLoadingComplete(); };
    loading_view->canvas_loading = loading;
    loading_view->canvas_loading_bar = bar;
    loading_view->canvas_buttons_and_stages = sets;
    loading_view->label_prep = prep;
    loading_view->label_done = done;
    loading_view->loading_bar = fill;
    loading_view->disable_on_loading_complete = {spin->gameObject()};
    loading_view->Bind();
    _keys.rows = [this](KeyFocus::Rows& rows) {
        for (StageButtonNEW* b : _scroll->stage_buttons) rows.push_back({b->_btn_tavo});
        rows.push_back({_btn_back, _btn_question});
    };
    MenuScreen::ShowOnlyIn(root, GSM::GameState::DailySelect);
}

void StateDailySelect::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateDailySelect>::OnDestroy();
}

void StateDailySelect::OnDailyEnter() {
    _InState = true;
    StateGame* game = StateGame::Instance();
    game->SetStage(0);
    game->gameType = StateGame::GameType::Daily;
    MenuScreen::Enter(&_IgnoreList);
    _keys.Enter();
}

void StateDailySelect::OnDailyExit() {
    _InState = false;
    _keys.Leave();
}

bool StateDailySelect::CanLeave() const {
    return _InState && OnlineManager::Instance()->generationComplete() && loading_view->isLoadingComplete();
}

void StateDailySelect::OnDailyUpdate() {
    if (!CanLeave()) return;
    if (PlayerPrefsManager::Exists() && PlayerPrefsManager::Instance()->IsFirstDaily()) {
        PlayerPrefsManager::Instance()->SetNotFirstDaily();
        _InState = false;
        MenuScreen::Transition(GameView::AnimateDir::Up, {0, -2, 0},
                               [] { GSM::Instance()->PushState(GSM::GameState::DailyQuestion); });
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_back->Click();
    else
        _keys.Update();
}

void StateDailySelect::BackPressed() {
    if (!CanLeave()) return;
    _InState = false;
    EventStartedAnimatingToMenu.Invoke();
    MenuScreen::Transition(GameView::AnimateDir::Down, {0, 2, 0}, [] { GSM::Instance()->PopState(); });
}

void StateDailySelect::QuestionPressed() {
    if (!CanLeave()) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Up, {0, -2, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::DailyQuestion); });
}

void StateDailySelect::AnimateToLevelSelect() {
    if (!CanLeave()) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Left, {2, 0, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::LevelSelect); });
}
