// The frame's draw list: the scene's meshes and labels gathered, culled, sorted, projected and batched.
#pragma once
#include "engine/Maths.h"
#include "engine/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class MeshRenderer;
class Scene;

// World points to a target's pixels from its top left, as a camera projects them. An orthographic
// projection is affine, so the projections of three points describe it fully.
struct ScreenMapping {
    Vector2 origin, perX, perY; // pixels of the world origin and of one unit along x and y
    int height = 0;
    Vector2 operator()(Vector3 world) const { return origin + perX * world.x + perY * world.y; }
    bool operator==(const ScreenMapping&) const = default;
    float PixelsPerUnit() const { return perY.Magnitude(); }
    // The camera's projection onto a width x height target; the camera is left as it is.
    static ScreenMapping Of(const Camera& camera, int width, int height);
};

// A vertex in target pixels from the top left, with its 8-bit colour.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const DrawVertex&) const = default;
};

// A run of triangles sharing one blend mode. Its indices count from its own first vertex.
struct DrawBatch {
    bool blended = false;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // How many of the list's texts, from the first, are drawn before this batch.
    int textsBefore = 0;
    bool operator==(const DrawBatch&) const = default;
};

// Triangles in drawing order, cut into batches.
struct DrawLayer {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    bool empty() const { return batches.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    bool operator==(const DrawLayer&) const = default;
};

// A label's text at its anchor pixel (from the top left), its glyph height in pixels, and its colour
// with the label's alpha already applied.
struct DrawText {
    std::string text;
    float x = 0, y = 0;
    float pixels = 0;
    float boxWidth = 0; // the room across in pixels, 0 for no limit: a wider text is drawn smaller to fit
    uint8_t r = 0, g = 0, b = 0, a = 0;
    TextAlign align = TextAlign::Center;
    int order = 0; // the label's sorting order
    bool operator==(const DrawText&) const = default;
};

// Draw in this order: clear, backdrop, then each mesh batch after the texts before it, then the texts
// left. A label of sorting order o lies over the meshes of orders up to o and under those above it, so
// a panel covers the labels below it; a batch never holds meshes from both sides of a label.
struct DrawList {
    int width = 0, height = 0;
    bool hasCamera = false;
    uint8_t clearR = 0, clearG = 0, clearB = 0;
    // The leading run of backdrop renderers that no label lies under, drawn straight over the clear
    // colour. A backend may keep that picture and show it again for as long as backdropVersion stays
    // the same: the version changes whenever the backdrop, the clear colour or the size do, and never
    // repeats within a run.
    DrawLayer backdrop;
    uint64_t backdropVersion = 0;
    DrawLayer meshes;
    std::vector<DrawText> texts; // by sorting order
    std::string language;        // whose fonts draw the texts

    // The same picture, whatever the backdrop's version number.
    bool SamePicture(const DrawList& other) const;
};

// Builds the scene's draw list for a target size. When nothing the picture depends on was written since
// the last build (engine/Watched.h counts the writes) and the target, camera and language are the same,
// the last list stands and the scene is not looked at. Otherwise it gathers everything again, keeping
// each renderer's world matrix between builds and recomputing it only when a transform on its parent
// chain changed.
class DrawListBuilder {
public:
    DrawListBuilder();
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    // Builds the list of what the main camera shows of the scene on a width x height target. Returns
    // true when the picture differs from the one this builder built before (always, the first time).
    bool Build(Scene& scene, int width, int height);
    const DrawList& List() const { return lists_[current_]; }

    // Of the last build: renderers that would draw something, and those of them on the target.
    int Gathered() const { return gathered_; }
    int GetDrawn() const { return int(items_.size()); }
    // Builds that found nothing written and kept the last list.
    uint64_t Kept() const { return kept_; }

    // Checking the marks (tests): every build looks at the whole scene, and a picture that changed with
    // nothing marked is logged as an error and counted. A value written past its Watched field, or a
    // shared mesh changed without PictureChanges::Mark(), would otherwise stay off the screen.
    static void SetCheckMarks(bool check);
    static bool CheckingMarks();
    static uint64_t UnmarkedChanges();
    static void ResetUnmarkedChanges(); // for a test that makes one on purpose

private:
    struct Item {
        MeshRenderer* renderer;
        float z;
        const Matrix4x4* world;
        size_t order;
    };
    // The inputs of a build other than the scene's watched fields.
    struct Inputs {
        const Scene* scene = nullptr;
        const Camera* camera = nullptr;
        int width = 0, height = 0;
        ScreenMapping map;
        Color background;
        std::string language;
        uint64_t changes = 0;
        bool operator==(const Inputs&) const = default;
    };
    static void ReadInputs(Scene& scene, int width, int height, Inputs& in);
    // Builds from the scene with the inputs Build took; true when the picture differs from the last.
    bool BuildFromScene(Scene& scene);
    void Gather(Scene& scene, const ScreenMapping& map, int width, int height);
    void AddTexts(Scene& scene, const ScreenMapping* map, int height, DrawList& out);
    bool ValidMesh(const MeshRenderer& r);
    static void Append(DrawLayer& layer, const MeshRenderer& r, const ScreenMapping& map,
                       const Matrix4x4& world);
    static void CloseBatch(DrawLayer& layer, bool blended, int textsBefore);

    DrawList lists_[2];
    int current_ = 0;
    bool built_ = false;
    Inputs inputs_, nextInputs_;
    uint64_t kept_ = 0;
    bool warnedUnmarked_ = false;
    std::vector<Item> items_;
    std::vector<TextLabel*> labels_;
    std::vector<int> textOrders_; // of the list's texts, ascending
    int gathered_ = 0;
    bool warnedBadMesh_ = false;
};
