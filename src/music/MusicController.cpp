// The music controller: audio loading, level events, the flourish and the menu ambience.
#include "music/MusicController.h"

#include "board/PathController.h"
#include "core/ScreenStack.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Wake.h"
#include "render/RenderHooks.h"

#include <algorithm>
#include <cstdio>

namespace {
// The singleton of a type when the scene holds one, without making a temporary instance.
template <class T> T* Existing(const Scene& scene) {
    // Instance() is reached only once one of the two checks has found an object; the scene search
    // covers one that Exists() does not report.
    if (T::Exists() || scene.FindObjectOfType<T>()) return T::Instance();
    return nullptr;
}
} // namespace

// The note walk is created first, so the handlers connected below find it ready.
void MusicController::Init() {
    cMajor_ = std::make_unique<CMajorModes>();
    StartRoutine(LoadAudio());
    Connect();
}

// Can be called repeatedly: each half is guarded by its own pointer, so it subscribes once, and a
// half whose object was not in the scene is tried again on the next call.
void MusicController::Connect() {
    if (!gsm_) {
        if ((gsm_ = Existing<ScreenStack>(GetScene()))) {
            EventState& menu = gsm_->GetState("Menu");
            menu.SubscribeUpdate(this, &MusicController::OnMenuUpdate);
            menu.SubscribeUnfocusedUpdate(this, &MusicController::OnMenuUnfocusedUpdate);
            EventState& game = gsm_->GetState("Game");
            game.SubscribeEnter(this, &MusicController::OnGameEnter);
            game.SubscribeExit(this, &MusicController::OnGameExit);
        }
    }
    if (!paths_ && (paths_ = Existing<PathController>(GetScene()))) {
        paths_->eventCellTouched.Add(this, &MusicController::OnCellTouched);
        paths_->eventCellsRestored.Add(this, &MusicController::OnCellsRestored);
    }
}

// The stored pointers may outlive their objects, so each is compared with the living singleton
// before it is used. The handlers are bound to this controller and must be gone before it is.
void MusicController::OnDestroy() {
    if (gsm_ && ScreenStack::Exists() && ScreenStack::Instance() == gsm_) {
        EventState& menu = gsm_->GetState("Menu");
        menu.UnsubscribeUpdate(this, &MusicController::OnMenuUpdate);
        menu.UnsubscribeUnfocusedUpdate(this, &MusicController::OnMenuUnfocusedUpdate);
        EventState& game = gsm_->GetState("Game");
        game.UnsubscribeEnter(this, &MusicController::OnGameEnter);
        game.UnsubscribeExit(this, &MusicController::OnGameExit);
    }
    if (paths_ && PathController::Exists() && PathController::Instance() == paths_) {
        paths_->eventCellTouched.Remove(this, &MusicController::OnCellTouched);
        paths_->eventCellsRestored.Remove(this, &MusicController::OnCellsRestored);
    }
    gsm_ = nullptr;
    paths_ = nullptr;
    Singleton<MusicController>::OnDestroy();
}

// The flag is set before the event, so a listener that plays a note at once is not turned away by
// the loaded check.
void MusicController::SetLoaded() {
    hasLoadedAudio = true;
    eventLoadedAudio.Invoke();
}

Routine MusicController::LoadAudio() {
    co_await Wait::EndOfFrame();
    if (hasLoadedAudio) co_return;
    // The wait is timed from here. With no loading bar function set there is no wait, and a bar
    // that never reports its fade holds loading back only for kLoadingScreenWait seconds.
    const float start = Time::RealtimeSinceStartup();
    // Loading waits for the loading screen's bar, so the splash never stalls on it.
    auto ready = [] { return !loadingBarFadedOut || loadingBarFadedOut(); };
    while (!ready() && Time::RealtimeSinceStartup() - start < kLoadingScreenWait) co_await Wait::EndOfFrame();
    if (!audioController) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", double(Time::RealtimeSinceStartup()));
        Log::Info(std::string("Loading Audio ") + seconds);
        audioController = &Audio::Get();
    }
    // Also reached when the controller was set beforehand, so listeners are told in that case too.
    if (audioController) SetLoaded();
}

void MusicController::PlayNote(int lowpass) {
    if (cMajor_) cMajor_->PlayNote(lowpass != 0);
}

void MusicController::OnCellTouched() {
    PlayNote(0);
}

// A second restore stops the notes still running from the first, so two series never overlap. The
// cap keeps a large restore from playing on for long; zero cells play nothing.
void MusicController::OnCellsRestored(int cells) {
    StopRoutine(softNotes_);
    softNotes_ = StartRoutine(SoftNotes(std::min(cells, kMaxSoftNotes)));
}

