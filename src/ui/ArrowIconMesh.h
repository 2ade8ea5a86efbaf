// The navigation chevron: two thick strokes from one point.
#pragma once
#include "core/BetterList.h"
#include "ui/UIGraphic.h"

// Strokes from offset + v0 to offset + v1 and to offset + v2, width * half_cell_height thick, each
// extended by half its width at both ends so the two overlap at v0.
class ArrowIconMesh : public UIGraphic {
public:
    float width = 1;
    Vector2 offset, v0, v1, v2;

    // A chevron pointing left (v1, v2 behind v0 on the right); turn the object to point elsewhere.
    void SetChevron(float size);

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;

private:
    void AddStroke(Vector2 a, Vector2 b, float w);
    BetterList<Vector3> verts_;
    BetterList<int> tris_;
};
