// Cell distances between levels under the grid's symmetries and renamed kinds.
#include "campaign/NearCopy.h"

#include <algorithm>

namespace NearCopy {
namespace {
// Empty 0, node 16 + pips, shape 1 + kind * 2 + ending; a renaming maps kinds only.
uint8_t Code(const BoardCell& c) {
    if (c.type == CellType::Null) return 0;
    if (c.type == CellType::MULTI) return uint8_t(16 + std::clamp(c.maxNumCrossing, 0, 200));
    const int k = std::clamp(int(c.type) - int(CellType::TYPE1), 0, 2);
    return uint8_t(1 + k * 2 + (c.isEnding ? 1 : 0));
}

constexpr int kRenamings[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
} // namespace

Forms FormsOf(const BoardLayout& l) {
    Forms f;
    f.w = l.sizeX;
    f.h = l.sizeY;
    if (f.w < 1 || f.h < 1 || l.layout.size() != size_t(f.w * f.h)) return f;
    for (int t = 0; t < 8; ++t) {
        // t bit 2 swaps the axes, bit 0 mirrors x, bit 1 mirrors y (of the result).
        const bool swap = t & 4;
        const int tw = swap ? f.h : f.w, th = swap ? f.w : f.h;
        std::vector<uint8_t>& out = f.forms[t];
        out.resize(size_t(tw * th));
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                int sx = (t & 1) ? tw - 1 - x : x, sy = (t & 2) ? th - 1 - y : y;
                if (swap) std::swap(sx, sy);
                out[size_t(x + y * tw)] = Code(l.At(sx, sy));
            }
    }
    return f;
}

int Distance(const Forms& a, const Forms& b) {
    if (a.forms[0].empty() || b.forms[0].empty()) return INT_MAX;
    const bool same = a.w == b.w && a.h == b.h, turned = a.w == b.h && a.h == b.w;
    if (!same && !turned) return INT_MAX;
    int best = INT_MAX;
    for (int t = 0; t < 8; ++t) {
        // Form t of b must have a's width and height.
        if (t < 4 ? !same : !turned) continue;
        const std::vector<uint8_t>& fb = b.forms[t];
        const std::vector<uint8_t>& fa = a.forms[0];
        for (const auto& r : kRenamings) {
            uint8_t map[256];
            for (int i = 0; i < 256; ++i) map[i] = uint8_t(i);
            for (int k = 0; k < 3; ++k) {
                map[1 + k * 2] = uint8_t(1 + r[k] * 2);
                map[2 + k * 2] = uint8_t(2 + r[k] * 2);
            }
            int d = 0;
            for (size_t i = 0; i < fa.size() && d < best; ++i) d += fa[i] != map[fb[i]];
            best = std::min(best, d);
        }
        if (best == 0) break;
    }
    return best;
}

int Distance(const BoardLayout& a, const BoardLayout& b) {
    return Distance(FormsOf(a), FormsOf(b));
}

int Limit(const BoardLayout& l) {
    return std::max(2, l.sizeX * l.sizeY / 12);
}
} // namespace NearCopy
