// Slot lookups of a palette and the built-in fallback palette.
#include "render/Palette.h"

// Maps cell types to palette slots, once for the body colour and once for the alternative colour,
// and builds a palette in code for when no file can supply one. Types without a case come out
// white in both lookups, so callers get a colour for any value.
Color Palette::GetCellColour(CellType cellType) const {
    switch (cellType) {
    case CellType::MULTI:
        return palette[kMulti];
    case CellType::TYPE1:
        return palette[kType1];
    case CellType::TYPE2:
        return palette[kType2];
    case CellType::TYPE3:
        return palette[kType3];
    default:
        return Color::White();
    }
}

Color Palette::GetCellAltColour(CellType cellType) const {
    switch (cellType) {
    // There is no alternative slot for MULTI among the ten, so it borrows the positive one.
    case CellType::MULTI:
        return palette[kPos];
    case CellType::TYPE1:
        return palette[kType1Alt];
    case CellType::TYPE2:
        return palette[kType2Alt];
    case CellType::TYPE3:
        return palette[kType3Alt];
    default:
        return Color::White();
    }
}

// The first shipped palette's colours, so a broken data file still gives the usual look.
Color Palette::GetTileColour() const {
    // A tile colour named by the palette wins. Otherwise a channel that is 1.0 in the positive
    // colour and 0.0 in the background comes out at 0.14.
    return tile ? *tile : Color::Lerp(GetPositiveColour(), GetBackgroundColour(), 0.86f);
}

Palette Palette::Fallback() {
    Palette p;
    p.name = "palette_name_fallback";
    // Zero instead of the default 1, so this palette needs no trytes to be available.
    p.toUnlock = 0;
    p.palette[kPos] = Color::FromHex(0xF2EEE3);
    p.palette[kNeg] = Color::FromHex(0x3FD6C0);
    p.palette[kType1] = Color::FromHex(0xD8961A);
    p.palette[kType1Alt] = Color::FromHex(0xFFC94A);
    p.palette[kType2] = Color::FromHex(0x2D6CC0);
    p.palette[kType2Alt] = Color::FromHex(0x6FB2FF);
    p.palette[kType3] = Color::FromHex(0xC4503F);
    p.palette[kType3Alt] = Color::FromHex(0xF48A74);
    p.palette[kMulti] = Color::FromHex(0x5E657A);
    p.palette[kBg] = Color::FromHex(0x1B1E2B);
    // Set explicitly, so GetTileColour does not blend for this palette.
    p.tile = Color::FromHex(0x12151D);
    return p;
}
