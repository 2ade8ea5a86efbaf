// Voices and fades shared by every audio backend, the headless recorder and the installed audio.
#include "engine/Audio.h"

#include "engine/Camera.h"
#include "engine/Time.h"

#include <algorithm>

// Keeps a list of playing voices and works out how loud each one is, leaving the device work to
// the virtual clip calls. Play adds a voice, Update drops the ended ones and sends the rest their
// current volume. Fades are not stepped: they store their start and are evaluated from real time
// on demand, so 0.5 s into a 2 s fade from 1 to 0 the result is 0.75. A fade of no length gives
// its target at once, which also avoids dividing by zero. The headless variant records plays and
// judges by clip length whether a voice still sounds.
float IAudio::Fade::At(float now) const {
    if (seconds <= 0) return to;
    return Mathf::Lerp(from, to, (now - start) / seconds);
}

AudioVoice IAudio::Play(const std::string& clip, float volume, float pan, const std::string& category,
                        bool loop) {
    // Ended voices are stopped and removed first, so the backend can reuse what they held.
    Prune();
    Voice v;
    v.id = _NextId++;
    v.clip = clip;
    v.category = category;
    v.volume = Mathf::Clamp01(volume);
    v.pan = Mathf::Clamp(pan, -1.0f, 1.0f);
    v.loop = loop;
    v.started = Time::realtimeSinceStartup();
    // StartClip may write the slot into v, so it must run before v is copied into the list. A
    // failed start leaves no voice behind, though its id is used up.
    if (!StartClip(v)) return 0;
    _Voices.push_back(v);
    ApplyClip(_Voices.back(), VolumeOf(_Voices.back()));
    return v.id;
}

AudioVoice IAudio::PlayAt(const std::string& clip, Vector3 world, float volume, const std::string& category) {
    Camera* cam = Camera::main();
    // A viewport x of 0.75 gives a pan of 0.5; without a camera the clip plays in the centre.
    float pan = cam ? PanFromViewportX(cam->WorldToViewportPoint(world).x) : 0.0f;
    return Play(clip, volume, pan, category);
}

// The pointer leads into _Voices and is valid only until a voice is added or removed.
IAudio::Voice* IAudio::Find(AudioVoice id) {
    auto it = std::find_if(_Voices.begin(), _Voices.end(), [&](const Voice& v) { return v.id == id; });
    return it == _Voices.end() ? nullptr : &*it;
}

void IAudio::SetPan(AudioVoice id, float pan) {
    if (Voice* v = Find(id)) {
        v->pan = Mathf::Clamp(pan, -1.0f, 1.0f);
        ApplyClip(*v, VolumeOf(*v));
    }
}

void IAudio::FadeOut(AudioVoice id, float seconds) {
    Voice* v = Find(id);
    if (!v) return;
    float now = Time::realtimeSinceStartup();
    // A voice already fading goes on from its present level: a second call at 0.5 starts at 0.5
    // rather than jumping back to full volume.
    float from = v->fadingOut ? v->fadeOut.At(now) : 1.0f;
    v->fadingOut = true;
    v->fadeOut = {from, 0, now, std::max(0.0f, seconds)};
    // Stop erases the voice, so v must not be used after this.
    if (seconds <= 0) Stop(id);
}

void IAudio::Stop(AudioVoice id) {
    auto it = std::find_if(_Voices.begin(), _Voices.end(), [&](const Voice& v) { return v.id == id; });
    if (it == _Voices.end()) return;
    StopClip(*it);
    _Voices.erase(it);
}

void IAudio::StopCategory(const std::string& category) {
    // The device clips are stopped before the erase, since the slot is lost with the voice.
    for (const Voice& v : _Voices)
        if (v.category == category) StopClip(v);
    std::erase_if(_Voices, [&](const Voice& v) { return v.category == category; });
}

// A voice whose fade-out is over counts as ended even if its clip has time left; Prune then stops
// it on the device.
bool IAudio::Sounding(const Voice& v, float now) const {
    return ClipSounding(v) && !(v.fadingOut && v.fadeOut.Done(now));
}

