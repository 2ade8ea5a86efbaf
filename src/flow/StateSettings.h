// The settings screen: language and about, the swipe-animation switch, deleting all data, and on a
// desktop the screen resolution and full screen.
#pragma once
#include "core/IntVector2.h"
#include "engine/Display.h"
#include "engine/Routine.h"
#include "flow/ScreenState.h"

#include <string>
#include <unordered_set>
#include <vector>

class GameObject;
class HexButton;
class UIText;

// The Settings state of the game-state manager. Keys while in the state: escape is back, the others move
// a focus over every button and press it (KeyFocus). Delete counts down: the first press asks, four more
// count 3, 2, 1, 0 and the sixth deletes everything (StartResetAll) and returns to the menu; leaving starts
// over. Resolutions are the display's, sorted and without repeated sizes (the highest refresh rate of a size
// stays); left and right wrap, apply sets the chosen size with the chosen full-screen flag.
class StateSettings : public ScreenState<StateSettings> {
public:
    explicit StateSettings(const GameParts& parts) : ScreenState(parts) {}

    static int CompareResolutions(const Resolution& x, const Resolution& y);
    // Sorted, one entry per size (the highest refresh rate of each).
    static std::vector<Resolution> Deduplicate(std::vector<Resolution> all);

    void BackPressed();
    void AboutPressed();
    void LanguagePressed();
    void DeleteSavePressed();
    void AnimationPressed();
    void FullscreenPressed();
    void ResolutionLeftPressed();
    void ResolutionRightPressed();
    void ResolutionApplyPressed();

    int DeleteStep() const { return deleteSaveConfirm_; }
    const std::vector<Resolution>& Resolutions() const { return resolutions_; }
    int SelectedResolution() const { return selectedResolution_; }
    bool IsFullscreen() const { return isFullscreen_; }

    HexButton* btnBack = nullptr;
    HexButton* btnAbout = nullptr;
    HexButton* btnLanguage = nullptr;
    HexButton* btnDelete = nullptr;
    HexButton* btnAnimation = nullptr;
    HexButton* btnFullscreen = nullptr;
    HexButton* btnApply = nullptr;
    HexButton* btnResolutionLeft = nullptr;
    HexButton* btnResolutionRight = nullptr;
    GameObject* animationToggle = nullptr;
    GameObject* screenOptionsContainer = nullptr;
    GameObject* fullscreenToggle = nullptr;
    UIText* lblResolution = nullptr;
    UIText* deleteSave = nullptr;

    void Init() override;
    void Start() override;

private:
    void Build();
    void OnSettingsEnter();
    void OnSettingsUpdate();
    void OnSettingsExit();
    void ShowResolution();
    void RefreshToggles();
    Routine ResetRoutine();

    GameObject* root_ = nullptr;
    int deleteSaveConfirm_ = 0;
    IntVector2 gridSize_{4, 8};
    bool isFullscreen_ = false;
    std::vector<Resolution> resolutions_;
    int selectedResolution_ = 0;
    bool activated_ = false;
};
