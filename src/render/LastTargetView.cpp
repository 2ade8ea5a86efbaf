// Finger stub: a faded line from the selected cell plus a small point at its tip.
#include "render/LastTargetView.h"

#include "board/TargetManager.h"
#include "render/RenderHooks.h"
#include "render/UtilShape.h"

// Draws the stub between the selected cell and the finger. Each Game update reads position,
// segment and colour from TargetManager and passes them to Build only when one differs from the
// values last built. Build records those values and refills the one mesh, so both always describe
// the same stub.
void LastTargetView::Awake() {
    _MeshFilter = gameObject()->GetComponent<MeshRenderer>();
    if (!_MeshFilter) _MeshFilter = gameObject()->AddComponent<MeshRenderer>();
    _MeshFilter->sortingOrder = ORDER;
    _MeshFilter->material = Material::AlphaBlended;
}

void LastTargetView::Start() {
    _GameBinding.Bind(RenderHooks::Get().GameState(), StateBinding::On::Update, [this] { OnGameUpdate(); });
    TargetManager::Instance()->EventGridUpdated.Add(this, &LastTargetView::OnGridUpdated);
    _Subscribed = true;
}

// The flag keeps an object destroyed before Start from removing a handler it never added.
void LastTargetView::OnDestroy() {
    if (_Subscribed && TargetManager::Exists())
        TargetManager::Instance()->EventGridUpdated.Remove(this, &LastTargetView::OnGridUpdated);
}

void LastTargetView::OnGameUpdate() {
    const TargetManager* tm = TargetManager::Instance();
    _LastSegment = tm->GetLastSegment();
    const Vector3 start = tm->GetSelectedPos();
    const Color colour = tm->GetSelectedColor();
    // The finger often rests: rebuild only when the stub would change.
    if (_HasBuilt && start == _BuiltStart && _LastSegment == _BuiltSegment && colour == _BuiltColour) return;
    Build(start, _LastSegment, colour);
}

void LastTargetView::Build(Vector3 start, Vector3 segment, Color colour) {
    _HasBuilt = true;
    _BuiltStart = start;
    _BuiltSegment = segment;
    _BuiltColour = colour;
    Mesh& m = _MeshFilter->EditMesh();
    m.Clear();
    const Vector3 tip = start + segment;
    UtilShape::BuildLineAA(start.xy(), tip.xy(), TargetWidth, aaWidth, colour, 0, m.vertices, m.triangles,
                           m.colors);
    const Vector3 d = (tip - start).normalized();
    const Vector3 l(-d.y, d.x, 0);
    // Taken after the line's vertices are in, so the tip triangle indexes its own three. For a
    // stub pointing right they lie 0.05 above, ahead of and below the tip, a base as wide as
    // TargetWidth.
    const int s = int(m.vertices.size());
    m.vertices.push_back(tip + l * 0.05f);
    m.vertices.push_back(tip + d * 0.05f);
    m.vertices.push_back(tip - l * 0.05f);
    for (int t : {0, 1, 2}) m.triangles.push_back(s + t);
    m.colors.insert(m.colors.end(), 3, colour);
    // Runs last so that line and tip share one depth.
    for (Vector3& v : m.vertices) v.z = MeshZPos;
}
