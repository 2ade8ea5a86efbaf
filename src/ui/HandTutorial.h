// The first level's tutorial: a hand that shows how a path is drawn, over and over.
#pragma once
#include "engine/Tween.h"
#include "render/Feather.h"
#include "ui/Tutorial.h"

#include <vector>

class MeshRenderer;

// One second after its level loads, a hand fades in on the cell at grid (0, 1), presses, slides two cells
// to the right, lifts and fades out, in a loop of 7.5 s, until the level is solved (a 0.5 s fade) or
// the Game state is left (hidden at once). The hand is drawn procedurally in the palette's colours: the
// positive colour with an outline in the background colour, and a ring round the fingertip while
// pressed. Put the tutorial's object under the board view, so the hand slides with the board; the cursor
// and its two pictures are made as its children when the scene gives none.
class HandTutorial : public Tutorial {
public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kHoverTime = 1.5f;
    static constexpr float kMoveTime = 2.0f;
    static constexpr float kStartDelay = 1.0f;
    // Over the cells and paths, under the interface.
    static constexpr int kOrder = 50;
    // The hand's size in cells, and the width of its outline.
    static constexpr float kHandScale = 0.9f;
    static constexpr float kOutline = 0.045f;
    // Pressed, the hand sits a little closer to the board and a ring marks the fingertip.
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kRingRadius = 0.24f, kRingWidth = 0.05f;

    // The cursor on the board and its two pictures, lifted and pressed.
    GameObject* spriteRenderer = nullptr;
    GameObject* cursorUp = nullptr;
    GameObject* cursorDown = nullptr;

    void StartTutorial() override;
    void EndTutorial() override;
    void SetCursorDown();
    void SetCursorUp();

    float CursorAlpha() const { return alpha_; }
    bool CursorPressed() const { return cursorDown && cursorDown->ActiveSelf(); }
    const Tween& CursorAnimation() const { return cursorAnimation_; }
    bool Waiting() const { return enabled_; }
    // The renderers of both pictures.
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Layer {
        MeshRenderer* renderer;
        Feather::Layer shape;
        bool outline;
    };
    void BuildCursor();
    MeshRenderer* AddLayer(GameObject* parent, const char* name, const Shape& shape, bool outline, int order);
    void Paint();
    void SetAlpha(float a);
    void SetUpAnimation();
    void OnGameExit();

    Tween cursorAnimation_;
    Tween fade_;
    bool enabled_ = false;
    float timer_ = 0;
    float alpha_ = 0;
    std::vector<Layer> layers_;
    std::vector<MeshRenderer*> renderers_;
    StateBinding gameExit_;
};
