// A plain interface image: its rectangle filled with its colour.
#pragma once
#include "ui/UIGraphic.h"

class UIImage : public UIGraphic {
protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
