// Grid coordinate helpers.
#include "core/IntVector2.h"

namespace {
uint32_t Fold(int32_t n) {
    uint32_t u = uint32_t(n);
    return n >= 0 ? 2u * u : uint32_t(-2 * int64_t(n) - 1);
}
} // namespace

int32_t IntVector2::SignedCantorPair(int32_t x, int32_t y) {
    uint32_t a = Fold(x), b = Fold(y);
    uint32_t s = a + b;
    // s(s + 1) in wrapping arithmetic, then a signed halving that truncates toward zero.
    int32_t prod = int32_t(s * (s + 1u));
    return int32_t(b + uint32_t(prod / 2));
}

std::string IntVector2::ToString() const {
    return "x:" + std::to_string(x) + ";y:" + std::to_string(y);
}

IntVector2 IntVector2::operator+(IntVector2 o) const {
    return {int32_t(uint32_t(x) + uint32_t(o.x)), int32_t(uint32_t(y) + uint32_t(o.y))};
}
IntVector2 IntVector2::operator-(IntVector2 o) const {
    return {int32_t(uint32_t(x) - uint32_t(o.x)), int32_t(uint32_t(y) - uint32_t(o.y))};
}
