// Voices and fades shared by every audio backend, the headless recorder and the installed audio.
#include "engine/Audio.h"

#include "engine/Camera.h"
#include "engine/Time.h"

#include <algorithm>
#include <limits>

float IAudio::Fade::At(float now) const {
    // A fade without length is already at its target; returning here also avoids dividing by zero.
    // Otherwise a fade from 1 to 0 that starts at 10 and lasts 2 seconds gives 0.5 at time 11.
    if (seconds <= 0) return to;
    return Mathf::Lerp(from, to, (now - start) / seconds);
}

AudioVoice IAudio::Play(const std::string& clip, float volume, float pan, const std::string& category,
                        bool loop) {
    // Ended voices are stopped and dropped before the new clip asks the device for room.
    Prune();
    Voice v;
    v.id = nextId_++;
    v.clip = clip;
    v.category = category;
    v.volume = Mathf::Clamp01(volume);
    v.pan = Mathf::Clamp(pan, -1.0f, 1.0f);
    v.loop = loop;
    v.started = Time::RealtimeSinceStartup();
    // StartClip may fill in the slot, so it runs before the voice is copied into the list. On
    // failure nothing is kept and the id is simply skipped; ids count from 1, which leaves 0 free
    // to mean none.
    if (!StartClip(v)) return 0;
    voices_.push_back(v);
    // Category, master and mute take effect at once instead of waiting for the next Update.
    ApplyClip(voices_.back(), VolumeOf(voices_.back()));
    return v.id;
}

AudioVoice IAudio::PlayAt(const std::string& clip, Vector3 world, float volume, const std::string& category) {
    Camera* cam = Camera::Main();
    // Without a main camera the sound is centred. With one, a viewport x of 0.75 gives a pan of
    // 0.5.
    float pan = cam ? PanFromViewportX(cam->WorldToViewportPoint(world).x) : 0.0f;
    return Play(clip, volume, pan, category);
}

// The pointer leads into voices_, so it must not be kept across a Play, Stop or Prune.
IAudio::Voice* IAudio::Find(AudioVoice id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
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
    float now = Time::RealtimeSinceStartup();
    // A second fade-out carries on from the level the first has reached, so the sound does not
    // jump back to full: one second into a two-second fade it starts from 0.5.
    float from = v->fadingOut ? v->fadeOut.At(now) : 1.0f;
    v->fadingOut = true;
    v->fadeOut = {from, 0, now, std::max(0.0f, seconds)};
    // Stop erases the voice, so v must not be used after this. Longer fades are ended by Prune
    // once their time is up.
    if (seconds <= 0) Stop(id);
}

void IAudio::Stop(AudioVoice id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    StopClip(*it);
    voices_.erase(it);
}

void IAudio::StopCategory(const std::string& category) {
    // The device is told first, while the voices and their slots still exist; only then are they
    // erased.
    for (const Voice& v : voices_)
        if (v.category == category) StopClip(v);
    std::erase_if(voices_, [&](const Voice& v) { return v.category == category; });
}

void IAudio::Forget() {
    for (const Voice& v : voices_) StopClip(v);
    voices_.clear();
    categoryFades_.clear();
}

bool IAudio::Sounding(const Voice& v, float now) const {
    // A voice whose fade-out has run its time counts as silent even while it waits in voices_ for
    // Prune, so the queries are right between updates.
    return ClipSounding(v) && !(v.fadingOut && v.fadeOut.Done(now));
}

std::vector<AudioVoice> IAudio::PlayingVoices(const std::string& category) const {
    std::vector<AudioVoice> out;
    float now = Time::RealtimeSinceStartup();
    for (const Voice& v : voices_)
        if (v.category == category && Sounding(v, now)) out.push_back(v.id);
    return out;
}

std::vector<std::string> IAudio::Playing(const std::string& category) const {
    std::vector<std::string> out;
    float now = Time::RealtimeSinceStartup();
    for (const Voice& v : voices_)
        if (v.category == category && Sounding(v, now)) out.push_back(v.clip);
    return out;
}

