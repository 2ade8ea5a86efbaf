// Canonical form of a level under the symmetries of the grid and renaming of kinds.
#include "board/LevelKey.h"

std::string LevelKey(const BoardLayout& layout) {
    const int w = layout.sizeX, h = layout.sizeY;
    if (w < 1 || h < 1 || layout.layout.size() != size_t(w * h)) return "?";
    std::string best;
    for (int t = 0; t < 8; ++t) {
        // t bit 2 swaps the axes, bit 0 mirrors x, bit 1 mirrors y (of the result).
        const bool swap = t & 4;
        const int tw = swap ? h : w, th = swap ? w : h;
        std::string key = std::to_string(tw) + "x" + std::to_string(th) + ":";
        char rename[3] = {0, 0, 0};
        char next = 'a';
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                int sx = (t & 1) ? tw - 1 - x : x, sy = (t & 2) ? th - 1 - y : y;
                if (swap) std::swap(sx, sy);
                const BoardCell& c = layout.At(sx, sy);
                char ch = '.';
                if (c.type == CellType::MULTI) {
                    ch = char('0' + std::min(c.maxNumCrossing, 9));
                } else if (c.type != CellType::Null) {
                    const int k = int(c.type) - int(CellType::TYPE1);
                    if (k < 0 || k > 2) return "?";
                    if (!rename[k]) rename[k] = next++;
                    ch = c.isEnding ? char(rename[k] - 'a' + 'A') : rename[k];
                }
                key += ch;
            }
        if (best.empty() || key < best) best = key;
    }
    return best;
}
