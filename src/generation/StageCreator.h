// Builds one set of generated levels from a seed and a theme, one level per frame, easiest first.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/MonoSingleton.h"
#include "engine/Routine.h"
#include "generation/GenTheme.h"

#include <memory>

class StageCreator : public MonoSingleton<StageCreator> {
public:
    static constexpr int SEED_INCREASE = 333;
    // Levels kept per set; the easiest are dropped beyond it.
    static constexpr int MAX_STAGE_LEVEL = 25;

    // A level whose theme fails from its seed is generated again from seed + FAILED_SEED_STEP (past the
    // seeds the theme tries itself), up to MAX_FAILED_RETRIES times.
    static constexpr int FAILED_SEED_STEP = GenTheme::MaxGenerationAttempts;
    static constexpr int MAX_FAILED_RETRIES = 8;

    int _active_seed = 0;

    // One finished level of the theme from the seed on, or nullptr (logged) when every retry failed.
    static std::shared_ptr<BoardLayout> GenerateLevel(const GenTheme& a_theme, int a_Seed, Generation& gen);

    // A routine generating levels_to_create levels of the theme from a_Seed on, one per frame, calling
    // levelCreatedCallback after each (false for a level left out because no retry could generate it).
    // When it ends, a_Result holds the finished set sorted by
    // difficulty (a_Result must outlive the routine; the awaiting caller's local does).
    Routine CreateStage(int a_Seed, GenTheme a_theme, BoolDelegate levelCreatedCallback, int levels_to_create,
                        std::shared_ptr<Stage>& a_Result);

    static int CompareLevelByDifficulty(const BoardLayout* a, const BoardLayout* b);
    // Sorts by ascending difficulty (ties keep generation order) and drops the easiest beyond 25.
    static void SortAndTrim(std::vector<std::shared_ptr<BoardLayout>>& levels);
};
