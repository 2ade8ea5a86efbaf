// Scene objects, transforms and the behaviour lifecycle.
#include "engine/Scene.h"

#include <algorithm>

// ---- Transform ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    PictureChanges::Mark();
    // The world values have to be read before parent_ changes, because each is computed through
    // the current parent chain. Without worldPositionStays the local values are kept, and the
    // object takes its place relative to the new parent.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // The local scale is the old world scale divided by the new parent's, axis by axis: 6
        // under a parent of 3 becomes 2. An axis where the parent's scale is 0 takes the world
        // value undivided.
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Moving under an active parent activates the subtree without enable hooks; it updates all the same.
    if (gameObject_->ActiveInHierarchy()) gameObject_->ListActive();
}

// Recurses up to the root on every call and caches nothing, so a change to an ancestor shows at
// once and the cost grows with depth.
Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition) : localPosition.Get();
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation.Get();
}

void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ ? parent_->Rotation().Inverse() * world : world;
}

// Multiplies the scales axis by axis up the chain and leaves rotations out, so under a rotated,
// unevenly scaled parent it only approximates the real shape.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale) : localScale.Get();
}

// ---- Behaviour ----

Behaviour::~Behaviour() = default;

// Reached when a class does not override Update. The flag makes the updating walk drop the
// behaviour after this first call, and List no longer adds it there.
void Behaviour::Update() {
    noUpdate_ = true;
}
void Behaviour::LateUpdate() {
    noLateUpdate_ = true;
}

// On an inactive object only the flag changes here; PropagateActive reads it and calls OnEnable
// when the object becomes active. enabledCalled_ keeps the hooks paired, so OnDisable follows only
// an earlier OnEnable.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Hidden and shown renderers and labels, and a camera that comes or goes.
    PictureChanges::Mark();
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyed_) return;
    // A walk may have dropped the behaviour while it was disabled, so it has to be listed again to
    // get its updates.
    if (enabled) GetScene().List(this);
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Returns 0 for a refused routine, which is never a real id because the scheduler counts from
    // 1. The routine's frame is destroyed when the parameter goes out of scope.
    if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy()) return 0;
    return GetScene().GetRoutines().Start(std::move(routine), this);
}
void Behaviour::StopRoutine(RoutineId id) {
    GetScene().GetRoutines().Stop(id);
}
void Behaviour::StopAllRoutines() {
    GetScene().GetRoutines().StopOwnedBy(this);
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}

GameObject::~GameObject() = default;

