// A large translucent copy of a kind's shape that follows the finger while that kind's path is drawn.
#pragma once
#include "board/BoardData.h"
#include "engine/Mesh.h"
#include "engine/Tween.h"
#include "render/Shape.h"

#include <vector>

// Scene set-up: one object per shape kind with `type` set (TYPE1, TYPE2 or TYPE3); the MeshRenderer is
// made if missing. It follows the path engine, the touch input and the palette by itself.
class ActiveTargetItem : public Behaviour {
public:
    static constexpr float _MaxScale = 2.5f;
    static constexpr float _MeshAlpha = 0.2f;
    static constexpr float _AnimTime = 0.2f;
    static constexpr float ITEM_Z = 10.0f;
    // Behind the grid lines, the paths and the cells (the shape is a translucent glow, not a cover), in
    // front of the background tiles.
    static constexpr int ORDER = -25;

    CellType type = CellType::TYPE1;

    void InitMesh();
    void OnTargetStarted();
    void OnTargetEnded();
    void OnGridUpdated();
    void OnTouchUpdate(Vector2 a_ScreenPos);
    float MeshScale() const { return _MeshScale; }
    bool IsActive() const { return _Active; }
    const Mesh& GetMesh() const { return _MeshFilter->mesh(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartAnimation();
    void ApplyScale();
    void MoveTo(Vector2 a_ScreenPos);

    float _MeshScale = 0;
    Tween _Tweener;
    MeshRenderer* _MeshFilter = nullptr;
    Shape _InitShape;
    std::vector<Vector3> _Placed;
    float _BuiltScale = -1, _BuiltFringe = 0;
    bool _Active = false;
    bool _TypeActive = false;
    bool _Subscribed = false;
};
