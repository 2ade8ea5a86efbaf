// The main menu.
#include "flow/StateMenu.h"

#include "core/GSM.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "flow/MenuLayout.h"
#include "flow/MenuScreen.h"
#include "flow/QuitPrompt.h"
#include "music/MusicController.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUIMeshAbout.h"
#include "ui/TavoUIMeshMute.h"
#include "ui/TavoUIMeshTri.h"
#include "ui/TryteLabelNEW.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

namespace {
using L = MenuLayout::Item;

TavoButtonNEW2* TextButton(GameObject* root, const L& item, float font, void (StateMenu::*handler)(),
                           StateMenu* menu, const std::string& literal = "") {
    UIBuild::HexButton b = UIBuild::Button(root, item.name, item.term, item.width, 1, font);
    if (!literal.empty()) b.label->SetText(literal);
    MenuScreen::Pin(b.object, item.grid);
    b.button->EventClick.Add(menu, handler);
    return b.tavo;
}

template <class Icon>
TavoButtonNEW2* IconButton(GameObject* root, const L& item, void (StateMenu::*handler)(), StateMenu* menu,
                           UIGraphic** icon_out = nullptr) {
    UIGraphic* made = nullptr;
    UIBuild::HexButton b = UIBuild::IconButton(
        root, item.name,
        [&made](GameObject* p) {
            Icon* icon = UIBuild::Graphic<Icon>(p, "Icon", UIBuild::COL::POSITIVE);
            icon->rectTransform()->sizeDelta = {0.6f, 0.6f};
            made = icon;
            return static_cast<UIGraphic*>(icon);
        },
        item.width);
    MenuScreen::Pin(b.object, item.grid);
    b.button->EventClick.Add(menu, handler);
    if (icon_out) *icon_out = made;
    return b.tavo;
}

int Trytes() {
    return TryteManager::Exists() ? TryteManager::Instance()->GetTryteCount() : 0;
}
bool FirstRun() {
    return !PlayerPrefsManager::Exists() || PlayerPrefsManager::Instance()->IsFirstBoot();
}
} // namespace

void StateMenu::Init() {
    EventState& s = GSM::Instance()->GetState(GSM::GameState::Menu);
    _binding.BindScreen(
        &s, [this] { OnMenuEnter(); }, [this] { OnMenuUpdate(); }, [this] { OnMenuExit(); });

    using namespace MenuLayout;
    GameObject* root = MenuScreen::Root(scene(), "Menu Screen");
    void (StateMenu::*letters[4])() = {&StateMenu::OnClickT, &StateMenu::OnClickA, &StateMenu::OnClickV,
                                       &StateMenu::OnClickO};
    for (int i = 0; i < 4; ++i)
        _btn_letters[i] = TextButton(root, LETTERS[i], LETTER_FONT, letters[i], this, LETTER_TEXT[i]);
    for (const L& item : LETTERS)
        for (IntVector2 c : item.cells) _IgnoreList.insert(c);
    for (IntVector2 c : BEGIN.cells) _IgnoreList.insert(c);

    UIText* trytes = UIBuild::Text(root, TRYTES.name, "", FONT);
    trytes->rectTransform()->sizeDelta = {TRYTES.width, 0.6f};
    trytes->gameObject()->AddComponent<TryteLabelNEW>();
    MenuScreen::Pin(trytes->gameObject(), TRYTES.grid);
    _label_tryte = trytes->gameObject();

    _btn_begin = TextButton(root, BEGIN, FONT, &StateMenu::OnBeginPressed, this);
    _btn_daily = TextButton(root, DAILY, FONT, &StateMenu::OnDailyPressed, this);
    _btn_exit = TextButton(root, EXIT, FONT, &StateMenu::OnExitPressed, this);
    UIGraphic* palette = nullptr;
    _btn_palette = IconButton<TavoUIMeshTri>(root, PALETTE, &StateMenu::OnPalettePressed, this, &palette);
    // At its board size the triangle would fill the whole button; as an icon it sits inside the outline.
    if (auto* tri = dynamic_cast<TavoUIMeshTri*>(palette)) {
        tri->tri_scale = 0.45f;
        tri->SetAllDirty();
    }
    UIGraphic* about = nullptr;
    _btn_about = IconButton<TavoUIMeshAbout>(root, ABOUT, &StateMenu::OnAboutPressed, this, &about);
    // Three separate bars read as a menu; touching they read as one block.
    if (auto* bars = dynamic_cast<TavoUIMeshAbout*>(about)) {
        bars->box_height = 0.12f;
        bars->box_spacing = 1.8f;
        bars->SetAllDirty();
    }
    _btn_mute = IconButton<TavoUIMeshMute>(root, MUTE, &StateMenu::OnMutePressed, this, &_mute_mesh);
    MenuScreen::ShowOnlyIn(root, GSM::GameState::Menu);

    _keys.rows = [this](KeyFocus::Rows& rows) {
        rows.push_back({_btn_letters[0], _btn_letters[1], _btn_letters[2], _btn_letters[3]});
        rows.push_back({_btn_begin});
        rows.push_back({_btn_daily});
        rows.push_back({_btn_exit});
        rows.push_back({_btn_palette, _btn_about, _btn_mute});
    };
    // Return without a focus begins, as the largest button on the screen.
    _keys.start = [this] { return _btn_begin; };
    _quit_prompt = scene().CreateObject("Quit Prompt", gameObject())->AddComponent<QuitPrompt>();
    _quit_prompt->quit = [this] { OnExitPressed(); };
}

void StateMenu::Start() {
    StartRoutine(ReadyAfterDelay());
}

Routine StateMenu::ReadyAfterDelay() {
    _game_is_ready = false;
    co_await Wait::Seconds(_game_init_delay);
    _game_is_ready = true;
}

