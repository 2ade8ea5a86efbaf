// The main menu.
#include "flow/StateMenu.h"

#include "core/ScreenStack.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "flow/MenuLayout.h"
#include "flow/MenuScreen.h"
#include "flow/QuitPrompt.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "music/MusicController.h"
#include "progress/SaveData.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "ui/AboutIconMesh.h"
#include "ui/HexButton.h"
#include "ui/MuteIconMesh.h"
#include "ui/TriangleIconMesh.h"
#include "ui/TryteLabel.h"
#include "ui/UIBuild.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

namespace {
using L = MenuLayout::Item;

// Places a button from its layout entry and hooks it to a menu handler. A non-empty literal
// replaces the text of the entry's term, as the four letters need; the others keep the term.
HexButton* TextButton(GameObject* root, const L& item, float font, void (StateMenu::*handler)(),
                      StateMenu* menu, const std::string& literal = "") {
    UIBuild::BuiltButton b = UIBuild::Button(root, item.name, item.term, item.width, 1, font);
    if (!literal.empty()) b.label->SetText(literal);
    MenuScreen::Pin(b.object, item.grid);
    b.button->eventClick.Add(menu, handler);
    return b.tavo;
}

// Like TextButton, with a mesh of the given type as its face. iconOut hands the mesh back to
// callers that tune or recolour it; made is read right after the build, so the callback has to run
// within that call.
template <class Icon>
HexButton* IconButton(GameObject* root, const L& item, void (StateMenu::*handler)(), StateMenu* menu,
                      UIGraphic** iconOut = nullptr) {
    UIGraphic* made = nullptr;
    UIBuild::BuiltButton b = UIBuild::IconButton(
        root, item.name,
        [&made](GameObject* p) {
            Icon* icon = UIBuild::Graphic<Icon>(p, "Icon", UIBuild::COL::POSITIVE);
            icon->RectTransform()->sizeDelta = {0.6f, 0.6f};
            made = icon;
            return static_cast<UIGraphic*>(icon);
        },
        item.width);
    MenuScreen::Pin(b.object, item.grid);
    b.button->eventClick.Add(menu, handler);
    if (iconOut) *iconOut = made;
    return b.tavo;
}

// Without a tryte manager the count is 0, so the items that depend on it stay hidden.
int Trytes(const GameParts& parts) {
    return parts.trytes ? parts.trytes->GetTryteCount() : 0;
}
// No save data counts as a first run: the menu shows its reduced form and begin leads straight
// into the first level.
bool FirstRun(const GameParts& parts) {
    return !parts.save || parts.save->IsFirstBoot();
}
} // namespace

void StateMenu::Init() {
    BindScreen(
        Screen::kMenu, [this] { OnMenuEnter(); }, [this] { OnMenuUpdate(); }, [this] { OnMenuExit(); });

    using namespace MenuLayout;
    GameObject* root = MenuScreen::Root(GetScene(), "Menu Screen");
    // In the order of kLetters and kLetterText, since one index picks the entry, the handler and
    // the text.
    void (StateMenu::*letters[4])() = {&StateMenu::OnClickT, &StateMenu::OnClickA, &StateMenu::OnClickV,
                                       &StateMenu::OnClickO};
    for (int i = 0; i < 4; ++i)
        btnLetters[i] = TextButton(root, kLetters[i], kLetterFont, letters[i], this, kLetterText[i]);
    // The letters and begin are not switched by InitMenuView, so their cells are entered once
    // here; the cells of the other items come and go in Show.
    for (const L& item : kLetters)
        for (IntVector2 c : item.cells) ignoreList_.insert(c);
    for (IntVector2 c : kBegin.cells) ignoreList_.insert(c);

    UIText* trytes = UIBuild::Text(root, kTrytes.name, "", kFont);
    trytes->RectTransform()->sizeDelta = {kTrytes.width, 0.6f};
    trytes->GetGameObject()->AddComponent<TryteLabel>();
    MenuScreen::Pin(trytes->GetGameObject(), kTrytes.grid);
    labelTryte = trytes->GetGameObject();

    btnBegin = TextButton(root, kBegin, kFont, &StateMenu::OnBeginPressed, this);
    btnDaily = TextButton(root, kDaily, kFont, &StateMenu::OnDailyPressed, this);
    btnExit = TextButton(root, kExit, kFont, &StateMenu::OnExitPressed, this);
    UIGraphic* palette = nullptr;
    btnPalette = IconButton<TriangleIconMesh>(root, kPalette, &StateMenu::OnPalettePressed, this, &palette);
    // At its board size the triangle would fill the whole button; as an icon it sits inside the outline.
    if (auto* tri = dynamic_cast<TriangleIconMesh*>(palette)) {
        tri->triScale = 0.45f;
        tri->SetAllDirty();
    }
    UIGraphic* about = nullptr;
    btnAbout = IconButton<AboutIconMesh>(root, kAbout, &StateMenu::OnAboutPressed, this, &about);
    // Three separate bars read as a menu; touching they read as one block.
    if (auto* bars = dynamic_cast<AboutIconMesh*>(about)) {
        bars->boxHeight = 0.12f;
        bars->boxSpacing = 1.8f;
        bars->SetAllDirty();
    }
    btnMute = IconButton<MuteIconMesh>(root, kMute, &StateMenu::OnMutePressed, this, &muteMesh);
    MenuScreen::ShowOnlyIn(root, Screen::kMenu);

    keys_.rows = [this](KeyFocus::Rows& rows) {
        rows.push_back({btnLetters[0], btnLetters[1], btnLetters[2], btnLetters[3]});
        rows.push_back({btnBegin});
        rows.push_back({btnDaily});
        rows.push_back({btnExit});
        rows.push_back({btnPalette, btnAbout, btnMute});
    };
    // Return without a focus begins, as the largest button on the screen.
    keys_.start = [this] { return btnBegin; };
    quitPrompt_ = GetScene().CreateObject("Quit Prompt", GetGameObject())->AddComponent<QuitPrompt>();
    quitPrompt_->quit = [this] { OnExitPressed(); };
}

