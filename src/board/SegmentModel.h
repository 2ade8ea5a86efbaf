// A level as a choice of segments: which kind, if any, draws each segment between neighbouring cells,
// with the deductions that follow from the drawing rules and an undo trail for searches.
#pragma once
#include "board/BoardData.h"

#include <cstdint>
#include <vector>

// A solution of the drawing rules is exactly a choice of segments per kind such that every shape cell has
// one segment of its kind (two when it is not an ending), every node has twice its pips in segments and
// an even number of each kind, no square has both diagonals drawn, and each kind's segments form one
// connected piece holding its endings: such a piece is always drawable as one path from ending to ending
// (an Euler trail), and every path drawn by the rules gives such a piece. Two paths that draw the same
// segments are the same solution.
class SegmentModel {
public:
    static constexpr int kKinds = 3;
    // A segment's domain: one bit per kind that may draw it, and NONE while it may stay undrawn.
    static constexpr uint8_t kNone = 8;

    struct Segment {
        int16_t a, b;    // cells, a < b
        int16_t partner; // the other diagonal of the same square, -1 for none
    };

    // The layout must pass Solver::CheckLayout.
    explicit SegmentModel(const BoardLayout& layout);

    int Width() const { return w_; }
    int CellCount() const { return n_; }
    int SegmentCount() const { return int(seg_.size()); }
    const Segment& SegmentAt(int s) const { return seg_[size_t(s)]; }
    uint8_t Domain(int s) const { return dom_[size_t(s)]; }
    bool Decided(int s) const { return !(dom_[size_t(s)] & (dom_[size_t(s)] - 1)); }
    // The kind drawing the segment, or -1 while that is not decided or it stays undrawn.
    int UsedBy(int s) const;
    // Segments each cell needs: 1 or 2 for a shape, twice the pips for a node, 0 when empty.
    int Need(int cell) const { return need_[size_t(cell)]; }
    const std::vector<int16_t>& SegmentsAt(int cell) const { return inc_[size_t(cell)]; }
    // Segments at the cell that are sure to be drawn, and those not yet decided.
    int DrawnAt(int cell) const;
    int UndecidedAt(int cell) const;

    // Narrows the segment's domain to its intersection with `values`; false when that leaves nothing or
    // contradicts a decided segment (the state may then hold part of the change, to be undone).
    bool Restrict(int s, uint8_t values);
    // Applies the deductions until none applies; false on a contradiction. The first call looks at every
    // cell, later ones at the cells next to the segments changed since. The effort measure counts guesses
    // made between these deductions: a speed-up for the solver that deduces more must stay out of it.
    bool Propagate();
    // The same deductions in rounds, each applying at once all that the picture left by the round before
    // allows: the rounds until a contradiction shows (the length of the chain of deductions behind it), or
    // 0 when the deductions run out first or maxRounds pass. The state keeps what the rounds deduced.
    int RoundsToContradiction(int maxRounds);
    // Every segment decided, every cell complete and each kind's piece connected.
    bool Solved() const;

    size_t Mark() const { return trail_.size(); }
    void Undo(size_t mark);

    // The drawn segments of one kind as a path from its first ending in row order to the other.
    std::vector<int> PathOf(int kind) const;

private:
    struct Change {
        int16_t seg;
        uint8_t dom;
    };
    void Touch(int s);
    bool CheckCell(int c);
    void Flood(int kind, uint8_t bit, bool drawnOnly) const;
    bool Reach();

    int w_, h_, n_;
    std::vector<Segment> seg_;
    std::vector<std::vector<int16_t>> inc_;
    std::vector<int8_t> kind_; // -1 empty, 0..2 a shape kind, 3 a node
    std::vector<uint8_t> need_;
    int start_[kKinds], end_[kKinds];

    std::vector<uint8_t> dom_;
    std::vector<Change> trail_;
    std::vector<int16_t> queue_;
    // While a round is being worked out, restrictions wait here and the picture stays as it was.
    bool deferring_ = false;
    std::vector<Change> pending_;
    std::vector<int16_t> wave_;
    std::vector<uint8_t> queued_;
    mutable std::vector<uint8_t> reach_;
    mutable std::vector<int16_t> stack_;
};
