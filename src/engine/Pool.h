// An object pool: copies of a template object built on demand, handed out, returned and reused.
#pragma once
#include "engine/Scene.h"

#include <functional>
#include <vector>

class PoolMember;

// A behaviour, so that users find the pool on their own object (GetComponent<Pool>()). The factory
// stands for the template: it builds one fresh copy each time the pool runs short.
//
// A copy destroyed by someone else (with its parent, say) leaves the pool by itself; destroying the
// pool leaves the copies in the scene.
class Pool : public Behaviour {
public:
    using Factory = std::function<GameObject*()>;

    Pool() = default;
    explicit Pool(Factory factory) : factory_(std::move(factory)) {}
    ~Pool() override;

    void SetFactory(Factory factory) { factory_ = std::move(factory); }

    // A returned copy if there is one (the one returned last), else a new one; active either way.
    // nullptr, with an error line, when there is no factory or it builds nothing.
    GameObject* Take();
    // Take, then put under parent keeping the copy's local position, rotation and scale.
    GameObject* Take(Transform* parent);
    // Deactivates the copy and keeps it for reuse; an object that is not out of this pool is left
    // alone with a warning.
    void Return(GameObject* object);
    void ReturnAll();

    // Copies out of the pool, in the order they were taken.
    const std::vector<GameObject*>& Taken() const { return taken_; }
    int CountTaken() const { return int(taken_.size()); }
    int CountFree() const { return int(free_.size()); }

private:
    friend class PoolMember;
    void Forget(PoolMember* member);

    Factory factory_;
    std::vector<GameObject*> taken_;
    std::vector<GameObject*> free_;
    std::vector<PoolMember*> members_; // one per copy still alive
};
