// The words of level play that every layer shares: the kind of run being played and its stages.
#pragma once
#include <cstdint>

// Where the levels come from: the campaign sets, the random generator, or today's daily sets.
enum class GameType : int32_t { Stage = 0, Generate = 1, Daily = 2 };

// The stages of one level in level play's own stage machine, in the order they run.
enum class PlayPhase : int32_t {
    InitLevel = 0,
    WithinLevel = 1,
    EndingLevel = 2,
    InitRewardTryte = 3,
    WithinRewardTryte = 4,
    EndingRewardTryte = 5,
    PlayPhaseCount = 6
};
