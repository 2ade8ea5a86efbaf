// The board's touch targets and their pool.
#include "board/TouchTargets.h"

#include "engine/Pool.h"
#include "engine/Scene.h"

// Lays a grid of pooled circular colliders over a board and keeps two views of them: a list for
// bulk work and a map from collider to cell for lookups. Spawn fills both and Despawn empties
// both, so they hold the same targets. A touch travels from the collider through the subscription
// made in Spawn to the callback given here.
TouchTargets::TouchTargets(Behaviour& host, std::function<void(TouchCollider*)> onTouched)
    : host_(host), onTouched_(std::move(onTouched)) {}

Pool& TouchTargets::Targets() {
    if (!pool_) {
        Behaviour& host = host_;
        // The factory captures the host itself and not this object, so the pool needs nothing of
        // TouchTargets when it makes another target.
        pool_ = host.GetGameObject()->AddComponent<Pool>([&host] {
            GameObject* go = host.GetScene().CreateObject("Touch Target", host.GetGameObject());
            go->AddComponent<TouchCollider>();
            return go;
        });
    }
    return *pool_;
}

void TouchTargets::Spawn(IntVector2 size, const Place& place, float radius) {
    Despawn();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            GameObject* go = Targets().Take();
            TouchCollider* target = go ? go->GetComponent<TouchCollider>() : nullptr;
            // A cell whose take fails stays without a target, and At returns nullptr for it.
            if (!target) continue;
            target->GetTransform().SetPosition(place({x, y}));
            target->mRadius = radius;
            target->eventTouched.Add(this, &TouchTargets::OnTouched);
            target->EnableCollider();
            targets_.Add(target);
            cells_[target] = {x, y};
        }
}

void TouchTargets::Despawn() {
    for (TouchCollider* target : targets_) {
        // Unsubscribing comes before the return to the pool, so a collider taken again by Spawn
        // does not still carry this subscription.
        target->eventTouched.Remove(this, &TouchTargets::OnTouched);
        target->DisableCollider();
        Targets().Return(target->GetGameObject());
    }
    targets_.Clear();
    cells_.clear();
}

void TouchTargets::Enable() {
    for (TouchCollider* target : targets_) target->EnableCollider();
}

void TouchTargets::Disable() {
    for (TouchCollider* target : targets_) target->DisableCollider();
}

TouchCollider* TouchTargets::At(IntVector2 cell) const {
    for (const auto& [target, c] : cells_)
        if (c == cell) return target;
    return nullptr;
}

bool TouchTargets::CellOf(TouchCollider* target, IntVector2& cell) const {
    auto found = cells_.find(target);
    if (found == cells_.end()) return false;
    cell = found->second;
    return true;
}
