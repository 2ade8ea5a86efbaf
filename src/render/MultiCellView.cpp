// Multi-crossing cell view: pip layout, pip colours by crossing count and the pip flash.
#include "render/MultiCellView.h"

#include "board/GameBoard.h"
#include "render/Palette.h"
#include "render/ShapeCatalogue.h"

// Adds four pip layers to the base cell view and keeps their colours in step with the board's
// crossing count. InitView lays the pips out for a cell, UpdateMesh recolours them when the count
// differs from prevNumCrossing_, and StartNegAnim flashes them from the negative colour back to a
// resting one. The pips are made once here and reused by later InitView calls.
void MultiCellView::Awake() {
    CellView::Awake();
    static constexpr Vector3 kPlaces[kMaxPips] = {
        {-kPipOffset, 0, 0}, {kPipOffset, 0, 0}, {0, kPipOffset, 0}, {0, -kPipOffset, 0}};
    for (int i = 0; i < kMaxPips; ++i) {
        pips[size_t(i)] = MakeLayer("Pip", kOrderPips);
        pips[size_t(i)]->GetTransform().localPosition = kPlaces[i];
    }
    // Kept because InitView moves this pip to the centre for single-pip cells and needs its left
    // place back when the view is reused.
    firstLocalPos_ = pips[0]->GetTransform().localPosition;
}

void MultiCellView::InitView(const BoardCell& cellDef, IntVector2 pos) {
    if (!enabled_) return;
    // A pooled view may come back while its pips still flash from the last level.
    negPipTweener_.Kill();
    CellView::InitView(cellDef, pos);
    const Shape& pip = look_->shapes->GetMultiPip();
    const Color bg = look_->palette->GetBackgroundColour();
    for (int i = 0; i < kMaxPips; ++i) {
        // All four layers are built even if some stay hidden, so the colouring loops can paint
        // them without checking the cell's maximum.
        pipLayers[size_t(i)].Build(*pips[size_t(i)], pip, bg);
        pips[size_t(i)]->visible = i < cellDef.maxNumCrossing;
    }
    pips[0]->GetTransform().localPosition =
        cellDef.maxNumCrossing == 1 ? Vector3(0, 0, firstLocalPos_.z) : firstLocalPos_;
    // Matches the background colour just built in, which is how a count of zero looks.
    prevNumCrossing_ = 0;
}

void MultiCellView::ColourPips(int from, Color c) {
    for (int k = from; k < kMaxPips; ++k) pipLayers[size_t(k)].Paint(c);
}

// Pips below the count take the positive colour, the rest the background; a count above four
// recolours nothing.
void MultiCellView::ColourPipsByCount(int n) {
    if (n < 0 || n > kMaxPips) return;
    const Palette& pal = *look_->palette;
    // With n = 2, pips 0 and 1 turn positive while 2 and 3 take the background colour.
    for (int k = 0; k < kMaxPips; ++k)
        pipLayers[size_t(k)].Paint(k < n ? pal.GetPositiveColour() : pal.GetBackgroundColour());
}

void MultiCellView::OnPaletteSwapped() {
    if (!enabled_) return;
    CellView::OnPaletteSwapped();
    const GameBoard* board = &board_;
    if (!board->InBounds(cellPos_)) return;
    // The count is stored as well as painted, so the next UpdateMesh does not treat it as a
    // change.
    prevNumCrossing_ = board->GetNumCrossing(cellPos_);
    ColourPipsByCount(prevNumCrossing_);
}

void MultiCellView::UpdateMesh() {
    if (!enabled_) return;
    const int n = board_.GetNumCrossing(cellPos_);
    if (n != prevNumCrossing_) {
        // The flash has to end before the recolouring, or its later steps would paint over the new
        // count's colours.
        if (negPipTweener_.IsActive()) negPipTweener_.Complete();
        prevNumCrossing_ = n;
        ColourPipsByCount(n);
    }
    CellView::UpdateMesh();
}

void MultiCellView::StartNegAnim() {
    if (!enabled_) return;
    CellView::StartNegAnim();
    // A flash already under way runs on instead of starting again.
    if (negPipTweener_.IsActive()) return;
    const Palette& pal = *look_->palette;
    const bool complete = cellComplete_;
    // A complete cell flashes all its pips; otherwise those already crossed are left alone, so
    // with one crossing made the flash covers pips 1 to 3. The end colour below follows the same
    // split, positive or background.
    const int from = complete ? 0 : std::max(0, prevNumCrossing_);
    pipAnimColour_ = pal.GetNegativeColour();
    negPipTweener_ =
        Tweens::To(pipAnimColour_, complete ? pal.GetPositiveColour() : pal.GetBackgroundColour(), 1.0f,
                   [this, from](Color c) {
                       pipAnimColour_ = c;
                       ColourPips(from, c);
                   })
            .SetEase(Ease::OutQuad)
            .SetLink(this);
}

void MultiCellView::LateUpdate() {
    CellView::LateUpdate();
    if (enabled_)
        for (Feather::Layer& layer : pipLayers) layer.FollowCamera();
}

void MultiCellView::OnGameEndEnter() {
    if (enabled_) CellView::OnGameEndEnter();
}
