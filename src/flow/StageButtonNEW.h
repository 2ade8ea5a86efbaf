// The button of one set, shared by stage selection and daily selection: its id, its progress, the
// trytes it is worth, and the press that opens its levels.
#pragma once
#include "core/GameEnums.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <functional>
#include <vector>

class TavoButtonNEW2;
class TavoUICellMeshNEW;
class TavoUIMeshTri;
class UIButton;
class UIHexOutline;
class UIText;

// Built by StageButtonNEW::Build under a list's content; the owner calls SetStage on every entry so
// completions and trytes gained elsewhere show. A press acts only while its own screen is on top
// (StageSelect for campaign and random sets, DailySelect for daily ones) and only for a set that is
// open and while the owner is ready, then hands over to `to_level_select`, the owner's slide to level
// selection.
class StageButtonNEW : public Behaviour {
public:
    UIText* label = nullptr;
    UIText* label_progress = nullptr;
    TavoUICellMeshNEW* cell_fg = nullptr;
    UIHexOutline* outline = nullptr;
    int stageToLoad = 0;
    GameType game_type = GameType::Stage;
    int genGridSizeX = 4, genGridSizeY = 8;
    int genType1Len = 4, genType2Len = 4, genType3Len = 0;
    int genMaxNumCrossing = 2;
    std::vector<TavoUIMeshTri*> tryte_icons;
    std::vector<TavoUIMeshTri*> tryte_icons_fg;
    Vector2 _tryte_start_pos;
    UIButton* _btn = nullptr;
    TavoButtonNEW2* _btn_tavo = nullptr;
    std::function<void()> to_level_select;
    // Whether the owner takes a press now (false during its slides); unset takes every press.
    std::function<bool()> owner_ready;

    // A new button under parent, its parts placed by StageSelectLayout.
    static StageButtonNEW* Build(GameObject* parent, const std::string& name);
    // The progress text: the completed count with at least two digits, "/", the level count ("07/25").
    static std::string ProgressText(int done, int levels);
    // The x of icon c of r, centred on start: start + step * c - step * (r - 1) / 2.
    static float IconX(float start, int c, int r);

    void SetStage(int stage);
    bool IsComplete() const { return _complete; }
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetWidth(float width);
    bool _complete = false;
    bool _listening = false;
};
