// The generator's debug drawing: rings for the working grid's cells and lines for its paths.
#include "generation/Generation.h"

namespace {
// Lengths here and below are in the units of the drawing, where neighbouring cells lie 1 apart.
constexpr int kRingSegments = 16;
constexpr float kRingWidth = 0.03f;
constexpr float kLineWidth = 0.05f;

// The corners must go round the outline, as the two triangles share the diagonal from a to c. The
// base index is taken before the vertices are added, so quads can be appended to a mesh that
// already holds others.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color colour) {
    const int base = int(m.vertices.size());
    for (Vector3 v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.colors.push_back(colour);
    }
    for (int i : {0, 1, 2, 2, 3, 0}) m.triangles.push_back(base + i);
}

// Builds the ring from 16 quads of 22.5 degrees each, with the radius running along the middle of
// the band: radius 0.25 covers 0.235 to 0.265.
void AddRing(Mesh& m, Vector3 centre, float radius, Color colour) {
    const float inner = radius - kRingWidth * 0.5f, outer = radius + kRingWidth * 0.5f;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = 2 * Mathf::kPi * float(i) / kRingSegments,
                    a1 = 2 * Mathf::kPi * float(i + 1) / kRingSegments;
        const Vector3 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        AddQuad(m, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, centre + d0 * inner,
                colour);
    }
}

Color CellColour(CellType type) {
    switch (type) {
    case CellType::Null:
        return Color::White();
    case CellType::MULTI:
        return {0, 1, 1, 1};
    case CellType::TYPE1:
        return {0, 0, 1, 1};
    case CellType::TYPE2:
        return {1, 0, 0, 1};
    case CellType::TYPE3:
        return {0, 1, 0, 1};
    }
    // Reached only by a value outside the listed kinds, which is then drawn like an empty cell.
    return Color::White();
}
} // namespace

// Finds the object by name, so repeated calls share one mesh instead of adding objects. It is
// created on first use, also when the first call is only to clear it.
Mesh* Generation::DebugMesh() {
    // A generator made outside a scene (the levels tool, tests) draws into the current scene.
    const std::string name = "Generation Debug";
    Scene& sc = GetGameObject() ? GetScene() : Scene::Current();
    if (GameObject* found = sc.Find(name))
        if (auto* renderer = found->GetComponent<MeshRenderer>()) return &renderer->EditMesh();
    GameObject* go = sc.CreateObject(name, GetGameObject());
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->material = Material::AlphaBlended;
    // A high order, to draw over renderers that sort lower.
    renderer->sortingOrder = 1000;
    return &renderer->EditMesh();
}

void Generation::ClearDebugDrawing() {
    DebugMesh()->Clear();
}

// Clears the mesh first, so draw the grid before any paths; DrawTavo only appends.
void Generation::DrawCurrGrid() {
    Mesh& m = *DebugMesh();
    m.Clear();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const BoardCell& cell = currGrid[size_t(x + y * size.x)];
            // Rows run downwards because y is negated: with the default offset, cell (2, 1) is
            // centred at (7, -3).
            const Vector3 centre = Vector3(float(x), float(-y), 0) + drawOffset;
            const Color colour = CellColour(cell.type);
            AddRing(m, centre, 0.25f, colour);
            if (cell.isEnding) {
                // The radii differ by 0.05 and the bands are 0.03 wide, so the three rings of an
                // ending stay apart.
                AddRing(m, centre, 0.2f, colour);
                AddRing(m, centre, 0.15f, colour);
            }
        }
}

// Draws one quad per step, so a list of fewer than two cells adds nothing.
void Generation::DrawTavo(const BetterList<IntVector2>& tavo, Color colour) {
    Mesh& m = *DebugMesh();
    for (int i = 0; i + 1 < tavo.size; ++i) {
        const Vector3 a = Vector3(float(tavo[i].x), float(-tavo[i].y), 0) + drawOffset;
        const Vector3 b = Vector3(float(tavo[i + 1].x), float(-tavo[i + 1].y), 0) + drawOffset;
        // The step turned by a quarter and scaled to half the line width; a step to the right
        // gives (0, 0.025), so the quad reaches equally far to both sides.
        const Vector3 side = Vector3(-(b - a).y, (b - a).x, 0).Normalized() * (kLineWidth * 0.5f);
        AddQuad(m, a + side, b + side, b - side, a - side, colour);
    }
}