void StateMenu::Start() {
    StartRoutine(ReadyAfterDelay());
}

// Until gameInitDelay seconds have passed MenuReady stays false, so the keys and the presses that
// check it do nothing.
Routine StateMenu::ReadyAfterDelay() {
    gameIsReady_ = false;
    co_await Wait::Seconds(gameInitDelay);
    gameIsReady_ = true;
}

// An unset loadingComplete counts as loaded, leaving only the delay to wait for.
bool StateMenu::MenuReady() const {
    return gameIsReady_ && (!loadingComplete || loadingComplete());
}

// Keeps an item and its cells in ignoreList_ in step; the cells are updated even without an
// object. Hiding erases them outright, so two items must not list the same cell, or hiding one
// would drop it for the other.
void StateMenu::Show(GameObject* object, const std::vector<IntVector2>& cells, bool shown) {
    if (object) object->SetActive(shown);
    for (IntVector2 c : cells) {
        if (shown)
            ignoreList_.insert(c);
        else
            ignoreList_.erase(c);
    }
}

void StateMenu::UpdateMuteMesh() {
    if (!muteMesh || !SaveData::Exists()) return;
    muteMesh->SetAlpha(parts_.save->IsMuted() ? MenuLayout::kMutedAlpha : MenuLayout::kSoundAlpha);
}

// Works out afresh which items the save data and tryte count allow, so it can run again while the
// menu is open, as it does after a code grants trytes. The first run leaves out exit, mute and
// about. Enter comes last because it takes the ignoreList_ that the Show calls have just updated.
void StateMenu::InitMenuView() {
    using namespace MenuLayout;
    UpdateMuteMesh();
    const bool first = FirstRun(parts_);
    const int trytes = Trytes(parts_);
    Show(btnExit ? btnExit->GetGameObject() : nullptr, kExit.cells, !Display::Get().IsMobile() && !first);
    Show(btnMute ? btnMute->GetGameObject() : nullptr, kMute.cells, !first);
    Show(btnAbout ? btnAbout->GetGameObject() : nullptr, kAbout.cells, !first);
    // OnDailyPressed checks the same two conditions again, and OnPalettePressed those of the
    // palette, so a change belongs in both places.
    Show(btnDaily ? btnDaily->GetGameObject() : nullptr, kDaily.cells,
         trytes >= TryteManager::kUnlockDaily && MenuScreen::IsAnswered(GetScene(), Screen::kDailySelect));
    Show(btnPalette ? btnPalette->GetGameObject() : nullptr, kPalette.cells,
         trytes >= TryteManager::kUnlockPalette &&
             MenuScreen::IsAnswered(GetScene(), Screen::kPaletteSelect));
    Show(labelTryte, kTrytes.cells, trytes >= 1);
    MenuScreen::Enter(parts_, &ignoreList_);
}

void StateMenu::OnMenuEnter() {
    inState_ = true;
    InitMenuView();
    keys_.Enter();
}

void StateMenu::OnMenuExit() {
    inState_ = false;
    keys_.Leave();
    if (quitPrompt_) quitPrompt_->Hide();
}

