// The music controller: audio loading, level events, the flourish and the menu ambience.
#include "music/MusicController.h"

#include "board/TargetManager.h"
#include "core/GSM.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "render/RenderHooks.h"

#include <cstdio>

namespace {
// The singleton of a type when the scene holds one, without making a temporary instance.
template <class T> T* Existing(const Scene& scene) {
    if (T::Exists() || scene.FindObjectOfType<T>()) return T::Instance();
    return nullptr;
}
} // namespace

// The walk is built first because cell touches and level loads reach it through _CMajor. LoadAudio
// gives way until the end of the frame before it does anything else.
void MusicController::Init() {
    _CMajor = std::make_unique<CMajorModes>();
    StartRoutine(LoadAudio());
    Connect();
}

// The stored pointers double as marks that the subscriptions are made. A repeated call therefore
// subscribes nothing twice, and it looks again for a manager that was not found before.
void MusicController::Connect() {
    if (!_Gsm) {
        if ((_Gsm = Existing<GSM>(scene()))) {
            EventState& menu = _Gsm->GetState(GSM::GameState::Menu);
            menu.SubscribeUpdate(this, &MusicController::OnMenuUpdate);
            menu.SubscribeUnfocusedUpdate(this, &MusicController::OnMenuUnfocusedUpdate);
            EventState& game = _Gsm->GetState(GSM::GameState::Game);
            game.SubscribeEnter(this, &MusicController::OnGameEnter);
            game.SubscribeExit(this, &MusicController::OnGameExit);
        }
    }
    if (!_Paths)
        if ((_Paths = Existing<TargetManager>(scene())))
            _Paths->EventCellTouched.Add(this, &MusicController::OnCellTouched);
}

void MusicController::OnDestroy() {
    // The stored pointer is used only while the singleton is still that same object, since the
    // manager may have been destroyed first. Exists is asked before Instance so that tearing down
    // creates no new manager.
    if (_Gsm && GSM::Exists() && GSM::Instance() == _Gsm) {
        EventState& menu = _Gsm->GetState(GSM::GameState::Menu);
        menu.UnsubscribeUpdate(this, &MusicController::OnMenuUpdate);
        menu.UnsubscribeUnfocusedUpdate(this, &MusicController::OnMenuUnfocusedUpdate);
        EventState& game = _Gsm->GetState(GSM::GameState::Game);
        game.UnsubscribeEnter(this, &MusicController::OnGameEnter);
        game.UnsubscribeExit(this, &MusicController::OnGameExit);
    }
    if (_Paths && TargetManager::Exists() && TargetManager::Instance() == _Paths)
        _Paths->EventCellTouched.Remove(this, &MusicController::OnCellTouched);
    _Gsm = nullptr;
    _Paths = nullptr;
    MonoSingleton<MusicController>::OnDestroy();
}

void MusicController::SetLoaded() {
    HasLoadedAudio = true;
    EventLoadedAudio.Invoke();
}

Routine MusicController::LoadAudio() {
    co_await Wait::EndOfFrame();
    // The flag is static, so a later controller in the same run stops here and does not raise
    // EventLoadedAudio again.
    if (HasLoadedAudio) co_return;
    const float start = Time::realtimeSinceStartup();
    // Loading waits for the loading screen's bar, so the splash never stalls on it.
    auto ready = [] { return !loadingBarFadedOut || loadingBarFadedOut(); };
    // The hook is read afresh each frame, so clearing it also ends the wait. The limit counts real
    // time, not frames.
    while (!ready() && Time::realtimeSinceStartup() - start < LOADING_SCREEN_WAIT)
        co_await Wait::EndOfFrame();
    if (!audio_controller) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", double(Time::realtimeSinceStartup()));
        Log::Info(std::string("Loading Audio ") + seconds);
        audio_controller = &Audio::Get();
    }
    if (audio_controller) SetLoaded();
}