// Takes ownership and sets the back pointer and dynamic type before any hook can run. On an
// inactive object Awake is put off until PropagateActive first finds the object active.
void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    b->gameObject_ = this;
    b->type_ = &typeid(*b);
    components_.push_back(std::move(behaviour));
    scene_->Register(b);
    if (ActiveInHierarchy()) {
        b->awoken_ = true;
        b->Awake();
        // Everything is tested again because Awake may have destroyed or disabled the behaviour,
        // deactivated the object, or already caused OnEnable through SetEnabled.
        if (!b->destroyed_ && b->enabled_ && ActiveInHierarchy() && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    PictureChanges::Mark();
    // The effective state is taken before the flag changes. Under an inactive parent it is false
    // both before and after, so PropagateActive returns without calling hooks.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    // Copy: hooks may add components.
    std::vector<Behaviour*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Behaviour* b : comps) {
        if (b->destroyed_) continue;
        if (now) {
            scene_->List(b);
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->enabled_ && !b->enabledCalled_ && ActiveInHierarchy()) {
                b->enabledCalled_ = true;
                b->OnEnable();
            }
        } else {
            // Deactivating stops the behaviour's routines for good; activating the object again
            // does not resume them.
            scene_->GetRoutines().StopOwnedBy(b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
    }
    // The children are copied as well, since hooks may reparent them. A child whose own flag is
    // off was inactive before and stays so, and its subtree is skipped.
    std::vector<Transform*> kids = transform.Children();
    for (Transform* child : kids) {
        GameObject* go = child->GetGameObject();
        if (go->activeSelf_) go->PropagateActive(wasActive);
    }
}

void GameObject::ListActive() {
    for (auto& c : components_) scene_->List(c.get());
    for (Transform* child : transform.Children())
        if (child->GetGameObject()->activeSelf_) child->GetGameObject()->ListActive();
}

// ---- Scene ----

void Scene::Walk::Add(Behaviour* b) {
    // The flag makes repeated listing harmless, so callers can call List without checking whether
    // the behaviour is already in the walk.
    if (b->*listed) return;
    b->*listed = true;
    // Equal orders fall back to the registration sequence, which is unique, so the position of
    // each behaviour is well defined.
    const auto before = [this](const Behaviour* x, const Behaviour* y) {
        if (byUpdateOrder && x->order_ != y->order_) return x->order_ < y->order_;
        return x->sequence_ < y->sequence_;
    };
    const auto at = std::upper_bound(items.begin(), items.end(), b, before);
    // For example, while entry 3 is visited, an insertion at 3 or below shifts it to 4 and
    // visiting follows, so it is not visited twice. An insertion at 4 is still reached in this
    // walk.
    const size_t index = size_t(at - items.begin());
    items.insert(at, b);
    // An entry placed before the one being visited moves it along; it waits for the next walk.
    if (visiting != SIZE_MAX && index <= visiting) ++visiting;
}

// Goes by index because a visit may insert entries and reallocate the vector. Entries no longer
// wanted are only noted during the walk and erased after it, so positions do not shift under the
// loop; clearing their flag lets Add list them again.
template <class Wanted, class Visit> void Scene::Walk::Run(Wanted wanted, Visit visit) {
    bool stale = false;
    for (visiting = 0; visiting < items.size(); ++visiting) {
        Behaviour* b = items[visiting];
        if (wanted(b)) visit(b);
        if (!wanted(b)) stale = true;
    }
    visiting = SIZE_MAX;
    if (!stale) return;
    std::erase_if(items, [&](Behaviour* b) {
        if (wanted(b)) return false;
        b->*listed = false;
        return true;
    });
}

// Reads destroyed_ through the stored pointers, so it has to run before the behaviours are freed.
// It does not adjust visiting and therefore belongs outside a running walk.
void Scene::Walk::DropDestroyed() {
    std::erase_if(items, [](Behaviour* b) { return b->destroyed_; });
}

namespace {
Scene* gCurrentScene = nullptr;
}

// Scenes can nest: the newest becomes current, and its destructor gives the place back to the one
// before it.
Scene::Scene() : previous_(gCurrentScene) {
    gCurrentScene = this;
}

Scene::~Scene() {
    for (auto& o : objects_)
        if (!o->destroyed_) Destroy(o.get());
    // Runs before gCurrentScene is given back, so the last OnDisable and OnDestroy hooks of the
    // current scene still find it through Current().
    FlushDestroyed();
    routines_.StopAll();
    if (gCurrentScene == this) gCurrentScene = previous_;
}

Scene& Scene::Current() {
    if (!gCurrentScene) {
        // A scene always exists for code that searches it; the first lookup makes one for the run.
        static Scene fallback;
        gCurrentScene = &fallback;
    }
    return *gCurrentScene;
}
bool Scene::HasCurrent() {
    return gCurrentScene != nullptr;
}

// The scene owns the object, and the returned pointer stays valid until FlushDestroyed frees it. A
// given parent is joined with local values kept.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = objects_.back().get();
    if (parent) go->transform.SetParent(&parent->transform, false);
    return go;
}

// A linear search in creation order: the first active object with exactly this name wins, and null
// means there is none.
GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

void Scene::Register(Behaviour* b) {
    // Sequence and order must be set before List, which sorts by them. UpdateOrder is asked only
    // this once, so a later change in its result does not move the behaviour.
    b->sequence_ = nextSequence_++;
    b->order_ = b->UpdateOrder();
    behaviours_.push_back(b);
    List(b);
}

// Adds without looking at activity; the walks themselves skip inactive behaviours and drop them at
// their end, which is why activating has to list again.
void Scene::List(Behaviour* b) {
    if (b->destroyed_) return;
    if (!b->started_) starting_.Add(b);
    if (!b->noUpdate_) updating_.Add(b);
    if (!b->noLateUpdate_) lateUpdating_.Add(b);
}

