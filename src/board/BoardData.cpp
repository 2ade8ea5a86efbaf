// Guarded lookups of levels and stages.
#include "board/BoardData.h"

#include "engine/Log.h"

// Both lookups test for an empty list and then the index range, logging an error and returning
// null on failure; otherwise they return a pointer that the caller does not own.
BoardLayout* Stage::Item(int a_Level) const {
    if (_Levels.empty()) {
        Log::Error("No levels found!");
        return nullptr;
    }
    if (a_Level < 0 || a_Level >= int(_Levels.size())) {
        Log::Error("Tried to fetch level out of bounds!");
        return nullptr;
    }
    return _Levels[size_t(a_Level)].get();
}

Stage* GameProgression::Item(int a_Stage) const {
    if (_Stages.empty()) {
        Log::Error("No stages found!");
        return nullptr;
    }
    // With 3 stages, 0 to 2 are valid.
    if (a_Stage < 0 || a_Stage >= int(_Stages.size())) {
        Log::Error("Tried to fetch stage out of bounds!");
        return nullptr;
    }
    return _Stages[size_t(a_Stage)].get();
}