std::vector<AudioVoice> IAudio::PlayingVoices(const std::string& category) const {
    std::vector<AudioVoice> out;
    float now = Time::realtimeSinceStartup();
    for (const Voice& v : _Voices)
        if (v.category == category && Sounding(v, now)) out.push_back(v.id);
    return out;
}

std::vector<std::string> IAudio::Playing(const std::string& category) const {
    std::vector<std::string> out;
    float now = Time::realtimeSinceStartup();
    for (const Voice& v : _Voices)
        if (v.category == category && Sounding(v, now)) out.push_back(v.clip);
    return out;
}

bool IAudio::IsPlaying(AudioVoice id) const {
    float now = Time::realtimeSinceStartup();
    return std::any_of(_Voices.begin(), _Voices.end(),
                       [&](const Voice& v) { return v.id == id && Sounding(v, now); });
}

void IAudio::Prune() {
    float now = Time::realtimeSinceStartup();
    // StopClip is also called for voices that ended by themselves, so a backend must accept a clip
    // that has already run out.
    for (const Voice& v : _Voices)
        if (!Sounding(v, now)) StopClip(v);
    std::erase_if(_Voices, [&](const Voice& v) { return !Sounding(v, now); });
}

void IAudio::Update() {
    Prune();
    for (const Voice& v : _Voices) ApplyClip(v, VolumeOf(v));
}

void IAudio::FadeCategory(const std::string& category, float volume, float seconds) {
    // The entry stays after the fade ends, so its target also applies to clips started later:
    // after a fade to 0.3, new clips of the category play at 0.3 of their volume.
    _CategoryFades[category] = {categoryVolume(category), Mathf::Clamp01(volume),
                                Time::realtimeSinceStartup(), std::max(0.0f, seconds)};
}

float IAudio::categoryVolume(const std::string& category) const {
    auto it = _CategoryFades.find(category);
    return it == _CategoryFades.end() ? 1.0f : it->second.At(Time::realtimeSinceStartup());
}

float IAudio::EffectiveVolume(const std::string& category, float base) const {
    if (_Muted) return 0;
    // A base of 0.8 in a category at 0.5 with the master at 0.5 gives 0.2.
    return Mathf::Clamp01(base) * categoryVolume(category) * _Master;
}

float IAudio::VolumeOf(const Voice& v) const {
    float fade = v.fadingOut ? v.fadeOut.At(Time::realtimeSinceStartup()) : 1.0f;
    return EffectiveVolume(v.category, v.volume) * fade;
}

bool HeadlessAudio::StartClip(Voice& v) {
    // Records the clamped base volume, before category, master, mute or fades.
    _Plays.push_back({v.clip, v.volume, v.pan, v.category, v.loop, v.started});
    return true;
}

void HeadlessAudio::StopClip(const Voice&) {}

bool HeadlessAudio::ClipSounding(const Voice& v) const {
    auto len = _Lengths.find(v.clip);
    float length = len != _Lengths.end() ? len->second : DEFAULT_CLIP_LENGTH;
    // A clip started at 10 s with the default length sounds until just before 11 s.
    return v.loop || Time::realtimeSinceStartup() - v.started < length;
}

float HeadlessAudio::PanOf(AudioVoice id) const {
    for (const Voice& v : voices())
        if (v.id == id) return v.pan;
    // An unknown or removed voice gives the same 0 as a centred one.
    return 0;
}

int HeadlessAudio::CountPlays(const std::string& clip) const {
    // Ended plays count too, as the record is emptied only by Clear.
    return int(
        std::count_if(_Plays.begin(), _Plays.end(), [&](const PlayedClip& p) { return p.clip == clip; }));
}

namespace Audio {
namespace {
IAudio* g_Audio = nullptr;
}
HeadlessAudio& Headless() {
    static HeadlessAudio headless;
    return headless;
}
IAudio& Get() {
    return g_Audio ? *g_Audio : Headless();
}
// The pointer is not owned, so the object must outlive its use here; voices already playing are
// not carried over.
void Install(IAudio* audio) {
    g_Audio = audio;
}
} // namespace Audio
