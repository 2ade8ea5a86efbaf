// Group alpha: fades, and stops the presses of, everything under an interface object at once.
#pragma once
#include "engine/Scene.h"

// The alpha an element shows is the product of every group alpha on its object and above it.
// `clip` belongs to a scroll view that fades the items leaving its viewport; owners set `alpha`.
class UIGroupAlpha final : public Behaviour {
public:
    float alpha = 1;
    float clip = 1;
    bool interactable = true;

    // Product over the object and its parents; 1 without any group.
    static float EffectiveAlpha(const GameObject* object);
    // False when a group on the object or above it is not interactable or fully faded. Without
    // `countClip`, a fade by a scroll view counts as shown: the item takes presses once scrolled to.
    static bool Interactable(const GameObject* object, bool countClip = true);
};
