// Building the draw list: gather, cull, sort, project and batch; then compare with the previous list.
#include "engine/DrawList.h"

#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Rounds half away from zero like std::lround, for a fraction of the time: the sum of a float below 256
// and a half is exact in double.
uint8_t Channel(float v) {
    // Clamping first keeps the cast within 0 to 255. For example 0.5 gives 127.5, then 128.
    return uint8_t(int(double(Mathf::Clamp01(v) * 255.0f) + 0.5));
}

// Fresh for every new backdrop picture, across all builders.
uint64_t gNextBackdropVersion = 1;

// A renderer is kept when its box reaches within this many pixels of the target: the box is computed
// in floats, and a mesh that might touch the edge must not be dropped.
constexpr float kCullMargin = 2.0f;

struct Bounds {
    Vector3 centre, extent; // half sizes
};

// The smallest box around the vertices, in the mesh's own space. The mesh must have at least one
// vertex, which Gather checks before it calls this.
Bounds MeshBounds(const Mesh& m) {
    Vector3 lo = m.vertices.front(), hi = lo;
    for (const Vector3& v : m.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Whether the box, moved by the world matrix and projected, reaches the width x height target.
bool OnTarget(const Bounds& b, const Matrix4x4& m, const ScreenMapping& map, int width, int height) {
    const Vector3 c = m.MultiplyPoint3x4(b.centre);
    // The half size of the upright box around the turned one: each axis adds its share whatever
    // its sign. A square with half sizes of 0.5 turned by 45 degrees gives 0.354 + 0.354 = 0.707.
    const float ex = std::fabs(m.At(0, 0)) * b.extent.x + std::fabs(m.At(0, 1)) * b.extent.y +
                     std::fabs(m.At(0, 2)) * b.extent.z;
    const float ey = std::fabs(m.At(1, 0)) * b.extent.x + std::fabs(m.At(1, 1)) * b.extent.y +
                     std::fabs(m.At(1, 2)) * b.extent.z;
    const Vector2 s = map(c);
    // The same sum again, now in pixels. Without the absolute values perY.y, negative because y is
    // flipped, would shrink the box instead of widening it.
    const float sx = std::fabs(map.perX.x) * ex + std::fabs(map.perY.x) * ey + kCullMargin;
    const float sy = std::fabs(map.perX.y) * ex + std::fabs(map.perY.y) * ey + kCullMargin;
    // Written so that a NaN anywhere keeps the renderer: the rasteriser decides what it shows.
    return !(s.x + sx < 0 || s.x - sx > float(width) || s.y + sy < 0 || s.y - sy > float(height));
}
} // namespace

ScreenMapping ScreenMapping::Of(const Camera& cam, int width, int height) {
    // Three projected points give the origin and the two steps. Camera screen points count y from
    // the bottom, so the origin is subtracted from the height and the steps change sign. On a
    // target 960 pixels high with an orthographicSize of 5, one unit is 960 / 10 = 96 pixels, so
    // perY is (0, -96).
    Vector3 o = cam.WorldToScreenPoint({0, 0, 0}, width, height);
    Vector3 x = cam.WorldToScreenPoint({1, 0, 0}, width, height);
    Vector3 y = cam.WorldToScreenPoint({0, 1, 0}, width, height);
    ScreenMapping m;
    m.origin = {o.x, float(height) - o.y};
    m.perX = {x.x - o.x, -(x.y - o.y)};
    m.perY = {y.x - o.x, -(y.y - o.y)};
    m.height = height;
    return m;
}

// Floats are compared exactly, so a NaN coordinate makes two lists differ even when they were
// built from the same scene.
bool DrawList::SamePicture(const DrawList& o) const {
    return width == o.width && height == o.height && hasCamera == o.hasCamera && clearR == o.clearR &&
           clearG == o.clearG && clearB == o.clearB && backdrop == o.backdrop && meshes == o.meshes &&
           texts == o.texts && language == o.language;
}

namespace {
bool gCheckMarks = false;
// Shared by all builders, like the switch above, so a test that makes such a change on purpose has
// to reset it.
uint64_t gUnmarkedChanges = 0;
} // namespace

void DrawListBuilder::SetCheckMarks(bool check) {
    gCheckMarks = check;
}
bool DrawListBuilder::CheckingMarks() {
    return gCheckMarks;
}
uint64_t DrawListBuilder::UnmarkedChanges() {
    return gUnmarkedChanges;
}
void DrawListBuilder::ResetUnmarkedChanges() {
    gUnmarkedChanges = 0;
}

DrawListBuilder::DrawListBuilder() = default;

void DrawListBuilder::ReadInputs(Scene& scene, int width, int height, Inputs& in) {
    in.scene = &scene;
    in.camera = Camera::Main();
    in.width = width;
    in.height = height;
    in.background = in.camera ? in.camera->backgroundColor : Color::Black();
    if (in.camera) in.map = ScreenMapping::Of(*in.camera, width, height);
    in.language = Localization::CurrentLanguage();
    // Taken before the scene is gathered: a write marked while the build runs makes the next
    // build's inputs differ, so it is not missed.
    in.changes = PictureChanges::count;
}

bool DrawListBuilder::Build(Scene& scene, int width, int height) {
    // Read into the spare set and swapped in, so that no frame allocates for the language's name.
    ReadInputs(scene, width, height, nextInputs_);
    // Before the first build there is no list to keep, even if the inputs happen to equal the
    // default ones.
    const bool unchanged = built_ && nextInputs_ == inputs_;
    // From here inputs_ holds this build's values, which BuildFromScene reads. When both sets are
    // equal the swap makes no difference.
    std::swap(inputs_, nextInputs_);
    // Returning here leaves current_ alone, so List() still gives the last list with its backdrop
    // version. With checking on, the build goes ahead and its result shows whether the marks were
    // right.
    if (unchanged && !gCheckMarks) {
        ++kept_;
        return false;
    }
    const bool changed = BuildFromScene(scene);
    if (unchanged && changed) {
        // Every such build is counted, but the message is logged once per builder.
        ++gUnmarkedChanges;
        if (!warnedUnmarked_)
            Log::Error("The picture changed with nothing marked: something it shows was written around "
                       "its watched field, and a window would keep showing the old picture");
        warnedUnmarked_ = true;
    }
    return changed;
}

bool DrawListBuilder::BuildFromScene(Scene& scene) {
    // The camera, its projection and the language as Build read them.
    const Inputs& in = inputs_;
    const int width = in.width, height = in.height;
    // The two lists take turns: the last one stays whole for the comparison at the end, while the
    // older one is cleared and refilled, reusing its memory. The reference must be taken before
    // current_ flips.
    const DrawList& previous = lists_[current_];
    current_ ^= 1;
    DrawList& out = lists_[current_];
    out.width = width;
    out.height = height;
    out.backdrop.Clear();
    out.meshes.Clear();
    out.texts.clear();
    items_.clear();
    gathered_ = 0;

    const bool cam = in.camera != nullptr;
    const ScreenMapping& map = in.map;
    out.hasCamera = cam;
    out.clearR = Channel(in.background.r);
    out.clearG = Channel(in.background.g);
    out.clearB = Channel(in.background.b);
    // The texts come before the meshes because the batching below searches textOrders_, which this
    // call fills. Without a camera there is no mapping, so only screen space labels are added and
    // no mesh is drawn.
    AddTexts(scene, cam ? &map : nullptr, height, out);
    if (cam) {
        Gather(scene, map, width, height);
        // Lower sorting orders come first, then the farther z, since the camera looks along +z and
        // nearer meshes must cover farther ones. The place in the renderer list settles ties,
        // because std::sort does not keep equal items in order.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            if (a.z != b.z) return a.z > b.z;
            return a.order < b.order;
        });
        // The texts drawn before meshes of this order: those of lower orders.
        auto textsBelow = [this](int order) {
            // With text orders 1, 1, 5 a mesh of order 5 has two texts before it and a mesh of
            // order 1 has none, as a label covers meshes of its own order. The search relies on
            // textOrders_ being ascending.
            return int(std::lower_bound(textOrders_.begin(), textOrders_.end(), order) - textOrders_.begin());
        };
        // Whether a label lies over meshes of order `from` and under those of order `to`.
        auto textBetween = [this](int from, int to) {
            // A label of order 3 separates meshes of orders 3 and 4, but not two meshes of order
            // 3.
            auto it = std::lower_bound(textOrders_.begin(), textOrders_.end(), from);
            return it != textOrders_.end() && *it < to;
        };
        auto backdropOf = [&](const MeshRenderer& r) {
            return r.backdrop && textsBelow(r.sortingOrder) == 0;
        };
        // Once false this stays false: a backdrop renderer that sorts after an ordinary one goes
        // to the meshes, or it would be drawn too early.
        bool inBackdrop = true;
        // The text count belongs to the batch's first renderer, so it is taken when a batch opens,
        // here and after each close.
        int batchTexts = items_.empty() ? 0 : textsBelow(items_[0].renderer->sortingOrder);
        for (size_t i = 0; i < items_.size(); ++i) {
            const MeshRenderer& r = *items_[i].renderer;
            inBackdrop = inBackdrop && backdropOf(r);
            DrawLayer& layer = inBackdrop ? out.backdrop : out.meshes;
            Append(layer, r, map, *items_[i].world);
            const MeshRenderer* next = i + 1 < items_.size() ? items_[i + 1].renderer : nullptr;
            // A batch also ends where the backdrop does. The next renderer goes to the other
            // layer, and CloseBatch must run on this one before the loop leaves it.
            const bool last = !next || next->material != r.material ||
                              textBetween(r.sortingOrder, next->sortingOrder) ||
                              (inBackdrop && !backdropOf(*next));
            if (!last) continue;
            CloseBatch(layer, r.material == Material::AlphaBlended, batchTexts);
            if (next) batchTexts = textsBelow(next->sortingOrder);
        }
    }
    out.language = in.language;

    const bool sameBackdrop = built_ && out.width == previous.width && out.height == previous.height &&
                              out.clearR == previous.clearR && out.clearG == previous.clearG &&
                              out.clearB == previous.clearB && out.backdrop == previous.backdrop;
    // An equal backdrop carries its number over from the previous list, so a picture kept by a
    // backend stays good even when the meshes or texts changed.
    out.backdropVersion = sameBackdrop ? previous.backdropVersion : gNextBackdropVersion++;
    const bool changed = !built_ || !out.SamePicture(previous);
    built_ = true;
    return changed;
}

