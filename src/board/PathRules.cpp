// The drawing rules of one step and the segment map.
#include "board/PathRules.h"

#include <algorithm>

namespace PathRules {
// Leaving a node is the one case that depends on the selected kind: with TYPE1 selected, node to
// TYPE1 passes and node to TYPE2 fails.
bool KindsAllow(CellType selected, CellType from, CellType to) {
    return to == CellType::MULTI || to == from || (from == CellType::MULTI && to == selected);
}

bool DrawsSegment(const std::vector<IntVector2>& path, IntVector2 a, IntVector2 b) {
    return ForEachSegmentAt(path, a, b, [](int, int) { return true; });
}
} // namespace PathRules

void SegmentMap::Reset(IntVector2 size) {
    width_ = size.x;
    steps_.assign(size_t(std::max(0, size.x * size.y)), 0);
}

// Each end stores the segment as its own direction bit, so both cells must change together;
// clearing leaves their other bits alone.
void SegmentMap::Mark(IntVector2 a, IntVector2 b, bool drawn) {
    const uint16_t atA = uint16_t(1u << PathRules::StepIndex(a, b));
    const uint16_t atB = uint16_t(1u << PathRules::StepIndex(b, a));
    uint16_t& ma = steps_[Index(a)];
    uint16_t& mb = steps_[Index(b)];
    ma = drawn ? uint16_t(ma | atA) : uint16_t(ma & ~atA);
    mb = drawn ? uint16_t(mb | atB) : uint16_t(mb & ~atB);
}
