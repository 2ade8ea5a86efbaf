// Scene objects with a transform tree, and behaviours with lifecycle hooks, driven by the frame loop.
#pragma once
#include "engine/Maths.h"
#include "engine/Routine.h"
#include "engine/Watched.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class GameObject;
class Scene;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Watched: moving anything marks the picture changed.
    Watched<Vector3> localPosition{};
    Watched<Quaternion> localRotation{};
    Watched<Vector3> localScale{Vector3{1, 1, 1}};

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(world);
    }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// A component attached to a scene object. Hooks run on the main thread, in the frame order of the loop.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    GameObject* GetGameObject() const { return gameObject_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Destroyed() const { return destroyed_; }

    // Creation (the object is active), first per-frame update, every frame, after all updates.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base Update and LateUpdate do nothing but tell the scene that this behaviour has none, so
    // later frames skip it: most behaviours (tiles, renderers) have neither. Overrides never call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The platform sends the game to the background (true) or back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Lower runs earlier within the per-frame updates; ties keep creation order. Read once, when the
    // behaviour is added to its object.
    virtual int UpdateOrder() const { return 0; }

    // Starts a routine owned by this behaviour: it runs at once up to its first wait, and is stopped
    // when the behaviour or its object is destroyed or deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    // Whether the scene's Start, Update and LateUpdate walks hold this behaviour.
    bool inStarting_ = false;
    bool inUpdating_ = false;
    bool inLateUpdating_ = false;
    int order_ = 0;
    uint64_t sequence_ = 0;
    const std::type_info* type_ = nullptr; // the most derived type, set when added to its object
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Transform transform{this};

    Scene& GetScene() const { return *scene_; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool Destroyed() const { return destroyed_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from a final type: comparing types is enough, and much cheaper than a
                // cast (the interface looks up its rectangles this way many times a frame).
                if (*c->type_ == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (auto* t = child->GetGameObject()->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Behaviour;
    friend class Transform;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void PropagateActive(bool wasActive);
    // Hands the behaviours of this object and its active children to the scene's walks.
    void ListActive();
    Scene* scene_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

// Inline: the frame's walks and the draw list ask these of thousands of behaviours each frame.
inline bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this;;) {
        if (!o->activeSelf_ || o->destroyed_) return false;
        const Transform* parent = o->transform.Parent();
        if (!parent) return true;
        o = parent->GetGameObject();
    }
}
inline Transform& Behaviour::GetTransform() const {
    return gameObject_->transform;
}
inline Scene& Behaviour::GetScene() const {
    return gameObject_->GetScene();
}
inline bool Behaviour::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs in; the most recently constructed one that is still alive.
    static Scene& Current();
    static bool HasCurrent();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks the object (and its children) destroyed now; hooks run and memory goes at the next flush.
    void Destroy(GameObject* object);
    void Destroy(Behaviour* behaviour);

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Behaviour* b : behaviours_)
            if (!b->destroyed_ && (includeInactive || b->GetGameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    // The scene's own T (active or not), or a new object under parent carrying one made from args.
    template <class T, class... Args>
    T* FindOrCreate(std::string name, GameObject* parent = nullptr, Args&&... args) {
        if (T* found = FindObjectOfType<T>(true)) return found;
        return CreateObject(std::move(name), parent)->template AddComponent<T>(std::forward<Args>(args)...);
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Behaviour* b : behaviours_)
            if (!b->destroyed_ && (includeInactive || b->GetGameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }
    GameObject* Find(const std::string& name) const;

    // Frame phases, called by the frame loop.
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void ApplicationQuit();
    void ApplicationPause(bool paused);

    Routines& GetRoutines() { return routines_; }
    size_t ObjectCount() const { return objects_.size(); }
    size_t BehaviourCount() const { return behaviours_.size(); }
    // How many behaviours the next frame visits for Start, Update and LateUpdate.
    size_t StartingCount() const { return starting_.items.size(); }
    size_t UpdatingCount() const { return updating_.items.size(); }
    size_t LateUpdatingCount() const { return lateUpdating_.items.size(); }

private:
    friend class GameObject;
    friend class Behaviour;

    // The behaviours one of the frame's walks visits, sorted. It holds every behaviour that is active
    // and enabled and may still need its hook, and may hold others until a walk drops them. Hooks run
    // during a walk may add to it: an entry added after the one being visited is visited in its turn.
    struct Walk {
        bool Behaviour::*listed;
        bool byUpdateOrder;
        std::vector<Behaviour*> items;
        size_t visiting = SIZE_MAX;

        void Add(Behaviour* b);
        // Calls visit for each entry that wanted accepts, then drops those it no longer accepts.
        template <class Wanted, class Visit> void Run(Wanted wanted, Visit visit);
        void DropDestroyed();
    };

    void Register(Behaviour* behaviour);
    // Puts an active, enabled behaviour back into the walks whose hook it may still need.
    void List(Behaviour* behaviour);
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_; // creation order
    Walk starting_{&Behaviour::inStarting_, false, {}};
    Walk updating_{&Behaviour::inUpdating_, true, {}};
    Walk lateUpdating_{&Behaviour::inLateUpdating_, false, {}};
    bool hasPendingDestroy_ = false;
    uint64_t nextSequence_ = 1;
    Routines routines_;
    Scene* previous_ = nullptr;
};
