// The scrolling list of campaign sets on stage selection, with the marker under the last open set.
#pragma once
#include "core/BetterList.h"
#include "engine/Scene.h"

#include <functional>

class Pool;
class SetButton;
class UIRect;
class UIScrollView;
class UIText;

// On the list's viewport object (with its UIScrollView). One button per campaign set, spawned once from
// the pool; UpdateButtons (on every entry) shows the open sets, refreshes them, and puts the marker with
// the trytes the next set needs in the row after them.
class SetList : public Behaviour {
public:
    UIRect* toUnlockTransform = nullptr;
    UIText* toUnlockText = nullptr;
    UIRect* content = nullptr;
    UIScrollView* scrollRect = nullptr;
    Pool* stagePool = nullptr;
    BetterList<SetButton*> buttons;
    bool buttonsSpawned = false;
    // What a button's press leads to (the screen's slide to level selection).
    std::function<void()> toLevelSelect;
    // Whether the screen takes presses now.
    std::function<bool()> ownerReady;

    // The sets open now (after the tryte counter's repair), as the last UpdateButtons saw them.
    int OpenSets() const { return open_; }
    // The trytes needed, written with at least three digits ("005", "120").
    static std::string UnlockText(int toUnlock);

    void SpawnButtons();
    void UpdateButtons();
    // Brings button i into the viewport.
    void ScrollTo(int i);
    void OnEnter();
    void OnExit();

    void Awake() override;
    void Start() override;

private:
    int open_ = 0;
};
