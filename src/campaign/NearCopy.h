// How far apart two levels are as pictures: cells that differ under the best turn, mirror and renaming of
// kinds, for telling a fresh level from a near copy of another.
#pragma once
#include "board/BoardData.h"

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace NearCopy {
// A level in the eight turned and mirrored forms, each as one byte per cell, kept for repeated comparison.
struct Forms {
    int w = 0, h = 0;
    std::array<std::vector<uint8_t>, 8> forms; // form t has size w x h when t < 4, h x w otherwise
};
Forms FormsOf(const BoardLayout& layout);

// The fewest cells in which one level differs from the other turned or mirrored (8 ways) with its kinds
// renamed (6 ways); INT_MAX when their sizes differ even turned. Endings, kinds and pips all count.
int Distance(const Forms& a, const Forms& b);
int Distance(const BoardLayout& a, const BoardLayout& b);

// Levels at most this many cells apart are near copies: max(2, cells / 12).
int Limit(const BoardLayout& layout);
} // namespace NearCopy
