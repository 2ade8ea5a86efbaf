// The pointing hand's pieces and the rims cast from its palm.
#include "ui/TutorialHand.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

struct Capsule {
    Vector2 a, b;
    float r;
};
struct Disk {
    Vector2 c;
    float r;
};

// The pointing finger, its rounded tip around the origin; the thumb, out to the left and up.
constexpr Capsule kFinger{{0, 0}, {0, -0.46f}, 0.1f};
constexpr Capsule kThumb{{-0.05f, -0.6f}, {-0.27f, -0.44f}, 0.07f};
// The folded middle, ring and little fingers' knuckles, lower and smaller towards the outside.
constexpr Disk kKnuckles[] = {
    {{0.18f, -0.44f}, 0.085f}, {{0.32f, -0.49f}, 0.077f}, {{0.44f, -0.55f}, 0.066f}};
// The palm: a rectangle with rounded corners.
constexpr Vector2 kPalmMin{-0.09f, -0.93f}, kPalmMax{0.48f, -0.48f};
constexpr float kPalmCorner = 0.13f;
// Seen from here, in the palm, every point of the hand's rim is in view.
constexpr Vector2 kKernel{0.1f, -0.64f};
// Far enough to leave the hand, even grown, in every direction.
constexpr float kReach = 2.0f;
constexpr float kStep = 0.01f;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(Vector2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
    return (p - (a + ab * t)).Magnitude();
}

// Signed distance to the rounded rectangle (negative inside).
float PalmDistance(Vector2 p) {
    const Vector2 centre = (kPalmMin + kPalmMax) * 0.5f;
    const Vector2 half = (kPalmMax - kPalmMin) * 0.5f - Vector2(kPalmCorner, kPalmCorner);
    const Vector2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - kPalmCorner;
}
} // namespace

Vector3 TutorialHand::Kernel() {
    return {kKernel.x, kKernel.y, 0};
}

bool TutorialHand::Covers(Vector2 p, float grow) {
    for (const Capsule& c : {kFinger, kThumb})
        if (SegmentDistance(p, c.a, c.b) <= c.r + grow) return true;
    for (const Disk& d : kKnuckles)
        if ((p - d.c).Magnitude() <= d.r + grow) return true;
    return PalmDistance(p) <= grow;
}

std::vector<Vector3> TutorialHand::Rim(float grow) {
    std::vector<Vector3> rim;
    rim.reserve(kRays);
    for (int i = 0; i < kRays; ++i) {
        // Decreasing angles run clockwise on screen; the first ray points up the finger.
        const float angle = 0.5f * kPi - 2 * kPi * float(i) / float(kRays);
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        // The first way out along the ray, so the rim is the part of the hand seen from the palm.
        float in = 0, out = kReach;
        for (float d = kStep; d <= kReach; d += kStep) {
            if (!Covers(kKernel + dir * d, grow)) {
                out = d;
                break;
            }
            in = d;
        }
        for (int k = 0; k < 24; ++k) {
            const float mid = 0.5f * (in + out);
            (Covers(kKernel + dir * mid, grow) ? in : out) = mid;
        }
        const Vector2 p = kKernel + dir * in;
        rim.push_back({p.x, p.y, 0});
    }
    return rim;
}

std::vector<Vector3> TutorialHand::Circle(Vector2 centre, float radius, int sides) {
    std::vector<Vector3> rim;
    for (int i = 0; i < sides; ++i) {
        const float angle = -2 * kPi * float(i) / float(sides);
        rim.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0});
    }
    return rim;
}
