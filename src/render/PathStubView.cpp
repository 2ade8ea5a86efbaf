// Finger stub: a faded line from the selected cell plus a small point at its tip.
#include "render/PathStubView.h"

#include "board/PathController.h"
#include "render/RenderHooks.h"
#include "render/UtilShape.h"

// Each update of the Game state reads the selected cell's position and colour and the finger's
// offset from the path controller and turns them into one small mesh. The inputs of the last build
// are kept, so a frame without change costs only a comparison. The binding is made once, in Start,
// to the state RenderHooks returns at that moment.
void PathStubView::Awake() {
    meshFilter_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (!meshFilter_) meshFilter_ = GetGameObject()->AddComponent<MeshRenderer>();
    meshFilter_->sortingOrder = kOrder;
    meshFilter_->material = Material::AlphaBlended;
}

void PathStubView::Start() {
    gameBinding_.Bind(RenderHooks::Get().GameState(), StateBinding::On::Update, [this] { OnGameUpdate(); });
    paths_.eventGridUpdated.Add(this, &PathStubView::OnGridUpdated);
    subscribed_ = true;
}

void PathStubView::OnDestroy() {
    if (subscribed_) paths_.eventGridUpdated.Remove(this, &PathStubView::OnGridUpdated);
}

void PathStubView::OnGameUpdate() {
    const PathController* tm = &paths_;
    lastSegment_ = tm->GetLastSegment();
    const Vector3 start = tm->GetSelectedPos();
    const Color colour = tm->GetSelectedColor();
    // The finger often rests: rebuild only when the stub would change.
    if (hasBuilt_ && start == builtStart_ && lastSegment_ == builtSegment_ && colour == builtColour_) return;
    Build(start, lastSegment_, colour);
}

void PathStubView::Build(Vector3 start, Vector3 segment, Color colour) {
    hasBuilt_ = true;
    builtStart_ = start;
    builtSegment_ = segment;
    builtColour_ = colour;
    Mesh& m = meshFilter_->EditMesh();
    m.Clear();
    const Vector3 tip = start + segment;
    UtilShape::BuildLineAA(start.Xy(), tip.Xy(), kTargetWidth, aaWidth, colour, 0, m.vertices, m.triangles,
                           m.colors);
    // The direction and its left normal place the point: for a segment along +x, d is (1, 0) and l
    // is (0, 1), so the corners lie 0.05 above, ahead of and below the tip. 0.05 is half of
    // kTargetWidth, so the point is as wide as the line.
    const Vector3 d = (tip - start).Normalized();
    const Vector3 l(-d.y, d.x, 0);
    const int s = int(m.vertices.size());
    m.vertices.push_back(tip + l * 0.05f);
    m.vertices.push_back(tip + d * 0.05f);
    m.vertices.push_back(tip - l * 0.05f);
    for (int t : {0, 1, 2}) m.triangles.push_back(s + t);
    m.colors.insert(m.colors.end(), 3, colour);
    // Done last so that the line and the point end up at the same depth.
    for (Vector3& v : m.vertices) v.z = kMeshZPos;
}
