// The touch targets of a board: one circular collider per cell, taken from a pool and given back.
#pragma once
#include "board/TouchCollider.h"
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "engine/Maths.h"

#include <functional>
#include <unordered_map>

class Behaviour;
class Pool;

// Owned by the path engine. The targets live under the host's object and are kept by a pool on it, so a
// board of the same size again reuses them. Each reports its touches to onTouched.
class TouchTargets {
public:
    using Place = std::function<Vector3(IntVector2 cell)>;

    TouchTargets(Behaviour& host, std::function<void(TouchCollider*)> onTouched);
    TouchTargets(const TouchTargets&) = delete;
    TouchTargets& operator=(const TouchTargets&) = delete;

    // One enabled target of `radius` world units per cell of a board of `size`, at place(cell), columns
    // first. Targets spawned before are given back first, so a cell never has two.
    void Spawn(IntVector2 size, const Place& place, float radius);
    // Gives every target back to the pool, disabled and inactive.
    void Despawn();
    void Enable();
    void Disable();

    const BetterList<TouchCollider*>& All() const { return targets_; }
    // The target of a cell, or nullptr.
    TouchCollider* At(IntVector2 cell) const;
    // The cell of one of these targets; false for any other collider.
    bool CellOf(TouchCollider* target, IntVector2& cell) const;

private:
    void OnTouched(TouchCollider* target) { onTouched_(target); }
    Pool& Targets();

    Behaviour& host_;
    std::function<void(TouchCollider*)> onTouched_;
    Pool* pool_ = nullptr;
    BetterList<TouchCollider*> targets_;
    std::unordered_map<TouchCollider*, IntVector2> cells_;
};
