// Running tweens and sequences, their clocks, and the links that stop them with their objects.
#include "engine/Tween.h"

#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace TweenDetail {
namespace {
// Slack for comparing clocks summed from float frame steps.
constexpr double kEps = 1e-6;
} // namespace

using Callback = std::shared_ptr<const std::function<void()>>;

// State shared by single values and sequences. Tweens::Update moves a top-level core by calling
// Goto with its new clock, and a sequence does the same for the cores placed in it. A kill is
// final, since nothing clears killed, whereas completed is cleared again by RewindToStart.
class Core {
public:
    virtual ~Core() = default;

    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1;
    bool realTime = false;
    bool paused = false;
    const void* id = nullptr;
    // Held by shared pointer so that the code firing one can copy it first: a callback that
    // replaces itself through OnUpdate or OnComplete then does not destroy the function it is
    // running in.
    Callback onUpdate, onComplete;
    // The object whose destruction stops this tween. Only read while the tween is not killed: the
    // object's link component kills the tween before the object's memory goes.
    GameObject* link = nullptr;
    // Set by SequenceCore::Place and left in place afterwards. A core with a parent is skipped by
    // Update and dropped from the running list.
    Core* parent = nullptr; // the sequence that drives this tween, which owns it
    bool killed = false, completed = false, begun = false;
    double elapsed = 0; // own clock, the delay included

    // The order of the tests matters: killed comes first, so the link of a killed tween is not
    // dereferenced.
    bool LinkGone() const { return !killed && link && link->Destroyed(); }
    bool Active() const { return !killed && !completed && !LinkGone(); }
    // Cycles to play; inside a sequence an endless tween plays once.
    int EffectiveLoops() const {
        // -1 stands for endless, and callers test n >= 0 before they use the count.
        if (loops < 0) return parent ? 1 : -1;
        // A count of 0 plays one cycle, like 1.
        return std::max(loops, 1);
    }
    // Time taken in a sequence's timeline.
    double Span() const { return delay + CycleDuration() * std::max(EffectiveLoops(), 1); }

    virtual bool IsSequence() const { return false; }
    virtual double CycleDuration() const = 0;
    // Moves the own clock to pos and writes the values it gives; fires the callbacks it passes.
    virtual void Goto(double pos) = 0;
    // Ends the tween now, whatever is left of its delay or loops; does nothing once it is
    // inactive.
    virtual void CompleteNow() = 0;
    // Back to the start of the first cycle (a loop of the enclosing sequence).
    virtual void RewindToStart() = 0;
    virtual void KillNow() { killed = true; }
    virtual void ForEachNested(const std::function<void(const std::shared_ptr<Core>&)>&) const {}

protected:
    static void Fire(const Callback& cb) {
        if (cb && *cb) (*cb)();
    }
    // completed is set before the callback runs, so inside it the tween already counts as inactive
    // and a nested Complete() does nothing.
    void Finish() {
        completed = true;
        Callback cb = onComplete;
        Fire(cb);
    }
};