void DrawListBuilder::Gather(Scene& scene, const ScreenMapping& map, int width, int height) {
    WorldCache::BeginPass();
    const Mesh* lastMesh = nullptr;
    Bounds lastBounds;
    const auto& all = MeshRenderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        MeshRenderer* r = all[i];
        const Mesh* mesh = r->mesh_.get();
        if (!r->visible || !mesh || mesh->triangles.empty() || &r->GetScene() != &scene ||
            !r->IsActiveAndEnabled())
            continue;
        // Counted before culling and the index check, so this can exceed the number of items
        // drawn.
        ++gathered_;
        if (mesh->vertices.empty()) {
            ValidMesh(*r); // warns: the triangles point at nothing
            continue;
        }
        const CachedWorld& w = WorldCache::Resolve(r->GetTransform(), r->world_);
        // Background tiles share one mesh and follow each other: its box is measured once for the run.
        if (mesh != lastMesh) {
            // Remembered even if this renderer is then culled, since the box is in mesh space and
            // holds for any transform.
            lastMesh = mesh;
            lastBounds = MeshBounds(*mesh);
        }
        // Culling comes first because it needs only the box, while the check below reads every
        // index. A bad mesh is therefore reported only once it reaches the target.
        if (!OnTarget(lastBounds, w.world, map, width, height)) continue;
        if (!ValidMesh(*r)) continue;
        // z is the translation in the world matrix, so a mesh sorts by its transform's position
        // and not by its vertices. The item points at the matrix, which must stay in place until
        // Append has read it after the sort.
        items_.push_back({r, w.world.At(2, 3), &w.world, i});
    }
}