void StateMenu::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StateMenu>::OnDestroy();
}

bool StateMenu::menu_ready() const {
    return _game_is_ready && (!loadingComplete || loadingComplete());
}

void StateMenu::Show(GameObject* object, const std::vector<IntVector2>& cells, bool shown) {
    if (object) object->SetActive(shown);
    for (IntVector2 c : cells) {
        if (shown)
            _IgnoreList.insert(c);
        else
            _IgnoreList.erase(c);
    }
}

void StateMenu::UpdateMuteMesh() {
    if (!_mute_mesh || !PlayerPrefsManager::Exists()) return;
    _mute_mesh->SetAlpha(PlayerPrefsManager::Instance()->IsMuted() ? MenuLayout::MUTED_ALPHA
                                                                   : MenuLayout::SOUND_ALPHA);
}

void StateMenu::InitMenuView() {
    using namespace MenuLayout;
    UpdateMuteMesh();
    const bool first = FirstRun();
    const int trytes = Trytes();
    Show(_btn_exit ? _btn_exit->gameObject() : nullptr, EXIT.cells, !Display::Get().isMobile() && !first);
    Show(_btn_mute ? _btn_mute->gameObject() : nullptr, MUTE.cells, !first);
    Show(_btn_about ? _btn_about->gameObject() : nullptr, ABOUT.cells, !first);
    Show(_btn_daily ? _btn_daily->gameObject() : nullptr, DAILY.cells,
         trytes >= TryteManager::UNLOCK_DAILY &&
             MenuScreen::IsAnswered(scene(), GSM::GameState::DailySelect));
    Show(_btn_palette ? _btn_palette->gameObject() : nullptr, PALETTE.cells,
         trytes >= TryteManager::UNLOCK_PALETTE &&
             MenuScreen::IsAnswered(scene(), GSM::GameState::PaletteSelect));
    Show(_label_tryte, TRYTES.cells, trytes >= 1);
    MenuScreen::Enter(&_IgnoreList);
}

void StateMenu::OnMenuEnter() {
    _InState = true;
    InitMenuView();
    _keys.Enter();
}

void StateMenu::OnMenuExit() {
    _InState = false;
    _keys.Leave();
    if (_quit_prompt) _quit_prompt->Hide();
}

void StateMenu::OnMenuUpdate() {
    if (!_InState || !menu_ready()) return;
    if (_quit_prompt->IsShown()) {
        _quit_prompt->TakeInput();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        _quit_prompt->Show();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Menu))
        OnAboutPressed();
    else
        _keys.Update();
}

bool StateMenu::KeyQuits(KeyCode key) const {
    if (!_InState || !menu_ready()) return false;
    if (_quit_prompt->IsShown()) return _quit_prompt->KeyQuits(key);
    const bool press = key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Space;
    return press && _btn_exit && _keys.focused() == _btn_exit;
}

void StateMenu::OnBeginPressed() {
    if (!_InState || !menu_ready()) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Left, {2, 0, 0}, [] {
        GSM* gsm = GSM::Instance();
        if (FirstRun())
            gsm->GoFromMenuToLevelOne();
        else
            gsm->PushState(GSM::GameState::StageSelect);
    });
}

void StateMenu::OnAboutPressed() {
    if (!_InState || !menu_ready() || FirstRun()) return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Down, {0, 2, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::Settings); });
}

void StateMenu::OnDailyPressed() {
    if (!_InState || !menu_ready() || Trytes() < TryteManager::UNLOCK_DAILY ||
        !MenuScreen::IsAnswered(scene(), GSM::GameState::DailySelect))
        return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Up, {0, -2, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::DailySelect); });
}

void StateMenu::OnPalettePressed() {
    if (!_InState || !menu_ready() || Trytes() < TryteManager::UNLOCK_PALETTE ||
        !MenuScreen::IsAnswered(scene(), GSM::GameState::PaletteSelect))
        return;
    _InState = false;
    MenuScreen::Transition(GameView::AnimateDir::Right, {-2, 0, 0},
                           [] { GSM::Instance()->PushState(GSM::GameState::PaletteSelect); });
}

void StateMenu::OnExitPressed() {
    Log::Info("Exiting TAVO");
    _InState = false;
    Display::Get().Quit();
}

void StateMenu::OnMutePressed() {
    if (!PlayerPrefsManager::Exists()) return;
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    prefs->SetMuted(!prefs->IsMuted());
    UpdateMuteMesh();
}

void StateMenu::OnClickT() {
    OnLetter('T');
}
void StateMenu::OnClickA() {
    OnLetter('A');
}
void StateMenu::OnClickV() {
    OnLetter('V');
}
void StateMenu::OnClickO() {
    OnLetter('O');
}

void StateMenu::OnLetter(char letter) {
    if (DEBUG_CODE) Log::Info(std::string("clicked ") + letter);
    _curr_code.push_back(letter);
    TestSecretCode();
}

void StateMenu::TestSecretCode() {
    auto grant = [this](int amount) {
        TryteManager::Instance()->AddTryte(amount);
        _curr_code.clear();
        InitMenuView();
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(1);
    };
    if (_curr_code.find(_code_unlock_basic) != std::string::npos) {
        Log::Info("CODE success: 20 trytes");
        if (TryteManager::Exists() && Trytes() < 20) grant(20);
    }
    if (_curr_code.find(_code_unlock_all) != std::string::npos) {
        Log::Info("CODE success: all trytes");
        if (TryteManager::Exists() && Trytes() <= 998) grant(999);
    }
    if (_curr_code.find(_code_sync_save_with_steamach) != std::string::npos)
        Log::Info("CODE success: steam sync");
    if (int(_curr_code.size()) >= _max_code) _curr_code.erase(0, 1);
}
