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
    for (PoolMember* m : _Members) m->pool = nullptr;
}

void Pool::Forget(PoolMember* member) {
    _Members.erase(std::remove(_Members.begin(), _Members.end(), member), _Members.end());
    GameObject* object = member->gameObject();
    if (!Erase(_Taken, object)) Erase(_Free, object);
}

GameObject* Pool::Take() {
    GameObject* object = nullptr;
    while (!_Free.empty() && !object) {
        object = _Free.back();
        _Free.pop_back();
        // Destroyed but not yet released: it can no longer be handed out.
        if (object->destroyed()) object = nullptr;
    }
    if (!object) {
        object = _Factory ? _Factory() : nullptr;
        if (!object || object->destroyed()) {
            Log::Error("Pool: the template built no object.");
            return nullptr;
        }
        if (object->GetComponent<PoolMember>()) {
            Log::Error("Pool: the template gave an object that already belongs to a pool.");
            return nullptr;
        }
        PoolMember* member = object->AddComponent<PoolMember>();
        member->pool = this;
        _Members.push_back(member);
    }
    _Taken.push_back(object);
    object->SetActive(true);
    return object;
}

GameObject* Pool::Take(Transform* parent) {
    GameObject* object = Take();
    if (object) object->transform.SetParent(parent, false);
    return object;
}

void Pool::Return(GameObject* object) {
    if (!object || !Erase(_Taken, object)) {
        Log::Warning("Pool: returned an object that was not taken from this pool.");
        return;
    }
    object->SetActive(false);
    _Free.push_back(object);
}

void Pool::ReturnAll() {
    std::vector<GameObject*> out;
    out.swap(_Taken);
    for (GameObject* o : out) {
        o->SetActive(false);
        _Free.push_back(o);
    }
}