// Interpolates one value of type T, which must support +, - and multiplication by a float. The
// value is worked out afresh from the clock at each step, so no error builds up in it from frame
// to frame.
template <class T> class ValueTween final : public Core {
public:
    T from{}, to{};
    bool relative = false; // `to` is an offset added to the start value
    double duration = 0;
    std::function<T()> getter; // when set, the start value is read when the tween begins
    std::function<void(T)> setter;

    double CycleDuration() const override { return duration; }

    void Goto(double pos) override {
        // Stored even while the delay is still running, because Update adds the next frame's time
        // to elapsed; returning before this line would leave the tween waiting for ever.
        elapsed = pos;
        if (pos + kEps < delay) return;
        if (!Begin()) return;
        const double local = pos - delay;
        const int n = EffectiveLoops();
        bool done;
        float progress;
        // Kept apart from the other cases because the cycle arithmetic divides by duration. A
        // finite tween ends at once; an endless one writes its end value at each step and stays
        // active.
        if (duration <= kEps) {
            done = n >= 0;
            progress = 1;
        } else if (n >= 0 && local + kEps >= duration * n) {
            // The last cycle ends on the end value instead of wrapping to the start of a cycle
            // that is not played.
            done = true;
            progress = 1;
        } else {
            done = false;
            // With delay 0.25, duration 0.5 and 2 loops, a clock of 1.0 gives local 0.75, cycle 1
            // and progress 0.5. Whole cycles passed in one long frame are skipped, with only the
            // final position written.
            const double cycle = std::floor(local / duration);
            progress = float(std::clamp((local - cycle * duration) / duration, 0.0, 1.0));
        }
        Apply(progress);
        // The setter is foreign code and may have killed the tween or destroyed the linked object,
        // so the state is checked again before the update callback, and once more after it.
        if (!Active()) return;
        Callback cb = onUpdate;
        Fire(cb);
        if (!Active()) return;
        if (done) Finish();
    }

    // Jumps over the remaining delay and loops, so it ends endless tweens too. The update callback
    // is not fired and elapsed stays where it was.
    void CompleteNow() override {
        // Begin is needed even when the delay is not over: a relative tween has no absolute end
        // value until its start has been read.
        if (!Active() || !Begin()) return;
        Apply(1);
        if (Active()) Finish();
    }

    // begun stays set, so the next cycle reuses the start value read the first time, and a
    // relative offset is not added twice.
    void RewindToStart() override {
        if (killed || LinkGone()) return;
        completed = false;
        elapsed = 0;
        // Before the tween has begun, its start value may not have been read, so there is nothing
        // valid to write.
        if (begun) Apply(0);
    }

private:
    // Reads the start values once; false when that stopped the tween.
    bool Begin() {
        if (begun) return true;
        begun = true;
        if (getter) from = getter();
        // Turns the offset into an absolute end value, once: a start of 30 and an offset of 120
        // make to 150 from here on.
        if (relative) to = from + to;
        // The getter may have killed the tween or destroyed its object.
        return Active();
    }
    void Apply(float progress) {
        if (!setter) return;
        // Writes the end value itself, since from + (to - from) can miss it by a rounding error.
        if (progress >= 1) {
            setter(to);
            return;
        }
        // OutQuad at progress 0.5 gives 0.75, so a tween from 0 to 10 writes 7.5 at half time.
        const float e = Tweens::Evaluate(ease, progress);
        setter(from + (to - from) * e);
    }
};

