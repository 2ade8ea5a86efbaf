// The levels of a random run, one after another.
#include "generation/RandomRun.h"

#include "generation/Generation.h"

std::shared_ptr<BoardLayout> RandomRun::Next(Generation& generation) {
    LevelVetting::BestTry best;
    std::shared_ptr<BoardLayout> failed;
    int failedSeed = generation.seed;
    uint64_t work = 0;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        generation.seed = int32_t(uint32_t(generation.seed) + 1u);
        bool success = false;
        std::shared_ptr<BoardLayout> level = generation.GenerateGameBoard(success);
        // The generator has moved its seed past the seeds that failed: the seed of this level.
        if (success && best.Offer(level, generation.seed, recent_, work)) break;
        if (!success && !failed) failed = level, failedSeed = generation.seed;
    }
    // The next level searches on from the last seed tried, not from the best: after a search that found no
    // good board, the seeds just past the best hold none either.
    best.MarkSeen(recent_);
    levelSeed_ = best.Level() ? best.Seed() : failedSeed;
    return best.Level() ? best.Level() : failed;
}
