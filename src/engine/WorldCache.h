// World matrices kept between frames and recomputed only when a transform on the parent chain changed.
#pragma once
#include "engine/Maths.h"

#include <cstdint>

class Transform;

// One transform's world matrix and the inputs it was computed from.
struct CachedWorld {
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0; // a new number each time the matrix is recomputed; 0 before the first time
    uint64_t pass = 0;  // the pass in which it was last brought up to date
    Vector3 position, scale;
    Quaternion rotation;
    Matrix4x4 world;
};

// The same matrices as Transform::localToWorldMatrix, bit for bit: parent world times local TRS.
// Whether an entry is still right is decided by value (the local position, rotation and scale, the
// parent, and the parent's stamp), so a transform made where a destroyed one lived cannot be
// mistaken for it.
namespace WorldCache {
// Starts a pass, in which every transform is brought up to date at most once.
void BeginPass();
// Brings the caller's entry for t up to date and returns it; parents are kept in a table of the cache.
const CachedWorld& Resolve(const Transform& t, CachedWorld& entry);
// Parent entries kept (for tests: the table is pruned of transforms unused for a while).
size_t ParentEntries();
} // namespace WorldCache
