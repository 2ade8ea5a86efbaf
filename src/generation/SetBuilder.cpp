// Generating the levels of one set over frames and ordering them by difficulty.
#include "generation/SetBuilder.h"

#include "engine/Log.h"
#include "generation/Generation.h"

#include <algorithm>
#include <string>

std::shared_ptr<BoardLayout> SetBuilder::GenerateLevel(const GenTheme& theme, int seed, Generation& gen,
                                                       SeenBoards& seen, TryBudget& budget) {
    // A failed layout is never shown, and a board worth less is shown only when no try gave better: the
    // level moves on to the seeds after the ones the theme tried, the same way on every machine, so the
    // day's sets stay the same for every player.
    LevelVetting::BestTry best;
    const uint64_t share = budget.TakeShare();
    uint64_t spent = 0;
    for (int retry = 0; retry < kMaxTries && (retry == 0 || spent < share); ++retry) {
        bool success = false;
        const uint64_t movesBefore = gen.movesMade;
        const int trySeed = seed + retry * kFailedSeedStep;
        std::shared_ptr<BoardLayout> layout = theme.GenerateBoard(trySeed, gen, success);
        spent += gen.movesMade - movesBefore + LevelVetting::kTryWork;
        if (success && layout && best.Offer(layout, trySeed, seen, spent)) break;
    }
    if (spent < share) budget.Return(share - spent);
    if (!best.Level()) {
        Log::Error("No level could be generated from seed " + std::to_string(seed) +
                   "; the set goes without it.");
        return nullptr;
    }
    best.MarkSeen(seen);
    return best.Level();
}

Routine SetBuilder::CreateStage(int seed, GenTheme theme, BoolDelegate levelCreatedCallback,
                                int levelsToCreate, SeenBoards& seen, TryBudget& budget,
                                std::shared_ptr<Stage>& result) {
    activeSeed = seed;
    auto stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<BoardLayout>> levels;
    for (int i = 0; i < levelsToCreate; ++i) {
        std::shared_ptr<BoardLayout> layout = GenerateLevel(theme, activeSeed, generation_, seen, budget);
        if (layout) levels.push_back(layout);
        activeSeed += kSeedIncrease;
        levelCreatedCallback.Invoke(layout != nullptr);
        co_await Wait::EndOfFrame();
    }
    SortAndTrim(levels);
    stage->levels = std::move(levels);
    stage->rewardCount = theme.rewardCount;
    result = stage;
    co_await Wait::NextFrame();
}

int SetBuilder::CompareLevelByDifficulty(const BoardLayout* a, const BoardLayout* b) {
    if (!a || !b) return 0;
    return a->difficulty < b->difficulty ? -1 : (a->difficulty > b->difficulty ? 1 : 0);
}

void SetBuilder::SortAndTrim(std::vector<std::shared_ptr<BoardLayout>>& levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return CompareLevelByDifficulty(a.get(), b.get()) < 0;
    });
    if (levels.size() > size_t(kMaxStageLevel)) levels.erase(levels.begin(), levels.end() - kMaxStageLevel);
}
