// Guarded lookups of levels and stages.
#include "board/BoardData.h"

#include "engine/Log.h"

// Both lookups lend a raw pointer while the vector's shared_ptr keeps ownership; an empty list or
// an index outside it logs an error and gives nullptr.
BoardLayout* Stage::Item(int level) const {
    if (levels.empty()) {
        Log::Error("No levels found!");
        return nullptr;
    }
    if (level < 0 || level >= int(levels.size())) {
        Log::Error("Tried to fetch level out of bounds!");
        return nullptr;
    }
    return levels[size_t(level)].get();
}

Stage* GameProgression::Item(int stage) const {
    if (stages.empty()) {
        Log::Error("No stages found!");
        return nullptr;
    }
    // Checked while still signed: cast to size_t, -1 would become a huge index.
    if (stage < 0 || stage >= int(stages.size())) {
        Log::Error("Tried to fetch stage out of bounds!");
        return nullptr;
    }
    return stages[size_t(stage)].get();
}
