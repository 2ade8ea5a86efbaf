// The marks drawn over the board for the player's tools: the keys' cursor and the cell a hint points at.
#pragma once
#include "core/IntVector2.h"
#include "core/StateBinding.h"
#include "engine/Mesh.h"

#include <optional>

class GameView;
class PathController;

// Scene set-up: an object under the board view's object, so the marks slide with the board. Every frame
// of the Game state it looks at the cursor of the path engine in the scene and the marked cell, and
// rebuilds only when either changed, or while the hint's ring pulses. Both are drawn in the palette's
// positive colour, the interface's own, which stands out from the background of every palette.
class BoardMarksView : public Behaviour {
public:
    BoardMarksView(PathController& paths, GameView& view) : paths_(paths), view_(view) {}

    // Above the cells and paths, below the interface.
    static constexpr int kOrder = 5;
    static constexpr float kZ = -1.0f;
    // The cursor: a square frame just inside the cell, thicker while the keys hold a path.
    static constexpr float kCursorHalf = 0.46f;
    static constexpr float kCursorWidth = 0.05f;
    static constexpr float kHoldingWidth = 0.09f;
    // The hint's ring and its gentle pulse: the alpha swings between these, once every period.
    static constexpr float kRingRadius = 0.42f;
    static constexpr float kRingWidth = 0.035f;
    static constexpr float kPulseLow = 0.35f;
    static constexpr float kPulseHigh = 1.0f;
    static constexpr float kPulsePeriod = 1.4f;

    // The cell a hint marks, until play or the next hint takes the mark away.
    void Mark(std::optional<IntVector2> cell);
    std::optional<IntVector2> Marked() const { return marked_; }
    const Mesh& GetMesh() const { return renderer_->GetMesh(); }

    void Awake() override;
    void Start() override;

private:
    void OnGameUpdate();
    void Build(float pulse);

    PathController& paths_;
    GameView& view_;
    MeshRenderer* renderer_ = nullptr;
    StateBinding gameBinding_;
    std::optional<IntVector2> marked_;
    float pulseTime_ = 0;
    // What the last build showed.
    bool built_ = false, builtShown_ = false, builtHolding_ = false;
    IntVector2 builtCursor_{};
    std::optional<IntVector2> builtMarked_;
    Vector3 builtOrigin_;
    Color builtColour_;
    float builtPulse_ = -1;
};
