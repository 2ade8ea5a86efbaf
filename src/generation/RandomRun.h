// A run of random levels from one button: each level from the seeds after the last one's, generated again
// while its board has several solutions or is one of the run's last boards.
#pragma once
#include "board/BoardData.h"
#include "generation/LevelVetting.h"

#include <memory>

class Generation;

class RandomRun {
public:
    // A board is not shown again while it is among the run's last kMemory.
    static constexpr size_t kMemory = 50;
    // Seeds one level may try. The 4 x 6 button's boards have one solution about one time in 36, so this
    // many give one nearly always; a try costs about 0.1 ms.
    static constexpr int kMaxTries = 150;

    // The next level of the run from the generator's current settings, from the seed after the
    // generator's on: the first with one solution and a fresh board, or else the best of kMaxTries seeds.
    // The generator's seed is left on the last seed tried.
    std::shared_ptr<BoardLayout> Next(Generation& generation);
    // The seed the last level came from: the generator gives it again from that seed.
    int LevelSeed() const { return levelSeed_; }

private:
    SeenBoards recent_{kMemory};
    int levelSeed_ = 0;
};
