// Branch-and-propagate search over the segment model: decide one undecided segment of the most
// constrained cell (draw it with a kind, or not), apply every deduction, and go deeper.
#include "board/Solver.h"

#include "board/SegmentModel.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kKinds = SegmentModel::kKinds;
constexpr uint64_t kFirstBudget = 2000;

// The two orders in which the search picks the cell to decide next. Each is fast on most boards and slow
// on a few, seldom the same ones, so the solver alternates between them with growing budgets.
enum class CellOrder { FewestUndecided, StartedFirst };

class Search {
public:
    Search(const SegmentModel& model, CellOrder order, int maxSolutions, uint64_t maxNodes,
           SolverResult& result)
        : m_(model), order_(order), maxSolutions_(std::max(1, maxSolutions)), maxNodes_(maxNodes),
          result_(result) {}

    void Run() { Branch(); }

private:
    // The cell with the fewest undecided segments (with STARTED_FIRST, among the cells that already have
    // a drawn segment, when there are such); -1 when every segment is decided.
    int ChooseCell() const {
        int best = -1, bestScore = INT_MAX;
        for (int c = 0; c < m_.CellCount(); ++c) {
            const int open = m_.UndecidedAt(c);
            if (open == 0) continue;
            const int score =
                open +
                (order_ == CellOrder::StartedFirst && m_.DrawnAt(c) == 0 ? SegmentModel::kKinds * 8 : 0);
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
            if (m_.Solved()) Record();
            return;
        }
        int seg = -1;
        for (int16_t s : m_.SegmentsAt(cell))
            if (!m_.Decided(s)) {
                seg = s;
                break;
            }
        if (seg < 0) return; // a cell short of segments with none undecided fails propagation first
        // The segment not drawn by the first kind it allows, then drawn by it. Most segments stay undrawn,
        // so the first branch is the likelier one; over the daily sets this order has the shorter tail.
        const uint8_t domain = m_.Domain(seg), first = uint8_t(domain & -domain);
        for (const uint8_t values : {uint8_t(domain & ~first), first}) {
            if (stop_) return;
            if (maxNodes_ && result_.nodes >= maxNodes_) {
                result_.complete = false;
                stop_ = true;
                return;
            }
            ++result_.nodes;
            const size_t mark = m_.Mark();
            if (m_.Restrict(seg, values) && m_.Propagate()) Branch();
            m_.Undo(mark);
        }
    }

    // Each leaf of the search is a different choice of segments, so every solution is counted once.
    void Record() {
        if (++result_.solutionCount == 1) {
            for (int k = 0; k < kKinds; ++k) {
                result_.paths[size_t(k)].clear();
                for (int i : m_.PathOf(k))
                    result_.paths[size_t(k)].push_back(IntVector2(i % m_.Width(), i / m_.Width()));
            }
        }
        result_.solvable = true;
        if (result_.solutionCount >= maxSolutions_) stop_ = true;
    }

    SegmentModel m_;
    const CellOrder order_;
    const int maxSolutions_;
    const uint64_t maxNodes_;
    SolverResult& result_;
    bool stop_ = false;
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
    const int w = layout.sizeX, h = layout.sizeY;
    if (w < 1 || h < 1) {
        error = "size " + std::to_string(w) + "x" + std::to_string(h) + " is empty";
        return false;
    }
    if (int64_t(w) * h > kMaxCells) {
        error = "size " + std::to_string(w) + "x" + std::to_string(h) + " has more than " +
                std::to_string(kMaxCells) + " cells";
        return false;
    }
    if (layout.layout.size() != size_t(w * h)) {
        error = "cell array holds " + std::to_string(layout.layout.size()) + " cells, size needs " +
                std::to_string(w * h);
        return false;
    }
    int endings[kKinds] = {}, cells[kKinds] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BoardCell& c = layout.At(x, y);
            const int t = int(c.type);
            if (t < int(CellType::Null) || t > int(CellType::TYPE3)) {
                error = CellName(x, y) + " has unknown type " + std::to_string(t);
                return false;
            }
            if (c.type == CellType::Null || c.type == CellType::MULTI) {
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
    for (int k = 0; k < kKinds; ++k) {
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

SolverResult Solve(const BoardLayout& layout, int maxSolutions, uint64_t maxNodes) {
    SolverResult result;
    if (!CheckLayout(layout, result.error)) {
        result.malformed = true;
        return result;
    }
    return Solve(SegmentModel(layout), maxSolutions, maxNodes);
}

SolverResult Solve(SegmentModel model, int maxSolutions, uint64_t maxNodes) {
    SolverResult result;
    if (!model.Propagate()) return result;
    // Alternate the two cell orders, doubling the budget after each pair. A run that ends within its
    // budget has searched everything and gives the answer; the decisions of all runs are counted.
    uint64_t budget = kFirstBudget, spent = 0;
    for (int run = 0;; ++run) {
        uint64_t cap = budget;
        if (maxNodes) cap = std::min(cap, maxNodes - spent);
        SolverResult attempt;
        Search(model, run % 2 ? CellOrder::StartedFirst : CellOrder::FewestUndecided, maxSolutions, cap,
               attempt)
            .Run();
        spent += attempt.nodes;
        if (attempt.complete || (maxNodes && spent >= maxNodes)) {
            // An unfinished last run still shows what it found; complete stays false.
            result = attempt;
            result.nodes = spent;
            return result;
        }
        if (run % 2) budget *= 2;
    }
}

} // namespace Solver
