// The scrolling list of campaign sets on stage selection, with the marker under the last open set.
#pragma once
#include "core/BetterList.h"
#include "engine/Scene.h"

#include <functional>

class Pool;
class StageButtonNEW;
class UIRect;
class UIScrollView;
class UIText;

// On the list's viewport object (with its UIScrollView). One button per campaign set, spawned once from
// the pool; UpdateButtons (on every entry) shows the open sets, refreshes them, and puts the marker with
// the trytes the next set needs in the row after them.
class StageScrollNEW : public Behaviour {
public:
    UIRect* to_unlock_transform = nullptr;
    UIText* to_unlock_text = nullptr;
    UIRect* content = nullptr;
    UIScrollView* _scroll_rect = nullptr;
    Pool* _stage_pool = nullptr;
    BetterList<StageButtonNEW*> _buttons;
    bool _buttons_spawned = false;
    // What a button's press leads to (the screen's slide to level selection).
    std::function<void()> to_level_select;
    // Whether the screen takes presses now.
    std::function<bool()> owner_ready;

    // The sets open now (after the tryte counter's repair), as the last UpdateButtons saw them.
    int OpenSets() const { return _open; }
    // The trytes needed, written with at least three digits ("005", "120").
    static std::string UnlockText(int to_unlock);

    void SpawnButtons();
    void UpdateButtons();
    // Brings button i into the viewport.
    void ScrollTo(int i);
    void OnEnter();
    void OnExit();

    void Awake() override;
    void Start() override;

private:
    int _open = 0;
};
