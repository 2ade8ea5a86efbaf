// The view of a multi-crossing cell: the octagon with up to four pips showing the crossings made.
#pragma once
#include "render/CellView.h"

#include <array>

class MultiCellView : public CellView {
public:
    using CellView::CellView;

    static constexpr int kMaxPips = 4;
    // Pip places in the cell: left, right, top, bottom (a single pip sits in the centre).
    static constexpr float kPipOffset = 0.11f;

    std::array<MeshRenderer*, kMaxPips> pips{};
    std::array<Feather::Layer, kMaxPips> pipLayers;

    void Awake() override;
    void LateUpdate() override;
    bool IsMulti() const override { return true; }
    void OnGameEndEnter() override;
    void InitView(const BoardCell& cellDef, IntVector2 pos) override;
    void UpdateMesh() override;
    void StartNegAnim() override;
    void OnPaletteSwapped() override;

private:
    void ColourPips(int from, Color c);
    void ColourPipsByCount(int n);

    int prevNumCrossing_ = 0;
    Vector3 firstLocalPos_;
    Tween negPipTweener_;
    Color pipAnimColour_ = Color::White();
};
