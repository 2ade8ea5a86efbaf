// The main menu: the title letters, begin, daily, exit, palette, about and mute, and the hidden letter codes.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "ui/KeyFocus.h"

#include <functional>
#include <string>
#include <unordered_set>

class GameObject;
class QuitPrompt;
class TavoButtonNEW2;
class UIGraphic;
class UIText;

// The Menu state's screen, the bottom of the stack. Which buttons show depends on the first run, the
// platform and the tryte count, and is rebuilt on every entry (InitMenuView). Presses that change the
// screen need the state current and the menu ready (0.5 s after start, and the start-up screen done);
// the title letters always work and feed a letter buffer that recognises three codes. The keys move a
// focus among the buttons (KeyFocus); Escape asks before quitting (QuitPrompt), the menu key is about.
class StateMenu : public MonoSingleton<StateMenu> {
public:
    static constexpr int _max_code = 20;
    static constexpr const char* _code_unlock_basic = "VVOOTTAA";
    static constexpr const char* _code_unlock_all = "OATVVOTAOTVA";
    static constexpr const char* _code_sync_save_with_steamach = "TOVAOTAV";
    static inline bool DEBUG_CODE = false;
    // Whether the start-up screen has handed over; unset means there is none.
    static inline std::function<bool()> loadingComplete;

    GameObject* _label_tryte = nullptr;
    UIGraphic* _mute_mesh = nullptr;
    TavoButtonNEW2* _btn_begin = nullptr;
    TavoButtonNEW2* _btn_daily = nullptr;
    TavoButtonNEW2* _btn_exit = nullptr;
    TavoButtonNEW2* _btn_palette = nullptr;
    TavoButtonNEW2* _btn_about = nullptr;
    TavoButtonNEW2* _btn_mute = nullptr;
    TavoButtonNEW2* _btn_letters[4] = {nullptr, nullptr, nullptr, nullptr};
    float _game_init_delay = 0.5f;

    void InitMenuView();
    bool menu_ready() const;
    bool InState() const { return _InState; }
    const std::string& curr_code() const { return _curr_code; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    KeyFocus& keys() { return _keys; }
    QuitPrompt* quitPrompt() const { return _quit_prompt; }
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
    void OnDestroy() override;

private:
    StateBinding _binding;
    void OnMenuEnter();
    void OnMenuUpdate();
    void OnMenuExit();
    void OnLetter(char letter);
    void TestSecretCode();
    void Show(GameObject* object, const std::vector<IntVector2>& cells, bool shown);
    void UpdateMuteMesh();
    Routine ReadyAfterDelay();

    bool _InState = false;
    std::unordered_set<IntVector2> _IgnoreList;
    KeyFocus _keys;
    QuitPrompt* _quit_prompt = nullptr;
    bool _game_is_ready = false;
    std::string _curr_code;
};
