// The button of one set, shared by stage selection and daily selection: its id, its progress, the
// trytes it is worth, and the press that opens its levels.
#pragma once
#include "core/GameEnums.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <functional>
#include <vector>

class HexButton;
class CellButtonMesh;
class TriangleIconMesh;
class UIButton;
class UIHexOutline;
class UIText;

// Built by SetButton::Build under a list's content; the owner calls SetStage on every entry so
// completions and trytes gained elsewhere show. A press acts only while its own screen is on top
// (SetSelect for campaign and random sets, DailySelect for daily ones) and only for a set that is
// open and while the owner is ready, then hands over to `to_level_select`, the owner's slide to level
// selection.
class SetButton : public Behaviour {
public:
    UIText* label = nullptr;
    UIText* labelProgress = nullptr;
    CellButtonMesh* cellFg = nullptr;
    UIHexOutline* outline = nullptr;
    int stageToLoad = 0;
    GameType gameType = GameType::Stage;
    int genGridSizeX = 4, genGridSizeY = 8;
    int genType1Len = 4, genType2Len = 4, genType3Len = 0;
    int genMaxNumCrossing = 2;
    std::vector<TriangleIconMesh*> tryteIcons;
    std::vector<TriangleIconMesh*> tryteIconsFg;
    Vector2 tryteStartPos;
    UIButton* btn = nullptr;
    HexButton* btnTavo = nullptr;
    std::function<void()> toLevelSelect;
    // Whether the owner takes a press now (false during its slides); unset takes every press.
    std::function<bool()> ownerReady;

    // A new button under parent, its parts placed by SetSelectLayout.
    static SetButton* Build(GameObject* parent, const std::string& name);
    // The progress text: the completed count with at least two digits, "/", the level count ("07/25").
    static std::string ProgressText(int done, int levels);
    // The x of icon c of r, centred on start: start + step * c - step * (r - 1) / 2.
    static float IconX(float start, int c, int r);

    void SetStage(int stage);
    bool IsComplete() const { return complete_; }
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetWidth(float width);
    bool complete_ = false;
    bool listening_ = false;
};
