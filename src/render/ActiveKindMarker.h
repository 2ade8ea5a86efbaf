// A large translucent copy of a kind's shape that follows the finger while that kind's path is drawn.
#pragma once
#include "board/BoardData.h"
#include "engine/Mesh.h"
#include "engine/Tween.h"
#include "render/Shape.h"

#include <vector>

class GameBoard;
class GameView;
class InputTouch;
class PathController;

// Scene set-up: one object per shape kind with `type` set (TYPE1, TYPE2 or TYPE3); the MeshRenderer is
// made if missing. It follows the path engine, the touch input and the board view's palette it is made
// with, which outlive it.
class ActiveKindMarker : public Behaviour {
public:
    ActiveKindMarker(PathController& paths, InputTouch& touch, const GameBoard& board, GameView& view)
        : paths_(paths), touch_(touch), board_(board), view_(view) {}

    static constexpr float kMaxScale = 2.5f;
    static constexpr float kMeshAlpha = 0.2f;
    static constexpr float kAnimTime = 0.2f;
    static constexpr float kItemZ = 10.0f;
    // Behind the grid lines, the paths and the cells (the shape is a translucent glow, not a cover), in
    // front of the background tiles.
    static constexpr int kOrder = -25;

    CellType type = CellType::TYPE1;

    void InitMesh();
    void OnTargetStarted();
    void OnTargetEnded();
    void OnGridUpdated();
    void OnTouchUpdate(Vector2 screenPos);
    float MeshScale() const { return meshScale_; }
    bool IsActive() const { return active_; }
    const Mesh& GetMesh() const { return meshFilter_->GetMesh(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartAnimation();
    void ApplyScale();
    void MoveTo(Vector2 screenPos);

    PathController& paths_;
    InputTouch& touch_;
    const GameBoard& board_;
    GameView& view_;
    float meshScale_ = 0;
    Tween tweener_;
    MeshRenderer* meshFilter_ = nullptr;
    Shape initShape_;
    std::vector<Vector3> placed_;
    float builtScale_ = -1, builtFringe_ = 0;
    bool active_ = false;
    bool typeActive_ = false;
    bool subscribed_ = false;
};
