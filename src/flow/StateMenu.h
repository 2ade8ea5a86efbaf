// The main menu: the title letters, begin, daily, exit, palette, about and mute, and the hidden letter codes.
#pragma once
#include "core/IntVector2.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "flow/ScreenState.h"

#include <functional>
#include <string>
#include <unordered_set>

class GameObject;
class QuitPrompt;
class HexButton;
class UIGraphic;
class UIText;

// The Menu state's screen, the bottom of the stack. Which buttons show depends on the first run, the
// platform and the tryte count, and is rebuilt on every entry (InitMenuView). Presses that change the
// screen need the state current and the menu ready (0.5 s after start, and the start-up screen done);
// the title letters always work and feed a letter buffer that recognises three codes. The keys move a
// focus among the buttons (KeyFocus); Escape asks before quitting (QuitPrompt), the menu key is about.
class StateMenu : public ScreenState<StateMenu> {
public:
    explicit StateMenu(const GameParts& parts) : ScreenState(parts) {}

    static constexpr int kMaxCode = 20;
    static constexpr const char* kCodeUnlockBasic = "VVOOTTAA";
    static constexpr const char* kCodeUnlockAll = "OATVVOTAOTVA";
    static constexpr const char* kCodeSyncSaveWithSteamach = "TOVAOTAV";
    static inline bool debugCode = false;
    // Whether the start-up screen has handed over; unset means there is none.
    static inline std::function<bool()> loadingComplete;

    GameObject* labelTryte = nullptr;
    UIGraphic* muteMesh = nullptr;
    HexButton* btnBegin = nullptr;
    HexButton* btnDaily = nullptr;
    HexButton* btnExit = nullptr;
    HexButton* btnPalette = nullptr;
    HexButton* btnAbout = nullptr;
    HexButton* btnMute = nullptr;
    HexButton* btnLetters[4] = {nullptr, nullptr, nullptr, nullptr};
    float gameInitDelay = 0.5f;

    void InitMenuView();
    bool MenuReady() const;
    const std::string& CurrCode() const { return currCode_; }
    QuitPrompt* GetQuitPrompt() const { return quitPrompt_; }
    // Whether this key, pressed now, would quit the game (scripted play keeps random keys from it).
    bool KeyQuits(KeyCode key) const;

    void OnBeginPressed();
    void OnDailyPressed();
    void OnPalettePressed();
    void OnAboutPressed();
    void OnExitPressed();
    void OnMutePressed();
    void OnClickT();
    void OnClickA();
    void OnClickV();
    void OnClickO();

    void Init() override;
    void Start() override;

private:
    void OnMenuEnter();
    void OnMenuUpdate();
    void OnMenuExit();
    void OnLetter(char letter);
    void TestSecretCode();
    void Show(GameObject* object, const std::vector<IntVector2>& cells, bool shown);
    void UpdateMuteMesh();
    Routine ReadyAfterDelay();

    QuitPrompt* quitPrompt_ = nullptr;
    bool gameIsReady_ = false;
    std::string currCode_;
};
