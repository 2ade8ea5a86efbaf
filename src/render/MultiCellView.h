// The view of a multi-crossing cell: the octagon with up to four pips showing the crossings made.
#pragma once
#include "render/CellView.h"

#include <array>

class MultiCellView : public CellView {
public:
    static constexpr int MAX_PIPS = 4;
    // Pip places in the cell: left, right, top, bottom (a single pip sits in the centre).
    static constexpr float PIP_OFFSET = 0.11f;

    std::array<MeshRenderer*, MAX_PIPS> pips{};
    std::array<Feather::Layer, MAX_PIPS> _PipLayers;

    void Awake() override;
    void LateUpdate() override;
    bool IsMulti() const override { return true; }
    void OnGameEndEnter() override;
    void InitView(const BoardCell& a_CellDef, IntVector2 a_Pos) override;
    void UpdateMesh() override;
    void StartNegAnim() override;
    void OnPaletteSwapped() override;

private:
    void ColourPips(int from, Color c);
    void ColourPipsByCount(int n);

    int _PrevNumCrossing = 0;
    Vector3 _FirstLocalPos;
    Tween _NegPipTweener;
    Color _PipAnimColour = Color::white();
};
