// The interim set chooser.
#include "flow/StateStageSelect.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "flow/ScreenLayout.h"
#include "flow/StateGame.h"
#include "generation/Generation.h"
#include "generation/RandomLevelSettings.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/TryteManager.h"
#include "render/BackgroundView.h"
#include "render/GameView.h"
#include "ui/TextButton.h"
#include "ui/TryteLabelNEW.h"

namespace {
constexpr int COLUMNS = 4;
constexpr int ORDER = 500;
constexpr const char* RANDOM_NAMES[3] = {"Random S", "Random M", "Random X"};
// Each random button shows its size letter, under one caption for the three.
constexpr const char* RANDOM_SIZES[3] = {"S", "M", "X"};
const Color LOCKED{1, 1, 1, 0.35f};

std::string TwoDigits(int n) {
    return (n >= 0 && n <= 9 ? "0" : "") + std::to_string(n);
}
} // namespace

std::string StateStageSelect::ButtonText(const std::string& stage_id, ButtonState state, int done, int levels,
                                         int to_unlock) {
    switch (state) {
    case ButtonState::Done:
        return Localization::GetTranslation("_set_done", {{"SET", stage_id}});
    case ButtonState::Open:
        return stage_id + " " + TwoDigits(done) + "/" + std::to_string(levels);
    case ButtonState::Locked:
        return stage_id + " " + TryteLabelNEW::Format(to_unlock);
    }
    return stage_id;
}

void StateStageSelect::Init() {
    for (int y = 0; y < _GridSize.y - 1; ++y)
        for (int x = 0; x < _GridSize.x; ++x) _IgnoreList.insert({x, y});
    _IgnoreList.insert({0, _GridSize.y - 1});
    EventState& select = GSM::Instance()->GetState(GSM::GameState::StageSelect);
    select.SubscribeEnter(this, &StateStageSelect::OnStageSelectEnter);
    select.SubscribeGainedFocus(this, &StateStageSelect::OnStageSelectEnter);
    select.SubscribeUpdate(this, &StateStageSelect::OnStageSelectUpdate);
    select.SubscribeExit(this, &StateStageSelect::OnStageSelectExit);
    select.SubscribeLostFocus(this, &StateStageSelect::OnStageSelectExit);

    _screen = scene().CreateObject("Stage Select Screen", gameObject());
    _title = ScreenLayout::MakeLabel(_screen, "Title", 0.05f, ORDER);
    _count_caption = ScreenLayout::MakeLabel(_screen, "Tryte Caption", 0.028f, ORDER);
    _count_caption->gameObject()->AddComponent<LocalizedText>()->SetTerm("_trytes");
    _count = ScreenLayout::MakeLabel(_screen, "Tryte Count", 0.035f, ORDER);
    _count->gameObject()->AddComponent<TryteLabelNEW>();
    _hint = ScreenLayout::MakeLabel(_screen, "Hint", 0.025f, ORDER);
    _random_caption = ScreenLayout::MakeLabel(_screen, "Random Caption", 0.028f, ORDER);
    _random_caption->gameObject()->AddComponent<LocalizedText>()->SetTerm("_random_caption");
    _btn_back = ScreenLayout::MakeButton(_screen, "Back", ORDER);
    _btn_back->SetText("<");
    _btn_back->EventClick.Add(this, &StateStageSelect::OnBackPressed);
    for (int i = 0; i < 3; ++i) {
        _random[i] = ScreenLayout::MakeButton(_screen, RANDOM_NAMES[i], ORDER);
        _random[i]->SetText(RANDOM_SIZES[i]);
        _random[i]->EventClick.Add([this, i] { OnRandomPressed(i); });
    }
    _screen->SetActive(false);
}

void StateStageSelect::OnDestroy() {
    if (GSM::Exists()) {
        EventState& select = GSM::Instance()->GetState(GSM::GameState::StageSelect);
        select.UnsubscribeEnter(this, &StateStageSelect::OnStageSelectEnter);
        select.UnsubscribeGainedFocus(this, &StateStageSelect::OnStageSelectEnter);
        select.UnsubscribeUpdate(this, &StateStageSelect::OnStageSelectUpdate);
        select.UnsubscribeExit(this, &StateStageSelect::OnStageSelectExit);
        select.UnsubscribeLostFocus(this, &StateStageSelect::OnStageSelectExit);
    }
    MonoSingleton<StateStageSelect>::OnDestroy();
}

void StateStageSelect::SpawnButtons() {
    const GSM* gsm = GSM::Instance();
    const int count = gsm->normal_progression ? gsm->normal_progression->Length() : 0;
    while (int(_buttons.size()) < count) {
        const int i = int(_buttons.size());
        TextButton* b = ScreenLayout::MakeButton(_screen, ("stage_" + std::to_string(i)).c_str(), ORDER);
        b->EventClick.Add([this, i] { OnStageButtonPressed(i); });
        _buttons.push_back(b);
    }
}

