// Reading UTF-8 text one code point at a time, strictly (no overlong forms, surrogates or values past
// U+10FFFF), for the locale reader and the text renderer.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {
constexpr char32_t kReplacement = 0xFFFD;
// The code point at s[i], moving i past it; a malformed sequence gives REPLACEMENT, moves one byte and
// sets malformed.
char32_t Next(std::string_view s, size_t& i, bool* malformed = nullptr);
bool IsValid(std::string_view s);
std::u32string Decode(std::string_view s);
} // namespace Utf8
