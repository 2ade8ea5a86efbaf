// Group alpha over an object's subtree.
#include "ui/UIGroupAlpha.h"

// Groups of 0.5 and 0.8 give 0.4. Disabled groups are skipped and don't stop the climb.
float UIGroupAlpha::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    for (const GameObject* o = object; o;) {
        if (const UIGroupAlpha* g = o->GetComponent<UIGroupAlpha>())
            if (g->Enabled()) a *= g->alpha * g->clip;
        Transform* p = o->transform.Parent();
        o = p ? p->GetGameObject() : nullptr;
    }
    return a;
}

// Each group is tested alone, not by the product: two groups at 0.05 both pass, though
// EffectiveAlpha gives 0.0025.
bool UIGroupAlpha::Interactable(const GameObject* object, bool countClip) {
    for (const GameObject* o = object; o;) {
        if (const UIGroupAlpha* g = o->GetComponent<UIGroupAlpha>())
            if (g->Enabled() && (!g->interactable || g->alpha * (countClip ? g->clip : 1.0f) <= 0.01f))
                return false;
        Transform* p = o->transform.Parent();
        o = p ? p->GetGameObject() : nullptr;
    }
    return true;
}