bool IAudio::IsPlaying(AudioVoice id) const {
    float now = Time::RealtimeSinceStartup();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == id && Sounding(v, now); });
}

void IAudio::Prune() {
    float now = Time::RealtimeSinceStartup();
    // StopClip is also called for clips that ended by themselves, not just for those faded out.
    for (const Voice& v : voices_)
        if (!Sounding(v, now)) StopClip(v);
    std::erase_if(voices_, [&](const Voice& v) { return !Sounding(v, now); });
}

void IAudio::Update() {
    Prune();
    for (const Voice& v : voices_) ApplyClip(v, VolumeOf(v));
    AfterUpdate();
}

double IAudio::SecondsUntilDue() const {
    const float now = Time::RealtimeSinceStartup();
    // Any voice marked as fading out counts, even one whose time is up, because it still needs an
    // Update to stop it. A category fade stays in the map after it ends, so it counts only until
    // it is done.
    const bool fading =
        std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.fadingOut; }) ||
        std::any_of(categoryFades_.begin(), categoryFades_.end(),
                    [&](const auto& fade) { return !fade.second.Done(now); });
    return fading ? 0 : std::numeric_limits<double>::infinity();
}

void IAudio::FadeCategory(const std::string& category, float volume, float seconds) {
    // The current volume is read before the entry is replaced, so a new fade takes over smoothly
    // from a running one: halfway from 1 to 0, it starts at 0.5.
    categoryFades_[category] = {CategoryVolume(category), Mathf::Clamp01(volume),
                                Time::RealtimeSinceStartup(), std::max(0.0f, seconds)};
}

float IAudio::CategoryVolume(const std::string& category) const {
    auto it = categoryFades_.find(category);
    return it == categoryFades_.end() ? 1.0f : it->second.At(Time::RealtimeSinceStartup());
}

float IAudio::EffectiveVolume(const std::string& category, float base) const {
    // Muting leaves the master volume and the fades as they are, so unmuting brings back the right
    // level.
    if (muted_) return 0;
    return Mathf::Clamp01(base) * CategoryVolume(category) * master_;
}

float IAudio::VolumeOf(const Voice& v) const {
    // The voice's own fade multiplies the rest: volume 0.8, category 0.5, master 1 and a half-done
    // fade-out give 0.2.
    float fade = v.fadingOut ? v.fadeOut.At(Time::RealtimeSinceStartup()) : 1.0f;
    return EffectiveVolume(v.category, v.volume) * fade;
}

bool HeadlessAudio::StartClip(Voice& v) {
    // Play has already clamped volume and pan, and the record holds them without category, master
    // or mute.
    plays_.push_back({v.clip, v.volume, v.pan, v.category, v.loop, v.started});
    return true;
}

void HeadlessAudio::StopClip(const Voice&) {}

bool HeadlessAudio::ClipSounding(const Voice& v) const {
    auto len = lengths_.find(v.clip);
    float length = len != lengths_.end() ? len->second : kDefaultClipLength;
    // The comparison is strict, so a clip of one second has ended at exactly one second.
    return v.loop || Time::RealtimeSinceStartup() - v.started < length;
}

float HeadlessAudio::PanOf(AudioVoice id) const {
    for (const Voice& v : Voices())
        if (v.id == id) return v.pan;
    // An unknown or dropped voice reads the same as a centred one.
    return 0;
}

int HeadlessAudio::CountPlays(const std::string& clip) const {
    return int(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayedClip& p) { return p.clip == clip; }));
}

namespace Audio {
namespace {
IAudio* gAudio = nullptr;
}
HeadlessAudio& Headless() {
    static HeadlessAudio headless;
    return headless;
}
IAudio& Get() {
    return gAudio ? *gAudio : Headless();
}
void Install(IAudio* audio) {
    // Only the pointer is stored: the caller keeps ownership and must install nullptr or another
    // audio before destroying this one. Voices and fades stay with the object that holds them.
    gAudio = audio;
}
} // namespace Audio
