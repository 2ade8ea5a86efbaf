// The palette screen's title: the localized name of the palette in use.
#pragma once
#include "engine/Scene.h"

class UIText;

// Put it on an object with a UIText; follows GameView::EventPaletteSwapped.
class PaletteTitle : public Behaviour {
public:
    void OnPaletteSwapped();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    UIText* loc_ = nullptr;
    bool subscribed_ = false;
};