// A timeline of tweens and callbacks. It is built by Place, PlaceCallback and AddInterval, then
// frozen and sorted by BeginOnce on the first step past its delay. From then on Goto plays it
// cycle by cycle through RunCycleTo and RewindCycle.
class SequenceCore final : public Core {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<Core> tween; // or else a callback
        Callback callback;
        // Used for callbacks only: stops one from firing again at every later step of the same
        // cycle. RewindCycle clears it.
        bool fired = false;
    };

    bool IsSequence() const override { return true; }

    // While the sequence is being built this is the latest end of any item or interval. A tween at
    // 0.5 with delay 0.1 and two cycles of 0.3 ends at 1.2. Once begun, the stored length is
    // returned, so later changes to a placed tween do not move the cycle boundaries.
    double CycleDuration() const override {
        if (begun) return duration_;
        double d = length_;
        for (const Item& it : items_)
            if (it.tween)
                d = std::max(d, it.start + it.tween->Span());
            else
                d = std::max(d, it.start);
        return d;
    }

    // A null argument asks only whether the sequence may still be changed, which is what intervals
    // and callbacks need.
    bool CanPlace(const std::shared_ptr<Core>& t) const {
        if (begun) {
            Log::Warning("Tween: a sequence cannot be changed once it has begun.");
            return false;
        }
        if (!t) return true;
        // Walks up through the enclosing sequences as well. Placing an outer sequence inside its
        // own inner one would make them own each other and send CycleDuration into endless
        // recursion.
        for (const Core* p = this; p; p = p->parent)
            if (p == t.get()) {
                Log::Warning("Tween: a sequence cannot contain itself.");
                return false;
            }
        if (t->parent || t->begun || !t->Active()) {
            Log::Warning("Tween: only a fresh tween that is in no sequence can be placed in one.");
            return false;
        }
        return true;
    }
    // The caller must have passed CanPlace first. Setting parent hands the tween over from
    // Tweens::Update to this sequence, and a negative start is moved to 0.
    void Place(double start, std::shared_ptr<Core> t) {
        t->parent = this;
        items_.push_back({std::max(0.0, start), std::move(t), nullptr, false});
    }
    void PlaceCallback(double start, std::function<void()> cb) {
        items_.push_back({std::max(0.0, start), nullptr,
                          std::make_shared<const std::function<void()>>(std::move(cb)), false});
    }
    // Measured from the present end of the whole timeline, inserted items included: 0.5 added to a
    // timeline of 1.0 gives 1.5. Negative seconds count as 0.
    void AddInterval(double seconds) { length_ = CycleDuration() + std::max(0.0, seconds); }

    void Goto(double pos) override {
        elapsed = pos;
        if (pos + kEps < delay) return;
        BeginOnce();
        const double local = pos - delay, d = CycleDuration();
        const int n = EffectiveLoops();
        bool done = false;
        double cycle, t;
        // A timeline without length has no cycles to count, so the current one is kept and its
        // items are run at their end. Being endless does not make its callbacks repeat, because no
        // rewind takes place.
        if (d <= kEps) {
            cycle = double(cycle_);
            t = d;
            done = n >= 0;
        } else if (n >= 0 && local + kEps >= d * n) {
            // Cycles count from 0, so the last of n is n - 1. Its time is held at the end of the
            // timeline instead of wrapping to 0.
            cycle = n - 1;
            t = d;
            done = true;
        } else {
            cycle = std::floor(local / d);
            t = local - cycle * d;
        }
        // Cycles passed in one long frame are played to their end one after another, so that their
        // callbacks fire. With d = 1 and cycle_ at 0, a local time of 2.25 plays cycles 0 and 1 in
        // full, then cycle 2 up to 0.25.
        while (double(cycle_) < cycle) {
            RunCycleTo(d);
            if (!Active()) return;
            ++cycle_;
            RewindCycle();
        }
        RunCycleTo(t);
        if (!Active()) return;
        Callback cb = onUpdate;
        Fire(cb);
        if (!Active()) return;
        if (done) Finish();
    }

    void CompleteNow() override {
        if (!Active()) return;
        // The items must be sorted and the length fixed before RunCycleTo, even if the delay is
        // not over yet.
        BeginOnce();
        RunCycleTo(CycleDuration());
        if (Active()) Finish();
    }

    // Used when this sequence is itself placed in a looping one: it starts again from its first
    // cycle, with its delay counted anew.
    void RewindToStart() override {
        if (killed || LinkGone()) return;
        completed = false;
        elapsed = 0;
        cycle_ = 0;
        RewindCycle();
    }

    // Takes the placed tweens down too, nested sequences included, so handles to them turn
    // inactive as well. No callback is fired.
    void KillNow() override {
        killed = true;
        for (Item& it : items_)
            if (it.tween) it.tween->KillNow();
    }

    // Visits depth first: a nested sequence is handed to fn before its own contents.
    void ForEachNested(const std::function<void(const std::shared_ptr<Core>&)>& fn) const override {
        for (const Item& it : items_)
            if (it.tween) {
                fn(it.tween);
                it.tween->ForEachNested(fn);
            }
    }

private:
    void BeginOnce() {
        if (begun) return;
        // Must come before begun is set, because CycleDuration then returns duration_, which would
        // still be 0.
        duration_ = CycleDuration();
        begun = true;
        // RunCycleTo stops at the first item that lies in the future, which needs this order. The
        // sort is stable, so items with the same start run in the order they were placed.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
    }
    // Drives the placed tweens to time t of the current cycle and fires the callbacks reached. Items
    // cannot be added once the sequence has begun, so indices stay valid while callbacks run.
    void RunCycleTo(double t) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (t + kEps < it.start) break;
            if (it.tween) {
                // Keeps the child alive through its own callbacks.
                std::shared_ptr<Core> child = it.tween;
                if (child->LinkGone()) child->KillNow();
                // A completed child rests here until RewindCycle revives it. A paused one is
                // passed over, and after Play() it jumps to the sequence's time instead of going
                // on from where it stopped.
                if (!child->Active() || child->paused) continue;
                // The child is given a position, not a step: at t = 0.75 a child that starts at
                // 0.5 is moved to 0.25 on its own clock.
                child->Goto(std::max(0.0, t - it.start));
            } else if (!it.fired) {
                // Marked before the call, so a callback that completes this sequence, and so runs
                // the cycle again from inside, is not fired twice.
                it.fired = true;
                Callback cb = it.callback;
                Fire(cb);
            }
            if (!Active()) return;
        }
    }
    // Latest first, so that of several tweens on one value the earliest start value wins.
    void RewindCycle() {
        // If one tween moved a value from 0 to 5 and a later one from 5 to 9, the rewind writes 5
        // first and then 0, which is where the cycle has to start.
        for (size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            it.fired = false;
            if (it.tween) it.tween->RewindToStart();
        }
    }

    std::vector<Item> items_;
    double length_ = 0;   // end of the appended intervals
    double duration_ = 0; // the timeline's length, fixed when the sequence begins
    // The cycle being played, from 0; Goto catches up from here to the cycle its clock asks for.
    long long cycle_ = 0;
};

