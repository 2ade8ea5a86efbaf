// Stage selection.
#include "flow/StateSetSelect.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "flow/SetButton.h"
#include "flow/SetList.h"
#include "flow/SetSelectLayout.h"
#include "flow/StateGame.h"
#include "generation/Generation.h"
#include "generation/RandomLevelSettings.h"
#include "render/GameView.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/TriangleIconMesh.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIDieIcon.h"
#include "ui/UIHexOutline.h"
#include "ui/UIImage.h"
#include "ui/UIRect.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
// The marker under the last open set: a faint outline around a tryte icon and the trytes needed.
UIRect* Marker(GameObject* content, UIText** text) {
    using namespace SetSelectLayout;
    UIRect* marker = UIBuild::Node(content, "To Unlock");
    // The layers are stacked from this value: the panel goes one below it, the icon and the count
    // two above, so both are drawn over the fill.
    constexpr int kOrder = UIBuild::kOrder + 5;
    // A button's hexagon at rest with a faint ring: a place in the list, not a button. The ring lies
    // below the fill (only outside it), so the text reads against the fill.
    UIBuild::HexPanel panel =
        UIBuild::Panel(marker->GetGameObject(), "Panel", kMarkerWidth, 1, UIBuild::kOutline, kOrder - 1);
    // The marker takes the size of the fill, not of the ring around it.
    marker->SetSize(panel.fill->Extent());
    panel.outline->SetAlpha(kMarkerAlpha);
    TriangleIconMesh* icon = UIBuild::Graphic<TriangleIconMesh>(marker->GetGameObject(), "Icon",
                                                                UIBuild::COL::POSITIVE, kOrder + 2);
    icon->triScale = kTryteScale;
    icon->raycastTarget = false;
    icon->RectTransform()->sizeDelta = {kTryteScale, kTryteScale};
    icon->RectTransform()->anchoredPosition = kMarkerIconAt;
    *text =
        UIBuild::Text(marker->GetGameObject(), "Count", "", kMarkerFont, UIBuild::COL::POSITIVE, kOrder + 2);
    (*text)->RectTransform()->sizeDelta = {0.8f, 0.5f};
    (*text)->RectTransform()->anchoredPosition = kMarkerTextAt;
    return marker;
}
} // namespace

void StateSetSelect::Init() {
    BindScreen(
        Screen::kSetSelect, [this] { OnStageSelectEnter(); }, [this] { OnStageSelectUpdate(); },
        [this] { OnStageSelectExit(); });

    // Background cells only beside the back button.
    MenuScreen::AddRows(ignoreList_, 0, gridSize_.y - 2);
    // The same mask as on the palette screen: for gridSize_ {4, 8}, AddRows gets 0 and 6 and the
    // cell {0, 7} is added.
    ignoreList_.insert({0, gridSize_.y - 1});

    using namespace SetSelectLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Stage Select Screen");

    // The viewport: a transparent image, so drags and the wheel between buttons reach the list.
    UIImage* viewport = UIBuild::Image(root, "Stage Scroll", kListSize, UIBuild::COL::BACKGROUND);
    viewport->SetAlpha(0);
    MenuScreen::Pin(viewport->GetGameObject(), kListCentre);
    UIScrollView* scroll = viewport->GetGameObject()->AddComponent<UIScrollView>();
    // The content starts with the height of kMinRows rows, before any set button exists.
    UIRect* content = UIBuild::Node(viewport->GetGameObject(), "Content", {0, kRow * float(kMinRows)});
    scroll->content = content;
    Pool* pool = viewport->GetGameObject()->AddComponent<Pool>();
    // The pool keeps this function beyond Init, so content is captured by value; a reference to
    // the local pointer would dangle. The buttons it builds become children of the scrolled
    // content.
    pool->SetFactory(
        [content] { return SetButton::Build(content->GetGameObject(), "stage")->GetGameObject(); });
    stageScroll = viewport->GetGameObject()->AddComponent<SetList>();
    stageScroll->content = content;
    stageScroll->scrollRect = scroll;
    stageScroll->stagePool = pool;
    stageScroll->toUnlockTransform = Marker(content->GetGameObject(), &stageScroll->toUnlockText);
    // The list does not know this class and reaches it through two callbacks: one starts the slide
    // to the levels, the other tells whether the screen currently accepts presses.
    stageScroll->toLevelSelect = [this] { AnimateToLevelSelect(); };
    stageScroll->ownerReady = [this] { return inState_; };
    // Spawned while the screen is still shown: buttons made under a hidden root would not be set up.
    stageScroll->SpawnButtons();

    // The click event is bound to a method without arguments, so each button index needs its own
    // handler. The order must match kRandomLevelButtons, as handler i passes i on to
    // OnRandomPressed.
    void (StateSetSelect::*random[3])() = {&StateSetSelect::OnRandom0Pressed,
                                           &StateSetSelect::OnRandom1Pressed,
                                           &StateSetSelect::OnRandom2Pressed};
    for (int i = 0; i < 3; ++i) {
        UIBuild::BuiltButton b = UIBuild::Button(root, "Random " + std::to_string(i), "", kRandomWidth,
                                                 kRandomHeight, kRandomFont);
        b.label->SetText(kRandomLabel[i]);
        b.label->RectTransform()->sizeDelta = {0.7f, 0.4f};
        b.label->RectTransform()->anchoredPosition = kRandomLabelAt;
        UIDieIcon* die =
            UIBuild::Graphic<UIDieIcon>(b.object, "Die", UIBuild::COL::POSITIVE, UIBuild::kOrder + 2);
        const RandomLevelSettings& settings = kRandomLevelButtons[i];
        // Each comparison counts as 0 or 1, so the die shows how many of the three lengths are
        // above zero. Lengths of 4, 0 and 2 would give 2 pips.
        die->pips = (settings.tavo1Length > 0) + (settings.tavo2Length > 0) + (settings.tavo3Length > 0);
        die->size = kRandomDie;
        die->stroke = kRandomDieStroke;
        die->raycastTarget = false;
        die->RectTransform()->sizeDelta = {kRandomDie, kRandomDie};
        die->RectTransform()->anchoredPosition = kRandomDieAt;
        UIBuild::AddSwap(b, die->GetGameObject());
        randomDice[i] = die;
        MenuScreen::Pin(b.object, kRandom[i]);
        b.button->eventClick.Add(this, random[i]);
        btnRandom[i] = b.tavo;
    }

    UIBuild::BuiltButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 0); }, 0);
    MenuScreen::Pin(back.object, kBack);
    back.button->eventClick.Add(this, &StateSetSelect::OnBackPressed);
    btnBack = back.tavo;
    // Hiding the root comes last, after the set buttons and the random buttons have been made
    // under it.
    MenuScreen::ShowOnlyIn(root, Screen::kSetSelect);

    // Each set has its own row, the three random buttons share one, and back comes last. The list
    // is read at the time of the call, so the rows follow the set buttons it holds then.
    keys_.rows = [this](KeyFocus::Rows& rows) {
        for (int i = 0; i < stageScroll->buttons.size; ++i)
            rows.push_back({stageScroll->buttons.buffer[i]->btnTavo});
        rows.push_back({btnRandom[0], btnRandom[1], btnRandom[2]});
        rows.push_back({btnBack});
    };
    keys_.start = [this]() -> HexButton* {
        // Holds the remembered set within the open ones: with 3 open sets, a keyStart_ of 5
        // becomes 2. The check below then keeps the index inside the button buffer and gives null
        // if there is no such button.
        const int set = std::clamp(keyStart_, 0, stageScroll->OpenSets() - 1);
        return set >= 0 && set < stageScroll->buttons.size ? stageScroll->buttons.buffer[set]->btnTavo
                                                           : nullptr;
    };
}

