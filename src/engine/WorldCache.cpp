// The world-matrix cache and its table of parent transforms.
#include "engine/WorldCache.h"

#include "engine/Scene.h"

#include <unordered_map>

namespace {
// Resolve climbs the parent chain through ResolveParent, which calls Resolve again on the table's
// entry, so a parent is up to date before its child compares stamps. A recomputed parent takes a
// new stamp, and that makes its children recompute in turn. BeginPass has to come before a frame's
// calls, because an entry already resolved in the current pass is returned without another look at
// its transform.
constexpr uint64_t kPruneEvery = 1024;

struct State {
    std::unordered_map<const Transform*, CachedWorld> parents;
    uint64_t pass = 0, nextStamp = 1;
    const Transform* lastParent = nullptr;
    CachedWorld* lastParentEntry = nullptr;
};
State& S() {
    static State s;
    return s;
}

const CachedWorld& ResolveParent(const Transform& t) {
    State& s = S();
    // Siblings follow each other in the renderer list: remembering the last parent saves most lookups.
    CachedWorld* entry = &t == s.lastParent ? s.lastParentEntry : &s.parents[&t];
    // The recursion may add grandparents and rehash the table; unordered_map keeps its elements in
    // place, so entry stays valid.
    const CachedWorld& resolved = WorldCache::Resolve(t, *entry);
    // Set after resolving, which looks up the grandparents through here.
    s.lastParent = &t;
    s.lastParentEntry = entry;
    return resolved;
}
} // namespace

void WorldCache::BeginPass() {
    State& s = S();
    ++s.pass;
    if (s.pass % kPruneEvery == 0) {
        // In pass 2048 an entry last used in pass 1023 goes, since 1023 + 1024 < 2048, while one
        // from pass 1024 stays.
        std::erase_if(s.parents, [&](const auto& kv) { return kv.second.pass + kPruneEvery < s.pass; });
        // The remembered entry may be among those erased, so the shortcut is dropped with them.
        s.lastParent = nullptr;
        s.lastParentEntry = nullptr;
    }
}

const CachedWorld& WorldCache::Resolve(const Transform& t, CachedWorld& e) {
    State& s = S();
    // A new entry has pass 0, which equals the counter before the first BeginPass; the stamp test
    // keeps its unset matrix from being returned.
    if (e.pass == s.pass && e.stamp != 0) return e;
    const Transform* parent = t.Parent();
    const CachedWorld* p = parent ? &ResolveParent(*parent) : nullptr;
    const uint64_t parentStamp = p ? p->stamp : 0;
    e.pass = s.pass;
    if (e.stamp != 0 && e.parent == parent && e.parentStamp == parentStamp && e.position == t.localPosition &&
        e.rotation == t.localRotation && e.scale == t.localScale)
        return e;
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
    e.world = p ? p->world * local : local;
    e.parent = parent;
    e.parentStamp = parentStamp;
    e.position = t.localPosition;
    e.rotation = t.localRotation;
    e.scale = t.localScale;
    e.stamp = s.nextStamp++;
    return e;
}

size_t WorldCache::ParentEntries() {
    return S().parents.size();
}
