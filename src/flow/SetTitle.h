// Level selection's title: the chosen set's id over a bar.
#pragma once
#include "engine/Scene.h"

class CellButtonMesh;
class UIText;

// Refreshed by the level screen on every entry: the id of the selected set in the progression being
// played (a daily set's "DA"), or nothing for a random run.
class SetTitle : public Behaviour {
public:
    UIText* label = nullptr;
    CellButtonMesh* background = nullptr;

    void OnLevelSelectEnter();
};
