// The segment model's construction, its cell deductions, the reach test and path tracing.
#include "board/SegmentModel.h"

#include <algorithm>

namespace {
constexpr int8_t kKindNull = -1;
constexpr int8_t kKindNode = 3;
constexpr uint8_t kAllKinds = 7;
bool Single(uint8_t d) {
    return d && !(d & (d - 1));
}
} // namespace

SegmentModel::SegmentModel(const BoardLayout& layout)
    : w_(layout.sizeX), h_(layout.sizeY), n_(w_ * h_), inc_(size_t(n_)), kind_(size_t(n_)), need_(size_t(n_)),
      queued_(size_t(n_), 0), reach_(size_t(n_), 0) {
    uint8_t present = 0;
    for (int k = 0; k < kKinds; ++k) start_[k] = end_[k] = -1;
    for (int i = 0; i < n_; ++i) {
        const BoardCell& c = layout.layout[size_t(i)];
        if (c.type == CellType::Null) {
            kind_[size_t(i)] = kKindNull;
        } else if (c.type == CellType::MULTI) {
            kind_[size_t(i)] = kKindNode;
            need_[size_t(i)] = uint8_t(std::min(2 * c.maxNumCrossing, 254));
        } else {
            const int k = int(c.type) - int(CellType::TYPE1);
            kind_[size_t(i)] = int8_t(k);
            need_[size_t(i)] = c.isEnding ? 1 : 2;
            present |= uint8_t(1 << k);
            if (c.isEnding) (start_[k] < 0 ? start_[k] : end_[k]) = i;
        }
    }
    auto kindsAt = [&](int i) -> uint8_t {
        const int8_t k = kind_[size_t(i)];
        return k == kKindNull ? 0 : k == kKindNode ? present : uint8_t(1 << k);
    };
    // Straight segments, then diagonals square by square, so that partners can be linked.
    auto add = [&](int a, int b) -> int {
        const uint8_t kinds = kindsAt(a) & kindsAt(b);
        if (!kinds) return -1;
        const int s = int(seg_.size());
        seg_.push_back({int16_t(std::min(a, b)), int16_t(std::max(a, b)), -1});
        dom_.push_back(kinds | kNone);
        return s;
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const int i = x + y * w_;
            if (x + 1 < w_) add(i, i + 1);
            if (y + 1 < h_) add(i, i + w_);
            if (x + 1 < w_ && y + 1 < h_) {
                const int d1 = add(i, i + w_ + 1), d2 = add(i + 1, i + w_);
                if (d1 >= 0 && d2 >= 0) {
                    seg_[size_t(d1)].partner = int16_t(d2);
                    seg_[size_t(d2)].partner = int16_t(d1);
                }
            }
        }
    for (int s = 0; s < int(seg_.size()); ++s) {
        inc_[size_t(seg_[size_t(s)].a)].push_back(int16_t(s));
        inc_[size_t(seg_[size_t(s)].b)].push_back(int16_t(s));
    }
    // The first propagation looks at every cell.
    for (int i = 0; i < n_; ++i) {
        queue_.push_back(int16_t(i));
        queued_[size_t(i)] = 1;
    }
}

int SegmentModel::UsedBy(int s) const {
    const uint8_t d = dom_[size_t(s)];
    return Single(d) && d != kNone ? __builtin_ctz(d) : -1;
}

int SegmentModel::DrawnAt(int cell) const {
    int n = 0;
    for (int16_t s : inc_[size_t(cell)]) n += !(dom_[size_t(s)] & kNone);
    return n;
}

int SegmentModel::UndecidedAt(int cell) const {
    int n = 0;
    for (int16_t s : inc_[size_t(cell)]) n += !Decided(s);
    return n;
}

void SegmentModel::Touch(int s) {
    for (int c : {seg_[size_t(s)].a, seg_[size_t(s)].b})
        if (!queued_[size_t(c)]) {
            queued_[size_t(c)] = 1;
            queue_.push_back(int16_t(c));
        }
}

bool SegmentModel::Restrict(int s, uint8_t values) {
    const uint8_t d = dom_[size_t(s)] & values;
    if (d == dom_[size_t(s)]) return true;
    if (!d) return false;
    if (deferring_) {
        pending_.push_back({int16_t(s), d});
        return true;
    }
    trail_.push_back({int16_t(s), dom_[size_t(s)]});
    dom_[size_t(s)] = d;
    Touch(s);
    // Either diagonal of a square blocks the other.
    const int p = seg_[size_t(s)].partner;
    if (p >= 0 && !(d & kNone)) return Restrict(p, kNone);
    return true;
}

void SegmentModel::Undo(size_t mark) {
    while (trail_.size() > mark) {
        dom_[size_t(trail_.back().seg)] = trail_.back().dom;
        trail_.pop_back();
    }
}

