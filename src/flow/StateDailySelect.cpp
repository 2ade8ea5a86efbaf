// The daily screen.
#include "flow/StateDailySelect.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "flow/DailyLabels.h"
#include "flow/DailyLayout.h"
#include "flow/DailyLoadSpin.h"
#include "flow/DailyLoadingView.h"
#include "flow/DailySetList.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "flow/SetButton.h"
#include "flow/StateGame.h"
#include "generation/DailySchedule.h"
#include "progress/SaveData.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/TriangleIconMesh.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

namespace {
// Runs the daily screen in two phases: a loading view while the sets are being made, then the set
// list with its date, outlook and buttons. Build creates three alpha groups for these parts and
// hands them to the loading view, which reports to the set list when loading completes. CanLeave
// guards the frame step and each way out, so input waits for that moment. Each way out clears
// inState_, then slides and pushes or pops a state; the game's type and stage are set on entry,
// before a level list can be opened.
UIGroupAlpha* Group(GameObject* root, const char* name) {
    return root->GetScene().CreateObject(name, root)->AddComponent<UIGroupAlpha>();
}

// The box is 1.6 times the font size high, so a font of 0.5 gets a height of 0.8; callers that
// need more change sizeDelta afterwards.
UIText* Label(GameObject* parent, const char* name, const char* term, float font, Vector2 at) {
    UIText* t = UIBuild::Text(parent, name, term, font);
    t->RectTransform()->sizeDelta = {DailyLayout::kLabelWidth, font * 1.6f};
    MenuScreen::Pin(t->GetGameObject(), at);
    return t;
}
} // namespace

void StateDailySelect::Init() {
    BindScreen(
        Screen::kDailySelect, [this] { OnDailyEnter(); }, [this] { OnDailyUpdate(); },
        [this] { OnDailyExit(); });

    // Background cells only between the back and the question button.
    MenuScreen::AddRows(ignoreList_, 0, gridSize_.y - 2);
    // Row 7 loses its two end cells, (0, 7) and (3, 7), which leaves the background cells (1, 7)
    // and (2, 7).
    ignoreList_.insert({0, gridSize_.y - 1});
    ignoreList_.insert({gridSize_.x - 1, gridSize_.y - 1});
    Build();
}

void StateDailySelect::Build() {
    using namespace DailyLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Daily Screen");
    UIGroupAlpha* loading = Group(root, "Loading");
    UIGroupAlpha* bar = Group(root, "Loading Bar");
    UIGroupAlpha* sets = Group(root, "Sets");

    TriangleIconMesh* spin =
        UIBuild::Graphic<TriangleIconMesh>(loading->GetGameObject(), "Cursor", UIBuild::COL::POSITIVE);
    spin->triScale = kSpinScale;
    spin->raycastTarget = false;
    MenuScreen::Pin(spin->GetGameObject(), kSpin);
    spin->GetGameObject()->AddComponent<DailyLoadSpin>();
    // This label and the next share one position, so they must not be visible together; the
    // loading view receives both.
    UIText* prep = Label(loading->GetGameObject(), "Preparing", kTermPreparing, kPreparingFont, kPreparing);
    UIText* done = Label(loading->GetGameObject(), "Done", kTermDone, kPreparingFont, kPreparing);

    UIHexOutline* track =
        UIBuild::Graphic<UIHexOutline>(bar->GetGameObject(), "Loading Bar Track", UIBuild::COL::POSITIVE);
    track->width = DailyLoadingView::kLoadBarTarget;
    track->height = kBarHeight;
    track->thickness = UIBuild::kOutline;
    track->raycastTarget = false;
    // The fill is a child of the track and one order above it, so it moves with the outline and
    // draws over it.
    CellButtonMesh* fill = UIBuild::Graphic<CellButtonMesh>(track->GetGameObject(), "Loading Bar Fill",
                                                            UIBuild::COL::POSITIVE, UIBuild::kOrder + 1);
    fill->width = DailyLoadingView::kLoadBarTarget;
    fill->height = kBarHeight;
    fill->raycastTarget = false;
    // The extent depends on the fill's width and height, so both have to be set before this.
    track->RectTransform()->SetSize(fill->Extent());
    MenuScreen::Pin(track->GetGameObject(), kBar);
    Label(bar->GetGameObject(), "Percentage", "", kPercentFont, kPercent)
        ->GetGameObject()
        ->AddComponent<DailyProgressLabel>();

    GameObject* setsRoot = sets->GetGameObject();
    Label(setsRoot, "Date", "", kTitleFont, kTitle)->GetGameObject()->AddComponent<DailyTitle>();
    Label(setsRoot, "Weekday", "", kDayFont, kDay)->GetGameObject()->AddComponent<DailyLabelDay>();
    DailyUpcomingView* outlook =
        GetScene().CreateObject("Daily Outlook", GetGameObject())->AddComponent<DailyUpcomingView>();
    outlook->labelToday = Label(setsRoot, "Today", "", kOutlookFont, kToday);
    outlook->labelTomorrow = Label(setsRoot, "Tomorrow", "", kOutlookFont, kTomorrow);
    // Twice the usual 1.6 times the font size, which gives this label room for a second line.
    outlook->labelTomorrow->RectTransform()->sizeDelta.y = kOutlookFont * 3.2f;

    scroll_ = GetScene().CreateObject("Daily Sets", GetGameObject())->AddComponent<DailySetList>();
    // The list gets callbacks instead of a pointer to this state. CanLeave reads loadingView,
    // which is assigned further down, but tests inState_ first.
    scroll_->Build(
        setsRoot, [this] { AnimateToLevelSelect(); }, [this] { return CanLeave(); });

    UIBuild::BuiltButton back = UIBuild::IconButton(
        setsRoot, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 270); }, 0);
    MenuScreen::Pin(back.object, kBack);
    back.button->eventClick.Add(this, &StateDailySelect::BackPressed);
    btnBack = back.tavo;
    UIBuild::BuiltButton question = UIBuild::Button(setsRoot, "Question", "", 0, 1, kQuestionFont);
    question.label->SetText("?");
    MenuScreen::Pin(question.object, kQuestion);
    question.button->eventClick.Add(this, &StateDailySelect::QuestionPressed);
    btnQuestion = question.tavo;

    // The view lives outside the screen, so its completion routine runs on while the screen is hidden.
    loadingView =
        GetScene().CreateObject("Daily Loading View", GetGameObject())->AddComponent<DailyLoadingView>();
    // Copies the list's pointer, so scroll_ must already be set here.
    loadingView->loadingComplete = [scroll = scroll_] { scroll->OnLoadingComplete(); };
    loadingView->canvasLoading = loading;
    loadingView->canvasLoadingBar = bar;
    loadingView->canvasButtonsAndStages = sets;
    loadingView->labelPrep = prep;
    loadingView->labelDone = done;
    loadingView->loadingBar = fill;
    loadingView->disableOnLoadingComplete = {spin->GetGameObject()};
    // Comes after the assignments above, so the view has its groups, labels and bar when it binds.
    loadingView->Bind();
    // Reads the buttons at each call, so the rows follow the list's current content. Three sets,
    // for example, give four rows: one for each set, then back and question side by side.
    keys_.rows = [this](KeyFocus::Rows& rows) {
        for (SetButton* b : scroll_->stageButtons) rows.push_back({b->btnTavo});
        rows.push_back({btnBack, btnQuestion});
    };
    MenuScreen::ShowOnlyIn(root, Screen::kDailySelect);
}

