// Builds one set of generated levels from a seed and a theme, one level per frame, easiest first.
#pragma once
#include "board/BoardData.h"
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "generation/GenTheme.h"
#include "generation/LevelVetting.h"

#include <memory>

// Generates with the generator it is given, which outlives it.
class SetBuilder : public Singleton<SetBuilder> {
public:
    explicit SetBuilder(Generation& generation) : generation_(generation) {}

    static constexpr int kSeedIncrease = 333;
    // Levels kept per set; the easiest are dropped beyond it.
    static constexpr int kMaxStageLevel = 25;

    // A level whose theme fails from its seed, or gives a board with several solutions or one already in
    // the day's sets, is generated again from seed + kFailedSeedStep (past the seeds the theme tries
    // itself), and so on, kMaxTries seeds in all: fewer than kSeedIncrease apart, so the tries of one
    // level never reach the seeds of the next.
    static constexpr int kFailedSeedStep = GenTheme::kMaxGenerationAttempts;
    static constexpr int kMaxTries = 40;
    // The work (LevelVetting's units) one day's tries may take in all, about 150 ms of one core: the slowest
    // day stays well within what the loading bar may take.
    static constexpr uint64_t kDayWork = 1200000;

    int activeSeed = 0;

    // One finished level of the theme from the seed on: the first try with one solution and a board not in
    // `seen`, or else the best try (a fresh board first) of those its share of the budget paid for (one
    // try at least); its board joins `seen`. nullptr (logged) when no try could generate a level.
    static std::shared_ptr<BoardLayout> GenerateLevel(const GenTheme& theme, int seed, Generation& gen,
                                                      SeenBoards& seen, TryBudget& budget);

    // A routine generating levels_to_create levels of the theme from seed on, one per frame, calling
    // levelCreatedCallback after each (false for a level left out because no retry could generate it).
    // The boards of the day so far are in `seen`, and the set's join them; its tries come out of the day's
    // budget. When it ends, result holds the finished set sorted by difficulty (result, seen and budget
    // must outlive the routine; the awaiting caller's locals do).
    Routine CreateStage(int seed, GenTheme theme, BoolDelegate levelCreatedCallback, int levelsToCreate,
                        SeenBoards& seen, TryBudget& budget, std::shared_ptr<Stage>& result);

    static int CompareLevelByDifficulty(const BoardLayout* a, const BoardLayout* b);
    // Sorts by ascending difficulty (ties keep generation order) and drops the easiest beyond 25.
    static void SortAndTrim(std::vector<std::shared_ptr<BoardLayout>>& levels);

private:
    Generation& generation_;
};
