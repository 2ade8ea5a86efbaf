// Solver speed (one solution and a uniqueness count to 2) on the shipped campaign, on the slowest boards
// found among a year of daily sets and the random-level buttons, and on a whole year of daily sets.
#include "board/Solver.h"
#include "campaign/BoardSurvey.h"
#include "campaign/CampaignFile.h"

#include <benchmark/benchmark.h>

namespace {

const GameProgression& Campaign() {
    static const GameProgression kCampaign = [] {
        GameProgression p;
        std::string error;
        LoadCampaign(CampaignFile::DefaultPath(), p, error);
        return p;
    }();
    return kCampaign;
}

void SolveStage(const Stage& stage, benchmark::State& state) {
    for (const auto& level : stage.levels) {
        const SolverResult r = Solver::Solve(*level, 2);
        if (!r.solvable) state.SkipWithError("a level of the campaign has no solution");
        benchmark::DoNotOptimize(r.solutionCount);
    }
}

void BmSolveWholeCampaign(benchmark::State& state) {
    const GameProgression& c = Campaign();
    if (c.Length() == 0) state.SkipWithError("campaign file missing or broken");
    for (auto _ : state)
        for (const auto& stage : c.stages) SolveStage(*stage, state);
    state.SetItemsProcessed(state.iterations() * c.Length() * CampaignFile::kLevelsPerSet);
}
BENCHMARK(BmSolveWholeCampaign)->Unit(benchmark::kMillisecond);

void BmSolveSet(benchmark::State& state) {
    const Stage* stage =
        Campaign().Length() > state.range(0) ? Campaign().stages[size_t(state.range(0))].get() : nullptr;
    if (!stage) {
        state.SkipWithError("campaign file missing or broken");
        return;
    }
    state.SetLabel(stage->stageId);
    for (auto _ : state) SolveStage(*stage, state);
}
BENCHMARK(BmSolveSet)->DenseRange(0, 25)->Unit(benchmark::kMicrosecond);

// Slow boards: the first two took the depth-first path search this solver replaced 7 to 10 s (92 and 70
// million moves; 4 x 8 boards with 10 nodes each), the next two were its slowest after those; the rest
// were the slowest for this solver or an earlier form of it that `tavo-levels survey` found over the daily
// sets of 2026 to 2029 in both orientations and 10,000 random-button levels.
const char* const kSlowBoards[] = {
    "daily 2027-10-29 landscape DA:19", "daily 2027-06-06 portrait DC:24",
    "daily 2027-01-17 landscape DC:17", "daily 2027-10-29 landscape DA:25",
    "daily 2027-01-08 landscape DA:23", "daily 2026-01-03 landscape DC:22",
    "daily 2028-10-20 portrait DA:14",  "daily 2029-04-20 portrait DA:20",
    "daily 2027-10-01 landscape DA:17", "daily 2028-12-23 portrait DC:23",
    "daily 2028-01-14 landscape DA:19",
};

void BmSolveSlowBoard(benchmark::State& state) {
    const std::string name = kSlowBoards[state.range(0)];
    BoardLayout level;
    if (!BoardSurvey::FindBoard(name, level)) {
        state.SkipWithError(("no board " + name).c_str());
        return;
    }
    uint64_t decisions = 0;
    for (auto _ : state) {
        const SolverResult r = Solver::Solve(level, 2);
        if (!r.complete || !r.solvable) state.SkipWithError("the board was not settled");
        decisions = r.nodes;
    }
    state.SetLabel(name + ", " + std::to_string(decisions) + " decisions");
}
BENCHMARK(BmSolveSlowBoard)->DenseRange(0, int(std::size(kSlowBoards)) - 1)->Unit(benchmark::kMillisecond);

// Every board of a year of daily sets, both orientations, generated once before timing.
const std::vector<BoardLayout>& DailyYear() {
    static const std::vector<BoardLayout> kBoards = [] {
        std::vector<BoardLayout> all;
        BoardSurvey::ForEachDailyBoard({2027, 1, 1}, 365,
                                       [&](const std::string&, const BoardLayout& l) { all.push_back(l); });
        return all;
    }();
    return kBoards;
}

void BmSolveDailyYear(benchmark::State& state) {
    const std::vector<BoardLayout>& boards = DailyYear();
    for (auto _ : state)
        for (const BoardLayout& l : boards) benchmark::DoNotOptimize(Solver::Solve(l, 2).solutionCount);
    state.SetItemsProcessed(state.iterations() * int64_t(boards.size()));
    state.SetLabel(std::to_string(boards.size()) + " boards of 2027");
}
BENCHMARK(BmSolveDailyYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
