// Floats to text and back: the standard library's where it has them, otherwise printf and strtof.
#include "engine/FloatChars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

// libstdc++ and libc++ 20 on have both directions; libc++ 14 to 19 only writes.
#if defined(__cpp_lib_to_chars)
#define TAVO_STD_FLOAT_WRITE 1
#define TAVO_STD_FLOAT_READ 1
#elif defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000
#define TAVO_STD_FLOAT_WRITE 1
#define TAVO_STD_FLOAT_READ 0
#else
#define TAVO_STD_FLOAT_WRITE 0
#define TAVO_STD_FLOAT_READ 0
#endif

namespace FloatChars {
namespace Fallback {
namespace {
// Writes all of the text or none of it, and no terminating zero. On a short buffer it returns last
// with value_too_large, as std::to_chars does.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool ReadsBackAs(const std::string& text, float value) {
    return std::strtof(text.c_str(), nullptr) == value;
}

// The digits of a nonzero finite magnitude: the fewest significant digits that read back as it, and
// the power of ten of the first. Of the candidates of that length the correctly rounded one is the
// nearest (printf rounds the exact value, half to even), but just above or below a power of two only a
// neighbour of it may read back.
void ShortestDigits(float magnitude, std::string& digits, int& exponent) {
    char buf[48];
    // Nine significant digits are enough to tell any two floats apart, and starting from one finds
    // the shortest. 0.1f stops at once: it prints as 1e-01, which reads back, giving digits "1"
    // and exponent -1.
    for (int count = 1; count <= 9; ++count) {
        std::snprintf(buf, sizeof buf, "%.*e", count - 1, double(magnitude));
        const char* e = std::strchr(buf, 'e');
        std::string mantissa;
        for (const char* p = buf; p < e; ++p)
            if (*p != '.') mantissa += *p;
        const int power = std::atoi(e + 1);
        // The digits are handled as a whole number so that its neighbours are one step away. 1.25
        // with a count of 3 gives 125 and power 0, tested as "125e-2".
        const long long rounded = std::atoll(mantissa.c_str());
        long long best = -1;
        for (long long candidate : {rounded, rounded - 1, rounded + 1}) {
            if (candidate <= 0) continue;
            if (ReadsBackAs(std::to_string(candidate) + "e" + std::to_string(power - count + 1), magnitude)) {
                best = candidate;
                break;
            }
        }
        if (best < 0) continue;
        digits = std::to_string(best);
        // A neighbour of 10...0 may be 9...9 (one digit fewer) or 10...01 (one more).
        exponent = power + int(digits.size()) - count;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        return;
    }
    // Nine digits always read back; not reached.
    std::snprintf(buf, sizeof buf, "%.8e", double(magnitude));
    digits = std::string(1, buf[0]) + std::string(buf + 2, buf + 10);
    exponent = std::atoi(std::strchr(buf, 'e') + 1);
}
} // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    // The sign is taken from the sign bit and kept apart, so negative zero comes out as "-0" and
    // the code below works on the magnitude.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int n = int(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char power[16];
    // The exponent has a sign and at least two digits, as in 1e-05, the form std::to_chars writes.
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;

    std::string fixed;
    // True when no digit falls after the point. The exact value can be far longer than the
    // shortest digits: 1e20f is 100000002004087734272, so the comparison below picks "1e+20".
    if (exponent >= n - 1) {
        // A whole number is written as its exact value, as printf would.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", double(std::fabs(value)));
        fixed = buf;
    } else if (exponent >= 0) {
        // The first digit has the weight 10^exponent, so exponent + 1 digits stand before the
        // point: "125" with exponent 1 is 12.5.
        fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    } else {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    // The shorter form wins and a tie goes to fixed: 0.001 is as long as 1e-03 and stays fixed,
    // while 0.0001 is longer than 1e-04 and gives way to it.
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::to_chars_result ToCharsFixed(char* first, char* last, float value, int precision) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, std::signbit(value) ? "-inf" : "inf");
    // The first call only measures. The text gets one character more for the zero that snprintf
    // writes, and it is removed again before the copy.
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, double(value));
    std::string text(size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision, double(value));
    text.pop_back();
    return Put(first, last, text);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    const char* p = first;
    // Only a minus is taken. A leading plus is no digit, so "+1" ends as invalid_argument, as with
    // std::from_chars.
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    auto startsWith = [&](const char* from, const char* word) {
        for (; *word; ++from, ++word)
            if (from >= last || lower(*from) != *word) return false;
        return true;
    };
    auto isDigit = [&](const char* at) { return at < last && *at >= '0' && *at <= '9'; };

    if (startsWith(p, "inf")) {
        value = negative ? -INFINITY : INFINITY;
        // Takes the longest match: "infinity" whole, but only three characters of "infin".
        return {p + (startsWith(p, "infinity") ? 8 : 3), std::errc()};
    }
    if (startsWith(p, "nan")) {
        const char* end = p + 3;
        if (end < last && *end == '(') {
            // The bracketed part counts only if it is closed; otherwise the end stays right after
            // "nan".
            const char* q = end + 1;
            while (q < last && (isDigit(q) || *q == '_' || (lower(*q) >= 'a' && lower(*q) <= 'z'))) ++q;
            if (q < last && *q == ')') end = q + 1;
        }
        value = negative ? -NAN : NAN;
        return {end, std::errc()};
    }

    const char* digitsStart = p;
    bool anyDigit = false, nonZero = false;
    // nonZero later tells a written zero from a number too small for a float.
    for (; isDigit(p); ++p) anyDigit = true, nonZero |= *p != '0';
    if (p < last && *p == '.') {
        ++p;
        for (; isDigit(p); ++p) anyDigit = true, nonZero |= *p != '0';
    }
    // At least one digit is needed on either side of the point, so "5." and ".5" pass but "." does
    // not. On failure value is left as it was.
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        // An exponent without digits is not part of the number: "2e+" reads as 2 and the result
        // points at the 'e'.
        if (isDigit(q)) {
            while (isDigit(q)) ++q;
            p = q;
        }
    }
    // The copy gives strtof its terminating zero and stops it at the end found here. For "0x10" it
    // sees only "0", not a hexadecimal number.
    const std::string text(digitsStart, p);
    const float read = std::strtof(text.c_str(), nullptr);
    // "1e-60" reads as 0 though it has a nonzero digit, so it is out of range, while "0e5" is a
    // true zero. value stays unchanged, but the returned pointer is past the number.
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = negative ? -read : read;
    return {p, std::errc()};
}
} // namespace Fallback

std::to_chars_result ToChars(char* first, char* last, float value) {
#if TAVO_STD_FLOAT_WRITE
    return std::to_chars(first, last, value);
#else
    return Fallback::ToChars(first, last, value);
#endif
}

std::to_chars_result ToCharsFixed(char* first, char* last, float value, int precision) {
#if TAVO_STD_FLOAT_WRITE
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
#else
    return Fallback::ToCharsFixed(first, last, value, precision);
#endif
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if TAVO_STD_FLOAT_READ
    return std::from_chars(first, last, value);
#else
    return Fallback::FromChars(first, last, value);
#endif
}
} // namespace FloatChars
