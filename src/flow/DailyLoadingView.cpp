// The daily screen's loading view.
#include "flow/DailyLoadingView.h"

#include "core/ScreenStack.h"
#include "flow/Screens.h"
#include "generation/DailySchedule.h"
#include "ui/CellButtonMesh.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

// Leads the screen from loading to the set buttons. Progress events aim a tween at a new bar
// length, the tween's end starts the LoadingComplete routine once the generation stands at 1, and
// that routine fades the texts and hands over through DoLoadingCompleteAndShowUI.
// isLoadingComplete_ makes later progress events do nothing, and completion_ keeps a second
// routine from starting beside the first. The pointer fields must be set before Bind, which writes
// to the groups at once.
void DailyLoadingView::Bind() {
    EventState* s = &ScreenStack::Instance()->GetState(Screen::kDailySelect);
    binding_.Bind(s, StateBinding::On::Enter, [this] { OnDailyEnter(); });
    binding_.Bind(s, StateBinding::On::GainedFocus, [this] { OnDailyGainedFocus(); });
    binding_.Bind(s, StateBinding::On::Exit, [this] { OnDailyExit(); });
    binding_.Bind(s, StateBinding::On::LostFocus, [this] { OnDailyExit(); });
    DailySchedule* online = DailySchedule::Instance();
    online->eventLevelGenerationStarted.Add(this, &DailyLoadingView::OnGenerationStarted);
    online->eventGenerationProgressed.Add(this, &DailyLoadingView::OnGenerationProgressed);
    bound_ = true;
    for (UIGroupAlpha* g : {canvasLoading, canvasLoadingBar, canvasButtonsAndStages}) g->alpha = 0;
}

void DailyLoadingView::OnDestroy() {
    // Before Bind nothing was subscribed, so there is nothing to take back.
    if (!bound_) return;
    if (ScreenStack::Exists()) binding_.Unbind();
    if (DailySchedule::Exists()) {
        DailySchedule::Instance()->eventLevelGenerationStarted.Remove(this,
                                                                      &DailyLoadingView::OnGenerationStarted);
        DailySchedule::Instance()->eventGenerationProgressed.Remove(
            this, &DailyLoadingView::OnGenerationProgressed);
    }
}

// The position is that of the bar's centre: at length 0.5 it is (0.5 - 3) / 2 = -1.25 and at
// length 3 it is 0, which puts the left end at -1.5 both times.
void DailyLoadingView::SetLength(float length) {
    loadingLength_ = length;
    loadingBar->width = length;
    loadingBar->RectTransform()->SetSize(loadingBar->Extent());
    // The bar fills its track from the left end.
    loadingBar->RectTransform()->anchoredPosition.x = (length - kLoadBarTarget) / 2;
    loadingBar->SetAllDirty();
}

// Stops the bar and the fades but not the completion routine, which OnDailyEnter stops separately.
void DailyLoadingView::StopAnimations() {
    tweenerLoading_.Kill();
    tweenerLoading_ = {};
    for (const Tween& t : tweenerList_) t.Kill();
    tweenerList_.clear();
}

void DailyLoadingView::OnDailyEnter() {
    isLoadingComplete_ = false;
    StopAnimations();
    // A completion still running from an earlier visit would show the sets over this one's loading.
    if (completion_) StopRoutine(completion_);
    // Zero means that no routine runs; any other value would keep OnLoadingBarAnimComplete from
    // starting one.
    completion_ = 0;
    for (GameObject* o : disableOnLoadingComplete) o->SetActive(true);
    labelPrep->alpha = 1;
    labelDone->alpha = 0;
    canvasLoading->alpha = 1;
    // Sets made on an earlier visit today: no generation starts to show the bar, so show it now.
    canvasLoadingBar->alpha = DailySchedule::Instance()->IsDailyLevelsReady() ? 1.0f : 0.0f;
    canvasButtonsAndStages->alpha = 0;
    SetLength(kLoadBarStart);
    // Sends the bar towards the progress already made. It has to follow SetLength, because the
    // tween's duration is worked out from the current length, and the clearing of
    // isLoadingComplete_, without which it would return at once.
    OnGenerationProgressed();
}

