// A palette of ten colour slots and the lookups from cell kinds to those slots.
#pragma once
#include "board/BoardData.h"
#include "engine/Maths.h"

#include <array>
#include <optional>
#include <string>

struct Palette {
    static constexpr int kNumCol = 10;

    static constexpr int kPos = 0;
    static constexpr int kNeg = 1;
    static constexpr int kType1 = 2;
    static constexpr int kType1Alt = 3;
    static constexpr int kType2 = 4;
    static constexpr int kType2Alt = 5;
    static constexpr int kType3 = 6;
    static constexpr int kType3Alt = 7;
    static constexpr int kMulti = 8;
    static constexpr int kBg = 9;

    std::string name; // localization term of the display name
    int toUnlock = 1; // tryte count at which the palette becomes available
    std::array<Color, kNumCol> palette{};
    // The background tiles' colour when the palette names one.
    std::optional<Color> tile;

    Color GetPositiveColour() const { return palette[kPos]; }
    Color GetNegativeColour() const { return palette[kNeg]; }
    Color GetBackgroundColour() const { return palette[kBg]; }
    // Background tiles, bars and grid lines: the palette's own tile colour, or the positive colour
    // blended 86 % of the way towards the background.
    Color GetTileColour() const;
    // Body colour of a kind; opaque white for an empty cell.
    Color GetCellColour(CellType cellType) const;
    // Outline and path colour of a kind (the positive colour for MULTI); opaque white for an empty cell.
    Color GetCellAltColour(CellType cellType) const;

    // The palette used when the palette file is missing or holds nothing usable.
    static Palette Fallback();
};