// One reader takes the input of a frame: an open prompt first, then Escape, then Menu, then the
// focus keys. Returning right after Show keeps the Escape that opened the prompt from reaching it
// in the same frame.
void StateMenu::OnMenuUpdate() {
    if (!inState_ || !MenuReady()) return;
    if (quitPrompt_->IsShown()) {
        quitPrompt_->TakeInput();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        quitPrompt_->Show();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Menu))
        OnAboutPressed();
    else
        keys_.Update();
}

// Tells, without acting, whether this key would quit now. An open prompt decides for itself;
// otherwise only Return, keypad Enter or Space with the focus on exit count. Escape gives false
// there, as it merely opens the prompt.
bool StateMenu::KeyQuits(KeyCode key) const {
    if (!inState_ || !MenuReady()) return false;
    if (quitPrompt_->IsShown()) return quitPrompt_->KeyQuits(key);
    const bool press = key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Space;
    return press && btnExit && keys_.Focused() == btnExit;
}

void StateMenu::OnBeginPressed() {
    if (!inState_ || !MenuReady()) return;
    // Cleared before the slide, so a second press cannot start another transition meanwhile.
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Left, {2, 0, 0}, [this] {
        ScreenStack* gsm = parts_.stack;
        if (FirstRun(parts_)) {
            // The first level at once, with the set and level lists under it as the way back.
            gsm->PushNow(Screen::kSetSelect);
            gsm->PushNow(Screen::kLevelSelect);
            StateGame* game = parts_.game;
            // The set comes before the level, because SetLevel checks its index against the set,
            // and both come before the push that enters the Game state.
            game->SetStage(0);
            game->SetLevel(0);
            gsm->PushNow(Screen::kGame);
        } else
            gsm->PushState(Screen::kSetSelect);
    });
}

void StateMenu::OnAboutPressed() {
    // The first-run check matters for the Menu key, which calls this directly although the button
    // is hidden then.
    if (!inState_ || !MenuReady() || FirstRun(parts_)) return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Down, {0, 2, 0},
                           [this] { parts_.stack->PushState(Screen::kSettings); });
}

void StateMenu::OnDailyPressed() {
    if (!inState_ || !MenuReady() || Trytes(parts_) < TryteManager::kUnlockDaily ||
        !MenuScreen::IsAnswered(GetScene(), Screen::kDailySelect))
        return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Up, {0, -2, 0},
                           [this] { parts_.stack->PushState(Screen::kDailySelect); });
}

void StateMenu::OnPalettePressed() {
    if (!inState_ || !MenuReady() || Trytes(parts_) < TryteManager::kUnlockPalette ||
        !MenuScreen::IsAnswered(GetScene(), Screen::kPaletteSelect))
        return;
    inState_ = false;
    MenuScreen::Transition(parts_, GameView::AnimateDir::Right, {-2, 0, 0},
                           [this] { parts_.stack->PushState(Screen::kPaletteSelect); });
}

// Reached from the exit button and the quit prompt. Clearing inState_ stops the menu from handling
// further keys once quitting is requested.
void StateMenu::OnExitPressed() {
    Log::Info("Exiting TAVO");
    inState_ = false;
    Display::Get().Quit();
}

void StateMenu::OnMutePressed() {
    if (!SaveData::Exists()) return;
    SaveData* prefs = parts_.save;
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
    if (debugCode) Log::Info(std::string("clicked ") + letter);
    currCode_.push_back(letter);
    TestSecretCode();
}

// Looks for each code anywhere in the recent letters, so wrong letters before it do no harm.
void StateMenu::TestSecretCode() {
    // Emptying the buffer means a code has to be entered anew to count again, and rebuilding the
    // view shows newly unlocked buttons at once.
    auto grant = [this](int amount) {
        parts_.trytes->AddTryte(amount);
        currCode_.clear();
        InitMenuView();
        if (MusicController::Exists()) MusicController::Instance()->PlayNote(1);
    };
    if (currCode_.find(kCodeUnlockBasic) != std::string::npos) {
        Log::Info("CODE success: 20 trytes");
        // Grants only below 20: a count of 19 has 20 more added, a count of 20 gets nothing. The
        // manager is checked first, as grant uses it directly.
        if (TryteManager::Exists() && Trytes(parts_) < 20) grant(20);
    }
    if (currCode_.find(kCodeUnlockAll) != std::string::npos) {
        Log::Info("CODE success: all trytes");
        if (TryteManager::Exists() && Trytes(parts_) <= 998) grant(999);
    }
    if (currCode_.find(kCodeSyncSaveWithSteamach) != std::string::npos) Log::Info("CODE success: steam sync");
    // One letter is added per call, so dropping the oldest at kMaxCode leaves kMaxCode - 1 and the
    // next test sees kMaxCode again; a longer code could never match.
    if (int(currCode_.size()) >= kMaxCode) currCode_.erase(0, 1);
}
