// The daily screen's loading view.
#include "flow/DailyLoadingView.h"

#include "core/GSM.h"
#include "generation/OnlineManager.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

// Runs the loading bar and swaps it for the set buttons once generation is done. Entering the
// screen resets everything; each progress event then sends the bar towards a new length, and a bar
// that arrives with progress at 1 starts the LoadingComplete routine, which fades the texts and
// canvases and ends in DoLoadingCompleteAndShowUI. Regaining focus after generation has finished
// skips straight to that last step. The label, canvas and bar pointers must be set before Bind,
// since it and the handlers use them unchecked.
void DailyLoadingView::Bind() {
    EventState* s = &GSM::Instance()->GetState(GSM::GameState::DailySelect);
    _binding.Bind(s, StateBinding::On::Enter, [this] { OnDailyEnter(); });
    _binding.Bind(s, StateBinding::On::GainedFocus, [this] { OnDailyGainedFocus(); });
    _binding.Bind(s, StateBinding::On::Exit, [this] { OnDailyExit(); });
    _binding.Bind(s, StateBinding::On::LostFocus, [this] { OnDailyExit(); });
    OnlineManager* online = OnlineManager::Instance();
    online->EventLevelGenerationStarted.Add(this, &DailyLoadingView::OnGenerationStarted);
    online->EventGenerationProgressed.Add(this, &DailyLoadingView::OnGenerationProgressed);
    _bound = true;
    for (UIGroupAlpha* g : {canvas_loading, canvas_loading_bar, canvas_buttons_and_stages}) g->alpha = 0;
}

void DailyLoadingView::OnDestroy() {
    // Without Bind nothing was registered, so there is nothing to take off.
    if (!_bound) return;
    if (GSM::Exists()) _binding.Unbind();
    if (OnlineManager::Exists()) {
        OnlineManager::Instance()->EventLevelGenerationStarted.Remove(this,
                                                                      &DailyLoadingView::OnGenerationStarted);
        OnlineManager::Instance()->EventGenerationProgressed.Remove(
            this, &DailyLoadingView::OnGenerationProgressed);
    }
}

// Moving the centre by half the missing length keeps the left end still: (length -
// LOAD_BAR_TARGET) / 2 - length / 2 is -LOAD_BAR_TARGET / 2 whatever the length.
void DailyLoadingView::SetLength(float length) {
    _loading_length = length;
    loading_bar->width = length;
    loading_bar->rectTransform()->SetSize(loading_bar->Extent());
    // The bar fills its track from the left end.
    loading_bar->rectTransform()->anchoredPosition.x = (length - LOAD_BAR_TARGET) / 2;
    loading_bar->SetAllDirty();
}

// Kill does not fire OnComplete, so stopping the bar here cannot start the completion routine. A
// routine already running is not stopped by this.
void DailyLoadingView::StopAnimations() {
    _tweener_loading.Kill();
    _tweener_loading = {};
    for (const Tween& t : _tweener_list) t.Kill();
    _tweener_list.clear();
}

void DailyLoadingView::OnDailyEnter() {
    // Must be cleared before the OnGenerationProgressed call below, which returns at once while it
    // is set.
    _is_loading_complete = false;
    StopAnimations();
    // A completion still running from an earlier visit would show the sets over this one's loading.
    if (_completion) StopRoutine(_completion);
    _completion = 0;
    for (GameObject* o : disable_on_loading_complete) o->SetActive(true);
    label_prep->alpha = 1;
    label_done->alpha = 0;
    canvas_loading->alpha = 1;
    // Sets made on an earlier visit today: no generation starts to show the bar, so show it now.
    canvas_loading_bar->alpha = OnlineManager::Instance()->IsDailyLevelsReady() ? 1.0f : 0.0f;
    canvas_buttons_and_stages->alpha = 0;
    SetLength(LOAD_BAR_START);
    // Starts the bar without waiting for an event. If the sets are ready, progress is 1 and the
    // bar still runs its full length in LOAD_BAR_MIN_TIME before the completion follows.
    OnGenerationProgressed();
}

