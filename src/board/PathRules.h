// The drawing rules of one step, written once: neighbours, drawn segments, crossed diagonals and kinds.
#pragma once
#include "board/BoardData.h"
#include "core/IntVector2.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

// A segment between two neighbouring cells, in the order it was asked about or drawn.
struct Segment {
    IntVector2 a, b;
    bool operator==(const Segment& o) const { return a == o.a && b == o.b; }
};

// The rules read a board through what they are given (a path list, a segment map, the cell kinds), so
// the path engine, the generator and the tests share them without a board instance.
namespace PathRules {
// b is one of the eight cells around a (not a itself).
inline bool IsStep(IntVector2 a, IntVector2 b) {
    return !(a == b) && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}
inline bool IsDiagonal(IntVector2 a, IntVector2 b) {
    return a.x != b.x && a.y != b.y;
}
// The other diagonal of the 2 x 2 square that the diagonal step a-b crosses.
inline Segment CrossedDiagonal(IntVector2 a, IntVector2 b) {
    return {IntVector2(a.x, b.y), IntVector2(b.x, a.y)};
}
// The direction of the step from `from` to `to` as 0..8, (dx + 1) * 3 + (dy + 1); 4 is no step.
inline int StepIndex(IntVector2 from, IntVector2 to) {
    return (to.x - from.x + 1) * 3 + (to.y - from.y + 1);
}

// The path of kind `selected` may step from a cell of kind `from` onto a cell of kind `to`: a node takes
// every kind, a shape only its own kind, and leaving a node onto a shape needs the path's own kind.
bool KindsAllow(CellType selected, CellType from, CellType to);

// The segment that stops a step from a to b, or nothing. The step's own segment stops it when drawing it
// would re-use it (`reused(a, b)`); a diagonal step is stopped by the other diagonal of its square when
// that is drawn (`drawn(c, d)`). Callers with no exception to re-use pass the same test twice.
template <class Reused, class Drawn>
std::optional<Segment> Blocker(IntVector2 a, IntVector2 b, const Reused& reused, const Drawn& drawn) {
    if (a == b) return std::nullopt;
    if (reused(a, b)) return Segment{a, b};
    if (!IsDiagonal(a, b)) return std::nullopt;
    const Segment crossed = CrossedDiagonal(a, b);
    if (drawn(crossed.a, crossed.b)) return crossed;
    return std::nullopt;
}

// The positions i of a and j of b in the path that lie next to each other (the path draws the segment
// a-b there). Calls visit(i, j) in increasing i, then j; stops and answers true when it returns true.
template <class Visit>
bool ForEachSegmentAt(const std::vector<IntVector2>& path, IntVector2 a, IntVector2 b, const Visit& visit) {
    std::vector<int> is, js;
    for (int i = 0; i < int(path.size()); ++i) {
        if (path[size_t(i)] == a) is.push_back(i);
        if (path[size_t(i)] == b) js.push_back(i);
    }
    for (int i : is)
        for (int j : js)
            if (std::abs(i - j) <= 1 && visit(i, j)) return true;
    return false;
}
// The path draws the segment a-b.
bool DrawsSegment(const std::vector<IntVector2>& path, IntVector2 a, IntVector2 b);
} // namespace PathRules

// The drawn segments of a board as eight step bits per cell, both ends marked, so that "is this segment
// drawn" is one look-up: for searches that draw and undo steps many times.
class SegmentMap {
public:
    void Reset(IntVector2 size);
    void Mark(IntVector2 a, IntVector2 b, bool drawn);
    bool Has(IntVector2 a, IntVector2 b) const {
        return (steps_[Index(a)] >> PathRules::StepIndex(a, b)) & 1;
    }
    // A step from a to b is stopped under the rules (a drawn segment is always re-used).
    bool Blocks(IntVector2 a, IntVector2 b) const {
        auto has = [this](IntVector2 x, IntVector2 y) { return Has(x, y); };
        return PathRules::Blocker(a, b, has, has).has_value();
    }

private:
    size_t Index(IntVector2 p) const { return size_t(p.y * width_ + p.x); }
    int width_ = 0;
    std::vector<uint16_t> steps_;
};
