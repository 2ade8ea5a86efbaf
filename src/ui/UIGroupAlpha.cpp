// Group alpha over an object's subtree.
#include "ui/UIGroupAlpha.h"

float UIGroupAlpha::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    for (const GameObject* o = object; o;) {
        if (const UIGroupAlpha* g = o->GetComponent<UIGroupAlpha>())
            if (g->enabled()) a *= g->alpha * g->clip;
        Transform* p = o->transform.parent();
        o = p ? p->gameObject() : nullptr;
    }
    return a;
}

bool UIGroupAlpha::Interactable(const GameObject* object, bool countClip) {
    for (const GameObject* o = object; o;) {
        if (const UIGroupAlpha* g = o->GetComponent<UIGroupAlpha>())
            if (g->enabled() && (!g->interactable || g->alpha * (countClip ? g->clip : 1.0f) <= 0.01f))
                return false;
        Transform* p = o->transform.parent();
        o = p ? p->gameObject() : nullptr;
    }
    return true;
}
