// The tutorial's pointing hand as outlines: the hand, its grown outline, and the ring a press shows.
#pragma once
#include "engine/Maths.h"

#include <vector>

// The hand is the union of round pieces (the pointing finger, the palm, three folded knuckles and the
// thumb), in cell units with the fingertip's centre at the origin and the hand below it. Its rim is
// found by casting rays from one point of the palm, so every rim point is seen from that point and the
// fill can be a fan around it; a grown rim uses the same rays, so the outline between the two rims is
// a band of matching vertices.
namespace TutorialHand {
// Rays cast around the palm point: the rim's vertex count.
constexpr int kRays = 192;
// The fill's fan centre.
Vector3 Kernel();
// Whether the hand, every piece grown by `grow`, covers the point.
bool Covers(Vector2 p, float grow = 0);
// The rim of the hand grown by `grow` (0: the hand itself), clockwise on screen, RAYS vertices.
std::vector<Vector3> Rim(float grow = 0);
// A circle of `sides` vertices, clockwise on screen.
std::vector<Vector3> Circle(Vector2 centre, float radius, int sides);
} // namespace TutorialHand
