// The daily screen's loading view: the bar that follows today's generation, its completion fade-over and
// the hand-over to the set buttons.
#pragma once
#include "core/StateBinding.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

#include <functional>
#include <vector>

class CellButtonMesh;
class UIGroupAlpha;
class UIText;

// Lives on an object that stays active while the screen is hidden, so its completion routine finishes
// wherever the player is. The three groups start faded out; entering the daily screen shows the
// preparing text and the bar, which runs after the generation's progress at no more than
// (LOAD_BAR_TARGET - LOAD_BAR_START) per LOAD_BAR_MIN_TIME seconds. Once it has reached the end the
// texts swap and fade, and the sets group fades in. Returning to the screen from one above it shows the
// sets at once. Set the fields, then call Bind.
class DailyLoadingView : public Behaviour {
public:
    static constexpr float kLoadBarStart = 0.5f;
    static constexpr float kLoadBarTarget = 3.0f;
    static constexpr float kLoadBarMinTime = 0.5f;
    // The completion routine's steps, in seconds.
    static constexpr float kTextFade = 0.225f;
    static constexpr float kDoneHold = 0.45f;
    static constexpr float kCanvasFade = 0.45f;

    // Called when the sets are ready to show (the daily screen fills its set buttons).
    std::function<void()> loadingComplete;
    UIGroupAlpha* canvasLoading = nullptr;
    UIGroupAlpha* canvasLoadingBar = nullptr;
    UIGroupAlpha* canvasButtonsAndStages = nullptr;
    UIText* labelDone = nullptr;
    UIText* labelPrep = nullptr;
    CellButtonMesh* loadingBar = nullptr;
    std::vector<GameObject*> disableOnLoadingComplete;

    // Subscribes to the daily screen's state and to the daily schedule's events; fades the groups out.
    void Bind();

    bool IsLoadingComplete() const { return isLoadingComplete_; }
    float LoadingLength() const { return loadingLength_; }

    void OnDailyEnter();
    void OnDailyGainedFocus();
    void OnDailyExit();
    void OnGenerationStarted();
    void OnGenerationProgressed();
    void OnLoadingBarAnimComplete();
    void DoLoadingCompleteAndShowUI();

    void OnDestroy() override;

private:
    Routine LoadingComplete();
    void SetLength(float length);
    void StopAnimations();
    Tween Fade(std::function<float()> get, std::function<void(float)> set, float to, float seconds);

    Tween tweenerLoading_;
    float loadingLength_ = kLoadBarStart;
    std::vector<Tween> tweenerList_;
    bool isLoadingComplete_ = false;
    RoutineId completion_ = 0;
    StateBinding binding_;
    bool bound_ = false;
};
