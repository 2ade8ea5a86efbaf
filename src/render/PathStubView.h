// The pointed stub from the selected cell towards the finger.
#pragma once
#include "core/StateBinding.h"
#include "engine/Mesh.h"

// Scene set-up: an object (best a child of the board view's object); the MeshRenderer is made if
// missing. Follows every frame of the Game state (subscribed by itself through RenderHooks) and
// rebuilds when the selected cell, the finger offset or the colour changed.
class PathController;

// It follows the path engine it is given, which outlives it.
class PathStubView : public Behaviour {
public:
    explicit PathStubView(PathController& paths) : paths_(paths) {}

    static constexpr float kTargetWidth = 0.1f;
    static constexpr float kMeshZPos = 1.0f;
    static constexpr float kAnimSpeed = 2.0f;
    static constexpr int kOrder = -9;
    float aaWidth = 0.02f;

    // Builds the stub from start along segment.
    void Build(Vector3 start, Vector3 segment, Color colour);
    void OnGameUpdate();
    void OnGridUpdated() { lastSegment_ = Vector3::Zero(); }
    const Mesh& GetMesh() const { return meshFilter_->GetMesh(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    PathController& paths_;
    MeshRenderer* meshFilter_ = nullptr;
    Vector3 lastSegment_;
    StateBinding gameBinding_;
    bool hasBuilt_ = false;
    Vector3 builtStart_, builtSegment_;
    Color builtColour_;
    bool subscribed_ = false;
};
