// The interim level chooser.
#include "flow/StateLevelSelect.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Text.h"
#include "flow/ScreenLayout.h"
#include "flow/StateGame.h"
#include "generation/OnlineManager.h"
#include "progress/PlayerPrefsManager.h"
#include "render/BackgroundView.h"
#include "render/GameView.h"
#include "ui/TextButton.h"

#include <algorithm>

namespace {
constexpr int COLUMNS = 5;
constexpr int ORDER = 500;
} // namespace

void StateLevelSelect::Init() {
    for (int y = 0; y < _GridSize.y - 1; ++y)
        for (int x = 0; x < _GridSize.x; ++x) _IgnoreList.insert({x, y});
    _IgnoreList.insert({0, _GridSize.y - 1});
    EventState& select = GSM::Instance()->GetState(GSM::GameState::LevelSelect);
    select.SubscribeEnter(this, &StateLevelSelect::OnLevelSelectEnter);
    select.SubscribeGainedFocus(this, &StateLevelSelect::OnLevelSelectEnter);
    select.SubscribeUpdate(this, &StateLevelSelect::OnLevelSelectUpdate);
    select.SubscribeExit(this, &StateLevelSelect::OnLevelSelectExit);
    select.SubscribeLostFocus(this, &StateLevelSelect::OnLevelSelectExit);
    StateGame::Instance()->EventSkipLevelSelectAnimation.Add(this, &StateLevelSelect::OnSkipAnimation);

    _screen = scene().CreateObject("Level Select Screen", gameObject());
    _title = ScreenLayout::MakeLabel(_screen, "Title", 0.05f, ORDER);
    _btn_back = ScreenLayout::MakeButton(_screen, "Back", ORDER);
    _btn_back->SetText("<");
    _btn_back->EventClick.Add(this, &StateLevelSelect::BackPressed);
    CreateButtons();
    _screen->SetActive(false);
}

void StateLevelSelect::OnDestroy() {
    if (GSM::Exists()) {
        EventState& select = GSM::Instance()->GetState(GSM::GameState::LevelSelect);
        select.UnsubscribeEnter(this, &StateLevelSelect::OnLevelSelectEnter);
        select.UnsubscribeGainedFocus(this, &StateLevelSelect::OnLevelSelectEnter);
        select.UnsubscribeUpdate(this, &StateLevelSelect::OnLevelSelectUpdate);
        select.UnsubscribeExit(this, &StateLevelSelect::OnLevelSelectExit);
        select.UnsubscribeLostFocus(this, &StateLevelSelect::OnLevelSelectExit);
    }
    if (StateGame::Exists())
        StateGame::Instance()->EventSkipLevelSelectAnimation.Remove(this, &StateLevelSelect::OnSkipAnimation);
    MonoSingleton<StateLevelSelect>::OnDestroy();
}

void StateLevelSelect::CreateButtons() {
    for (int i = 0; i < MAX_BUTTONS; ++i) {
        TextButton* b = ScreenLayout::MakeButton(_screen, ("level_" + std::to_string(i)).c_str(), ORDER);
        b->SetText((i < 9 ? "0" : "") + std::to_string(i + 1));
        b->EventClick.Add([this, i] { OnLevelButtonPressed(i); });
        _buttons.push_back(b);
    }
}

void StateLevelSelect::OnLevelSelectEnter() {
    _InState = true;
    StateGame* game = StateGame::Instance();
    if (game->gameType == StateGame::GameType::Generate || skip_init_animation) {
        skip_init_animation = false;
        return;
    }
    game->SetGridSize(_GridSize, true);
    BackgroundView::Instance()->PlaceCells(&_IgnoreList);
    GameView::Instance()->Animate(GameView::AnimateDir::None, false, [] {});

    const bool daily = game->gameType == StateGame::GameType::Daily;
    const GameProgression* progression =
        daily ? OnlineManager::Instance()->progression() : GSM::Instance()->normal_progression.get();
    const Stage* stage = progression ? progression->Item(game->GetCurrentStage()) : nullptr;
    const int count = stage ? std::min(stage->LevelCount(), MAX_BUTTONS) : 0;
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();

    _title->text = stage ? Localization::GetTranslation("_set_title", {{"SET", stage->stage_id}}) : "";
    _title->screenPosition = ScreenLayout::At(0.5f, 0.915f);
    _title->height = ScreenLayout::TextHeight(0.05f);
    ScreenLayout::Place(*_btn_back, {0.08f, 0.93f}, {0.12f, 0.06f}, 0.04f);
    for (int i = 0; i < MAX_BUTTONS; ++i) {
        TextButton* b = _buttons[size_t(i)];
        const bool shown = i < count;
        b->gameObject()->SetActive(shown);
        if (!shown) continue;
        const int s = game->GetCurrentStage();
        b->SetFilled(daily ? prefs->IsDailyLevelComplete(s, i) : prefs->IsLevelComplete(s, i));
        const float x = (float(i % COLUMNS) + 0.5f) / float(COLUMNS);
        ScreenLayout::Place(*b, {x, 0.76f - 0.12f * float(i / COLUMNS)}, {0.16f, 0.09f}, 0.04f);
    }
    _screen->SetActive(true);
}

void StateLevelSelect::OnLevelSelectExit() {
    _InState = false;
    _screen->SetActive(false);
}

void StateLevelSelect::OnLevelSelectUpdate() {
    if (!_InState) return;
    if (StateGame::Instance()->gameType == StateGame::GameType::Generate) {
        AnimateToGame();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::RightArrow))
        AnimateToGame();
    else if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::LeftArrow))
        BackPressed();
}

void StateLevelSelect::OnLevelButtonPressed(int a_levelID) {
    if (!_InState) return;
    StateGame::Instance()->SetLevel(a_levelID);
    AnimateToGame();
}

void StateLevelSelect::AnimateToGame() {
    if (!_InState) return;
    _InState = false;
    GSM::Instance()->PushState(GSM::GameState::Game);
}

void StateLevelSelect::BackPressed() {
    if (!_InState) return;
    _InState = false;
    GSM::Instance()->PopState();
}
