// Branch-and-propagate search over the segment model: decide one undecided segment of the most
// constrained cell (draw it with a kind, or not), apply every deduction, and go deeper.
#include "campaign/Solver.h"

#include "campaign/SegmentModel.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int KINDS = SegmentModel::KINDS;
constexpr uint64_t FIRST_BUDGET = 2000;

// The two orders in which the search picks the cell to decide next. Each is fast on most boards and slow
// on a few, seldom the same ones, so the solver alternates between them with growing budgets.
enum class CellOrder { FEWEST_UNDECIDED, STARTED_FIRST };

class Search {
public:
    Search(const SegmentModel& model, CellOrder order, int maxSolutions, uint64_t maxNodes,
           SolverResult& result)
        : _M(model), _Order(order), _MaxSolutions(std::max(1, maxSolutions)), _MaxNodes(maxNodes),
          _Result(result) {}

    void Run() { Branch(); }

private:
    // The cell with the fewest undecided segments (with STARTED_FIRST, among the cells that already have
    // a drawn segment, when there are such); -1 when every segment is decided.
    int ChooseCell() const {
        int best = -1, bestScore = INT_MAX;
        for (int c = 0; c < _M.CellCount(); ++c) {
            const int open = _M.UndecidedAt(c);
            if (open == 0) continue;
            const int score =
                open +
                (_Order == CellOrder::STARTED_FIRST && _M.DrawnAt(c) == 0 ? SegmentModel::KINDS * 8 : 0);
            if (score < bestScore) {
                best = c;
                bestScore = score;
            }
        }
        return best;
    }

    void Branch() {
        const int cell = ChooseCell();
        if (cell < 0) {
            if (_M.Solved()) Record();
            return;
        }
        int seg = -1;
        for (int16_t s : _M.SegmentsAt(cell))
            if (!_M.Decided(s)) {
                seg = s;
                break;
            }
        if (seg < 0) return; // a cell short of segments with none undecided fails propagation first
        // The segment not drawn by the first kind it allows, then drawn by it. Most segments stay undrawn,
        // so the first branch is the likelier one; over the daily sets this order has the shorter tail.
        const uint8_t domain = _M.Domain(seg), first = uint8_t(domain & -domain);
        for (const uint8_t values : {uint8_t(domain & ~first), first}) {
            if (_Stop) return;
            if (_MaxNodes && _Result.nodes >= _MaxNodes) {
                _Result.complete = false;
                _Stop = true;
                return;
            }
            ++_Result.nodes;
            const size_t mark = _M.Mark();
            if (_M.Restrict(seg, values) && _M.Propagate()) Branch();
            _M.Undo(mark);
        }
    }

    // Each leaf of the search is a different choice of segments, so every solution is counted once.
    void Record() {
        if (++_Result.solution_count == 1) {
            for (int k = 0; k < KINDS; ++k) {
                _Result.paths[size_t(k)].clear();
                for (int i : _M.PathOf(k))
                    _Result.paths[size_t(k)].push_back(IntVector2(i % _M.Width(), i / _M.Width()));
            }
        }
        _Result.solvable = true;
        if (_Result.solution_count >= _MaxSolutions) _Stop = true;
    }

    SegmentModel _M;
    const CellOrder _Order;
    const int _MaxSolutions;
    const uint64_t _MaxNodes;
    SolverResult& _Result;
    bool _Stop = false;
};

const char* KindName(int k) {
    static const char* names[] = {"TYPE1", "TYPE2", "TYPE3"};
    return names[k];
}

std::string CellName(int x, int y) {
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

namespace Solver {

bool CheckLayout(const BoardLayout& layout, std::string& error) {
    const int w = layout.size_x, h = layout.size_y;
    if (w < 1 || h < 1) {
        error = "size " + std::to_string(w) + "x" + std::to_string(h) + " is empty";
        return false;
    }
    if (int64_t(w) * h > MAX_CELLS) {
        error = "size " + std::to_string(w) + "x" + std::to_string(h) + " has more than " +
                std::to_string(MAX_CELLS) + " cells";
        return false;
    }
    if (layout.layout.size() != size_t(w * h)) {
        error = "cell array holds " + std::to_string(layout.layout.size()) + " cells, size needs " +
                std::to_string(w * h);
        return false;
    }
    int endings[KINDS] = {}, cells[KINDS] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BoardCell& c = layout.At(x, y);
            const int t = int(c.type);
            if (t < int(CellType::NULL_) || t > int(CellType::TYPE3)) {
                error = CellName(x, y) + " has unknown type " + std::to_string(t);
                return false;
            }
            if (c.type == CellType::NULL_ || c.type == CellType::MULTI) {
                if (c.isEnding) {
                    error = CellName(x, y) + " is an ending but not a shape";
                    return false;
                }
                if (c.type == CellType::MULTI && c.maxNumCrossing < 1) {
                    error = CellName(x, y) + " is a node without pips";
                    return false;
                }
                continue;
            }
            if (c.maxNumCrossing != 1) {
                error =
                    CellName(x, y) + " is a shape needing " + std::to_string(c.maxNumCrossing) + " visits";
                return false;
            }
            const int k = t - int(CellType::TYPE1);
            ++cells[k];
            if (c.isEnding) ++endings[k];
        }
    bool any = false;
    for (int k = 0; k < KINDS; ++k) {
        if (!cells[k]) continue;
        any = true;
        if (endings[k] != 2) {
            error = std::string(KindName(k)) + " needs 2 endings, has " + std::to_string(endings[k]);
            return false;
        }
    }
    if (!any) {
        error = "no shape cells";
        return false;
    }
    return true;
}

SolverResult Solve(const BoardLayout& layout, int max_solutions, uint64_t max_nodes) {
    SolverResult result;
    if (!CheckLayout(layout, result.error)) {
        result.malformed = true;
        return result;
    }
    SegmentModel model(layout);
    if (!model.Propagate()) return result;
    // Alternate the two cell orders, doubling the budget after each pair. A run that ends within its
    // budget has searched everything and gives the answer; the decisions of all runs are counted.
    uint64_t budget = FIRST_BUDGET, spent = 0;
    for (int run = 0;; ++run) {
        uint64_t cap = budget;
        if (max_nodes) cap = std::min(cap, max_nodes - spent);
        SolverResult attempt;
        Search(model, run % 2 ? CellOrder::STARTED_FIRST : CellOrder::FEWEST_UNDECIDED, max_solutions, cap,
               attempt)
            .Run();
        spent += attempt.nodes;
        if (attempt.complete || (max_nodes && spent >= max_nodes)) {
            // An unfinished last run still shows what it found; complete stays false.
            result = attempt;
            result.nodes = spent;
            return result;
        }
        if (run % 2) budget *= 2;
    }
}

} // namespace Solver
