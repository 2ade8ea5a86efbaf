// The printf-based float text holds to the standard library's, byte for byte, in both directions.
#include "engine/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
// Values the game writes (difficulties, hundredths), whole numbers around the float's exact range,
// powers of two with their neighbours, tiny and huge ones, and random bit patterns.
std::vector<float> Values() {
    // The literal 16777217.0f is no float of its own: above 2^24 floats lie 2 apart, so it rounds
    // to 16777216. Repeats in the list are harmless, since each value is checked alone.
    std::vector<float> out = {0.0f,    -0.0f,           1.0f,          -1.0f,        0.1f,        0.5f,
                              1e-45f,  1.17549435e-38f, 3.4028235e38f, 123456792.0f, 16777216.0f, 16777217.0f,
                              1e7f,    1e10f,           1e13f,         1e14f,        1e15f,       9999999.0f,
                              0.0001f, 0.00001f,        1e-5f,         123.456f,     999999.94f,  1e6f};
    for (int k = 0; k <= 50000; ++k) out.push_back(float(k) / 100.0f);
    for (int k = 0; k <= 5000; ++k) out.push_back(float(k) * 0.37f - 900.0f);
    // The exponents run from the smallest subnormal, 2^-149, to the largest finite power, 2^127.
    // The neighbours matter because the spacing of floats changes at a power of two, which is
    // where shortest-digit rounding is hardest.
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        out.insert(out.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY), -p});
    }
    // From 2^24 on, an odd i has no exact float and rounds to an even neighbour, so this run
    // covers both exact and rounded whole numbers.
    for (uint32_t i = (1u << 24) - 64; i < (1u << 24) + 64; ++i) out.push_back(float(i));
    // The seed is fixed, so each run checks the same values and a failure can be repeated.
    std::mt19937 random(12345);
    while (out.size() < 150000) {
        const float f = std::bit_cast<float>(uint32_t(random()));
        // Patterns with all exponent bits set are infinities and NaNs; they are dropped here and
        // the writing test handles them separately.
        if (std::isfinite(f)) out.push_back(f);
    }
    return out;
}

// to_chars writes no terminator, so the text ends at r.ptr. A failure becomes the word "error",
// which lets two failures compare equal and a failure differ from any number.
std::string Written(std::to_chars_result r, char* buf) {
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}
} // namespace

TEST(FloatChars, TheFallbackWritesTheStandardTextForEveryValue) {
    int shown = 0, compared = 0;
    for (float f : Values()) {
        char a[64], b[64], c[64], d[64];
        const std::string shortest = Written(std::to_chars(a, a + sizeof a, f), a);
        const std::string fixed = Written(std::to_chars(c, c + sizeof c, f, std::chars_format::fixed, 2), c);
        ++compared;
        // The increment sits behind the comparison, so shown counts every mismatch while only the
        // first ten are printed. The final check for zero therefore still sees them all.
        if (Written(FloatChars::Fallback::ToChars(b, b + sizeof b, f), b) != shortest && shown++ < 10)
            ADD_FAILURE() << "shortest of " << std::bit_cast<uint32_t>(f) << ": " << shortest << " against "
                          << Written(FloatChars::Fallback::ToChars(b, b + sizeof b, f), b);
        // Fixed notation is compared only below 1e30 in magnitude; larger values are checked in
        // their shortest form alone.
        if (std::fabs(f) < 1e30f &&
            Written(FloatChars::Fallback::ToCharsFixed(d, d + sizeof d, f, 2), d) != fixed && shown++ < 10)
            ADD_FAILURE() << "fixed of " << shortest << ": " << fixed << " against " << std::string(d);
    }
    EXPECT_EQ(shown, 0) << "of " << compared << " values";
    for (float special : {INFINITY, -INFINITY, NAN}) {
        char a[16], b[16];
        EXPECT_EQ(Written(FloatChars::Fallback::ToChars(b, b + sizeof b, special), b),
                  Written(std::to_chars(a, a + sizeof a, special), a));
    }
    // Too small a buffer is refused, as the standard's is.
    char small[3];
    // "123.25" needs six characters and the buffer has three.
    EXPECT_EQ(FloatChars::Fallback::ToChars(small, small + sizeof small, 123.25f).ec,
              std::errc::value_too_large);
    // Two decimals make this "1.50", four characters, one more than fits.
    EXPECT_EQ(FloatChars::Fallback::ToCharsFixed(small, small + sizeof small, 1.5f, 2).ec,
              std::errc::value_too_large);
}

TEST(FloatChars, TheFallbackReadsAsTheStandardReads) {
    // These are the edges of the grammar: signs without digits, exponents without digits, text
    // after a number, spellings of infinity and NaN, and values beyond either end of the range.
    // The standard reader supplies the expected answer, so none is written down here.
    std::vector<std::string> texts = {
        "",          "-",     ".",       "-.",    "1.",       ".5",           "-.5",     "1e",
        "1e+",       "1e-",   "1e5x",    "1E3",   "+1",       " 1",           "0x10",    "inf",
        "-Infinity", "INFx",  "infinit", "nan",   "-nan",     "nan(abc_1)",   "nan(",    "nan(a",
        "1e50",      "-1e50", "1e-50",   "1e-40", "00012.50", "3.4028236e38", "1.4e-45", "7e-46",
        "0e999",     "0.000", "12abc",   "1..2",  "--1",      "e5",           "1e+05",   "4.5.6"};
    for (float f : Values()) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, f);
        texts.emplace_back(buf, r.ptr);
        // The forty texts above count towards the limit, so the hand-picked values and the first
        // few thousand random ones get in.
        if (texts.size() > 60000) break;
    }
    int shown = 0;
    for (const std::string& t : texts) {
        // Both results start from the same 42, so a reader that touches its output on failure when
        // the other does not shows up as a difference.
        float a = 42.0f, b = 42.0f;
        const auto ra = std::from_chars(t.data(), t.data() + t.size(), a);
        const auto rb = FloatChars::Fallback::FromChars(t.data(), t.data() + t.size(), b);
        // NaNs are compared by sign only, since their payload bits may differ. Other values are
        // compared by bits, which tells -0 from 0, and the end pointers must agree on how much
        // text was used.
        const bool same = ra.ec == rb.ec && ra.ptr == rb.ptr &&
                          (std::isnan(a) ? std::isnan(b) && std::signbit(a) == std::signbit(b)
                                         : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b));
        if (!same && shown++ < 10)
            ADD_FAILURE() << "\"" << t << "\": the standard read " << a << " (" << int(ra.ec) << ", "
                          << ra.ptr - t.data() << " chars), the fallback " << b << " (" << int(rb.ec) << ", "
                          << rb.ptr - t.data() << " chars)";
    }
    EXPECT_EQ(shown, 0);
}
