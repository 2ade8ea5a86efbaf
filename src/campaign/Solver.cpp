// Depth-first search over the three paths, one after the other, with degree, forced-move and
// connectivity pruning on cell bit masks (one 64-bit word for boards of up to 64 cells).
#include "campaign/Solver.h"

#include "campaign/CellMask.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int KINDS = 3;
constexpr int8_t KIND_NULL = -1;
constexpr int8_t KIND_MULTI = 3;

// Used segments are kept in three masks: straight segments by their left or upper cell, diagonals by
// the top-left cell of the 2 x 2 square they cross. One bit per square is enough because either diagonal
// of a square blocks the other one, and itself.
enum SegmentSet : uint8_t { SEG_H = 0, SEG_V = 1, SEG_SQ = 2 };

struct Neighbour {
    int16_t cell;
    uint8_t set;  // SegmentSet
    uint8_t bit;  // bit of the segment in its set
    uint8_t draw; // 0 straight horizontal, 1 vertical, 2 down-right diagonal, 3 down-left diagonal
};

template <int WORDS> class Search {
    using Mask = CellMask<WORDS>;
    using SolutionKey = std::array<Mask, KINDS * 4>;
    static constexpr int MAX = Mask::BITS;
    static Mask Bit(int i) { return Mask::One(i); }

public:
    Search(const BoardLayout& layout, int maxSolutions, uint64_t maxNodes, SolverResult& result)
        : _W(layout.size_x), _H(layout.size_y), _N(_W * _H), _MaxSolutions(std::max(1, maxSolutions)),
          _MaxNodes(maxNodes), _Result(result) {
        for (int i = 0; i < _N; ++i) {
            _Full.Set(i);
            const BoardCell& c = layout.layout[size_t(i)];
            const int x = i % _W;
            if (x > 0) _NotLeft.Set(i);
            if (x < _W - 1) _NotRight.Set(i);
            _Ending[i] = c.isEnding;
            switch (c.type) {
            case CellType::NULL_:
                _Kind[i] = KIND_NULL;
                break;
            case CellType::MULTI:
                _Kind[i] = KIND_MULTI;
                break;
            default:
                _Kind[i] = int8_t(int(c.type) - int(CellType::TYPE1));
                break;
            }
            _Cap[i] = _Kind[i] == KIND_NULL ? 0 : uint8_t(std::min(c.maxNumCrossing, 255));
            if (_Kind[i] == KIND_MULTI) _Multi.Set(i);
            if (_Kind[i] >= 0 && _Kind[i] < KINDS) _KindCells[_Kind[i]].Set(i);
            if (_Cap[i] > 0) _Open.Set(i);
        }
        BuildNeighbours();
        for (int k = 0; k < KINDS; ++k) {
            _Start[k] = _End[k] = -1;
            for (int i = 0; i < _N; ++i)
                if (_Kind[i] == k && _Ending[i]) (_Start[k] < 0 ? _Start[k] : _End[k]) = i;
            if (_KindCells[k].Any()) _Order[_OrderCount++] = k;
        }
        // Longer paths first: they fix the most cells, and the shorter ones are then checked for
        // connectivity at every step of the longer.
        std::stable_sort(_Order, _Order + _OrderCount,
                         [this](int a, int b) { return _KindCells[a].Count() > _KindCells[b].Count(); });
    }

    void Run() {
        if (!AllCellsOk()) return;
        StartKind(0, -1);
    }

private:
    void BuildNeighbours() {
        for (int i = 0; i < _N; ++i) {
            const int x = i % _W, y = i / _W;
            int n = 0;
            auto add = [&](int dx, int dy, uint8_t set, int bit, uint8_t draw) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= _W || ny >= _H) return;
                const int j = nx + ny * _W;
                if (_Kind[j] == KIND_NULL || _Kind[i] == KIND_NULL) return;
                if (_Kind[i] < KINDS && _Kind[j] < KINDS && _Kind[i] != _Kind[j]) return;
                _Nb[i][n++] = {int16_t(j), set, uint8_t(bit), draw};
            };
            add(1, 0, SEG_H, i, 0);
            add(-1, 0, SEG_H, i - 1, 0);
            add(0, 1, SEG_V, i, 1);
            add(0, -1, SEG_V, i - _W, 1);
            add(1, 1, SEG_SQ, i, 2);
            add(-1, -1, SEG_SQ, i - _W - 1, 2);
            add(-1, 1, SEG_SQ, i - 1, 3);
            add(1, -1, SEG_SQ, i - _W, 3);
            _NbCount[i] = n;
        }
    }

    Mask Dilate(const Mask& m) const {
        const Mask h = m | ((m & _NotRight) << 1) | ((m & _NotLeft) >> 1);
        if (_H == 1) return h & _Full;
        return (h | (h << _W) | (h >> _W)) & _Full;
    }

    Mask Flood(const Mask& seed, const Mask& allowed) const {
        Mask r = seed;
        for (;;) {
            const Mask next = (Dilate(r) & allowed) | seed;
            if (next == r) return r;
            r = next;
        }
    }

    bool SegmentFree(const Neighbour& nb) const { return !_Used[nb.set].Test(nb.bit); }

    // The path being drawn may step from the head onto cell u (kinds permitting).
    bool HeadCanEnter(int u) const { return _Kind[u] == KIND_MULTI || _Kind[u] == _Order[_Current]; }

    // Segments at u that some path can still draw.
    int Available(int u) const {
        int count = 0;
        for (int d = 0; d < _NbCount[u]; ++d) {
            const Neighbour& nb = _Nb[u][d];
            if (!SegmentFree(nb)) continue;
            const int v = nb.cell;
            if (_Open.Test(v) || (v == _Head && HeadCanEnter(u))) ++count;
        }
        return count;
    }

    // Segments an open cell still has to be drawn with: in and out per visit, one for an ending.
    int Needed(int u) const {
        if (_Kind[u] == KIND_MULTI) return 2 * _Cap[u] + (u == _Head ? 1 : 0);
        return _Ending[u] ? 1 : 2;
    }

    bool CellOk(int u) const {
        if (!_Open.Test(u)) return true;
        return Available(u) >= Needed(u);
    }

    bool AllCellsOk() const {
        for (int u = 0; u < _N; ++u)
            if (!CellOk(u)) return false;
        return true;
    }

    // Only cells next to a changed cell can have lost a segment.
    bool CellsOkAround(const Mask& changed) const {
        for (Mask m = Dilate(changed) & _Open; m.Any(); m.ClearLowest())
            if (!CellOk(m.Lowest())) return false;
        return true;
    }

    // Every path still to be drawn can reach all its cells, and every node with visits left is within
    // reach of some path.
    bool Connected() const {
        Mask reach;
        for (int o = _Current; o < _OrderCount; ++o) {
            const int k = _Order[o];
            const Mask seed = o == _Current ? Bit(_Head) : Bit(_Start[k]);
            const Mask end = Bit(_End[k]);
            const Mask allowed = _Open & (_KindCells[k] | _Multi) & ~end;
            const Mask r = Flood(seed, allowed);
            if ((_Open & _KindCells[k] & ~end & ~r).Any()) return false;
            if (!(Dilate(r) & end).Any()) return false;
            reach |= r;
        }
        return !(_Open & _Multi & ~reach).Any();
    }

    bool Stopped() const { return _Stop; }

    // Begins the path of the o-th kind (or checks the finished board) after the previous path ended on
    // lastEnd (-1 before the first path).
    void StartKind(int o, int lastEnd) {
        if (o == _OrderCount) {
            if (!(_Open & _Multi).Any()) Record();
            return;
        }
        const int k = _Order[o];
        const int prevCurrent = _Current, prevHead = _Head;
        _Current = o;
        const int s = _Start[k];
        _Head = s;
        --_Cap[s];
        _Open.Reset(s);
        _Path[k].push_back(s);
        const Mask changed = Bit(s) | (lastEnd >= 0 ? Bit(lastEnd) : Mask());
        if (CellsOkAround(changed) && Connected()) Extend();
        _Path[k].pop_back();
        _Open.Set(s);
        ++_Cap[s];
        _Head = prevHead;
        _Current = prevCurrent;
    }

    void Extend() {
        const int k = _Order[_Current];
        const int h = _Head;
        const int end = _End[k];
        const bool lastCell = (_Open & _KindCells[k]) == Bit(end);
        // A cell that needs every segment it has left must take the one from the head now, unless the
        // head is a node that will be passed again.
        const bool headStaysOpen = _Open.Test(h);
        int candidates[8], count = 0, forced = -1;
        for (int d = 0; d < _NbCount[h]; ++d) {
            const Neighbour& nb = _Nb[h][d];
            const int v = nb.cell;
            if (!_Open.Test(v) || !SegmentFree(nb) || !HeadCanEnter(v)) continue;
            if (!headStaysOpen && Available(v) == Needed(v)) {
                if (forced >= 0) return;
                forced = d;
            }
            if (v == end && !lastCell) continue;
            candidates[count++] = d;
        }
        if (forced >= 0) {
            if (_Nb[h][forced].cell == end && !lastCell) return;
            candidates[0] = forced;
            count = 1;
        }
        for (int c = 0; c < count && !Stopped(); ++c) {
            const Neighbour& nb = _Nb[h][candidates[c]];
            if (_MaxNodes && _Result.nodes >= _MaxNodes) {
                _Result.complete = false;
                _Stop = true;
                return;
            }
            ++_Result.nodes;
            const int v = nb.cell;
            _Used[nb.set].Set(nb.bit);
            _KindSegments[k * 4 + nb.draw].Set(nb.bit);
            --_Cap[v];
            if (_Cap[v] == 0) _Open.Reset(v);
            _Path[k].push_back(v);
            _Head = v;
            const Mask changed = Bit(h) | Bit(v);
            if (v == end) {
                if (CellsOkAround(changed)) StartKind(_Current + 1, v);
            } else if (CellsOkAround(changed) && Connected()) {
                Extend();
            }
            _Head = h;
            _Path[k].pop_back();
            if (_Cap[v] == 0) _Open.Set(v);
            ++_Cap[v];
            _KindSegments[k * 4 + nb.draw].Reset(nb.bit);
            _Used[nb.set].Reset(nb.bit);
        }
    }

    void Record() {
        SolutionKey key;
        std::copy(std::begin(_KindSegments), std::end(_KindSegments), key.begin());
        if (std::find(_Found.begin(), _Found.end(), key) != _Found.end()) return;
        _Found.push_back(key);
        if (_Found.size() == 1)
            for (int k = 0; k < KINDS; ++k) {
                _Result.paths[size_t(k)].clear();
                for (int i : _Path[k]) _Result.paths[size_t(k)].push_back(IntVector2(i % _W, i / _W));
            }
        _Result.solution_count = int(_Found.size());
        _Result.solvable = true;
        if (int(_Found.size()) >= _MaxSolutions) _Stop = true;
    }

    const int _W, _H, _N;
    const int _MaxSolutions;
    const uint64_t _MaxNodes;
    SolverResult& _Result;

    Mask _Full, _NotLeft, _NotRight;
    int8_t _Kind[MAX]{};
    bool _Ending[MAX]{};
    Neighbour _Nb[MAX][8]{};
    int _NbCount[MAX]{};
    Mask _KindCells[KINDS]{};
    Mask _Multi;
    int _Start[KINDS]{}, _End[KINDS]{};
    int _Order[KINDS]{};
    int _OrderCount = 0;

    // Search state.
    Mask _Open; // cells that can take another visit
    Mask _Used[3]{};
    Mask _KindSegments[KINDS * 4]{};
    uint8_t _Cap[MAX]{};
    int _Head = -1;
    int _Current = 0;
    std::vector<int> _Path[KINDS];
    std::vector<SolutionKey> _Found;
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
    // The search state lives on the heap: the wide form holds a few kilobytes of tables.
    if (layout.size_x * layout.size_y <= 64)
        std::make_unique<Search<1>>(layout, max_solutions, max_nodes, result)->Run();
    else
        std::make_unique<Search<MAX_CELLS / 64>>(layout, max_solutions, max_nodes, result)->Run();
    return result;
}

} // namespace Solver
