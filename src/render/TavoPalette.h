// A palette of ten colour slots and the lookups from cell kinds to those slots.
#pragma once
#include "board/BoardData.h"
#include "engine/Maths.h"

#include <array>
#include <optional>
#include <string>

struct TavoPalette {
    static constexpr int NUM_COL = 10;

    static constexpr int POS = 0;
    static constexpr int NEG = 1;
    static constexpr int TYPE1 = 2;
    static constexpr int TYPE1Alt = 3;
    static constexpr int TYPE2 = 4;
    static constexpr int TYPE2Alt = 5;
    static constexpr int TYPE3 = 6;
    static constexpr int TYPE3Alt = 7;
    static constexpr int MULTI = 8;
    static constexpr int BG = 9;

    std::string _name;  // localization term of the display name
    int _to_unlock = 1; // tryte count at which the palette becomes available
    std::array<Color, NUM_COL> _Palette{};
    // The background tiles' colour when the palette names one.
    std::optional<Color> _Tile;

    Color GetPositiveColour() const { return _Palette[POS]; }
    Color GetNegativeColour() const { return _Palette[NEG]; }
    Color GetBackgroundColour() const { return _Palette[BG]; }
    // Background tiles, bars and grid lines: the palette's own tile colour, or the positive colour
    // blended 86 % of the way towards the background.
    Color GetTileColour() const;
    // Body colour of a kind; opaque white for an empty cell.
    Color GetCellColour(CellType a_CellType) const;
    // Outline and path colour of a kind (the positive colour for MULTI); opaque white for an empty cell.
    Color GetCellAltColour(CellType a_CellType) const;

    // The palette used when the palette file is missing or holds nothing usable.
    static TavoPalette Fallback();
};