void DailyLoadingView::OnDailyGainedFocus() {
    // With levels still to be made, coming back starts the view over as on a first entry.
    if (!DailySchedule::Instance()->GenerationComplete()) {
        OnDailyEnter();
        return;
    }
    StopAnimations();
    for (GameObject* o : disableOnLoadingComplete) o->SetActive(false);
    SetLength(kLoadBarTarget);
    DoLoadingCompleteAndShowUI();
}

// isLoadingComplete_ is left alone: after leaving in the middle of loading, progress events still
// move the hidden bar and can bring it to completion.
void DailyLoadingView::OnDailyExit() {
    StopAnimations();
    for (GameObject* o : disableOnLoadingComplete) o->SetActive(false);
    labelPrep->alpha = 0;
    labelDone->alpha = 0;
    for (UIGroupAlpha* g : {canvasLoading, canvasLoadingBar, canvasButtonsAndStages}) g->alpha = 0;
}

void DailyLoadingView::OnGenerationStarted() {
    canvasLoadingBar->alpha = 1;
}

void DailyLoadingView::OnGenerationProgressed() {
    if (isLoadingComplete_) return;
    // One tween at a time may drive the length; the new one sets out from wherever the old one had
    // got to.
    tweenerLoading_.Kill();
    const float progress = std::clamp(DailySchedule::Instance()->GenerationProgress(), 0.0f, 1.0f);
    // Half the progress gives 0.5 + 2.5 * 0.5 = 1.75; from the start length that is 1.25 / 2.5 *
    // 0.5 = 0.25 seconds of travel.
    const float target = kLoadBarStart + (kLoadBarTarget - kLoadBarStart) * progress;
    // A new day's reset can move the target back; the bar then runs back as fast.
    const float seconds =
        std::abs(target - loadingLength_) / (kLoadBarTarget - kLoadBarStart) * kLoadBarMinTime;
    tweenerLoading_ =
        Tweens::To([this] { return loadingLength_; }, [this](float v) { SetLength(v); }, target, seconds)
            .SetEase(Ease::Linear)
            .SetLink(this)
            .OnComplete([this] { OnLoadingBarAnimComplete(); });
}

void DailyLoadingView::OnLoadingBarAnimComplete() {
    // The bar also comes to rest at partial progress, so its arrival alone does not mean that the
    // sets are made.
    if (DailySchedule::Instance()->GenerationProgress() < 1.0f || completion_) return;
    completion_ = StartRoutine(LoadingComplete());
}

Tween DailyLoadingView::Fade(std::function<float()> get, std::function<void(float)> set, float to,
                             float seconds) {
    Tween t = Tweens::To(std::move(get), std::move(set), to, seconds).SetLink(this);
    // Listed so that StopAnimations can end the fade early.
    tweenerList_.push_back(t);
    return t;
}

// The waits repeat the fades' durations instead of waiting for the tweens, so the routine goes on
// even when StopAnimations has killed them. From the first fade to the hand-over it takes 0.225 +
// 0.225 + 0.45 + 0.45 = 1.35 seconds.
Routine DailyLoadingView::LoadingComplete() {
    co_await Wait::EndOfFrame();
    SetLength(kLoadBarTarget);
    for (GameObject* o : disableOnLoadingComplete) o->SetActive(false);
    Fade([this] { return labelPrep->alpha; }, [this](float a) { labelPrep->alpha = a; }, 0, kTextFade);
    co_await Wait::Seconds(kTextFade);
    Fade([this] { return labelDone->alpha; }, [this](float a) { labelDone->alpha = a; }, 1, kTextFade);
    co_await Wait::Seconds(kTextFade);
    co_await Wait::Seconds(kDoneHold);
    // The fades outlive this loop, so each lambda captures its group pointer by value.
    for (UIGroupAlpha* g : {canvasLoading, canvasLoadingBar})
        Fade([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, kCanvasFade);
    co_await Wait::Seconds(kCanvasFade);
    // Cleared here because the routine is about to end; a stale id would block the completion of a
    // later load.
    completion_ = 0;
    DoLoadingCompleteAndShowUI();
}

// Writes the final alphas outright, since the fades may have been killed or, on regained focus,
// not run at all. The callback comes last, so it already finds IsLoadingComplete true.
void DailyLoadingView::DoLoadingCompleteAndShowUI() {
    canvasLoading->alpha = 0;
    canvasLoadingBar->alpha = 0;
    canvasButtonsAndStages->alpha = 1;
    isLoadingComplete_ = true;
    if (loadingComplete) loadingComplete();
}