void StateSetSelect::OnStageSelectEnter() {
    StateGame* game = parts_.game;
    // The keys start on the set played last, read before it is reset.
    keyStart_ = game->gameType == GameType::Stage ? game->GetCurrentStage() : 0;
    game->SetStage(0);
    game->gameType = GameType::Stage;
    // Set before the list is entered and updated, because its ownerReady callback returns this
    // flag.
    inState_ = true;
    stageScroll->OnEnter();
    stageScroll->UpdateButtons();
    MenuScreen::Enter(parts_, &ignoreList_);
    keys_.Enter();
}

void StateSetSelect::OnStageSelectExit() {
    inState_ = false;
    keys_.Leave();
    stageScroll->OnExit();
}

// After a press has started a slide inState_ is false, so Escape and the focus keys do nothing
// until the screen is entered again.
void StateSetSelect::OnStageSelectUpdate() {
    if (!inState_) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

// Copies the button's settings into the shared generation object and marks the game as generated
// before the slide, so both are in place when the level list is pushed. Only 0 to 2 are valid
// indices; others are ignored.
void StateSetSelect::OnRandomPressed(int button) {
    if (!inState_ || button < 0 || button > 2) return;
    kRandomLevelButtons[button].ApplyTo(*parts_.generation);
    StateGame* game = parts_.game;
    game->gameType = GameType::Generate;
    game->SetStage(0);
    AnimateToLevelSelect();
}

// Selects the set and its first level before sliding on. The guard matters here too: a press
// during a slide would otherwise change the stage under the screen that is about to open.
void StateSetSelect::OnFixedStagePressed(int stage) {
    if (!inState_) return;
    StateGame* game = parts_.game;
    game->SetStage(stage);
    game->SetLevel(0);
    game->gameType = GameType::Stage;
    AnimateToLevelSelect();
}

void StateSetSelect::OnBackPressed() {
    AnimateToMain();
}

// The mirror image of AnimateToLevelSelect: opposite direction and offset, and a pop where that
// one pushes.
void StateSetSelect::AnimateToMain() {
    if (!inState_) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Right, {-2, 0, 0},
                           [this] { parts_.stack->PopState(); });
}

void StateSetSelect::AnimateToLevelSelect() {
    if (!inState_) return;
    // Cleared before the transition, so a second press cannot push the level list twice. Callers
    // must therefore set stage and game type first, as their own inState_ guards fail from here
    // on.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Left, {2, 0, 0},
                           [this] { parts_.stack->PushState(Screen::kLevelSelect); });
}
