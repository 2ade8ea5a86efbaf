// The cursor's frame and the hint's pulsing ring, rebuilt when they move.
#include "render/BoardMarksView.h"

#include "board/PathController.h"
#include "engine/Time.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"
#include "render/UtilShape.h"

#include <cmath>

// Draws the key cursor's frame and the hint's ring as anti-aliased lines in one mesh. The Game
// state's update callback gathers what both marks depend on, compares it with the values of the
// last build, and returns early if nothing differs. Otherwise it stores the new values and calls
// Build, which reads those stored copies, with the pulse as its one argument. An input added to
// the drawing therefore also has to join the comparison and the copying, or the mesh goes stale.
void BoardMarksView::Awake() {
    renderer_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (!renderer_) renderer_ = GetGameObject()->AddComponent<MeshRenderer>();
    renderer_->sortingOrder = kOrder;
    renderer_->material = Material::AlphaBlended;
}

void BoardMarksView::Start() {
    gameBinding_.Bind(RenderHooks::Get().GameState(), StateBinding::On::Update, [this] { OnGameUpdate(); });
}

void BoardMarksView::Mark(std::optional<IntVector2> cell) {
    marked_ = cell;
    // Restarting the phase makes a new mark begin at its faintest: at time 0 the wave is 0, so the
    // alpha factor is 0.35.
    pulseTime_ = 0;
}

void BoardMarksView::OnGameUpdate() {
    // With no mark the pulse stays at 1, so a resting cursor compares equal and costs no rebuild.
    float pulse = 1;
    if (marked_) {
        pulseTime_ += Time::UnscaledDeltaTime();
        // Runs from 0 up to 1 and back within one period: 0.35 s gives 0.5 and a pulse of 0.675,
        // 0.7 s gives 1.
        const float wave = 0.5f - 0.5f * std::cos(pulseTime_ * 2 * Mathf::kPi / kPulsePeriod);
        pulse = kPulseLow + (kPulseHigh - kPulseLow) * wave;
    }
    const KeyCursor& cursor = paths_.Cursor();
    const bool shown = paths_.IsConnected() && cursor.Shown() && paths_.IsTouchLive();
    const bool holding = shown && cursor.Holding(paths_.Engine());
    // The world position of cell (0, 0) stands in for the board's placement, so a sliding board
    // triggers a rebuild.
    const Vector3 origin = paths_.CellToWorld({0, 0});
    const Color colour = view_.currentPalette.GetPositiveColour();
    if (built_ && shown == builtShown_ && holding == builtHolding_ && cursor.Cell() == builtCursor_ &&
        marked_ == builtMarked_ && origin == builtOrigin_ && colour == builtColour_ && pulse == builtPulse_)
        return;
    built_ = true;
    builtShown_ = shown;
    builtHolding_ = holding;
    builtCursor_ = cursor.Cell();
    builtMarked_ = marked_;
    builtOrigin_ = origin;
    builtColour_ = colour;
    builtPulse_ = pulse;
    Build(pulse);
}

void BoardMarksView::Build(float pulse) {
    Mesh& m = renderer_->EditMesh();
    // With neither mark to draw the mesh stays empty, which is how the marks disappear.
    m.Clear();
    const float aa = 0.02f;
    if (builtShown_) {
        const Vector2 c = paths_.CellToWorld(builtCursor_).Xy();
        // The centre line moves inwards by half the width, keeping the outer edge at 0.46: width
        // 0.05 gives 0.435, width 0.09 gives 0.415.
        const float w = builtHolding_ ? kHoldingWidth : kCursorWidth, h = kCursorHalf - w / 2;
        const Vector2 corners[4] = {c + Vector2(-h, -h), c + Vector2(h, -h), c + Vector2(h, h),
                                    c + Vector2(-h, h)};
        for (int i = 0; i < 4; ++i) {
            // Each side runs past the corners by half its width, so the frame closes.
            const Vector2 a = corners[i], b = corners[(i + 1) % 4], d = (b - a).Normalized() * (w / 2);
            UtilShape::BuildLineAA(a - d, b + d, w, aa, builtColour_, int(m.vertices.size()), m.vertices,
                                   m.triangles, m.colors);
        }
    }
    if (builtMarked_) {
        Color ring = builtColour_;
        ring.a *= pulse;
        const Vector2 c = paths_.CellToWorld(*builtMarked_).Xy();
        constexpr int kSides = 40;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2 * Mathf::kPi * float(i) / kSides, a1 = 2 * Mathf::kPi * float(i + 1) / kSides;
            const Vector2 p0 = c + Vector2(std::cos(a0), std::sin(a0)) * kRingRadius;
            const Vector2 p1 = c + Vector2(std::cos(a1), std::sin(a1)) * kRingRadius;
            // Each of the 40 chords spans 9 degrees and is lengthened by half the ring's width at
            // both ends, so neighbours overlap without gaps.
            const Vector2 d = (p1 - p0).Normalized() * (kRingWidth / 2);
            UtilShape::BuildLineAA(p0 - d, p1 + d, kRingWidth, aa, ring, int(m.vertices.size()), m.vertices,
                                   m.triangles, m.colors);
        }
    }
    for (Vector3& v : m.vertices) v.z = kZ;
}
