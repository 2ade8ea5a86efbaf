// Web Audio playback: one buffer source per voice, through a gain and a stereo panner.
#include "platform/web/WebAudio.h"

#include "engine/Log.h"

extern "C" {
void tavo_audio_clip(const char* name, const float* samples, int count, int rate);
int tavo_audio_running();
int tavo_audio_play(int voice, const char* name, int loop, float volume, float pan);
void tavo_audio_stop(int voice);
int tavo_audio_sounding(int voice);
void tavo_audio_apply(int voice, float volume, float pan);
}

WebAudio::~WebAudio() {
    if (&Audio::Get() == this) Audio::Install(nullptr);
}

bool WebAudio::Ready(const std::string& clip) {
    if (made_.count(clip)) return true;
    if (missing_.count(clip)) return false;
    const std::vector<double> samples = maker_(clip);
    if (samples.empty()) {
        Log::Warning("Sound \"" + clip + "\" not found; it stays silent");
        missing_.insert(clip);
        return false;
    }
    const std::vector<float> floats(samples.begin(), samples.end());
    tavo_audio_clip(clip.c_str(), floats.data(), int(floats.size()), rate_);
    made_.insert(clip);
    return true;
}

bool WebAudio::StartClip(Voice& v) {
    // Before the first tap nothing can sound; a clip asked for then is not made yet either.
    if (!tavo_audio_running() || !Ready(v.clip)) return false;
    if (!tavo_audio_play(int(v.id), v.clip.c_str(), v.loop ? 1 : 0, VolumeOf(v), v.pan)) return false;
    v.slot = 0;
    return true;
}

void WebAudio::StopClip(const Voice& v) {
    tavo_audio_stop(int(v.id));
}

bool WebAudio::ClipSounding(const Voice& v) const {
    return v.slot >= 0 && tavo_audio_sounding(int(v.id)) != 0;
}

void WebAudio::ApplyClip(const Voice& v, float volume) {
    tavo_audio_apply(int(v.id), volume, v.pan);
}
