// The pointed stub from the selected cell towards the finger.
#pragma once
#include "core/StateBinding.h"
#include "engine/Mesh.h"

// Scene set-up: an object (best a child of the board view's object); the MeshRenderer is made if
// missing. Follows every frame of the Game state (subscribed by itself through RenderHooks) and
// rebuilds when the selected cell, the finger offset or the colour changed.
class LastTargetView : public Behaviour {
public:
    static constexpr float TargetWidth = 0.1f;
    static constexpr float MeshZPos = 1.0f;
    static constexpr float _AnimSpeed = 2.0f;
    static constexpr int ORDER = -9;
    float aaWidth = 0.02f;

    // Builds the stub from start along segment.
    void Build(Vector3 start, Vector3 segment, Color colour);
    void OnGameUpdate();
    void OnGridUpdated() { _LastSegment = Vector3::zero(); }
    const Mesh& GetMesh() const { return _MeshFilter->mesh(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    MeshRenderer* _MeshFilter = nullptr;
    Vector3 _LastSegment;
    StateBinding _GameBinding;
    bool _HasBuilt = false;
    Vector3 _BuiltStart, _BuiltSegment;
    Color _BuiltColour;
    bool _Subscribed = false;
};
