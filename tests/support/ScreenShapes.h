// What a frame shows, in target pixels: every text's ink and every mesh's solid triangles, with the
// object each belongs to; and the checks that find texts and shapes that collide or texts too small.
#pragma once
#include "engine/Maths.h"
#include "platform/sdl/TextRenderer2D.h"

#include <array>
#include <string>
#include <vector>

class GameObject;
class Scene;

namespace ScreenShapes {
// A vertex less opaque than this is not seen; a triangle with one such vertex is the soft rim of a
// shape (or a faded shape), not part of it.
constexpr float kSeenAlpha = 0.1f;
// A shape at least this opaque hides what lies below it: a veil over a screen (the pause's backdrop, the
// quit question's) lets the screen below show through at a few percent, too faint to collide with.
constexpr float kCoverAlpha = 0.9f;

using Triangle = std::array<Vector2, 3>;

struct Piece {
    const GameObject* object = nullptr;
    bool isText = false;
    std::string text; // a text's characters
    float pixels = 0; // a text's glyph height
    std::vector<Triangle> triangles;
    std::vector<Vector2> hull; // convex, counter-clockwise in pixels from the top left
    Vector2 lo, hi;            // bounding box
    // Covers what lies below it within its hull: opaque (kCoverAlpha), and its triangles fill the hull.
    bool solid = false;
    bool backdrop = false; // scenery drawn behind everything (the background plane and tiles)
    // Drawing order: sorting order, then depth (farther first), then registration.
    int order = 0;
    float z = 0;
    size_t index = 0;
    std::string Name() const;
};

// Every text and mesh the main camera shows of the scene on a width x height target, as the draw list
// would draw them, with each text's ink measured in the fonts of the current language. A group that fades
// (UIGroupAlpha's alpha) is taken at full strength: a fade changes how strongly its texts and shapes are
// seen together, not where they lie, so a frame in a fade is judged as the layout it fades; a group
// faded below kSeenAlpha is not seen. A scroll view's fade of the items leaving it still counts.
std::vector<Piece> Collect(Scene& scene, int width, int height, TextRenderer2D& fonts);

// Whether a is drawn over b.
bool DrawnAfter(const Piece& a, const Piece& b);
// The gap between the two pieces' nearest solid parts in pixels; 0 when they touch or overlap.
float Gap(const Piece& a, const Piece& b);
// The gap from a box to the edge of a convex hull around it; negative when the box is not inside it.
float Inset(Vector2 lo, Vector2 hi, const std::vector<Vector2>& hull);

// The least room a text keeps from any other text or shape, and from the edge of the shape it sits in.
float TextGap(float pixels);
float TextInset(float pixels);
// The least room between shapes that belong to different widgets.
constexpr float kShapeGap = 2.0f;
// The smallest glyph height that reads on a width x height window: 11 pixels on a 960 x 540 one, more
// on larger windows, never less on smaller ones.
float MinTextPixels(int width, int height);

// A text that leaves its shape, a text that touches another text or a shape not its own, buttons that
// touch each other, a text below the smallest height: what is wrong, and the objects of the two pieces
// (the second is null for a text too small).
struct Collision {
    std::string message;
    const GameObject* first = nullptr;
    const GameObject* second = nullptr;
};
// Every collision of the pieces on a width x height target; empty when the screen is clean.
std::vector<Collision> Collisions(const std::vector<Piece>& pieces, int width, int height);
} // namespace ScreenShapes
