// Solver speed on the shipped campaign: the whole file (solution and a uniqueness count to 2 per level),
// each set on its own, and the level that takes the most search.
#include "campaign/CampaignFile.h"
#include "campaign/Solver.h"

#include <benchmark/benchmark.h>

namespace {

const GameProgression& Campaign() {
    static const GameProgression campaign = [] {
        GameProgression p;
        std::string error;
        LoadCampaign(CampaignFile::DefaultPath(), p, error);
        return p;
    }();
    return campaign;
}

void SolveStage(const Stage& stage, benchmark::State& state) {
    for (const auto& level : stage._Levels) {
        const SolverResult r = Solver::Solve(*level, 2);
        if (!r.solvable) state.SkipWithError("a level of the campaign has no solution");
        benchmark::DoNotOptimize(r.solution_count);
    }
}

void BM_SolveWholeCampaign(benchmark::State& state) {
    const GameProgression& c = Campaign();
    if (c.Length() == 0) state.SkipWithError("campaign file missing or broken");
    for (auto _ : state)
        for (const auto& stage : c._Stages) SolveStage(*stage, state);
    state.SetItemsProcessed(state.iterations() * c.Length() * CampaignFile::LEVELS_PER_SET);
}
BENCHMARK(BM_SolveWholeCampaign)->Unit(benchmark::kMillisecond);

void BM_SolveSet(benchmark::State& state) {
    const Stage* stage =
        Campaign().Length() > state.range(0) ? Campaign()._Stages[size_t(state.range(0))].get() : nullptr;
    if (!stage) {
        state.SkipWithError("campaign file missing or broken");
        return;
    }
    state.SetLabel(stage->stage_id);
    for (auto _ : state) SolveStage(*stage, state);
}
BENCHMARK(BM_SolveSet)->DenseRange(0, 25)->Unit(benchmark::kMicrosecond);

void BM_SolveHardestLevel(benchmark::State& state) {
    const BoardLayout* hardest = nullptr;
    uint64_t most = 0;
    std::string name;
    for (const auto& stage : Campaign()._Stages)
        for (size_t i = 0; i < stage->_Levels.size(); ++i) {
            const SolverResult r = Solver::Solve(*stage->_Levels[i], 2);
            if (r.nodes > most)
                most = r.nodes, hardest = stage->_Levels[i].get(),
                name = stage->stage_id + ":" + std::to_string(i + 1);
        }
    if (!hardest) {
        state.SkipWithError("campaign file missing or broken");
        return;
    }
    state.SetLabel(name + ", " + std::to_string(most) + " moves");
    for (auto _ : state) benchmark::DoNotOptimize(Solver::Solve(*hardest, 2).nodes);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

} // namespace