namespace {
// Put on an object when a tween links to it; its destruction, which comes before the object's
// memory is released, kills the tweens still linked there.
class TweenLink final : public Behaviour {
public:
    // Weak, so the component does not keep finished tweens alive; the same holds for the list in
    // SceneAnchor.
    std::vector<std::weak_ptr<Core>> tweens;
    ~TweenLink() override {
        GameObject* self = GetGameObject();
        for (auto& w : tweens)
            if (auto c = w.lock())
                if (c->link == self) {
                    // Reached only if the tween still points to this object. One linked elsewhere
                    // since then remains in this list but must survive.
                    c->KillNow();
                    c->link = nullptr;
                }
    }
};

class SceneAnchor;
// The list of top-level work shared by the functions of Tweens. Tweens created while updating is
// set go to pending, and Update moves them to running at its end.
struct Registry {
    std::vector<std::shared_ptr<Core>> running, pending;
    // Not owned: an anchor takes itself out in its destructor.
    std::vector<SceneAnchor*> anchors; // one per scene that has made tweens
    bool updating = false;
};
// Never freed: scenes that outlive static destruction still reach it from their anchors.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

// A hidden object in each scene that makes tweens: when the scene goes, every tween made while it
// was the current scene dies with it, so a callback that captured one of its behaviours is never
// called after the behaviour is gone.
class SceneAnchor final : public Behaviour {
public:
    std::vector<std::weak_ptr<Core>> tweens;
    // The list size at which dead entries are next swept out.
    size_t pruneAt = 64;
    ~SceneAnchor() override {
        for (auto& w : tweens)
            if (auto c = w.lock()) c->KillNow();
        // Without this AnchorInCurrentScene would read a freed anchor the next time a tween is
        // made.
        std::erase(Reg().anchors, this);
    }
    void Add(const std::shared_ptr<Core>& core) {
        tweens.push_back(core);
        if (tweens.size() < pruneAt) return;
        std::erase_if(tweens, [](const std::weak_ptr<Core>& w) {
            auto c = w.lock();
            return !c || c->killed;
        });
        // Waiting for the list to double keeps the sweeps rare: if 40 entries survive, the next
        // sweep comes at 80, and with 10 left it comes at 64.
        pruneAt = std::max<size_t>(64, 2 * tweens.size());
    }
};

void AnchorInCurrentScene(const std::shared_ptr<Core>& core) {
    // A tween made while there is no current scene is tied to none and runs until it ends or is
    // killed.
    if (!Scene::HasCurrent()) return;
    Scene& scene = Scene::Current();
    SceneAnchor* anchor = nullptr;
    // An anchor marked destroyed may still be registered, but it must not take new tweens; a fresh
    // one is made instead.
    for (SceneAnchor* a : Reg().anchors)
        if (&a->GetScene() == &scene && !a->Destroyed() && !a->GetGameObject()->Destroyed()) anchor = a;
    if (!anchor) {
        anchor = scene.CreateObject("Tween Anchor")->AddComponent<SceneAnchor>();
        Reg().anchors.push_back(anchor);
    }
    anchor->Add(core);
}

void LinkTo(const std::shared_ptr<Core>& core, GameObject* object) {
    // Cleared first, so a null object simply unlinks. The former object's list may still hold the
    // tween, but its destructor compares link and leaves it alone.
    core->link = nullptr;
    if (!object) return;
    // Linking to an object that is already gone stops the tween at once.
    if (object->Destroyed()) {
        core->KillNow();
        return;
    }
    core->link = object;
    TweenLink* l = object->GetComponent<TweenLink>();
    if (!l) l = object->AddComponent<TweenLink>();
    // Completed tweens stay listed: one placed in a looping sequence comes back to life.
    std::erase_if(l->tweens, [](const std::weak_ptr<Core>& w) {
        auto c = w.lock();
        return !c || c->killed;
    });
    l->tweens.push_back(core);
}

// Every tween that is running or placed in a running sequence.
std::vector<std::shared_ptr<Core>> AllTweens() {
    std::vector<std::shared_ptr<Core>> out;
    auto add = [&](const std::shared_ptr<Core>& c) { out.push_back(c); };
    for (auto* list : {&Reg().running, &Reg().pending})
        for (auto& c : *list)
            if (!c->parent) {
                // A tween placed in a sequence can stay in the running list until the next Update
                // cleans up. Taking it only through its parent keeps it from being listed twice.
                add(c);
                c->ForEachNested(add);
            }
    return out;
}

std::shared_ptr<Core> Register(std::shared_ptr<Core> core) {
    AnchorInCurrentScene(core);
    Registry& r = Reg();
    (r.updating ? r.pending : r.running).push_back(core);
    return core;
}

// Common path of the value builders. The tween is registered at once, so it runs even if the
// returned handle is dropped; a negative duration becomes 0.
template <class T>
Tween MakeValue(T from, T to, float duration, std::function<T()> getter, std::function<void(T)> setter,
                bool relative = false) {
    auto core = std::make_shared<ValueTween<T>>();
    core->from = from;
    core->to = to;
    core->duration = std::max(0.0f, duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->relative = relative;
    return Tween(Register(core));
}

template <class T>
Tween MakeTransform(Transform& tr, T to, float duration, std::function<T()> getter,
                    std::function<void(T)> setter, bool relative = false) {
    GameObject* object = tr.GetGameObject();
    if (!object || object->Destroyed()) {
        // Returns a handle that is valid but already killed and not registered, so chained
        // settings still work and nothing ever runs.
        auto dead = std::make_shared<ValueTween<T>>();
        dead->killed = true;
        return Tween(dead);
    }
    Tween t = MakeValue<T>(T{}, to, duration, std::move(getter), std::move(setter), relative);
    // The getter and setter hold a raw pointer to the transform, so the link has to be in place
    // before the first step.
    return t.SetLink(object);
}
} // namespace
} // namespace TweenDetail

