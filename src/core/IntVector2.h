// Integer grid coordinate: x is the column, y the row.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct IntVector2 {
    int32_t x = 0, y = 0;
    constexpr IntVector2() = default;
    constexpr IntVector2(int32_t x, int32_t y) : x(x), y(y) {}
    static constexpr IntVector2 Zero() { return {0, 0}; }

    // Folds each coordinate onto the naturals (0,-1,1,-2,2 -> 0,1,2,3,4), then Cantor-pairs them,
    // all in wrapping 32-bit arithmetic.
    static int32_t SignedCantorPair(int32_t x, int32_t y);
    int32_t GetHashCode() const { return SignedCantorPair(x, y); }
    std::string ToString() const;
    static constexpr bool Equals(IntVector2 a, IntVector2 b) { return a.x == b.x && a.y == b.y; }

    constexpr bool operator==(const IntVector2&) const = default;
    IntVector2 operator+(IntVector2 o) const;
    IntVector2 operator-(IntVector2 o) const;
};

template <> struct std::hash<IntVector2> {
    size_t operator()(const IntVector2& v) const noexcept { return size_t(uint32_t(v.GetHashCode())); }
};
