// Scene objects, transforms and the behaviour lifecycle.
#include "engine/Scene.h"

#include <algorithm>

// ---- Transform ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _Parent || parent == this) return;
    PictureChanges::Mark();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (_Parent) {
        auto& siblings = _Parent->_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _Parent = parent;
    if (_Parent) _Parent->_Children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = _Parent ? _Parent->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Moving under an active parent activates the subtree without enable hooks; it updates all the same.
    if (_GameObject->activeInHierarchy()) _GameObject->ListActive();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return _Parent ? _Parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return _Parent ? _Parent->localToWorldMatrix().MultiplyPoint3x4(localPosition) : localPosition.get();
}

void Transform::SetPosition(Vector3 world) {
    localPosition = _Parent ? _Parent->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
}

Quaternion Transform::rotation() const {
    return _Parent ? _Parent->rotation() * localRotation : localRotation.get();
}

void Transform::SetRotation(Quaternion world) {
    localRotation = _Parent ? _Parent->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return _Parent ? Vector3::Scale(_Parent->lossyScale(), localScale) : localScale.get();
}

// ---- Behaviour ----

Behaviour::~Behaviour() = default;

void Behaviour::Update() {
    _NoUpdate = true;
}
void Behaviour::LateUpdate() {
    _NoLateUpdate = true;
}

void Behaviour::SetEnabled(bool enabled) {
    if (_Enabled == enabled) return;
    _Enabled = enabled;
    // Hidden and shown renderers and labels, and a camera that comes or goes.
    PictureChanges::Mark();
    if (!_GameObject || !_GameObject->activeInHierarchy() || _Destroyed) return;
    if (enabled) scene().List(this);
    if (enabled && !_EnabledCalled) {
        _EnabledCalled = true;
        OnEnable();
    } else if (!enabled && _EnabledCalled) {
        _EnabledCalled = false;
        OnDisable();
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (_Destroyed || !_GameObject || !_GameObject->activeInHierarchy()) return 0;
    return scene().routines().Start(std::move(routine), this);
}
void Behaviour::StopRoutine(RoutineId id) {
    scene().routines().Stop(id);
}
void Behaviour::StopAllRoutines() {
    scene().routines().StopOwnedBy(this);
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), _Scene(&scene) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    b->_GameObject = this;
    b->_Type = &typeid(*b);
    _Components.push_back(std::move(behaviour));
    _Scene->Register(b);
    if (activeInHierarchy()) {
        b->_Awoken = true;
        b->Awake();
        if (!b->_Destroyed && b->_Enabled && activeInHierarchy() && !b->_EnabledCalled) {
            b->_EnabledCalled = true;
            b->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (_ActiveSelf == active || _Destroyed) return;
    PictureChanges::Mark();
    bool was = activeInHierarchy();
    _ActiveSelf = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Copy: hooks may add components.
    std::vector<Behaviour*> comps;
    for (auto& c : _Components) comps.push_back(c.get());
    for (Behaviour* b : comps) {
        if (b->_Destroyed) continue;
        if (now) {
            _Scene->List(b);
            if (!b->_Awoken) {
                b->_Awoken = true;
                b->Awake();
            }
            if (b->_Enabled && !b->_EnabledCalled && activeInHierarchy()) {
                b->_EnabledCalled = true;
                b->OnEnable();
            }
        } else {
            _Scene->routines().StopOwnedBy(b);
            if (b->_EnabledCalled) {
                b->_EnabledCalled = false;
                b->OnDisable();
            }
        }
    }
    std::vector<Transform*> kids = transform.children();
    for (Transform* child : kids) {
        GameObject* go = child->gameObject();
        if (go->_ActiveSelf) go->PropagateActive(wasActive);
    }
}

void GameObject::ListActive() {
    for (auto& c : _Components) _Scene->List(c.get());
    for (Transform* child : transform.children())
        if (child->gameObject()->_ActiveSelf) child->gameObject()->ListActive();
}

// ---- Scene ----

void Scene::Walk::Add(Behaviour* b) {
    if (b->*listed) return;
    b->*listed = true;
    const auto before = [this](const Behaviour* x, const Behaviour* y) {
        if (byUpdateOrder && x->_Order != y->_Order) return x->_Order < y->_Order;
        return x->_Sequence < y->_Sequence;
    };
    const auto at = std::upper_bound(items.begin(), items.end(), b, before);
    const size_t index = size_t(at - items.begin());
    items.insert(at, b);
    // An entry placed before the one being visited moves it along; it waits for the next walk.
    if (visiting != SIZE_MAX && index <= visiting) ++visiting;
}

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

void Scene::Walk::DropDestroyed() {
    std::erase_if(items, [](Behaviour* b) { return b->_Destroyed; });
}

namespace {
Scene* g_CurrentScene = nullptr;
}

Scene::Scene() : _Previous(g_CurrentScene) {
    g_CurrentScene = this;
}

Scene::~Scene() {
    for (auto& o : _Objects)
        if (!o->_Destroyed) Destroy(o.get());
    FlushDestroyed();
    _Routines.StopAll();
    if (g_CurrentScene == this) g_CurrentScene = _Previous;
}

Scene& Scene::Current() {
    if (!g_CurrentScene) {
        // A scene always exists for code that searches it; the first lookup makes one for the run.
        static Scene fallback;
        g_CurrentScene = &fallback;
    }
    return *g_CurrentScene;
}
bool Scene::HasCurrent() {
    return g_CurrentScene != nullptr;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    _Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = _Objects.back().get();
    if (parent) go->transform.SetParent(&parent->transform, false);
    return go;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : _Objects)
        if (!o->_Destroyed && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Scene::Register(Behaviour* b) {
    b->_Sequence = _NextSequence++;
    b->_Order = b->UpdateOrder();
    _Behaviours.push_back(b);
    List(b);
}

void Scene::List(Behaviour* b) {
    if (b->_Destroyed) return;
    if (!b->_Started) _Starting.Add(b);
    if (!b->_NoUpdate) _Updating.Add(b);
    if (!b->_NoLateUpdate) _LateUpdating.Add(b);
}

void Scene::Destroy(Behaviour* b) {
    if (!b || b->_Destroyed) return;
    b->_Destroyed = true;
    PictureChanges::Mark();
    _Routines.StopOwnedBy(b);
    _HasPendingDestroy = true;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_Destroyed) return;
    std::vector<Transform*> kids = object->transform.children();
    for (Transform* child : kids) Destroy(child->gameObject());
    for (auto& c : object->_Components) Destroy(c.get());
    object->_Destroyed = true;
    _HasPendingDestroy = true;
}

void Scene::FlushDestroyed() {
    while (_HasPendingDestroy) {
        _HasPendingDestroy = false;
        // Hooks first, while every object still exists.
        std::vector<Behaviour*> dying;
        for (Behaviour* b : _Behaviours)
            if (b->_Destroyed) dying.push_back(b);
        for (Behaviour* b : dying) {
            if (b->_EnabledCalled) {
                b->_EnabledCalled = false;
                b->OnDisable();
            }
            if (b->_Awoken) b->OnDestroy();
        }
        const auto destroyed = [](Behaviour* b) { return b->_Destroyed; };
        std::erase_if(_Behaviours, destroyed);
        _Starting.DropDestroyed();
        _Updating.DropDestroyed();
        _LateUpdating.DropDestroyed();
        for (auto& o : _Objects) {
            auto& comps = o->_Components;
            comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->_Destroyed; }),
                        comps.end());
        }
        // Detach dying objects from living parents, then free them.
        for (auto& o : _Objects)
            if (o->_Destroyed && o->transform._Parent && !o->transform._Parent->gameObject()->_Destroyed)
                o->transform.SetParent(nullptr, false);
        _Objects.erase(
            std::remove_if(_Objects.begin(), _Objects.end(), [](auto& o) { return o->_Destroyed; }),
            _Objects.end());
    }
}

