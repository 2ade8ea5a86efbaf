// Choosing installed fonts for the game's languages through fontconfig, by what each font covers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct FontFace {
    std::string file;
    int index = 0; // the face inside a collection (.ttc)
    std::string family;
    bool operator==(const FontFace& o) const { return file == o.file && index == o.index; }
};

namespace FontLookup {
// The regular upright face fontconfig ranks best for a language (a fontconfig language tag such as
// "ja" or "zh-tw") among those that have the most of the given characters; ranks break ties, so a font
// made for the language wins over one that merely has the same glyphs. Empty file when fontconfig
// finds nothing. Asked once per language and character set for the whole run.
FontFace BestFor(const std::string& fcLanguage, const std::u32string& characters);
// How many of the characters the face has, by fontconfig's own record of it.
size_t CountCovered(const FontFace& face, const std::u32string& characters);
} // namespace FontLookup