// Only marks the behaviour and stops its routines. The memory stays until FlushDestroyed, so a
// behaviour can destroy itself inside its own hook and a running walk keeps valid pointers.
void Scene::Destroy(Behaviour* b) {
    if (!b || b->destroyed_) return;
    b->destroyed_ = true;
    PictureChanges::Mark();
    routines_.StopOwnedBy(b);
    hasPendingDestroy_ = true;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<Transform*> kids = object->transform.Children();
    for (Transform* child : kids) Destroy(child->GetGameObject());
    for (auto& c : object->components_) Destroy(c.get());
    object->destroyed_ = true;
    hasPendingDestroy_ = true;
}

void Scene::FlushDestroyed() {
    while (hasPendingDestroy_) {
        hasPendingDestroy_ = false;
        // Hooks first, while every object still exists.
        std::vector<Behaviour*> dying;
        // Hooks run in registration order across the whole scene, not object by object or children
        // first.
        for (Behaviour* b : behaviours_)
            if (b->destroyed_) dying.push_back(b);
        for (Behaviour* b : dying) {
            // A behaviour gets OnDisable only if its OnEnable is outstanding and OnDestroy only if
            // it was awoken, so one that was never active goes without either.
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            if (b->awoken_) b->OnDestroy();
        }
        const auto destroyed = [](Behaviour* b) { return b->destroyed_; };
        // The raw pointers in behaviours_ and the three walks go first, because these passes read
        // destroyed_ from behaviours that the next loop frees.
        std::erase_if(behaviours_, destroyed);
        starting_.DropDestroyed();
        updating_.DropDestroyed();
        lateUpdating_.DropDestroyed();
        for (auto& o : objects_) {
            auto& comps = o->components_;
            comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->destroyed_; }),
                        comps.end());
        }
        // Detach dying objects from living parents, then free them.
        for (auto& o : objects_)
            if (o->destroyed_ && o->transform.parent_ && !o->transform.parent_->GetGameObject()->destroyed_)
                o->transform.SetParent(nullptr, false);
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
            objects_.end());
    }
}

void Scene::RunUpdate() {
    // First activation: Start runs once, before the behaviour's first per-frame update. Behaviours
    // created during this walk start before the late updates (RunLateUpdate).
    const uint64_t created = nextSequence_;
    starting_.Run([](Behaviour* b) { return !b->started_ && b->IsActiveAndEnabled(); },
                  [created](Behaviour* b) {
                      // With nextSequence_ at 8 when the walk begins, a behaviour made inside a
                      // Start gets 8 or more and is passed over. It remains unstarted and so stays
                      // listed for RunLateUpdate.
                      if (b->sequence_ >= created) return;
                      b->started_ = true;
                      b->Start();
                  });
    updating_.Run([](Behaviour* b) { return !b->noUpdate_ && b->IsActiveAndEnabled(); },
                  [](Behaviour* b) {
                      // A behaviour listed but not yet started is skipped without being dropped,
                      // so Start comes before its first Update.
                      if (b->started_) b->Update();
                  });
}

void Scene::RunLateUpdate() {
    // Behaviours shown or created during the updates start now, so their late updates (the interface's
    // layout among them) run before the frame is drawn.
    starting_.Run([](Behaviour* b) { return !b->started_ && b->IsActiveAndEnabled(); },
                  [](Behaviour* b) {
                      b->started_ = true;
                      b->Start();
                  });
    lateUpdating_.Run([](Behaviour* b) { return !b->noLateUpdate_ && b->IsActiveAndEnabled(); },
                      [](Behaviour* b) {
                          // One created during this very walk has not started, so it is skipped
                          // here and starts in the next RunUpdate.
                          if (b->started_) b->LateUpdate();
                      });
}

void Scene::ApplicationQuit() {
    // Works on a copy because a hook may register behaviours and reallocate the vector; those
    // newcomers are not told. Inactive and disabled behaviours are told too.
    std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot)
        if (!b->destroyed_) b->OnApplicationQuit();
}

void Scene::ApplicationPause(bool paused) {
    std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot)
        if (!b->destroyed_) b->OnApplicationPause(paused);
}