void DailyLoadingView::OnDailyGainedFocus() {
    if (!OnlineManager::Instance()->generationComplete()) {
        OnDailyEnter();
        return;
    }
    StopAnimations();
    for (GameObject* o : disable_on_loading_complete) o->SetActive(false);
    SetLength(LOAD_BAR_TARGET);
    DoLoadingCompleteAndShowUI();
}

// Serves both leaving the screen and losing focus. The alphas set to 0 here are raised again by
// OnDailyEnter or DoLoadingCompleteAndShowUI.
void DailyLoadingView::OnDailyExit() {
    StopAnimations();
    for (GameObject* o : disable_on_loading_complete) o->SetActive(false);
    label_prep->alpha = 0;
    label_done->alpha = 0;
    for (UIGroupAlpha* g : {canvas_loading, canvas_loading_bar, canvas_buttons_and_stages}) g->alpha = 0;
}

void DailyLoadingView::OnGenerationStarted() {
    canvas_loading_bar->alpha = 1;
}

void DailyLoadingView::OnGenerationProgressed() {
    if (_is_loading_complete) return;
    // Only one tween may drive the length. The new one reads _loading_length when it begins, so
    // the bar goes on from where the old one stopped.
    _tweener_loading.Kill();
    const float progress = std::clamp(OnlineManager::Instance()->generationProgress(), 0.0f, 1.0f);
    const float target = LOAD_BAR_START + (LOAD_BAR_TARGET - LOAD_BAR_START) * progress;
    // A new day's reset can move the target back; the bar then runs back as fast.
    const float seconds =
        std::abs(target - _loading_length) / (LOAD_BAR_TARGET - LOAD_BAR_START) * LOAD_BAR_MIN_TIME;
    // The time is proportional to the distance, which keeps the speed constant: from the start to
    // progress 0.5 takes half of LOAD_BAR_MIN_TIME.
    _tweener_loading =
        Tweens::To([this] { return _loading_length; }, [this](float v) { SetLength(v); }, target, seconds)
            .SetEase(Ease::Linear)
            .SetLink(this)
            .OnComplete([this] { OnLoadingBarAnimComplete(); });
}

void DailyLoadingView::OnLoadingBarAnimComplete() {
    // Reached at the end of every bar run, also those to a partial target, so progress is checked
    // again. A nonzero _completion means the routine is already under way and must not be started
    // twice.
    if (OnlineManager::Instance()->generationProgress() < 1.0f || _completion) return;
    _completion = StartRoutine(LoadingComplete());
}

Tween DailyLoadingView::Fade(std::function<float()> get, std::function<void(float)> set, float to,
                             float seconds) {
    Tween t = Tweens::To(std::move(get), std::move(set), to, seconds).SetLink(this);
    // Kept so that StopAnimations can end a fade halfway.
    _tweener_list.push_back(t);
    return t;
}

Routine DailyLoadingView::LoadingComplete() {
    co_await Wait::EndOfFrame();
    SetLength(LOAD_BAR_TARGET);
    for (GameObject* o : disable_on_loading_complete) o->SetActive(false);
    Fade([this] { return label_prep->alpha; }, [this](float a) { label_prep->alpha = a; }, 0, TEXT_FADE);
    co_await Wait::Seconds(TEXT_FADE);
    Fade([this] { return label_done->alpha; }, [this](float a) { label_done->alpha = a; }, 1, TEXT_FADE);
    co_await Wait::Seconds(TEXT_FADE);
    co_await Wait::Seconds(DONE_HOLD);
    // The lambdas copy the pointer g, because they run long after the loop variable is gone.
    for (UIGroupAlpha* g : {canvas_loading, canvas_loading_bar})
        Fade([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, CANVAS_FADE);
    co_await Wait::Seconds(CANVAS_FADE);
    // Cleared before the callback runs, so that an OnDailyEnter reached from it does not try to
    // stop the routine it is running in.
    _completion = 0;
    DoLoadingCompleteAndShowUI();
}

// The alphas are set outright because the path from regained focus comes here without any fade.
// loadingComplete is optional and is called each time the sets are shown, not just the first.
void DailyLoadingView::DoLoadingCompleteAndShowUI() {
    canvas_loading->alpha = 0;
    canvas_loading_bar->alpha = 0;
    canvas_buttons_and_stages->alpha = 1;
    _is_loading_complete = true;
    if (loadingComplete) loadingComplete();
}
