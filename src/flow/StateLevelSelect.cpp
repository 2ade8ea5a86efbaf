// Level selection.
#include "flow/StateLevelSelect.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "flow/LevelButton.h"
#include "flow/LevelButtons.h"
#include "flow/LevelSelectLayout.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "flow/SetTitle.h"
#include "flow/StateGame.h"
#include "render/GameView.h"
#include "render/InterfaceColour.h"
#include "ui/CellButtonMesh.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
// The pool's factory. UIBuild::Button calls back with the new object to have the LevelButton added
// to it, and made carries that component out; it is used straight after the call, so the callback
// has to run within it.
GameObject* MakeLevelButton(GameObject* parent) {
    using namespace LevelSelectLayout;
    LevelButton* made = nullptr;
    UIBuild::BuiltButton b = UIBuild::Button(parent, "level", "", kButtonWidth, 1, kFont, UIBuild::kOrder,
                                             [&made](GameObject* go) {
                                                 made = go->AddComponent<LevelButton>();
                                                 return made;
                                             });
    made->button = b.button;
    made->label = b.label;
    made->fgCol = made->fg;
    made->labelCol = b.label->GetGameObject()->GetComponent<InterfaceColour>();
    // Last, once the label and colour fields are filled in.
    made->UpdateColours();
    return b.object;
}
} // namespace

void StateLevelSelect::Init() {
    BindScreen(
        Screen::kLevelSelect, [this] { OnLevelSelectEnter(); }, [this] { OnLevelSelectUpdate(); },
        [this] { OnLevelSelectExit(); });
    // Taken off again in OnDestroy; the event belongs to StateGame and would otherwise keep a
    // pointer to this screen.
    parts_.game->eventSkipLevelSelectAnimation.Add(this, &StateLevelSelect::OnSkipAnimation);

    // Background cells only beside the back button.
    MenuScreen::AddRows(ignoreList_, 0, gridSize_.y - 2);
    ignoreList_.insert({0, gridSize_.y - 1});

    using namespace LevelSelectLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Level Select Screen");

    UIRect* titleNode = UIBuild::Node(root, "Title", kTitleSize);
    MenuScreen::Pin(titleNode->GetGameObject(), kTitle);
    title = titleNode->GetGameObject()->AddComponent<SetTitle>();
    title->label = UIBuild::Text(titleNode->GetGameObject(), "Label", "", kTitleFont);
    title->label->RectTransform()->sizeDelta = kTitleSize;
    title->background =
        UIBuild::Graphic<CellButtonMesh>(titleNode->GetGameObject(), "Bar", UIBuild::COL::POSITIVE);
    title->background->width = kBarWidth;
    title->background->height = kBarHeight;
    title->background->raycastTarget = false;
    title->background->RectTransform()->SetSize(title->background->Extent());
    title->background->RectTransform()->anchoredPosition = {0, -kBarBelow};

    GameObject* levels = UIBuild::Node(root, "Level Buttons")->GetGameObject();
    Pool* pool = levels->AddComponent<Pool>();
    // The factory goes into the pool, and the pool into levelButtons, before CreateButtons is
    // called.
    pool->SetFactory([levels] { return MakeLevelButton(levels); });
    levelButtons = levels->AddComponent<LevelButtons>();
    levelButtons->pool = pool;
    levelButtons->CreateButtons();
    levelButtons->eventLevelButtonPressed.Add(this, &StateLevelSelect::OnLevelButtonPressed);

    UIBuild::BuiltButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 0); }, 0);
    MenuScreen::Pin(back.object, kBack);
    back.button->eventClick.Add(this, &StateLevelSelect::BackPressed);
    btnBack = back.tavo;
    MenuScreen::ShowOnlyIn(root, Screen::kLevelSelect);

    // The rows of the grid the levels stand on.
    keys_.rows = [this](KeyFocus::Rows& rows) {
        const auto& buttons = levelButtons->Buttons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            // The row comes from the level's place on the grid, so the list grows to reach it: a
            // button at y 3 with two rows present resizes to four. Back goes below them all.
            const size_t row = size_t(LevelSelectLayout::LevelPosition(int(i)).y);
            if (rows.size() <= row) rows.resize(row + 1);
            rows[row].push_back(buttons[i]);
        }
        rows.push_back({btnBack});
    };
    keys_.start = [this]() -> HexButton* {
        const auto& buttons = levelButtons->Buttons();
        const int level = parts_.game->GetCurrentLevel();
        // The selected level may lie outside the buttons there are; then no button is offered as
        // the start.
        return level >= 0 && level < int(buttons.size()) ? buttons[size_t(level)] : nullptr;
    };
}

void StateLevelSelect::OnDestroy() {
    // StateGame may be destroyed first, and then there is no event left to unsubscribe from.
    if (StateGame::Exists())
        parts_.game->eventSkipLevelSelectAnimation.Remove(this, &StateLevelSelect::OnSkipAnimation);
    ScreenState::OnDestroy();
}

// inState_ is set even when the screen is only passed through, because the update that sends a
// random run on to the Game state needs it. For a random run or after a skip request, the buttons,
// title and slide are left alone.
void StateLevelSelect::OnLevelSelectEnter() {
    inState_ = true;
    keys_.Enter();
    StateGame* game = parts_.game;
    if (game->gameType == GameType::Generate || skipInitAnimation) {
        // The request is used up by this one entry.
        skipInitAnimation = false;
        return;
    }
    levelButtons->OnLevelSelectEnter();
    title->OnLevelSelectEnter();
    MenuScreen::Enter(parts_, &ignoreList_);
}

void StateLevelSelect::OnLevelSelectUpdate() {
    if (!inState_) return;
    if (parts_.game->gameType == GameType::Generate) {
        // A random run has no level to choose.
        inState_ = false;
        // With inState_ cleared first, later updates return early and the push is requested once.
        parts_.stack->PushState(Screen::kGame);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape))
        btnBack->Click();
    else
        keys_.Update();
}

// The level is set before the slide, so it is in place when the Game state is entered. The guard
// keeps a press during a slide from changing it.
void StateLevelSelect::OnLevelButtonPressed(int levelId) {
    if (!inState_) return;
    parts_.game->SetLevel(levelId);
    AnimateToGame();
}

// Clearing inState_ before the slide makes this and AnimatePopState exclude each other: whichever
// comes first shuts out the other until the screen is entered again.
void StateLevelSelect::AnimateToGame() {
    if (!inState_) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Left, {2, 0, 0},
                           [this] { parts_.stack->PushState(Screen::kGame); });
}

void StateLevelSelect::BackPressed() {
    AnimatePopState();
}

// The mirror of AnimateToGame: the opposite direction and offset, and a pop in place of the push.
void StateLevelSelect::AnimatePopState() {
    if (!inState_) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Right, {-2, 0, 0},
                           [this] { parts_.stack->PopState(); });
}