void MusicController::PlayNote(int lowpass) {
    // A note asked for before Init has built the walk is dropped.
    if (_CMajor) _CMajor->PlayNote(lowpass != 0);
}

void MusicController::OnCellTouched() {
    PlayNote(0);
}

void MusicController::OnGameEnter() {
    _in_game = true;
    IAudio& audio = Audio::Get();
    for (AudioVoice voice : audio.PlayingVoices(AMB_CATEGORY)) audio.FadeOut(voice, AMB_FADE_TIME);

    auto onLevelLoaded = [] {
        if (MusicController::Exists()) MusicController::Instance()->OnLevelLoaded();
    };
    const RenderHooks& levelPlay = RenderHooks::Get();
    // When the hook is empty or returns null, the InitLevel stage is used instead. At most one of
    // the two pointers is set, which is why they can share one token.
    if ((_LevelLoadedList = levelLoaded ? levelLoaded() : nullptr))
        _LevelLoadedToken = _LevelLoadedList->Add(onLevelLoaded);
    else if ((_LevelLoadedStage = levelPlay.Stage(GameStage::InitLevel)))
        _LevelLoadedToken = _LevelLoadedStage->SubscribeEnter(onLevelLoaded);
    if ((_EndingLevelStage = levelPlay.Stage(GameStage::EndingLevel)))
        _LevelCompleteToken = _EndingLevelStage->SubscribeEnter([] {
            if (MusicController::Exists()) MusicController::Instance()->OnLevelComplete();
        });
}

void MusicController::OnGameExit() {
    _in_game = false;
    _amb_timer = 0;
    // The timer restarts at zero with a longer first gap, so the menu stays quiet for 10 seconds
    // after a game.
    _next_amb_note = AMB_DELAY_AFTER_GAME;
    // Level play is still there while its Game state is left.
    if (_LevelLoadedList) _LevelLoadedList->Remove(_LevelLoadedToken);
    if (_LevelLoadedStage) _LevelLoadedStage->UnsubscribeEnter(_LevelLoadedToken);
    if (_EndingLevelStage) _EndingLevelStage->UnsubscribeEnter(_LevelCompleteToken);
    _LevelLoadedList = nullptr;
    _LevelLoadedStage = _EndingLevelStage = nullptr;
}

// mode1 starts false, so the first level walks Ionian, the second Dorian, and so on in turn.
// SetMode also starts the walk over, so the first note of a level comes from the mode's outside
// row.
void MusicController::OnLevelLoaded() {
    if (!_CMajor) return;
    _CMajor->SetMode(mode1 ? _CMajor->DORIAN : _CMajor->IONIAN);
    mode1 = !mode1;
}

// The flourish starts while the notes still ringing fade over 3.5 seconds. They are found by
// category, so the fade leaves the flourish alone unless it is played in that category too.
void MusicController::OnLevelComplete() {
    if (!HasLoadedAudio) return;
    IAudio& audio = Audio::Get();
    audio.PlayAt(_glamour, transform().position());
    for (AudioVoice voice : audio.PlayingVoices(CMajorModes::SCALE_CATEGORY))
        audio.FadeOut(voice, NOTE_FADE_TIME);
}

// Both the focused and the unfocused menu update lead here, so the ambience goes on under an
// overlay.
void MusicController::UpdateMenuAmb() {
    if (_in_game) return;
    _amb_timer += Time::deltaTime();
    if (_amb_timer < _next_amb_note) return;
    if (HasLoadedAudio) Audio::Get().PlayAt(_menu_amb, transform().position(), 1, AMB_CATEGORY);
    // The timer restarts even when the audio was not ready, so a missed clip is skipped and not
    // played late. The next gap is 6.5 seconds plus up to 3.5, thus between 6.5 and 10.
    _amb_timer = 0;
    _next_amb_note = _amb_min_time + Random::Range(0.0f, _amb_time_var);
}
