// The board's touch targets and their pool.
#include "board/TouchTargets.h"

#include "engine/Pool.h"
#include "engine/Scene.h"

// Keeps one touch collider per cell of the current board. Spawn takes colliders from the pool,
// places and enables them, and records each in both _Targets and _Cells; Despawn undoes this and
// empties both. Enable and Disable change only the colliders' input subscription, so the cell
// records survive a pause.
TouchTargets::TouchTargets(Behaviour& host, std::function<void(TouchCollider*)> onTouched)
    : _Host(host), _OnTouched(std::move(onTouched)) {}

// Created on first use because the constructor may run while the host itself is still being built,
// as when TargetManager passes *this from a member initializer.
Pool& TouchTargets::Targets() {
    if (!_Pool) {
        Behaviour& host = _Host;
        _Pool = host.gameObject()->AddComponent<Pool>([&host] {
            GameObject* go = host.scene().CreateObject("Touch Target", host.gameObject());
            go->AddComponent<TouchCollider>();
            return go;
        });
    }
    return *_Pool;
}

void TouchTargets::Spawn(IntVector2 size, const Place& place, float radius) {
    Despawn();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            GameObject* go = Targets().Take();
            TouchCollider* target = go ? go->GetComponent<TouchCollider>() : nullptr;
            // A cell whose target could not be had is skipped; At then returns nullptr for it.
            if (!target) continue;
            target->transform().SetPosition(place({x, y}));
            target->m_Radius = radius;
            target->EventTouched.Add(this, &TouchTargets::OnTouched);
            target->EnableCollider();
            _Targets.Add(target);
            _Cells[target] = {x, y};
        }
}

void TouchTargets::Despawn() {
    for (TouchCollider* target : _Targets) {
        // Pairs with the Add in Spawn, since a pooled collider outlives this board.
        target->EventTouched.Remove(this, &TouchTargets::OnTouched);
        target->DisableCollider();
        Targets().Return(target->gameObject());
    }
    _Targets.Clear();
    _Cells.clear();
}

void TouchTargets::Enable() {
    for (TouchCollider* target : _Targets) target->EnableCollider();
}

void TouchTargets::Disable() {
    for (TouchCollider* target : _Targets) target->DisableCollider();
}

TouchCollider* TouchTargets::At(IntVector2 cell) const {
    for (const auto& [target, c] : _Cells)
        if (c == cell) return target;
    return nullptr;
}

bool TouchTargets::CellOf(TouchCollider* target, IntVector2& cell) const {
    auto found = _Cells.find(target);
    if (found == _Cells.end()) return false;
    cell = found->second;
    return true;
}
