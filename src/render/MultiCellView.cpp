// Multi-crossing cell view: pip layout, pip colours by crossing count and the pip flash.
#include "render/MultiCellView.h"

#include "board/GameBoard.h"
#include "render/ShapeCatalogue.h"
#include "render/TavoPalette.h"

// Adds up to four pips to the base cell view and keeps their colours in step with the crossings
// counted by GameBoard. InitView prepares a pooled view for a new cell, UpdateMesh repaints when
// the count changes, and StartNegAnim flashes pips that are still open. The flash and the count
// painting write to the same layers, so UpdateMesh finishes a running flash before it paints.
void MultiCellView::Awake() {
    CellView::Awake();
    static constexpr Vector3 PLACES[MAX_PIPS] = {
        {-PIP_OFFSET, 0, 0}, {PIP_OFFSET, 0, 0}, {0, PIP_OFFSET, 0}, {0, -PIP_OFFSET, 0}};
    for (int i = 0; i < MAX_PIPS; ++i) {
        pips[size_t(i)] = MakeLayer("Pip", ORDER_PIPS);
        pips[size_t(i)]->transform().localPosition = PLACES[i];
    }
    _FirstLocalPos = pips[0]->transform().localPosition;
}

void MultiCellView::InitView(const BoardCell& a_CellDef, IntVector2 a_Pos) {
    if (!_enabled) return;
    // A pooled view may come back while its pips still flash from the last level.
    _NegPipTweener.Kill();
    CellView::InitView(a_CellDef, a_Pos);
    const Shape& pip = _Look->shapes->GetMultiPip();
    const Color bg = _Look->palette->GetBackgroundColour();
    for (int i = 0; i < MAX_PIPS; ++i) {
        _PipLayers[size_t(i)].Build(*pips[size_t(i)], pip, bg);
        // Four layers exist whatever the cell needs; a limit of 2 shows pips 0 and 1 and hides the
        // others, so painting a hidden pip has no visible effect.
        pips[size_t(i)]->visible = i < a_CellDef.maxNumCrossing;
    }
    // The stored place is put back for other limits, because a reused view may have had its first
    // pip centred.
    pips[0]->transform().localPosition =
        a_CellDef.maxNumCrossing == 1 ? Vector3(0, 0, _FirstLocalPos.z) : _FirstLocalPos;
    _PrevNumCrossing = 0;
}

void MultiCellView::ColourPips(int from, Color c) {
    for (int k = from; k < MAX_PIPS; ++k) _PipLayers[size_t(k)].Paint(c);
}

// Pips below the count take the positive colour, the rest the background; a count above four
// recolours nothing.
void MultiCellView::ColourPipsByCount(int n) {
    if (n < 0 || n > MAX_PIPS) return;
    const TavoPalette& pal = *_Look->palette;
    for (int k = 0; k < MAX_PIPS; ++k)
        _PipLayers[size_t(k)].Paint(k < n ? pal.GetPositiveColour() : pal.GetBackgroundColour());
}

void MultiCellView::OnPaletteSwapped() {
    if (!_enabled) return;
    CellView::OnPaletteSwapped();
    const GameBoard* board = GameBoard::Instance();
    // A view without a cell on the current board has no count to read, so its pips stay as they
    // are.
    if (!board->InBounds(_CellPos)) return;
    _PrevNumCrossing = board->GetNumCrossing(_CellPos);
    ColourPipsByCount(_PrevNumCrossing);
}

void MultiCellView::UpdateMesh() {
    if (!_enabled) return;
    const int n = GameBoard::Instance()->GetNumCrossing(_CellPos);
    if (n != _PrevNumCrossing) {
        // Completing comes before the repaint; a flash left running would go on painting over the
        // new count colours.
        if (_NegPipTweener.IsActive()) _NegPipTweener.Complete();
        _PrevNumCrossing = n;
        ColourPipsByCount(n);
    }
    CellView::UpdateMesh();
}

void MultiCellView::StartNegAnim() {
    if (!_enabled) return;
    CellView::StartNegAnim();
    if (_NegPipTweener.IsActive()) return;
    const TavoPalette& pal = *_Look->palette;
    const bool complete = _CellComplete;
    // With two crossings made, pips 2 and 3 flash and the made ones keep their colour; on a
    // complete cell the flash starts at pip 0. Each end colour matches the resting state, so
    // nothing needs repainting afterwards.
    const int from = complete ? 0 : std::max(0, _PrevNumCrossing);
    _PipAnimColour = pal.GetNegativeColour();
    _NegPipTweener =
        Tweens::To(_PipAnimColour, complete ? pal.GetPositiveColour() : pal.GetBackgroundColour(), 1.0f,
                   [this, from](Color c) {
                       _PipAnimColour = c;
                       ColourPips(from, c);
                   })
            .SetEase(Ease::OutQuad)
            .SetLink(this);
}

void MultiCellView::LateUpdate() {
    CellView::LateUpdate();
    if (_enabled)
        for (Feather::Layer& layer : _PipLayers) layer.FollowCamera();
}

void MultiCellView::OnGameEndEnter() {
    if (_enabled) CellView::OnGameEndEnter();
}
