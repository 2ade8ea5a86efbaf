// The depth measure: at each stuck point, every value of every undecided segment is assumed in turn and the
// deductions followed in rounds; the assumption refuted after the fewest deductions is the player's way on.
// When none is refuted by the deductions alone, an assumption is followed through stuck points of its own.
#include "campaign/Depth.h"

#include "board/SegmentModel.h"

#include <algorithm>

namespace Depth {
namespace {

constexpr uint8_t kValues[] = {1, 2, 4, SegmentModel::kNone};

struct Step {
    int seg = -1;
    uint8_t value = 0;
    int chain = 0;
};

// Every deduction made, whether the segment model has anything left undecided.
bool Open(const SegmentModel& m) {
    for (int s = 0; s < m.SegmentCount(); ++s)
        if (!m.Decided(s)) return true;
    return false;
}

// The assumption refuted by the deductions after the fewest of them (chain 0: none is).
Step EasiestRefutation(SegmentModel& m) {
    Step best;
    for (int s = 0; s < m.SegmentCount(); ++s) {
        if (m.Decided(s)) continue;
        for (const uint8_t v : kValues) {
            if (!(m.Domain(s) & v)) continue;
            const size_t mark = m.Mark();
            // The assumption and the deductions made before the contradiction showed.
            const bool refuted = !m.Restrict(s, v) || m.RoundsToContradiction(kMaxRounds) > 0;
            const int deductions = std::max(1, int(m.Mark() - mark));
            m.Undo(mark);
            if (refuted && (!best.chain || deductions < best.chain)) best = {s, v, deductions};
        }
    }
    return best;
}

// Applies the refutation and every deduction after it; false on a contradiction.
bool Apply(SegmentModel& m, const Step& step) {
    return m.Restrict(step.seg, uint8_t(m.Domain(step.seg) & ~step.value)) && m.Propagate();
}

// Follows one-assumption steps from the current state until a contradiction shows: the deductions it took
// in all, or 0 when the state is solved or gets stuck with no refutation (no contradiction to be had).
int ChainToContradiction(SegmentModel& m) {
    int chain = 0;
    while (Open(m)) {
        const Step step = EasiestRefutation(m);
        if (!step.chain) return 0;
        chain += step.chain;
        const size_t mark = m.Mark();
        if (!m.Restrict(step.seg, uint8_t(m.Domain(step.seg) & ~step.value))) return chain;
        if (m.RoundsToContradiction(kMaxRounds) > 0 || !m.Propagate()) return chain + int(m.Mark() - mark);
    }
    return m.Solved() ? 0 : chain;
}

// An assumption refuted through stuck points of its own, with the fewest deductions in all.
Step EasiestDeepRefutation(SegmentModel& m) {
    Step best;
    for (int s = 0; s < m.SegmentCount(); ++s) {
        if (m.Decided(s)) continue;
        for (const uint8_t v : kValues) {
            if (!(m.Domain(s) & v)) continue;
            const size_t mark = m.Mark();
            int chain = 0;
            if (m.Restrict(s, v) && m.Propagate()) chain = ChainToContradiction(m);
            m.Undo(mark);
            if (chain > 0 && (!best.chain || chain < best.chain)) best = {s, v, chain};
        }
    }
    return best;
}

} // namespace

Measure Of(const BoardLayout& layout) {
    Measure measure;
    SegmentModel m(layout);
    if (!m.Propagate()) {
        measure.settled = false;
        return measure;
    }
    while (Open(m)) {
        ++measure.stuckPoints;
        Step step = EasiestRefutation(m);
        int lookahead = 1;
        if (!step.chain) step = EasiestDeepRefutation(m), lookahead = 2;
        if (!step.chain || !Apply(m, step)) {
            measure.settled = false;
            return measure;
        }
        measure.hardestStep = std::max(measure.hardestStep, step.chain);
        measure.lookahead = std::max(measure.lookahead, lookahead);
    }
    measure.settled = m.Solved();
    return measure;
}

} // namespace Depth