bool DrawListBuilder::ValidMesh(const MeshRenderer& r) {
    const Mesh& mesh = *r.mesh_;
    const size_t n = mesh.vertices.size();
    // Indices must form whole triangles and lie from 0 to n - 1. Append copies them unchecked, so
    // a mesh that fails here must not become an item.
    if (mesh.triangles.size() % 3 == 0 && std::none_of(mesh.triangles.begin(), mesh.triangles.end(),
                                                       [&](int t) { return t < 0 || size_t(t) >= n; }))
        return true;
    if (!warnedBadMesh_)
        Log::Warning("Skipped a mesh of \"" + r.GetGameObject()->name +
                     "\" with triangle indices out of range");
    warnedBadMesh_ = true;
    return false;
}

void DrawListBuilder::Append(DrawLayer& layer, const MeshRenderer& r, const ScreenMapping& map,
                             const Matrix4x4& m) {
    const Mesh& mesh = *r.mesh_;
    const size_t n = mesh.vertices.size();
    const bool opaque = r.material == Material::Plain;
    // Indices count from the start of the open batch, which a backend hands over as its own array.
    const int batchStart =
        layer.batches.empty() ? 0 : layer.batches.back().firstVertex + layer.batches.back().vertexCount;
    // The open batch's vertices so far. If a quad of four vertices is already in it, the next
    // quad's indices 0 to 3 become 4 to 7.
    const int base = int(layer.vertices.size()) - batchStart;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = map(m.MultiplyPoint3x4(mesh.vertices[i]));
        // The colour array may be shorter than the vertices; those past its end count as white and
        // take the tint alone.
        const Color c = (i < mesh.colors.size() ? mesh.colors[i] : Color::White()) * r.tint;
        layer.vertices.push_back(
            {p.x, p.y, Channel(c.r), Channel(c.g), Channel(c.b), opaque ? uint8_t(255) : Channel(c.a)});
    }
    for (int t : mesh.triangles) layer.indices.push_back(base + t);
}

