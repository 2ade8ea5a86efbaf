// Level selection.
#include "flow/StateLevelSelect.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "flow/LevelButton.h"
#include "flow/LevelButtons.h"
#include "flow/LevelSelectLayout.h"
#include "flow/MenuScreen.h"
#include "flow/StageTitle.h"
#include "flow/StateGame.h"
#include "render/GameView.h"
#include "render/UIColourNEW.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIHexOutline.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>

namespace {
GameObject* MakeLevelButton(GameObject* parent) {
    using namespace LevelSelectLayout;
    LevelButton* made = nullptr;
    UIBuild::HexButton b =
        UIBuild::Button(parent, "level", "", BUTTON_WIDTH, 1, FONT, UIBuild::ORDER, [&made](GameObject* go) {
            made = go->AddComponent<LevelButton>();
            return made;
        });
    made->button = b.button;
    made->label = b.label;
    made->fg_col = made->fg;
    made->label_col = b.label->gameObject()->GetComponent<UIColourNEW>();
    made->UpdateColours();
    return b.object;
}
} // namespace

void StateLevelSelect::Init() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::LevelSelect);
    _binding.BindScreen(
        s, [this] { OnLevelSelectEnter(); }, [this] { OnLevelSelectUpdate(); },
        [this] { OnLevelSelectExit(); });
    StateGame::Instance()->EventSkipLevelSelectAnimation.Add(this, &StateLevelSelect::OnSkipAnimation);

    // Background cells only beside the back button.
    MenuScreen::AddRows(_IgnoreList, 0, _GridSize.y - 2);
    _IgnoreList.insert({0, _GridSize.y - 1});

    using namespace LevelSelectLayout;
    GameObject* root = MenuScreen::Root(scene(), "Level Select Screen");

    UIRect* titleNode = UIBuild::Node(root, "Title", TITLE_SIZE);
    MenuScreen::Pin(titleNode->gameObject(), TITLE);
    _title = titleNode->gameObject()->AddComponent<StageTitle>();
    _title->label = UIBuild::Text(titleNode->gameObject(), "Label", "", TITLE_FONT);
    _title->label->rectTransform()->sizeDelta = TITLE_SIZE;
    _title->background =
        UIBuild::Graphic<TavoUICellMeshNEW>(titleNode->gameObject(), "Bar", UIBuild::COL::POSITIVE);
    _title->background->width = BAR_WIDTH;
    _title->background->height = BAR_HEIGHT;
    _title->background->raycastTarget = false;
    _title->background->rectTransform()->SetSize(_title->background->Extent());
    _title->background->rectTransform()->anchoredPosition = {0, -BAR_BELOW};

    GameObject* levels = UIBuild::Node(root, "Level Buttons")->gameObject();
    Pool* pool = levels->AddComponent<Pool>();
    pool->SetFactory([levels] { return MakeLevelButton(levels); });
    _LevelButtons = levels->AddComponent<LevelButtons>();
    _LevelButtons->_Pool = pool;
    _LevelButtons->CreateButtons();
    _LevelButtons->EventLevelButtonPressed.Add(this, &StateLevelSelect::OnLevelButtonPressed);

    UIBuild::HexButton back = UIBuild::IconButton(
        root, "Back", [](GameObject* p) { return UIBuild::Chevron(p, 0.14f, 0); }, 0);
    MenuScreen::Pin(back.object, BACK);
    back.button->EventClick.Add(this, &StateLevelSelect::BackPressed);
    _btn_back = back.tavo;
    MenuScreen::ShowOnlyIn(root, GSM::GameState::LevelSelect);

    // The rows of the grid the levels stand on.
    _keys.rows = [this](KeyFocus::Rows& rows) {
        const auto& buttons = _LevelButtons->buttons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const size_t row = size_t(LevelSelectLayout::LevelPosition(int(i)).y);
            if (rows.size() <= row) rows.resize(row + 1);
            rows[row].push_back(buttons[i]);
        }
        rows.push_back({_btn_back});
    };
    _keys.start = [this]() -> TavoButtonNEW2* {
        const auto& buttons = _LevelButtons->buttons();
        const int level = StateGame::Instance()->GetCurrentLevel();
        return level >= 0 && level < int(buttons.size()) ? buttons[size_t(level)] : nullptr;
    };
}

void StateLevelSelect::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    if (StateGame::Exists())
        StateGame::Instance()->EventSkipLevelSelectAnimation.Remove(this, &StateLevelSelect::OnSkipAnimation);
    MonoSingleton<StateLevelSelect>::OnDestroy();
}

void StateLevelSelect::OnLevelSelectEnter() {
    _InState = true;
    _keys.Enter();
    StateGame* game = StateGame::Instance();
    if (game->gameType == GameType::Generate || skip_init_animation) {
        skip_init_animation = false;
        return;
    }
    _LevelButtons->OnLevelSelectEnter();
    _title->OnLevelSelectEnter();
    MenuScreen::Enter(&_IgnoreList);
}

void StateLevelSelect::OnLevelSelectUpdate() {
    if (!_InState) return;
    if (StateGame::Instance()->gameType == GameType::Generate) {
        // A random run has no level to choose.
        _InState = false;
        GSM::Instance()->PushState(GSM::GameState::Game);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape))
        _btn_back->Click();
    else
        _keys.Update();
}

void StateLevelSelect::OnLevelButtonPressed(int a_levelID) {
    if (!_InState) return;
    StateGame::Instance()->SetLevel(a_levelID);
    AnimateToGame();
}

void StateLevelSelect::AnimateToGame() {
    if (!_InState) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Left, {2, 0, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::Game); });
}

void StateLevelSelect::BackPressed() {
    AnimatePopState();
}

void StateLevelSelect::AnimatePopState() {
    if (!_InState) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Right, {-2, 0, 0}, [] { GSM::Instance()->PopState(); });
}
