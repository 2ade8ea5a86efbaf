// Strict UTF-8 decoding.
#include "engine/Utf8.h"

namespace Utf8 {
// Decodes one sequence per call: the lead byte gives the length and the first bits, each
// continuation byte adds six more, and the finished value is checked last. IsValid and Decode walk
// the text by calling Next, which reads s[i] at once and so needs i < s.size(); both loops test
// that first.
char32_t Next(std::string_view s, size_t& i, bool* malformed) {
    const auto lead = static_cast<unsigned char>(s[i]);
    auto bad = [&] {
        ++i;
        if (malformed) *malformed = true;
        return kReplacement;
    };
    size_t extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return bad();
    }
    // i + extra is the sequence's last byte: a three-byte lead at i = 4 needs a size of at least
    // 7.
    if (i + extra >= s.size()) return bad();
    for (size_t k = 1; k <= extra; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return bad();
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 give 0, below kMin[1] = 0x80, so that overlong form is refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad();
    i += extra + 1;
    return cp;
}

bool IsValid(std::string_view s) {
    bool malformed = false;
    for (size_t i = 0; i < s.size() && !malformed;) Next(s, i, &malformed);
    return !malformed;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}
} // namespace Utf8
