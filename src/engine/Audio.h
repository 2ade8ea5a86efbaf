// Sound playback: named clips with volume, pan and a category; voice and category fades, master volume, mute.
#pragma once
#include "engine/Maths.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A playing clip; 0 means none.
using AudioVoice = int64_t;

// Keeps the voices, fades, master volume and mute; a backend only starts, stops and sets its device's clips.
class IAudio {
public:
    virtual ~IAudio() = default;

    // Starts a clip; volume 0..1, pan -1 (left) .. 1 (right). 0 when nothing could be played.
    AudioVoice Play(const std::string& clip, float volume = 1, float pan = 0,
                    const std::string& category = "", bool loop = false);
    // Plays with the pan taken from where the position falls across the main camera's view.
    AudioVoice PlayAt(const std::string& clip, Vector3 world, float volume = 1,
                      const std::string& category = "");
    void SetPan(AudioVoice voice, float pan);
    // Fades one voice to silence over seconds of real time, then stops it.
    void FadeOut(AudioVoice voice, float seconds);
    void Stop(AudioVoice voice);
    void StopCategory(const std::string& category);
    // Every voice stopped and every category fade dropped: for tests that build a fresh game, whose
    // clocks start again (a fade timed by the last game's clock would seem to run for ever).
    void Forget();
    // The voices of a category still sounding, in start order, and their clip names.
    std::vector<AudioVoice> PlayingVoices(const std::string& category) const;
    std::vector<std::string> Playing(const std::string& category) const;
    bool IsPlaying(AudioVoice voice) const;
    // Called once per frame by a backend that plays sound: applies fades and forgets ended voices.
    void Update();
    // Real seconds until Update is needed again: 0 while a fade runs, infinity when nothing is due.
    virtual double SecondsUntilDue() const;

    // Moves a category's volume from its current value to volume over seconds of real time.
    void FadeCategory(const std::string& category, float volume, float seconds);
    float CategoryVolume(const std::string& category) const;
    void SetMasterVolume(float volume) { master_ = Mathf::Clamp01(volume); }
    float MasterVolume() const { return master_; }
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }
    // What a clip of the category started at base volume sounds at now: base x category x master, or 0.
    float EffectiveVolume(const std::string& category, float base) const;

    static float PanFromViewportX(float viewportX) { return Mathf::Clamp(viewportX * 2 - 1, -1.0f, 1.0f); }

protected:
    struct Fade {
        float from = 1, to = 1, start = 0, seconds = 0;
        float At(float now) const;
        bool Done(float now) const { return now - start >= seconds; }
    };
    struct Voice {
        AudioVoice id = 0;
        std::string clip, category;
        float volume = 1, pan = 0;
        bool loop = false;
        float started = 0;
        bool fadingOut = false;
        Fade fadeOut;
        int slot = -1; // the backend's channel
    };
    // Starts the clip on the device (setting slot); false when it cannot be played.
    virtual bool StartClip(Voice& voice) = 0;
    virtual void StopClip(const Voice& voice) = 0;
    virtual bool ClipSounding(const Voice& voice) const = 0;
    // Sends the voice's current volume and pan to the device.
    virtual void ApplyClip(const Voice& /*voice*/, float /*volume*/) {}

    float VolumeOf(const Voice& voice) const;
    // The end of Update, once the ended voices are gone: a backend may let an idle device go.
    virtual void AfterUpdate() {}
    const std::vector<Voice>& Voices() const { return voices_; }

private:
    bool Sounding(const Voice& voice, float now) const;
    Voice* Find(AudioVoice id);
    void Prune();

    std::vector<Voice> voices_;
    std::map<std::string, Fade> categoryFades_;
    AudioVoice nextId_ = 1;
    float master_ = 1;
    bool muted_ = false;
};

// One recorded play call.
struct PlayedClip {
    std::string clip;
    float volume = 1, pan = 0;
    std::string category;
    bool loop = false;
    float time = 0; // real time of the call
};

// The default without a sound device: records every play call; a clip sounds for a fixed length
// (settable per clip), or until stopped when looping.
class HeadlessAudio : public IAudio {
public:
    const std::vector<PlayedClip>& Plays() const { return plays_; }
    int CountPlays(const std::string& clip) const;
    void SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
    void Clear() { plays_.clear(); }
    // Pan of a voice as it stands now (SetPan after the play call changes it).
    float PanOf(AudioVoice voice) const;

    static constexpr float kDefaultClipLength = 1.0f;

protected:
    bool StartClip(Voice& voice) override;
    void StopClip(const Voice& voice) override;
    bool ClipSounding(const Voice& voice) const override;

private:
    std::vector<PlayedClip> plays_;
    std::map<std::string, float> lengths_;
};

namespace Audio {
// The audio in use; the headless recorder until a backend installs its own.
IAudio& Get();
void Install(IAudio* audio); // nullptr goes back to the headless recorder
HeadlessAudio& Headless();
} // namespace Audio
