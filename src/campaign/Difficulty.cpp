// A plain propagate-then-guess search in fixed pseudo-random orders, counting its guesses. Its deductions
// are the segment model's plain ones: each cell's counting rules (a cell that needs all its open segments
// takes them, a complete cell drops the rest, a node passes each kind an even number of times), one
// diagonal per square, and no segment for a kind that cannot reach it.
#include "campaign/Difficulty.h"

#include "board/SegmentModel.h"
#include "engine/Random.h"

#include <algorithm>
#include <numeric>

namespace Difficulty {
namespace {

class Guesser {
public:
    Guesser(const SegmentModel& model, int order) : m_(model), rank_(size_t(model.SegmentCount())) {
        // The order: a fixed shuffle of the segments, and for each a fixed turn of its values.
        RandomGenerator rng(int32_t(7919 * order + 17));
        std::vector<int> perm(size_t(model.SegmentCount()));
        std::iota(perm.begin(), perm.end(), 0);
        for (int i = int(perm.size()) - 1; i > 0; --i)
            std::swap(perm[size_t(i)], perm[size_t(rng.Range(0, i + 1))]);
        bySeg_ = perm;
        for (size_t s = 0; s < rank_.size(); ++s) rank_[s] = uint8_t(rng.Range(0, 4));
    }

    // Guesses until the first solution; false when the budget ran out first or there is none.
    bool Run(uint64_t& guesses) {
        const bool found = Search();
        guesses = guesses_;
        return found && !outOfBudget_;
    }

private:
    bool Search() {
        int seg = -1;
        for (int s : bySeg_)
            if (!m_.Decided(s)) {
                seg = s;
                break;
            }
        if (seg < 0) return m_.Solved();
        const uint8_t domain = m_.Domain(seg);
        for (int i = 0; i < 4; ++i) {
            const uint8_t value = uint8_t(1 << ((i + rank_[size_t(seg)]) % 4));
            if (!(domain & value)) continue;
            if (guesses_ >= kOrderBudget) {
                outOfBudget_ = true;
                return false;
            }
            ++guesses_;
            const size_t mark = m_.Mark();
            const bool found = m_.Restrict(seg, value) && m_.Propagate() && Search();
            m_.Undo(mark);
            if (found) return true;
            if (outOfBudget_) return false;
        }
        return false;
    }

    SegmentModel m_;
    std::vector<int> bySeg_;
    std::vector<uint8_t> rank_;
    uint64_t guesses_ = 0;
    bool outOfBudget_ = false;
};

} // namespace

Measure Of(const BoardLayout& layout) {
    Measure m;
    SegmentModel model(layout);
    if (!model.Propagate()) {
        m.settled = false;
        return m;
    }
    uint64_t total = 0;
    for (int order = 0; order < kOrders; ++order) {
        uint64_t guesses = 0;
        if (!Guesser(model, order).Run(guesses)) m.settled = false;
        total += guesses;
        m.worst = std::max(m.worst, guesses);
    }
    m.effort = double(total) / kOrders;
    return m;
}

} // namespace Difficulty
