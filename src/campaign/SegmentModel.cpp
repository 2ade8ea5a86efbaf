// The segment model's construction, its cell deductions, the reach test and path tracing.
#include "campaign/SegmentModel.h"

#include <algorithm>

namespace {
constexpr int8_t KIND_NULL = -1;
constexpr int8_t KIND_NODE = 3;
constexpr uint8_t ALL_KINDS = 7;
bool Single(uint8_t d) {
    return d && !(d & (d - 1));
}
} // namespace

SegmentModel::SegmentModel(const BoardLayout& layout)
    : _W(layout.size_x), _H(layout.size_y), _N(_W * _H), _Inc(size_t(_N)), _Kind(size_t(_N)),
      _Need(size_t(_N)), _Queued(size_t(_N), 0), _Reach(size_t(_N), 0) {
    uint8_t present = 0;
    for (int k = 0; k < KINDS; ++k) _Start[k] = _End[k] = -1;
    for (int i = 0; i < _N; ++i) {
        const BoardCell& c = layout.layout[size_t(i)];
        if (c.type == CellType::NULL_) {
            _Kind[size_t(i)] = KIND_NULL;
        } else if (c.type == CellType::MULTI) {
            _Kind[size_t(i)] = KIND_NODE;
            _Need[size_t(i)] = uint8_t(std::min(2 * c.maxNumCrossing, 254));
        } else {
            const int k = int(c.type) - int(CellType::TYPE1);
            _Kind[size_t(i)] = int8_t(k);
            _Need[size_t(i)] = c.isEnding ? 1 : 2;
            present |= uint8_t(1 << k);
            if (c.isEnding) (_Start[k] < 0 ? _Start[k] : _End[k]) = i;
        }
    }
    auto kindsAt = [&](int i) -> uint8_t {
        const int8_t k = _Kind[size_t(i)];
        return k == KIND_NULL ? 0 : k == KIND_NODE ? present : uint8_t(1 << k);
    };
    // Straight segments, then diagonals square by square, so that partners can be linked.
    auto add = [&](int a, int b) -> int {
        const uint8_t kinds = kindsAt(a) & kindsAt(b);
        if (!kinds) return -1;
        const int s = int(_Seg.size());
        _Seg.push_back({int16_t(std::min(a, b)), int16_t(std::max(a, b)), -1});
        _Dom.push_back(kinds | NONE);
        return s;
    };
    for (int y = 0; y < _H; ++y)
        for (int x = 0; x < _W; ++x) {
            const int i = x + y * _W;
            if (x + 1 < _W) add(i, i + 1);
            if (y + 1 < _H) add(i, i + _W);
            if (x + 1 < _W && y + 1 < _H) {
                const int d1 = add(i, i + _W + 1), d2 = add(i + 1, i + _W);
                if (d1 >= 0 && d2 >= 0) {
                    _Seg[size_t(d1)].partner = int16_t(d2);
                    _Seg[size_t(d2)].partner = int16_t(d1);
                }
            }
        }
    for (int s = 0; s < int(_Seg.size()); ++s) {
        _Inc[size_t(_Seg[size_t(s)].a)].push_back(int16_t(s));
        _Inc[size_t(_Seg[size_t(s)].b)].push_back(int16_t(s));
    }
    // The first propagation looks at every cell.
    for (int i = 0; i < _N; ++i) {
        _Queue.push_back(int16_t(i));
        _Queued[size_t(i)] = 1;
    }
}

int SegmentModel::UsedBy(int s) const {
    const uint8_t d = _Dom[size_t(s)];
    return Single(d) && d != NONE ? __builtin_ctz(d) : -1;
}

int SegmentModel::DrawnAt(int cell) const {
    int n = 0;
    for (int16_t s : _Inc[size_t(cell)]) n += !(_Dom[size_t(s)] & NONE);
    return n;
}

int SegmentModel::UndecidedAt(int cell) const {
    int n = 0;
    for (int16_t s : _Inc[size_t(cell)]) n += !Decided(s);
    return n;
}

void SegmentModel::Touch(int s) {
    for (int c : {_Seg[size_t(s)].a, _Seg[size_t(s)].b})
        if (!_Queued[size_t(c)]) {
            _Queued[size_t(c)] = 1;
            _Queue.push_back(int16_t(c));
        }
}

bool SegmentModel::Restrict(int s, uint8_t values) {
    const uint8_t d = _Dom[size_t(s)] & values;
    if (d == _Dom[size_t(s)]) return true;
    if (!d) return false;
    _Trail.push_back({int16_t(s), _Dom[size_t(s)]});
    _Dom[size_t(s)] = d;
    Touch(s);
    // Either diagonal of a square blocks the other.
    const int p = _Seg[size_t(s)].partner;
    if (p >= 0 && !(d & NONE)) return Restrict(p, NONE);
    return true;
}

void SegmentModel::Undo(size_t mark) {
    while (_Trail.size() > mark) {
        _Dom[size_t(_Trail.back().seg)] = _Trail.back().dom;
        _Trail.pop_back();
    }
}

