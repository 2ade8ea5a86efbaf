// Tweening: animate values over time with named easings, delays, loops, sequences and callbacks.
//
// Usage:
//   Tween t = Tweens::Move(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutCubic).SetDelay(0.2f);
//   Tween s = Tweens::Sequence().AppendInterval(0.5f).Append(Tweens::RotateBy(tr, {0, 0, 120}, 0.5f))
//                 .SetLoops(-1);
//
// Timing. Every tween keeps its own clock in double precision and is advanced by Tweens::Update, which
// the frame loop calls once per frame after the routines. A tween built outside Tweens::Update is
// first advanced by the next Update (so one built during frame 0's per-frame updates already moves in
// frame 0); one built inside a tween callback first moves in the following Update. A tween of duration
// D and delay d reaches its end value, and fires OnComplete once, in the Update where its clock
// reaches d + D (within a microsecond). Values are only written once the delay is over; the start
// values of Move, Scale, Rotate and getter tweens are read at that moment. A tween set to real time
// runs on unscaled time and ignores Time::SetTimeScale.
//
// Loops restart from the start value; the delay is waited once. SetLoops(n) plays n cycles in all, -1
// loops for ever (OnComplete never fires then, unless Complete() is called).
//
// Sequences. Tweens::Sequence() returns a Tween whose Append/Insert place other tweens and callbacks
// on its timeline. A placed tween is driven by the sequence only (its own delay counts inside the
// sequence, its real-time flag is the sequence's, infinite loops become one cycle). At each loop of
// the sequence every placed tween goes back to its start value and every callback fires again.
// Complete() on a sequence runs what is left of the current cycle at once, callbacks included.
//
// Lifetime. A Tween is a cheap handle (a shared pointer); a default-constructed one is "none" and every
// call on it does nothing. The running list keeps the tween alive, so dropping the handle does not stop
// it. A tween on a Transform is linked to that transform's object, and SetLink ties any tween to an
// object: the tween stops (without completing) as soon as the object is destroyed, and it can never
// touch the object after its memory is gone. A lambda that captures a behaviour should be linked to the
// behaviour's object. Besides, every tween dies with the scene that was current when it was made (a
// hidden object named "Tween Anchor" in that scene carries them), so none outlives its scene.
// Killing or completing a tween inside its own callback is safe.
#pragma once
#include "engine/Maths.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class GameObject;
class Transform;
class Behaviour;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart
};

namespace TweenDetail {
class Core;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenDetail::Core> core) : core_(std::move(core)) {}

    // Settings; each returns this handle so they chain. Changing them after the tween began is allowed
    // but only the callbacks, id and link take effect mid-way.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count) const;
    Tween SetRealTime(bool realTime) const;
    // One callback each; setting one again replaces it, nullptr removes it. OnUpdate runs after the
    // values were written in every Update once the delay is over.
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween SetId(const void* id) const;
    Tween SetLink(GameObject* object) const;
    Tween SetLink(Behaviour* behaviour) const; // links the behaviour's object
    Tween SetLink(std::nullptr_t) const { return SetLink(static_cast<GameObject*>(nullptr)); }

    // Sequence building; on a tween that is not a sequence these log a warning and do nothing.
    // A tween placed here must not have begun nor be placed elsewhere already.
    Tween Append(Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;
    Tween Insert(float atTime, Tween tween) const;
    Tween InsertCallback(float atTime, std::function<void()> callback) const;

    // Jumps to the end value, fires OnComplete and stops.
    void Complete() const;
    // Stops where it is, without the completion callback.
    void Kill() const;
    void Pause() const;
    void Play() const;

    // Neither completed nor killed (nor stopped by the destruction of its linked object).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // One cycle in seconds, without the delay; for a sequence, the length of its timeline so far.
    float Duration() const;
    // Seconds of the tween's own clock, the delay included.
    float Elapsed() const;

    bool Valid() const { return bool(core_); }
    bool operator==(const Tween& o) const { return core_ == o.core_; }

private:
    std::shared_ptr<TweenDetail::Core> core_;
};

namespace Tweens {
// Eased progress for t in [0, 1]; 0 and 1 map to exactly 0 and 1.
float Evaluate(Ease ease, float t);
// "linear", "easeOutCubic", "OutCubic", "InOutQuart" (any case); an unknown name logs a warning and
// gives the fallback.
Ease ParseEase(std::string_view name, Ease fallback = Ease::OutQuad);
const char* EaseName(Ease ease);

// Tweens from one value to another through a setter.
Tween To(float from, float to, float duration, std::function<void(float)> setter);
Tween To(Color from, Color to, float duration, std::function<void(Color)> setter);
Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
// Tweens from the getter's value when the tween begins (after its delay).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);

// Transform tweens, in local space, linked to the transform's object. A transform whose object is
// already destroyed gives a tween that is not active.
Tween Move(Transform& transform, Vector3 toLocal, float duration);
Tween Scale(Transform& transform, Vector3 to, float duration);
// Euler angles in degrees (mostly z: positive turns counter-clockwise on screen), interpolated
// component by component from the current angles taken the short way round (at most 180 degrees).
Tween Rotate(Transform& transform, Vector3 toEulerDeg, float duration);
// A relative turn: from the current Euler angles to the same plus byEulerDeg, any size.
Tween RotateBy(Transform& transform, Vector3 byEulerDeg, float duration);

// An empty sequence; see the header comment.
Tween Sequence();

// Acts on every tween with that id (ignored for nullptr), placed in sequences too.
int Kill(const void* id);
int Complete(const void* id);
bool IsTweening(const void* id);

// Number of running top-level tweens (sequences count as one).
int ActiveCount();

// Some top-level tween is active and not paused (waiting out its delay counts): the next frame moves it.
bool AnyPlaying();

// Advances every running tween; the frame loop calls it once per frame after the routines.
void Update(float deltaTime, float unscaledDeltaTime);
void KillAll();
} // namespace Tweens