void StateDailySelect::OnDailyEnter() {
    inState_ = true;
    StateGame* game = parts_.game;
    // The stage index and the type belong together: with the type Daily, StateGame looks the stage
    // up in the daily schedule's progression and no longer in the campaign. Entering again after a
    // level also resets the stage to 0.
    game->SetStage(0);
    game->gameType = StateGame::GameType::Daily;
    MenuScreen::Enter(parts_, &ignoreList_);
    keys_.Enter();
}

void StateDailySelect::OnDailyExit() {
    inState_ = false;
    keys_.Leave();
}

// Generation can be complete while the loading view is still finishing, so both are asked. The
// test of inState_ comes first and also turns false as soon as a transition has begun.
bool StateDailySelect::CanLeave() const {
    return inState_ && parts_.daily->GenerationComplete() && loadingView->IsLoadingComplete();
}

void StateDailySelect::OnDailyUpdate() {
    if (!CanLeave()) return;
    // Exists is tested first, so the save is not asked when there is none.
    if (SaveData::Exists() && parts_.save->IsFirstDaily()) {
        // Marked before the slide, so that coming back from the explanation does not open it
        // again.
        parts_.save->SetNotFirstDaily();
        inState_ = false;
        MenuScreen::Transition(parts_, GameView::AnimateDir::Up, {0, -2, 0},
                               [this] { parts_.stack->PushState(Screen::kDailyQuestion); });
        // Skips the keys for this frame, since the screen is already on its way out.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

void StateDailySelect::BackPressed() {
    if (!CanLeave()) return;
    inState_ = false;
    // Subscribers hear of the return to the menu before the slide starts; the ways to the
    // explanation and the level list do not raise this event.
    eventStartedAnimatingToMenu.Invoke();
    MenuScreen::Transition(parts_, GameView::AnimateDir::Down, {0, 2, 0},
                           [this] { parts_.stack->PopState(); });
}

void StateDailySelect::QuestionPressed() {
    if (!CanLeave()) return;
    // The explanation is pushed over this state, not swapped for it, so its back button returns
    // here and OnDailyEnter can set inState_ again.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Up, {0, -2, 0},
                           [this] { parts_.stack->PushState(Screen::kDailyQuestion); });
}

// Passed to the set list as its callback in Build. The level list goes on top of this state, which
// is why StateGame pops the level and that list together to return here.
void StateDailySelect::AnimateToLevelSelect() {
    if (!CanLeave()) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Left, {2, 0, 0},
                           [this] { parts_.stack->PushState(Screen::kLevelSelect); });
}
