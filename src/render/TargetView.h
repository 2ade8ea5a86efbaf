// The drawn paths as one mesh of straight bands between cell centres.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "engine/Mesh.h"
#include "engine/Tween.h"

// Scene set-up: an object (best a child of the board view's object); the MeshRenderer is made if
// missing. It follows the path engine's EventGridUpdated, the Game state and the InitLevel,
// InitRewardTryte and EndingLevel stages by itself (RenderHooks).
class TargetView : public MonoSingleton<TargetView> {
public:
    static constexpr float MeshZPos = 1.0f;
    static constexpr float INNER_Z = -0.15f;
    static constexpr int ORDER = -10;

    // Appends the band of one segment (and its inner line when the path is complete) to the mesh, the
    // long edges feathered over fringe (world units).
    static void AddSegment(Mesh& mesh, Vector3 p0, Vector3 p1, Color band, bool complete, Color inner,
                           float fringe = 0);
    void RebuildTargetingMesh();
    const Mesh& GetMesh() const { return _MeshFilter->mesh(); }
    float EndingAnimWeight() const { return _ending_anim_weight; }

    void OnGameEnter();
    void OnGameExit();
    void OnInitLevelEnter();
    void OnEndingLevelEnter();

    void Init() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    MeshRenderer* _MeshFilter = nullptr;
    float _ending_anim_weight = 0;
    float _Fringe = 0;
    Tween _EndingTween;
    StateBinding _GameBinding, _StageBinding;
    bool _Subscribed = false;
};