void Scene::RunUpdate() {
    // First activation: Start runs once, before the behaviour's first per-frame update. Behaviours
    // created during this walk start before the late updates (RunLateUpdate).
    const uint64_t created = _NextSequence;
    _Starting.Run([](Behaviour* b) { return !b->_Started && b->isActiveAndEnabled(); },
                  [created](Behaviour* b) {
                      if (b->_Sequence >= created) return;
                      b->_Started = true;
                      b->Start();
                  });
    _Updating.Run([](Behaviour* b) { return !b->_NoUpdate && b->isActiveAndEnabled(); },
                  [](Behaviour* b) {
                      if (b->_Started) b->Update();
                  });
}

void Scene::RunLateUpdate() {
    // Behaviours shown or created during the updates start now, so their late updates (the interface's
    // layout among them) run before the frame is drawn.
    _Starting.Run([](Behaviour* b) { return !b->_Started && b->isActiveAndEnabled(); },
                  [](Behaviour* b) {
                      b->_Started = true;
                      b->Start();
                  });
    _LateUpdating.Run([](Behaviour* b) { return !b->_NoLateUpdate && b->isActiveAndEnabled(); },
                      [](Behaviour* b) {
                          if (b->_Started) b->LateUpdate();
                      });
}

void Scene::ApplicationQuit() {
    std::vector<Behaviour*> snapshot = _Behaviours;
    for (Behaviour* b : snapshot)
        if (!b->_Destroyed) b->OnApplicationQuit();
}

void Scene::ApplicationPause(bool paused) {
    std::vector<Behaviour*> snapshot = _Behaviours;
    for (Behaviour* b : snapshot)
        if (!b->_Destroyed) b->OnApplicationPause(paused);
}
