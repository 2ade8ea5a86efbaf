// The WCAG 2 contrast ratio of two colours, for the tests that hold texts and shapes to a minimum.
#pragma once
#include "engine/Maths.h"

#include <algorithm>
#include <cmath>

namespace ContrastRatio {
// An sRGB channel made linear.
inline float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Relative luminance.
inline float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
inline float Of(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
} // namespace ContrastRatio