// The counting rules of one cell. After the first change the counts may be stale, so it stops there:
// the change queued the cell again.
bool SegmentModel::CheckCell(int c) {
    const int need = need_[size_t(c)];
    if (need == 0) return true;
    int drawn = 0, possible = 0, ofKind[kKinds] = {}, openOfKind[kKinds] = {},
        lastOpen[kKinds] = {-1, -1, -1};
    for (int16_t s : inc_[size_t(c)]) {
        const uint8_t d = dom_[size_t(s)];
        drawn += !(d & kNone);
        possible += (d & kAllKinds) != 0;
        for (int k = 0; k < kKinds; ++k)
            if (d == (1 << k))
                ++ofKind[k];
            else if (d & (1 << k))
                ++openOfKind[k], lastOpen[k] = s;
    }
    if (drawn > need || possible < need) return false;
    if (drawn == need || possible == need) {
        // Either every segment still open is left out, or every one is drawn.
        const uint8_t keep = drawn == need ? kNone : kAllKinds;
        bool changed = false;
        for (int16_t s : inc_[size_t(c)]) {
            const uint8_t d = dom_[size_t(s)];
            if ((d & kNone) && (d & kAllKinds)) {
                if (!Restrict(s, keep)) return false;
                changed = true;
            }
        }
        if (changed) return true;
    }
    if (kind_[size_t(c)] == kKindNode) {
        // A path that enters a node leaves it again: each kind draws an even number of its segments.
        for (int k = 0; k < kKinds; ++k) {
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
        while (ok && !queue_.empty()) {
            const int c = queue_.back();
            queue_.pop_back();
            queued_[size_t(c)] = 0;
            ok = CheckCell(c);
        }
        if (ok) ok = Reach();
        if (!ok) {
            for (int16_t q : queue_) queued_[size_t(q)] = 0;
            queue_.clear();
            return false;
        }
        if (queue_.empty()) return true;
    }
}

int SegmentModel::RoundsToContradiction(int maxRounds) {
    bool ok = true;
    int round = 1;
    for (; ok && round <= maxRounds && !queue_.empty(); ++round) {
        wave_.swap(queue_);
        queue_.clear();
        for (int16_t c : wave_) queued_[size_t(c)] = 0;
        deferring_ = true;
        pending_.clear();
        for (size_t i = 0; ok && i < wave_.size(); ++i) ok = CheckCell(wave_[i]);
        if (ok) ok = Reach();
        deferring_ = false;
        // Restrictions of one segment by several deductions of the round meet here.
        for (size_t i = 0; ok && i < pending_.size(); ++i) ok = Restrict(pending_[i].seg, pending_[i].dom);
    }
    if (ok) return 0; // what is still queued is left for Propagate
    for (int16_t q : queue_) queued_[size_t(q)] = 0;
    queue_.clear();
    return round - 1;
}

// Marks in reach_ the cells the kind's first ending reaches through segments it may draw (or, with
// drawnOnly, through the ones it draws).
void SegmentModel::Flood(int kind, uint8_t bit, bool drawnOnly) const {
    stack_.assign(1, int16_t(start_[kind]));
    reach_[size_t(start_[kind])] |= bit;
    while (!stack_.empty()) {
        const int c = stack_.back();
        stack_.pop_back();
        for (int16_t s : inc_[size_t(c)]) {
            const uint8_t d = dom_[size_t(s)];
            if (drawnOnly ? d != bit : !(d & bit)) continue;
            const Segment& g = seg_[size_t(s)];
            const int o = g.a == c ? g.b : g.a;
            if (reach_[size_t(o)] & bit) continue;
            reach_[size_t(o)] |= bit;
            stack_.push_back(int16_t(o));
        }
    }
}

// A kind can draw only segments its first ending can reach: the others lose that kind. A cell, ending or
// drawn segment cut off from its kind then fails its counting rules.
bool SegmentModel::Reach() {
    std::fill(reach_.begin(), reach_.end(), uint8_t(0));
    for (int k = 0; k < kKinds; ++k)
        if (start_[k] >= 0) Flood(k, uint8_t(1 << k), false);
    for (int s = 0; s < int(seg_.size()); ++s) {
        const uint8_t d = dom_[size_t(s)];
        if (!Restrict(s, uint8_t((d & kNone) | (d & reach_[size_t(seg_[size_t(s)].a)])))) return false;
    }
    return true;
}

bool SegmentModel::Solved() const {
    for (int s = 0; s < int(seg_.size()); ++s)
        if (!Decided(s)) return false;
    for (int c = 0; c < n_; ++c) {
        if (DrawnAt(c) != need_[size_t(c)]) return false;
        int kinds[kKinds] = {};
        for (int16_t s : inc_[size_t(c)])
            if (UsedBy(s) >= 0) ++kinds[UsedBy(s)];
        if (kind_[size_t(c)] == kKindNode && ((kinds[0] | kinds[1] | kinds[2]) & 1)) return false;
    }
    std::fill(reach_.begin(), reach_.end(), uint8_t(0));
    for (int k = 0; k < kKinds; ++k)
        if (start_[k] >= 0) Flood(k, uint8_t(1 << k), true);
    for (int s = 0; s < int(seg_.size()); ++s) {
        const int k = UsedBy(s);
        if (k >= 0 && !(reach_[size_t(seg_[size_t(s)].a)] & (1 << k))) return false;
    }
    for (int k = 0; k < kKinds; ++k)
        if (start_[k] >= 0 && !(reach_[size_t(end_[k])] & (1 << k))) return false;
    return true;
}

std::vector<int> SegmentModel::PathOf(int kind) const {
    std::vector<int> path;
    if (kind < 0 || kind >= kKinds || start_[kind] < 0) return path;
    // Hierholzer's walk: cells come off the stack from the far ending back to the first.
    std::vector<uint8_t> walked(seg_.size(), 0);
    std::vector<size_t> next(size_t(n_), 0);
    std::vector<int> stack{start_[kind]};
    while (!stack.empty()) {
        const int c = stack.back();
        const auto& inc = inc_[size_t(c)];
        size_t& i = next[size_t(c)];
        while (i < inc.size() && (walked[size_t(inc[i])] || UsedBy(inc[i]) != kind)) ++i;
        if (i == inc.size()) {
            path.push_back(c);
            stack.pop_back();
            continue;
        }
        const int s = inc[i];
        walked[size_t(s)] = 1;
        stack.push_back(seg_[size_t(s)].a == c ? seg_[size_t(s)].b : seg_[size_t(s)].a);
    }
    std::reverse(path.begin(), path.end());
    return path;
}
