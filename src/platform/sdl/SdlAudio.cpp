// SDL_mixer playback with per-channel volume and panning.
#include "platform/sdl/SdlAudio.h"

#include "engine/GameData.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

// Plays voices as SDL_mixer clips on a fixed set of channels, and closes the audio device after a
// spell of silence. StartClip reopens the device if needed, fetches the clip from a cache and
// notes which voice holds which channel; stopping and adjusting first check that note, since a
// channel may have passed to another voice. The time from which the device is quiet, in SDL ticks,
// links StartClip, SecondsUntilDue and AfterUpdate.
std::vector<std::string> SdlAudio::DefaultFolders() {
    return {GameData::PathOf("audio")};
}

SdlAudio::SdlAudio(std::vector<std::string> folders, double idleSeconds)
    : folders_(std::move(folders)), idleSeconds_(idleSeconds) {
    // Opening now shows whether there is sound at all; after a failure StartClip refuses every
    // voice.
    usable_ = OpenDevice();
    if (!usable_) {
        Log::Warning(std::string("No sound: the audio device did not open (") +
                     (subsystem_ ? Mix_GetError() : SDL_GetError()) + ")");
        // Some drivers keep a thread looking for devices while the subsystem lives.
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

SdlAudio::~SdlAudio() {
    // Uninstalled first, so that Audio::Get() no longer hands out an object being destroyed.
    if (&Audio::Get() == this) Audio::Install(nullptr);
    CloseDevice();
    for (auto& [name, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
}

bool SdlAudio::OpenDevice() {
    if (open_) return true;
    if (!subsystem_) subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_ || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    applied_.assign(kChannels, {});
    Format opened;
    Mix_QuerySpec(&opened.frequency, &opened.format, &opened.channels);
    // Mix_LoadWAV converts clips to the format of the open device, so a device that comes back
    // with another format makes the cached ones useless. Names remembered as missing are forgotten
    // too and looked up again.
    if (!(opened == format_)) {
        for (auto& [name, chunk] : clips_)
            if (chunk) Mix_FreeChunk(chunk);
        clips_.clear();
        format_ = opened;
    }
    return true;
}

void SdlAudio::CloseDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        open_ = false;
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

// Chunk bytes are already in the device's format: at 44100 Hz, 2 channels and 16 bits, 176400
// bytes make a second, so 264600 bytes last 1.5 s.
double SdlAudio::LengthOf(const Mix_Chunk& chunk) const {
    const int bytesPerSecond =
        format_.frequency * format_.channels * int(SDL_AUDIO_BITSIZE(format_.format) / 8);
    return bytesPerSecond > 0 ? double(chunk.alen) / bytesPerSecond : 0;
}

double SdlAudio::SecondsUntilDue() const {
    const double due = IAudio::SecondsUntilDue();
    // UINT64_MAX marks a loop with no end; adding the idle time to it would wrap around.
    if (!open_ || quietFrom_ == UINT64_MAX) return due;
    const uint64_t now = SDL_GetTicks64();
    const uint64_t closeAt = quietFrom_ + uint64_t(idleSeconds_ * 1000);
    // With quiet from 11500 and 5 idle seconds, closing is due at 16500, so 2.5 s remain at 14000.
    // The comparison keeps the unsigned subtraction from wrapping once that time has passed.
    return std::min(due, closeAt > now ? double(closeAt - now) / 1000 : 0.0);
}

void SdlAudio::AfterUpdate() {
    if (!open_ || !Voices().empty()) return;
    // Stopped before their end, the clips left the device silent now.
    const uint64_t now = SDL_GetTicks64();
    // Taking the minimum also brings a stopped loop's UINT64_MAX down to now; later updates keep
    // that earlier time, so the idle spell is not restarted.
    quietFrom_ = std::min(quietFrom_, now);
    if (now >= quietFrom_ + uint64_t(idleSeconds_ * 1000)) CloseDevice();
}

Mix_Chunk* SdlAudio::Clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    for (const std::string& folder : folders_) {
        for (const char* ext : {".wav", ".ogg"}) {
            std::string path = folder + "/" + name + ext;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            chunk = Mix_LoadWAV(path.c_str());
            if (chunk) break;
            Log::Warning("Cannot load the sound \"" + path + "\": " + Mix_GetError());
        }
        if (chunk) break;
    }
    if (!chunk) Log::Warning("Sound \"" + name + "\" not found; it stays silent");
    // A failure is cached as null, so a missing sound is searched for and logged once rather than
    // at each play.
    clips_[name] = chunk;
    return chunk;
}

bool SdlAudio::StartClip(Voice& v) {
    if (!usable_) return false;
    // A clip nobody can hear is not worth waking the device for; a loop goes on, to be heard once the
    // sound is turned up.
    if ((Muted() || MasterVolume() <= 0) && !v.loop) return false;
    if (!OpenDevice()) {
        usable_ = false;
        Log::Warning(std::string("No sound: the audio device did not open again (") + Mix_GetError() + ")");
        return false;
    }
    Mix_Chunk* chunk = Clip(v.clip);
    if (!chunk) return false;
    int channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: the oldest voice gives way.
        auto oldest = std::min_element(channelVoice_.begin(), channelVoice_.end());
        Mix_HaltChannel(int(oldest - channelVoice_.begin()));
        channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
        if (channel < 0) return false;
    }
    v.slot = channel;
    // Rounded up so the clip is not counted as over too early; the maximum below keeps the latest
    // end among overlapping clips.
    const uint64_t ends =
        v.loop ? UINT64_MAX : SDL_GetTicks64() + uint64_t(std::ceil(LengthOf(*chunk) * 1000));
    quietFrom_ = std::max(quietFrom_, ends);
    // This also cuts off a voice that gave way: if voice 5 held channel 3 and voice 40 takes it,
    // ClipSounding turns false for 5, and stopping 5 cannot halt 40.
    channelVoice_[size_t(channel)] = v.id;
    applied_[size_t(channel)] = {};
    return true;
}

void SdlAudio::StopClip(const Voice& v) {
    if (ClipSounding(v)) Mix_HaltChannel(v.slot);
}

bool SdlAudio::ClipSounding(const Voice& v) const {
    return open_ && v.slot >= 0 && v.slot < kChannels && channelVoice_[size_t(v.slot)] == v.id &&
           Mix_Playing(v.slot);
}

void SdlAudio::ApplyClip(const Voice& v, float volume) {
    if (!ClipSounding(v)) return;
    Mix_Volume(v.slot, int(std::lround(volume * MIX_MAX_VOLUME)));
    // Constant-power pan keeps the loudness even across the stereo field.
    float angle = (v.pan + 1) * Mathf::kPi / 4;
    Mix_SetPanning(v.slot, uint8_t(std::lround(std::cos(angle) * 255)),
                   uint8_t(std::lround(std::sin(angle) * 255)));
}