// The open batch has no record of its own: it is whatever was appended after the end of the last
// closed one. Append finds its start the same way, so the two must agree.
void DrawListBuilder::CloseBatch(DrawLayer& layer, bool blended, int textsBefore) {
    const DrawBatch* prev = layer.batches.empty() ? nullptr : &layer.batches.back();
    const int firstVertex = prev ? prev->firstVertex + prev->vertexCount : 0;
    const int firstIndex = prev ? prev->firstIndex + prev->indexCount : 0;
    const int vertexCount = int(layer.vertices.size()) - firstVertex;
    const int indexCount = int(layer.indices.size()) - firstIndex;
    if (indexCount > 0)
        layer.batches.push_back({blended, firstVertex, vertexCount, firstIndex, indexCount, textsBefore});
}

void DrawListBuilder::AddTexts(Scene& scene, const ScreenMapping* map, int height, DrawList& out) {
    labels_.clear();
    // World space labels need the mapping and are left out when it is null. Labels that are empty
    // or fully transparent are dropped here, so they never split a batch.
    for (TextLabel* l : TextLabel::All())
        if (l->visible && l->IsActiveAndEnabled() && &l->GetScene() == &scene && !l->text->empty() &&
            l->alpha * l->color->a > 0 && (l->screenSpace || map))
            labels_.push_back(l);
    // Stable, so labels of equal order keep their order in the label list.
    std::stable_sort(labels_.begin(), labels_.end(), [](const TextLabel* a, const TextLabel* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    textOrders_.clear();
    for (const TextLabel* l : labels_) {
        // One entry per text in the same sequence, so a position in textOrders_ is also a count of
        // texts.
        textOrders_.push_back(l->sortingOrder);
        DrawText t;
        if (l->screenSpace) {
            t.x = l->screenPosition->x;
            // Screen positions count up from the bottom and the list counts down from the top: on
            // a height of 960, y = 100 becomes 860.
            t.y = float(height) - l->screenPosition->y;
            t.pixels = l->height;
            t.boxWidth = l->boxWidth;
        } else {
            const Vector2 anchor = (*map)(l->GetTransform().Position());
            t.x = anchor.x;
            t.y = anchor.y;
            // Height and box width are in world units here: at 96 pixels per unit a height of 0.5
            // is 48 pixels. A box width of 0 stays 0 and so still means no limit.
            t.pixels = l->height * map->PixelsPerUnit();
            t.boxWidth = l->boxWidth * map->perX.Magnitude();
        }
        t.text = l->text;
        t.r = Channel(l->color->r);
        t.g = Channel(l->color->g);
        t.b = Channel(l->color->b);
        t.a = Channel(l->color->a * l->alpha);
        t.align = l->align;
        t.order = l->sortingOrder;
        out.texts.push_back(std::move(t));
    }
}
