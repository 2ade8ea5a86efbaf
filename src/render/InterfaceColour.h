// Colours an interface element (label or mesh) with the palette's positive or background colour.
#pragma once
#include "engine/Mesh.h"
#include "engine/Text.h"

class GameView;

// Recolours on every palette switch of the board view handed to RenderHooks when it is made (none: the
// colours stay); each present component keeps its own alpha.
class InterfaceColour : public Behaviour {
public:
    enum class ColId { POSITIVE = 0, BACKGROUND = 1 };
    ColId colId = ColId::POSITIVE;

    void SetColID(int id);
    void Recolour();

    void Awake() override;
    void Start() override { Recolour(); }
    void OnDestroy() override;

private:
    GameView* view_ = nullptr;
    TextLabel* text_ = nullptr;
    MeshRenderer* graphic_ = nullptr;
};
