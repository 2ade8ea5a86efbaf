// Audio through SDL_mixer: clips loaded lazily by name from the generated and shipped audio folders; the
// device is let go while the game is silent.
#pragma once
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

class SdlAudio : public IAudio {
public:
    // Opens the audio device; without one (logged once) every call plays nothing. An open device keeps a
    // thread waking for every buffer, silence included, so it is closed once nothing has sounded for
    // kIdleSeconds and opened again by the next clip that can be heard.
    explicit SdlAudio(std::vector<std::string> folders = DefaultFolders(), double idleSeconds = kIdleSeconds);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The device opened, whether or not it is open now.
    bool Ok() const { return usable_; }
    // The device is open now.
    bool DeviceOpen() const { return open_; }
    static std::vector<std::string> DefaultFolders();
    static constexpr int kChannels = 32;
    static constexpr double kIdleSeconds = 2.0;

    double SecondsUntilDue() const override;

protected:
    bool StartClip(Voice& voice) override;
    void StopClip(const Voice& voice) override;
    bool ClipSounding(const Voice& voice) const override;
    void ApplyClip(const Voice& voice, float volume) override;
    void AfterUpdate() override;

private:
    Mix_Chunk* Clip(const std::string& name);
    // Opens the device and its channels (again); false when it cannot.
    bool OpenDevice();
    void CloseDevice();
    // Seconds of sound in a clip, at the device's format.
    double LengthOf(const Mix_Chunk& chunk) const;

    std::vector<std::string> folders_;
    bool open_ = false, subsystem_ = false;
    std::map<std::string, Mix_Chunk*> clips_; // nullptr: missing, already logged
    std::vector<AudioVoice> channelVoice_;    // which voice each channel last started
    struct Applied {
        int volume = -1, left = -1, right = -1;
    };
    std::vector<Applied> applied_; // what each channel was last set to, so unchanged frames cost nothing
    double idleSeconds_;
    bool usable_ = false;
    struct Format {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        bool operator==(const Format&) const = default;
    } format_; // what the clips were converted to; a device that opens in another format needs them again
    uint64_t quietFrom_ = 0; // SDL_GetTicks64 when the last clip started ends; UINT64_MAX while one loops
};
