// Generating the levels of one set over frames and ordering them by difficulty.
#include "generation/StageCreator.h"

#include "engine/Log.h"
#include "generation/Generation.h"

#include <algorithm>
#include <string>

std::shared_ptr<BoardLayout> StageCreator::GenerateLevel(const GenTheme& a_theme, int a_Seed,
                                                         Generation& gen) {
    // A failed layout is never shown: the level moves on to the seeds after the ones the theme tried,
    // the same way on every machine, so the day's sets stay the same for every player.
    for (int retry = 0; retry <= MAX_FAILED_RETRIES; ++retry) {
        bool success = false;
        std::shared_ptr<BoardLayout> layout =
            a_theme.GenerateBoard(a_Seed + retry * FAILED_SEED_STEP, gen, success);
        if (success && layout) return layout;
    }
    Log::Error("No level could be generated from seed " + std::to_string(a_Seed) +
               "; the set goes without it.");
    return nullptr;
}

Routine StageCreator::CreateStage(int a_Seed, GenTheme a_theme, BoolDelegate levelCreatedCallback,
                                  int levels_to_create, std::shared_ptr<Stage>& a_Result) {
    _active_seed = a_Seed;
    auto stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<BoardLayout>> levels;
    for (int i = 0; i < levels_to_create; ++i) {
        std::shared_ptr<BoardLayout> layout = GenerateLevel(a_theme, _active_seed, *Generation::Instance());
        if (layout) levels.push_back(layout);
        _active_seed += SEED_INCREASE;
        levelCreatedCallback.Invoke(layout != nullptr);
        co_await Wait::EndOfFrame();
    }
    SortAndTrim(levels);
    stage->_Levels = std::move(levels);
    stage->reward_count = a_theme.reward_count;
    a_Result = stage;
    co_await Wait::NextFrame();
}

int StageCreator::CompareLevelByDifficulty(const BoardLayout* a, const BoardLayout* b) {
    if (!a || !b) return 0;
    return a->difficulty < b->difficulty ? -1 : (a->difficulty > b->difficulty ? 1 : 0);
}

void StageCreator::SortAndTrim(std::vector<std::shared_ptr<BoardLayout>>& levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return CompareLevelByDifficulty(a.get(), b.get()) < 0;
    });
    if (levels.size() > size_t(MAX_STAGE_LEVEL)) levels.erase(levels.begin(), levels.end() - MAX_STAGE_LEVEL);
}