StateStageSelect::ButtonState StateStageSelect::StateOf(int stage) const {
    return stage >= 0 && stage < int(_states.size()) ? _states[size_t(stage)] : ButtonState::Locked;
}

void StateStageSelect::UpdateButtons() {
    SpawnButtons();
    TryteManager* trytes = TryteManager::Instance();
    trytes->DoProgressionSanityCheck();
    const int open = trytes->NumStagesUnlocked();
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const GameProgression* campaign = GSM::Instance()->normal_progression.get();

    const int rows = (int(_buttons.size()) + COLUMNS - 1) / COLUMNS;
    const float top = 0.79f, bottom = 0.27f;
    const float step = rows > 1 ? std::min(0.085f, (top - bottom) / float(rows - 1)) : 0;
    _states.assign(_buttons.size(), ButtonState::Locked);
    for (int i = 0; i < int(_buttons.size()); ++i) {
        const Stage* stage = campaign ? campaign->Item(i) : nullptr;
        const std::string id = stage ? stage->stage_id : "?";
        const int levels = stage ? stage->LevelCount() : 0;
        const int done = prefs->CountLevelsCompleteInStage(i);
        ButtonState state = ButtonState::Locked;
        if (i < open) state = prefs->IsStageComplete(i) ? ButtonState::Done : ButtonState::Open;
        _states[size_t(i)] = state;
        TextButton* b = _buttons[size_t(i)];
        b->SetText(ButtonText(id, state, done, levels, stage ? stage->to_unlock : 0));
        b->SetFilled(state == ButtonState::Done);
        b->SetColour(state == ButtonState::Locked ? LOCKED : Color::white());
        b->interactable = state != ButtonState::Locked;
        const float x = (float(i % COLUMNS) + 0.5f) / float(COLUMNS);
        ScreenLayout::Place(*b, {x, top - step * float(i / COLUMNS)}, {0.23f, 0.065f}, 0.03f);
    }
}

void StateStageSelect::Open() {
    _InState = true;
    StateGame* game = StateGame::Instance();
    game->SetStage(0);
    game->gameType = StateGame::GameType::Stage;
    game->SetGridSize(_GridSize, true);
    BackgroundView::Instance()->PlaceCells(&_IgnoreList);
    GameView::Instance()->Animate(GameView::AnimateDir::None, false, [] {});

    _title->screenPosition = ScreenLayout::At(0.5f, 0.915f);
    _title->height = ScreenLayout::TextHeight(0.05f);
    _count_caption->screenPosition = ScreenLayout::At(0.86f, 0.935f);
    _count->screenPosition = ScreenLayout::At(0.86f, 0.9f);
    _hint->screenPosition = ScreenLayout::At(0.5f, 0.05f);
    _random_caption->screenPosition = ScreenLayout::At(0.5f, 0.215f);
    _hint->text = "";
    _title->text = Localization::GetTranslation("_sets_title");
    ScreenLayout::Place(*_btn_back, {0.08f, 0.93f}, {0.12f, 0.06f}, 0.04f);
    for (int i = 0; i < 3; ++i)
        ScreenLayout::Place(*_random[i], {(float(i) + 0.5f) / 3.0f, 0.15f}, {0.3f, 0.065f}, 0.03f);
    // Shown first: buttons spawned under a hidden screen would make their labels only when shown.
    _screen->SetActive(true);
    UpdateButtons();
}

void StateStageSelect::OnStageSelectEnter() {
    Open();
}

void StateStageSelect::OnStageSelectExit() {
    _InState = false;
    _screen->SetActive(false);
}

void StateStageSelect::OnStageSelectUpdate() {
    if (!_InState) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::RightArrow))
        OnStageButtonPressed(StateGame::Instance()->GetCurrentStage());
    else if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::LeftArrow))
        OnBackPressed();
}

void StateStageSelect::OnStageButtonPressed(int stage) {
    if (!_InState || StateOf(stage) == ButtonState::Locked) return;
    StateGame* game = StateGame::Instance();
    game->gameType = StateGame::GameType::Stage;
    game->SetStage(stage);
    game->SetLevel(0);
    AnimateToLevelSelect();
}

void StateStageSelect::OnRandomPressed(int button) {
    if (!_InState || button < 0 || button > 2) return;
    RANDOM_LEVEL_BUTTONS[button].ApplyTo(*Generation::Instance());
    StateGame* game = StateGame::Instance();
    game->gameType = StateGame::GameType::Generate;
    game->SetStage(0);
    AnimateToLevelSelect();
}

void StateStageSelect::OnBackPressed() {
    if (!_InState) return;
    _InState = false;
    GSM::Instance()->PopState();
}

void StateStageSelect::AnimateToLevelSelect() {
    if (!_InState) return;
    _InState = false;
    GSM::Instance()->PushState(GSM::GameState::LevelSelect);
}
