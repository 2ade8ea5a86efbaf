// Audio through SDL_mixer: clips loaded lazily by name from the generated and shipped audio folders.
#pragma once
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

class SdlAudio : public IAudio {
public:
    // Opens the audio device; without one (logged once) every call plays nothing.
    explicit SdlAudio(std::vector<std::string> folders = DefaultFolders());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ok() const { return open_; }
    static std::vector<std::string> DefaultFolders();
    static constexpr int kChannels = 32;

protected:
    bool StartClip(Voice& voice) override;
    void StopClip(const Voice& voice) override;
    bool ClipSounding(const Voice& voice) const override;
    void ApplyClip(const Voice& voice, float volume) override;

private:
    Mix_Chunk* Clip(const std::string& name);

    std::vector<std::string> folders_;
    bool open_ = false, subsystem_ = false;
    std::map<std::string, Mix_Chunk*> clips_; // nullptr: missing, already logged
    std::vector<AudioVoice> channelVoice_;    // which voice each channel last started
    struct Applied {
        int volume = -1, left = -1, right = -1;
    };
    std::vector<Applied> applied_; // what each channel was last set to, so unchanged frames cost nothing
};
