// Floats to text and back as std::to_chars and std::from_chars write and read them, also where the
// standard library lacks their floating-point forms.
#pragma once
#include <charconv>
#include <system_error>

namespace FloatChars {
// The shortest text that reads back as the same float, fixed or scientific, whichever is shorter.
std::to_chars_result ToChars(char* first, char* last, float value);
// Fixed notation with that many digits after the point.
std::to_chars_result ToCharsFixed(char* first, char* last, float value, int precision);
// Reads the general format (no leading space or '+', no hexadecimal); an out-of-range number leaves value.
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The same on the C library's printf and strtof, used where the standard library has no floating-point
// forms (libc++ before 20 reads none, before 14 writes none). Always built, so the desktop tests can hold
// it to the standard's text.
namespace Fallback {
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToCharsFixed(char* first, char* last, float value, int precision);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
} // namespace Fallback
} // namespace FloatChars