using namespace TweenDetail;

// ---- Handle ----

Tween Tween::SetEase(Ease ease) const {
    if (core_) core_->ease = ease;
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween Tween::SetLoops(int count) const {
    // Any negative count becomes -1, the endless value.
    if (core_) core_->loops = count < 0 ? -1 : count;
    return *this;
}
Tween Tween::SetRealTime(bool realTime) const {
    if (core_) core_->realTime = realTime;
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (core_)
        core_->onUpdate =
            callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}
Tween Tween::OnComplete(std::function<void()> callback) const {
    if (core_)
        core_->onComplete =
            callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}
Tween Tween::SetId(const void* id) const {
    if (core_) core_->id = id;
    return *this;
}
Tween Tween::SetLink(GameObject* object) const {
    // A killed tween keeps no link, as its object could be freed without the tween being told.
    if (core_ && !core_->killed) LinkTo(core_, object);
    return *this;
}
Tween Tween::SetLink(Behaviour* behaviour) const {
    return SetLink(behaviour ? behaviour->GetGameObject() : nullptr);
}

namespace {
SequenceCore* AsSequence(const std::shared_ptr<Core>& core) {
    if (!core) return nullptr;
    if (!core->IsSequence()) {
        Log::Warning("Tween: sequence operation on a tween that is not a sequence.");
        return nullptr;
    }
    // Valid because SequenceCore is the one class here whose IsSequence returns true.
    return static_cast<SequenceCore*>(core.get());
}
} // namespace

// Starts at the latest end so far, so after an Insert that reaches past the appended items the new
// tween follows the inserted one.
Tween Tween::Append(Tween tween) const {
    if (SequenceCore* s = AsSequence(core_))
        if (tween.core_ && s->CanPlace(tween.core_)) s->Place(s->CycleDuration(), tween.core_);
    return *this;
}
Tween Tween::AppendInterval(float seconds) const {
    if (SequenceCore* s = AsSequence(core_))
        if (s->CanPlace(nullptr)) s->AddInterval(seconds);
    return *this;
}
Tween Tween::AppendCallback(std::function<void()> callback) const {
    if (SequenceCore* s = AsSequence(core_))
        if (s->CanPlace(nullptr)) s->PlaceCallback(s->CycleDuration(), std::move(callback));
    return *this;
}
// Leaves the other items where they are, so tweens may overlap; a negative time becomes 0.
Tween Tween::Insert(float atTime, Tween tween) const {
    if (SequenceCore* s = AsSequence(core_))
        if (tween.core_ && s->CanPlace(tween.core_)) s->Place(atTime, tween.core_);
    return *this;
}
Tween Tween::InsertCallback(float atTime, std::function<void()> callback) const {
    if (SequenceCore* s = AsSequence(core_))
        if (s->CanPlace(nullptr)) s->PlaceCallback(atTime, std::move(callback));
    return *this;
}

void Tween::Complete() const {
    if (core_) {
        // The completion callback may clear or reassign the very handle this was called on, so a
        // second reference keeps the core alive until the call returns.
        auto keep = core_;
        keep->CompleteNow();
    }
}
void Tween::Kill() const {
    if (core_) core_->KillNow();
}
void Tween::Pause() const {
    // The clock stands still while paused, the delay included, as Update passes the tween over.
    if (core_) core_->paused = true;
}
void Tween::Play() const {
    if (core_) core_->paused = false;
}
bool Tween::IsActive() const {
    return core_ && core_->Active();
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
float Tween::Duration() const {
    return core_ ? float(core_->CycleDuration()) : 0.0f;
}
float Tween::Elapsed() const {
    return core_ ? float(core_->elapsed) : 0.0f;
}

// ---- Builders and the running list ----

namespace Tweens {
namespace {
struct EaseEntry {
    Ease ease;
    const char* name;
};
constexpr EaseEntry kEases[] = {
    {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold for
               // non-ASCII text.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The angle a shifted by whole turns to lie within half a turn of b.
float Nearest(float a, float b) {
    while (a - b > 180.0f) a -= 360.0f;
    while (b - a > 180.0f) a += 360.0f;
    // With a = 350 and b = 10 the difference is 340, so a becomes -10 and the turn covers 20
    // degrees forward instead of 340 back.
    return a;
}
} // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Runs from -1 to 0, which lets the Out curves be written as the In curves mirrored about the
    // end point.
    const float u = t - 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        // An odd power of u stays negative, so it is added to 1, while the even powers are
        // subtracted: t = 0.5 gives 0.875 here and 0.9375 for OutQuart.
        return u * u * u + 1;
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 + 4 * u * u * u;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - u * u * u * u;
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    }
    return t;
}

Ease ParseEase(std::string_view name, Ease fallback) {
    std::string_view n = name;
    // The prefix is removed only if something follows it, so "ease" alone is looked up as it
    // stands and reported as unknown.
    if (n.size() > 4 && EqualNoCase(n.substr(0, 4), "ease")) n.remove_prefix(4);
    for (const EaseEntry& e : kEases)
        if (EqualNoCase(n, e.name)) return e.ease;
    Log::Warning("Tween: unknown easing \"" + std::string(name) + "\", using " + EaseName(fallback) + ".");
    return fallback;
}

const char* EaseName(Ease ease) {
    for (const EaseEntry& e : kEases)
        if (e.ease == ease) return e.name;
    return "OutQuad";
}

Tween To(float from, float to, float duration, std::function<void(float)> setter) {
    return MakeValue<float>(from, to, duration, nullptr, std::move(setter));
}
Tween To(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return MakeValue<Color>(from, to, duration, nullptr, std::move(setter));
}
Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return MakeValue<Vector3>(from, to, duration, nullptr, std::move(setter));
}
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return MakeValue<float>(0, to, duration, std::move(getter), std::move(setter));
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return MakeValue<Color>({}, to, duration, std::move(getter), std::move(setter));
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
    return MakeValue<Vector3>({}, to, duration, std::move(getter), std::move(setter));
}

Tween Move(Transform& transform, Vector3 toLocal, float duration) {
    Transform* tr = &transform;
    return MakeTransform<Vector3>(
        transform, toLocal, duration, [tr] { return tr->localPosition; },
        [tr](Vector3 v) { tr->localPosition = v; });
}
Tween Scale(Transform& transform, Vector3 to, float duration) {
    Transform* tr = &transform;
    return MakeTransform<Vector3>(
        transform, to, duration, [tr] { return tr->localScale; }, [tr](Vector3 v) { tr->localScale = v; });
}
Tween Rotate(Transform& transform, Vector3 toEulerDeg, float duration) {
    Transform* tr = &transform;
    return MakeTransform<Vector3>(
        transform, toEulerDeg, duration,
        [tr, toEulerDeg] {
            // Read when the tween begins, so the short way round is chosen from the angles held
            // after the delay, not from those at the time of the call.
            Vector3 e = tr->localRotation->EulerAngles();
            return Vector3(Nearest(e.x, toEulerDeg.x), Nearest(e.y, toEulerDeg.y),
                           Nearest(e.z, toEulerDeg.z));
        },
        [tr](Vector3 v) { tr->localRotation = Quaternion::Euler(v); });
}
Tween RotateBy(Transform& transform, Vector3 byEulerDeg, float duration) {
    Transform* tr = &transform;
    return MakeTransform<Vector3>(
        transform, byEulerDeg, duration, [tr] { return tr->localRotation->EulerAngles(); },
        [tr](Vector3 v) { tr->localRotation = Quaternion::Euler(v); }, true);
}

Tween Sequence() {
    return Tween(Register(std::make_shared<SequenceCore>()));
}

// Applies `act` to every active tween with that id; returns how many there were.
template <class Act> int ForEachActive(const void* id, Act act) {
    // Null is the id of tweens that were given none, so matching it would hit all of them.
    if (!id) return 0;
    int n = 0;
    // Activity is tested as each tween's turn comes, since acting on an earlier one may have
    // stopped it. Killing a sequence stops its contents, so those are not acted on or counted
    // again, even with the same id.
    for (auto& c : AllTweens())
        if (c->id == id && c->Active()) {
            act(*c);
            ++n;
        }
    return n;
}

int Kill(const void* id) {
    return ForEachActive(id, [](auto& c) { c.KillNow(); });
}

int Complete(const void* id) {
    // AllTweens() hands out a copy: completion callbacks may start or stop other tweens.
    return ForEachActive(id, [](auto& c) { c.CompleteNow(); });
}

bool IsTweening(const void* id) {
    if (!id) return false;
    for (auto& c : AllTweens())
        if (c->id == id && c->Active()) return true;
    return false;
}

int ActiveCount() {
    int n = 0;
    // Both lists are read, so a tween made inside a callback of the current Update counts already.
    for (auto* list : {&Reg().running, &Reg().pending})
        for (auto& c : *list)
            if (!c->parent && c->Active()) ++n;
    return n;
}

bool AnyPlaying() {
    for (auto* list : {&Reg().running, &Reg().pending})
        for (auto& c : *list)
            if (!c->parent && c->Active() && !c->paused) return true;
    return false;
}

void Update(float deltaTime, float unscaledDeltaTime) {
    Registry& r = Reg();
    r.updating = true;
    // Tweens made during this pass go to the pending list, so indices here stay valid.
    for (size_t i = 0; i < r.running.size(); ++i) {
        // A reference of its own keeps the tween alive while its callbacks run.
        std::shared_ptr<Core> c = r.running[i];
        // Placed in a sequence since the last clean-up: the sequence drives it, and a step here
        // would advance it twice.
        if (c->parent) continue;
        if (c->LinkGone()) c->KillNow();
        if (!c->Active() || c->paused) continue;
        c->Goto(c->elapsed + double(c->realTime ? unscaledDeltaTime : deltaTime));
    }
    r.updating = false;
    // Completed and killed tweens leave the list for good. A handle may still refer to one, but
    // Play() does not bring it back.
    std::erase_if(r.running, [](const std::shared_ptr<Core>& c) { return c->parent || !c->Active(); });
    // Tweens made in this pass may already have been placed in a sequence or stopped, so they are
    // filtered too. The rest take their first step in the next Update.
    for (auto& c : r.pending)
        if (!c->parent && c->Active()) r.running.push_back(c);
    r.pending.clear();
}

void KillAll() {
    Registry& r = Reg();
    for (auto* list : {&r.running, &r.pending})
        for (auto& c : *list) c->KillNow();
    // Called from a callback, clearing would destroy the list that Update is walking through. The
    // tweens are dead by now, and Update drops them when its pass ends.
    if (!r.updating) {
        r.running.clear();
        r.pending.clear();
    }
}
} // namespace Tweens