// These notes advance the same walk as touched cells, so a touch in between continues from the
// last soft note.
Routine MusicController::SoftNotes(int count) {
    for (int i = 0; i < count; ++i) {
        if (cMajor_) cMajor_->PlayNote(false, kSoftVolume);
        co_await Wait::Seconds(kSoftNoteGap);
    }
}

// Fades out the menu swell and subscribes to this game's level events. OnGameExit must undo the
// subscriptions, as the next entry overwrites the tokens.
void MusicController::OnGameEnter() {
    inGame_ = true;
    IAudio& audio = Audio::Get();
    for (AudioVoice voice : audio.PlayingVoices(kAmbCategory)) audio.FadeOut(voice, kAmbFadeTime);

    // The callbacks capture nothing and look the controller up when called, so one that arrives
    // after its destruction does nothing.
    auto onLevelLoaded = [] {
        if (MusicController::Exists()) MusicController::Instance()->OnLevelLoaded();
    };
    const RenderHooks& levelPlay = RenderHooks::Get();
    // Only one source is used: the levelLoaded list if it exists, otherwise the InitLevel stage.
    // Subscribing to both could switch the mode twice for one level. The single token belongs to
    // whichever pointer was set.
    if ((levelLoadedList_ = levelLoaded ? levelLoaded() : nullptr))
        levelLoadedToken_ = levelLoadedList_->Add(onLevelLoaded);
    else if ((levelLoadedStage_ = levelPlay.Stage(PlayPhase::InitLevel)))
        levelLoadedToken_ = levelLoadedStage_->SubscribeEnter(onLevelLoaded);
    if ((endingLevelStage_ = levelPlay.Stage(PlayPhase::EndingLevel)))
        levelCompleteToken_ = endingLevelStage_->SubscribeEnter([] {
            if (MusicController::Exists()) MusicController::Instance()->OnLevelComplete();
        });
}

void MusicController::OnGameExit() {
    inGame_ = false;
    ambTimer_ = 0;
    // The first swell back in the menu waits this fixed delay instead of the random one.
    nextAmbNote_ = kAmbDelayAfterGame;
    // Level play is still there while its Game state is left.
    if (levelLoadedList_) levelLoadedList_->Remove(levelLoadedToken_);
    if (levelLoadedStage_) levelLoadedStage_->UnsubscribeEnter(levelLoadedToken_);
    if (endingLevelStage_) endingLevelStage_->UnsubscribeEnter(levelCompleteToken_);
    // Cleared so that a second exit cannot use old pointers, and so that the next entry starts
    // with neither source set.
    levelLoadedList_ = nullptr;
    levelLoadedStage_ = endingLevelStage_ = nullptr;
}

// Levels alternate between Dorian and Ionian, because the flag flips after each use. SetMode also
// starts a new walk for the level.
void MusicController::OnLevelLoaded() {
    if (!cMajor_) return;
    cMajor_->SetMode(mode1 ? cMajor_->dorian : cMajor_->ionian);
    mode1 = !mode1;
}

// Notes still sounding are faded by their shared category, so they do not run on under the
// flourish.
void MusicController::OnLevelComplete() {
    if (!hasLoadedAudio) return;
    IAudio& audio = Audio::Get();
    audio.PlayAt(glamour_, GetTransform().Position());
    for (AudioVoice voice : audio.PlayingVoices(CMajorModes::kScaleCategory))
        audio.FadeOut(voice, kNoteFadeTime);
}

// Counts up frame time in the menu and plays a swell when the drawn delay is reached.
void MusicController::UpdateMenuAmb() {
    if (inGame_) return;
    ambTimer_ += Time::SinceLastFrame();
    if (ambTimer_ < nextAmbNote_) {
        // Passes on the time left: with a delay of 6.5 s and 2 s counted, that is 4.5 s.
        Wake::AfterSeconds(nextAmbNote_ - ambTimer_);
        return;
    }
    if (hasLoadedAudio) Audio::Get().PlayAt(menuAmb_, GetTransform().Position(), 1, kAmbCategory);
    // The timer restarts even when the audio was not loaded, so a missed swell is skipped, not
    // played late. A new delay is drawn each time, from kAmbMinTime up to kAmbTimeVar longer.
    ambTimer_ = 0;
    nextAmbNote_ = kAmbMinTime + Random::Range(0.0f, kAmbTimeVar);
}
