// Hint speed: one hint on the campaign's largest board (from an empty board and from halfway through its
// solution), and one on every campaign level; a hint must answer within a frame.
#include "board/GameBoard.h"
#include "board/PathEngine.h"
#include "board/PathHint.h"
#include "board/Solver.h"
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

// The campaign level with the most cells, the last of them when several tie.
const BoardLayout* Largest() {
    const BoardLayout* largest = nullptr;
    for (const auto& stage : Campaign().stages)
        for (const auto& level : stage->levels)
            if (!largest || level->sizeX * level->sizeY >= largest->sizeX * largest->sizeY)
                largest = level.get();
    return largest;
}

// The drawing with the first half of every path of the solution drawn.
PathState Halfway(const BoardLayout& layout) {
    GameBoard board;
    board.InitLevel(layout);
    PathEngine engine(board);
    engine.Begin();
    const SolverResult solution = Solver::Solve(layout);
    for (const auto& path : solution.paths) {
        if (path.empty()) continue;
        engine.TouchDown(path[0]);
        for (size_t i = 1; i < path.size() / 2; ++i) engine.DragTo(path[i]);
        engine.Lift();
    }
    return engine.State();
}

void HintOn(const BoardLayout& layout, const PathState& drawing, benchmark::State& state) {
    const PathHint hint = PathHints::Find(layout, drawing);
    if (hint.answer != PathHint::Answer::Step) state.SkipWithError("no hint on a campaign level");
    benchmark::DoNotOptimize(hint.rest.data());
}

void BmHintLargestBoard(benchmark::State& state) {
    const BoardLayout* layout = Largest();
    if (!layout) {
        state.SkipWithError("campaign file missing or broken");
        return;
    }
    const PathState drawing = state.range(0) ? Halfway(*layout) : PathState{};
    state.SetLabel(std::to_string(layout->sizeX) + "x" + std::to_string(layout->sizeY) +
                   (state.range(0) ? " halfway" : " empty"));
    for (auto _ : state) HintOn(*layout, drawing, state);
}
BENCHMARK(BmHintLargestBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BmHintEveryCampaignLevel(benchmark::State& state) {
    if (Campaign().Length() == 0) state.SkipWithError("campaign file missing or broken");
    for (auto _ : state)
        for (const auto& stage : Campaign().stages)
            for (const auto& level : stage->levels) HintOn(*level, PathState{}, state);
    state.SetItemsProcessed(state.iterations() * Campaign().Length() * CampaignFile::kLevelsPerSet);
}
BENCHMARK(BmHintEveryCampaignLevel)->Unit(benchmark::kMillisecond);
} // namespace
