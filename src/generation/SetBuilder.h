// Builds one set of generated levels from a seed and a theme, one level per frame, easiest first.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "generation/GenTheme.h"

#include <memory>

// Generates with the generator it is given, which outlives it.
class SetBuilder : public Singleton<SetBuilder> {
public:
    explicit SetBuilder(Generation& generation) : generation_(generation) {}

    static constexpr int kSeedIncrease = 333;
    // Levels kept per set; the easiest are dropped beyond it.
    static constexpr int kMaxStageLevel = 25;

    // A level whose theme fails from its seed is generated again from seed + FAILED_SEED_STEP (past the
    // seeds the theme tries itself), up to MAX_FAILED_RETRIES times.
    static constexpr int kFailedSeedStep = GenTheme::kMaxGenerationAttempts;
    static constexpr int kMaxFailedRetries = 8;

    int activeSeed = 0;

    // One finished level of the theme from the seed on, or nullptr (logged) when every retry failed.
    static std::shared_ptr<BoardLayout> GenerateLevel(const GenTheme& theme, int seed, Generation& gen);

    // A routine generating levels_to_create levels of the theme from seed on, one per frame, calling
    // levelCreatedCallback after each (false for a level left out because no retry could generate it).
    // When it ends, result holds the finished set sorted by
    // difficulty (result must outlive the routine; the awaiting caller's local does).
    Routine CreateStage(int seed, GenTheme theme, BoolDelegate levelCreatedCallback, int levelsToCreate,
                        std::shared_ptr<Stage>& result);

    static int CompareLevelByDifficulty(const BoardLayout* a, const BoardLayout* b);
    // Sorts by ascending difficulty (ties keep generation order) and drops the easiest beyond 25.
    static void SortAndTrim(std::vector<std::shared_ptr<BoardLayout>>& levels);

private:
    Generation& generation_;
};
