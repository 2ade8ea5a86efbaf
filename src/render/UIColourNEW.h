// Colours an interface element (label or mesh) with the palette's positive or background colour.
#pragma once
#include "engine/Mesh.h"
#include "engine/Text.h"

// Recolours on every palette switch; each present component keeps its own alpha.
class UIColourNEW : public Behaviour {
public:
    enum class COL_ID { POSITIVE = 0, BACKGROUND = 1 };
    COL_ID col_id = COL_ID::POSITIVE;

    void SetColID(int id);
    void Recolour();

    void Awake() override;
    void Start() override { Recolour(); }
    void OnDestroy() override;

private:
    TextLabel* _text = nullptr;
    MeshRenderer* _graphic = nullptr;
};
