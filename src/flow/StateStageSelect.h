// The set chooser (interim): the campaign sets as a grid of text buttons, and three random-level buttons.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "engine/Routine.h"

#include <string>
#include <unordered_set>
#include <vector>

class TextButton;
class TextLabel;

// The StageSelect state's screen. Each set shows its state: "A ✓" when complete, "B 07/25" while
// open, "C 005" (the trytes it needs) while locked; a locked set does not start. The sets open are
// TryteManager::NumStagesUnlocked() after its progression repair, rebuilt on every entry. Escape (or
// the back button) goes back to the main menu.
class StateStageSelect : public MonoSingleton<StateStageSelect> {
public:
    enum class ButtonState { Done, Open, Locked };

    // The label of set `stage` in a state: "A ✓", "A 07/25" or "A 005".
    static std::string ButtonText(const std::string& stage_id, ButtonState state, int done, int levels,
                                  int to_unlock);

    void OnStageButtonPressed(int stage);
    void OnRandomPressed(int button);
    void OnBackPressed();
    void AnimateToLevelSelect();

    bool InState() const { return _InState; }
    const std::vector<TextButton*>& stage_buttons() const { return _buttons; }
    TextButton* random_button(int i) const { return _random[size_t(i)]; }
    ButtonState StateOf(int stage) const;

    void Init() override;
    void OnDestroy() override;

private:
    void OnStageSelectEnter();
    void OnStageSelectUpdate();
    void OnStageSelectExit();
    void Open();
    void SpawnButtons();
    void UpdateButtons();

    GameObject* _screen = nullptr;
    TextLabel* _title = nullptr;
    TextLabel* _count_caption = nullptr;
    TextLabel* _count = nullptr;
    TextLabel* _hint = nullptr;
    TextLabel* _random_caption = nullptr;
    TextButton* _btn_back = nullptr;
    std::vector<TextButton*> _buttons;
    std::vector<ButtonState> _states;
    TextButton* _random[3] = {nullptr, nullptr, nullptr};
    bool _InState = false;
    // Grid positions without background cell: all but the bottom row's last three.
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
};
