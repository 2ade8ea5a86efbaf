// The drawn paths as one mesh of straight bands between cell centres.
#pragma once
#include "core/BetterList.h"
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "engine/Mesh.h"
#include "engine/Tween.h"

#include <array>
#include <vector>

// Scene set-up: an object (best a child of the board view's object); the MeshRenderer is made if
// missing. It follows the path engine's EventGridUpdated, the Game state and the InitLevel,
// InitRewardTryte and EndingLevel stages by itself (RenderHooks).
class GameView;
class GridLayout;
class PathController;

// It draws the paths of the engine it is given, placed by the grid mapping in the board view's palette;
// all three outlive it.
class PathView : public Singleton<PathView> {
public:
    PathView(PathController& paths, const GridLayout& grid, const GameView& view)
        : paths_(paths), grid_(grid), view_(view) {}

    static constexpr float kMeshZPos = 1.0f;
    static constexpr float kInnerZ = -0.15f;
    static constexpr int kOrder = -10;

    // Appends the band of one segment (and its inner line when the path is complete) to the mesh, the
    // long edges feathered over fringe (world units).
    static void AddSegment(Mesh& mesh, Vector3 p0, Vector3 p1, Color band, bool complete, Color inner,
                           float fringe = 0);
    void RebuildTargetingMesh();
    const Mesh& GetMesh() const { return meshFilter_->GetMesh(); }
    float EndingAnimWeight() const { return endingAnimWeight_; }

    void OnGameEnter();
    void OnGameExit();
    void OnInitLevelEnter();
    void OnEndingLevelEnter();

    void Init() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // One kind's bands as last built, and what they were built from.
    struct KindBands {
        std::vector<Vector3> points; // the path's cell centres, none for a path of one cell
        bool complete = false;
        Color band, inner;
        float fringe = 0;
        bool built = false;
        Mesh mesh;
        bool SameAs(const KindBands& o) const;
    };
    // The mesh was cleared: the next rebuild builds every kind.
    void ForgetBands();

    PathController& paths_;
    const GridLayout& grid_;
    const GameView& view_;
    MeshRenderer* meshFilter_ = nullptr;
    float endingAnimWeight_ = 0;
    float fringe_ = 0;
    Tween endingTween_;
    std::array<KindBands, 3> kinds_;
    std::vector<Vector3> scratchPoints_;
    StateBinding gameBinding_, stageBinding_;
    bool subscribed_ = false;
};
