// A plain propagate-then-guess search in fixed pseudo-random orders, counting its guesses. Its deductions
// are the segment model's plain ones: each cell's counting rules (a cell that needs all its open segments
// takes them, a complete cell drops the rest, a node passes each kind an even number of times), one
// diagonal per square, and no segment for a kind that cannot reach it.
#include "campaign/Difficulty.h"

#include "campaign/SegmentModel.h"
#include "engine/Random.h"

#include <algorithm>
#include <numeric>

namespace Difficulty {
namespace {

class Guesser {
public:
    Guesser(const SegmentModel& model, int order) : _M(model), _Rank(size_t(model.SegmentCount())) {
        // The order: a fixed shuffle of the segments, and for each a fixed turn of its values.
        RandomGenerator rng(int32_t(7919 * order + 17));
        std::vector<int> perm(size_t(model.SegmentCount()));
        std::iota(perm.begin(), perm.end(), 0);
        for (int i = int(perm.size()) - 1; i > 0; --i)
            std::swap(perm[size_t(i)], perm[size_t(rng.Range(0, i + 1))]);
        _BySeg = perm;
        for (size_t s = 0; s < _Rank.size(); ++s) _Rank[s] = uint8_t(rng.Range(0, 4));
    }

    // Guesses until the first solution; false when the budget ran out first or there is none.
    bool Run(uint64_t& guesses) {
        const bool found = Search();
        guesses = _Guesses;
        return found && !_OutOfBudget;
    }

private:
    bool Search() {
        int seg = -1;
        for (int s : _BySeg)
            if (!_M.Decided(s)) {
                seg = s;
                break;
            }
        if (seg < 0) return _M.Solved();
        const uint8_t domain = _M.Domain(seg);
        for (int i = 0; i < 4; ++i) {
            const uint8_t value = uint8_t(1 << ((i + _Rank[size_t(seg)]) % 4));
            if (!(domain & value)) continue;
            if (_Guesses >= ORDER_BUDGET) {
                _OutOfBudget = true;
                return false;
            }
            ++_Guesses;
            const size_t mark = _M.Mark();
            const bool found = _M.Restrict(seg, value) && _M.Propagate() && Search();
            _M.Undo(mark);
            if (found) return true;
            if (_OutOfBudget) return false;
        }
        return false;
    }

    SegmentModel _M;
    std::vector<int> _BySeg;
    std::vector<uint8_t> _Rank;
    uint64_t _Guesses = 0;
    bool _OutOfBudget = false;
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
    for (int order = 0; order < ORDERS; ++order) {
        uint64_t guesses = 0;
        if (!Guesser(model, order).Run(guesses)) m.settled = false;
        total += guesses;
        m.worst = std::max(m.worst, guesses);
    }
    m.effort = double(total) / ORDERS;
    return m;
}

} // namespace Difficulty
