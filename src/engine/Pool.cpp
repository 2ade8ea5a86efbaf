// The object pool and the marker that tells it when one of its copies is destroyed.
#include "engine/Pool.h"

#include "engine/Log.h"

#include <algorithm>

// Put on every copy the pool builds. Its destructor runs before the copy's memory is released, so
// the pool never keeps a pointer to a freed object; the pool clears `pool` when it goes first.
class PoolMember final : public Behaviour {
public:
    Pool* pool = nullptr;
    ~PoolMember() override {
        if (pool) pool->Forget(this);
    }
};

namespace {
bool Erase(std::vector<GameObject*>& list, GameObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
} // namespace

Pool::~Pool() {
    for (PoolMember* m : members_) m->pool = nullptr;
}

void Pool::Forget(PoolMember* member) {
    members_.erase(std::remove(members_.begin(), members_.end(), member), members_.end());
    GameObject* object = member->GetGameObject();
    if (!Erase(taken_, object)) Erase(free_, object);
}

GameObject* Pool::Take() {
    GameObject* object = nullptr;
    while (!free_.empty() && !object) {
        object = free_.back();
        free_.pop_back();
        // Destroyed but not yet released: it can no longer be handed out.
        if (object->Destroyed()) object = nullptr;
    }
    if (!object) {
        object = factory_ ? factory_() : nullptr;
        if (!object || object->Destroyed()) {
            Log::Error("Pool: the template built no object.");
            return nullptr;
        }
        if (object->GetComponent<PoolMember>()) {
            Log::Error("Pool: the template gave an object that already belongs to a pool.");
            return nullptr;
        }
        PoolMember* member = object->AddComponent<PoolMember>();
        member->pool = this;
        members_.push_back(member);
    }
    taken_.push_back(object);
    object->SetActive(true);
    return object;
}

GameObject* Pool::Take(Transform* parent) {
    GameObject* object = Take();
    if (object) object->transform.SetParent(parent, false);
    return object;
}

void Pool::Return(GameObject* object) {
    if (!object || !Erase(taken_, object)) {
        Log::Warning("Pool: returned an object that was not taken from this pool.");
        return;
    }
    object->SetActive(false);
    free_.push_back(object);
}

void Pool::ReturnAll() {
    std::vector<GameObject*> out;
    out.swap(taken_);
    for (GameObject* o : out) {
        o->SetActive(false);
        free_.push_back(o);
    }
}