// The counting rules of one cell. After the first change the counts may be stale, so it stops there:
// the change queued the cell again.
bool SegmentModel::CheckCell(int c) {
    const int need = _Need[size_t(c)];
    if (need == 0) return true;
    int drawn = 0, possible = 0, ofKind[KINDS] = {}, openOfKind[KINDS] = {}, lastOpen[KINDS] = {-1, -1, -1};
    for (int16_t s : _Inc[size_t(c)]) {
        const uint8_t d = _Dom[size_t(s)];
        drawn += !(d & NONE);
        possible += (d & ALL_KINDS) != 0;
        for (int k = 0; k < KINDS; ++k)
            if (d == (1 << k))
                ++ofKind[k];
            else if (d & (1 << k))
                ++openOfKind[k], lastOpen[k] = s;
    }
    if (drawn > need || possible < need) return false;
    if (drawn == need || possible == need) {
        // Either every segment still open is left out, or every one is drawn.
        const uint8_t keep = drawn == need ? NONE : ALL_KINDS;
        bool changed = false;
        for (int16_t s : _Inc[size_t(c)]) {
            const uint8_t d = _Dom[size_t(s)];
            if ((d & NONE) && (d & ALL_KINDS)) {
                if (!Restrict(s, keep)) return false;
                changed = true;
            }
        }
        if (changed) return true;
    }
    if (_Kind[size_t(c)] == KIND_NODE) {
        // A path that enters a node leaves it again: each kind draws an even number of its segments.
        for (int k = 0; k < KINDS; ++k) {
            if (openOfKind[k] == 0 && (ofKind[k] & 1)) return false;
            if (openOfKind[k] == 1)
                return Restrict(lastOpen[k], (ofKind[k] & 1) ? uint8_t(1 << k) : uint8_t(~(1 << k)));
        }
    }
    return true;
}

bool SegmentModel::Propagate() {
    for (;;) {
        bool ok = true;
        while (ok && !_Queue.empty()) {
            const int c = _Queue.back();
            _Queue.pop_back();
            _Queued[size_t(c)] = 0;
            ok = CheckCell(c);
        }
        if (ok) ok = Reach();
        if (!ok) {
            for (int16_t q : _Queue) _Queued[size_t(q)] = 0;
            _Queue.clear();
            return false;
        }
        if (_Queue.empty()) return true;
    }
}

// Marks in _Reach the cells the kind's first ending reaches through segments it may draw (or, with
// drawnOnly, through the ones it draws).
void SegmentModel::Flood(int kind, uint8_t bit, bool drawnOnly) const {
    _Stack.assign(1, int16_t(_Start[kind]));
    _Reach[size_t(_Start[kind])] |= bit;
    while (!_Stack.empty()) {
        const int c = _Stack.back();
        _Stack.pop_back();
        for (int16_t s : _Inc[size_t(c)]) {
            const uint8_t d = _Dom[size_t(s)];
            if (drawnOnly ? d != bit : !(d & bit)) continue;
            const Segment& g = _Seg[size_t(s)];
            const int o = g.a == c ? g.b : g.a;
            if (_Reach[size_t(o)] & bit) continue;
            _Reach[size_t(o)] |= bit;
            _Stack.push_back(int16_t(o));
        }
    }
}

// A kind can draw only segments its first ending can reach: the others lose that kind. A cell, ending or
// drawn segment cut off from its kind then fails its counting rules.
bool SegmentModel::Reach() {
    std::fill(_Reach.begin(), _Reach.end(), uint8_t(0));
    for (int k = 0; k < KINDS; ++k)
        if (_Start[k] >= 0) Flood(k, uint8_t(1 << k), false);
    for (int s = 0; s < int(_Seg.size()); ++s) {
        const uint8_t d = _Dom[size_t(s)];
        if (!Restrict(s, uint8_t((d & NONE) | (d & _Reach[size_t(_Seg[size_t(s)].a)])))) return false;
    }
    return true;
}

bool SegmentModel::Solved() const {
    for (int s = 0; s < int(_Seg.size()); ++s)
        if (!Decided(s)) return false;
    for (int c = 0; c < _N; ++c) {
        if (DrawnAt(c) != _Need[size_t(c)]) return false;
        int kinds[KINDS] = {};
        for (int16_t s : _Inc[size_t(c)])
            if (UsedBy(s) >= 0) ++kinds[UsedBy(s)];
        if (_Kind[size_t(c)] == KIND_NODE && ((kinds[0] | kinds[1] | kinds[2]) & 1)) return false;
    }
    std::fill(_Reach.begin(), _Reach.end(), uint8_t(0));
    for (int k = 0; k < KINDS; ++k)
        if (_Start[k] >= 0) Flood(k, uint8_t(1 << k), true);
    for (int s = 0; s < int(_Seg.size()); ++s) {
        const int k = UsedBy(s);
        if (k >= 0 && !(_Reach[size_t(_Seg[size_t(s)].a)] & (1 << k))) return false;
    }
    for (int k = 0; k < KINDS; ++k)
        if (_Start[k] >= 0 && !(_Reach[size_t(_End[k])] & (1 << k))) return false;
    return true;
}

std::vector<int> SegmentModel::PathOf(int kind) const {
    std::vector<int> path;
    if (kind < 0 || kind >= KINDS || _Start[kind] < 0) return path;
    // Hierholzer's walk: cells come off the stack from the far ending back to the first.
    std::vector<uint8_t> walked(_Seg.size(), 0);
    std::vector<size_t> next(size_t(_N), 0);
    std::vector<int> stack{_Start[kind]};
    while (!stack.empty()) {
        const int c = stack.back();
        const auto& inc = _Inc[size_t(c)];
        size_t& i = next[size_t(c)];
        while (i < inc.size() && (walked[size_t(inc[i])] || UsedBy(inc[i]) != kind)) ++i;
        if (i == inc.size()) {
            path.push_back(c);
            stack.pop_back();
            continue;
        }
        const int s = inc[i];
        walked[size_t(s)] = 1;
        stack.push_back(_Seg[size_t(s)].a == c ? _Seg[size_t(s)].b : _Seg[size_t(s)].a);
    }
    std::reverse(path.begin(), path.end());
    return path;
}
