// Slot lookups of a palette and the built-in fallback palette.
#include "render/TavoPalette.h"

// Translates cell kinds into palette slots through two parallel switches, one for body colours and
// one for outlines and paths, and supplies a complete built-in palette. Kinds without a case come
// out white, so the lookups never index the array with a raw kind.
Color TavoPalette::GetCellColour(CellType a_CellType) const {
    switch (a_CellType) {
    case CellType::MULTI:
        return _Palette[MULTI];
    case CellType::TYPE1:
        return _Palette[TYPE1];
    case CellType::TYPE2:
        return _Palette[TYPE2];
    case CellType::TYPE3:
        return _Palette[TYPE3];
    default:
        return Color::white();
    }
}

Color TavoPalette::GetCellAltColour(CellType a_CellType) const {
    switch (a_CellType) {
    case CellType::MULTI:
        return _Palette[POS];
    case CellType::TYPE1:
        return _Palette[TYPE1Alt];
    case CellType::TYPE2:
        return _Palette[TYPE2Alt];
    case CellType::TYPE3:
        return _Palette[TYPE3Alt];
    default:
        return Color::white();
    }
}

// The first shipped palette's colours, so a broken data file still gives the usual look.
Color TavoPalette::GetTileColour() const {
    // The test is for presence, so a black tile colour still counts. Otherwise, a positive red of
    // 242 and a background red of 27 blend to about 57.
    return _Tile ? *_Tile : Color::Lerp(GetPositiveColour(), GetBackgroundColour(), 0.86f);
}

TavoPalette TavoPalette::Fallback() {
    TavoPalette p;
    p._name = "palette_name_fallback";
    p._to_unlock = 0;
    p._Palette[POS] = Color::FromHex(0xF2EEE3);
    p._Palette[NEG] = Color::FromHex(0x3FD6C0);
    p._Palette[TYPE1] = Color::FromHex(0xD8961A);
    p._Palette[TYPE1Alt] = Color::FromHex(0xFFC94A);
    p._Palette[TYPE2] = Color::FromHex(0x2D6CC0);
    p._Palette[TYPE2Alt] = Color::FromHex(0x6FB2FF);
    p._Palette[TYPE3] = Color::FromHex(0xC4503F);
    p._Palette[TYPE3Alt] = Color::FromHex(0xF48A74);
    p._Palette[MULTI] = Color::FromHex(0x5E657A);
    p._Palette[BG] = Color::FromHex(0x1B1E2B);
    // Setting the tile makes GetTileColour skip its blend for this palette.
    p._Tile = Color::FromHex(0x12151D);
    return p;
}
