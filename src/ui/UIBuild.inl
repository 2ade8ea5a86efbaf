// The template builder of UIBuild.h.
#pragma once
#include "ui/UIGraphic.h"
#include "ui/UIRect.h"

template <class G> G* UIBuild::Graphic(GameObject* parent, const std::string& name, COL colour, int order) {
    GameObject* go = parent->GetScene().CreateObject(name, parent);
    go->AddComponent<UIRect>();
    G* g = go->template AddComponent<G>();
    g->SetSortingOrder(order);
    go->AddComponent<InterfaceColour>()->SetColID(int(colour));
    return g;
}
