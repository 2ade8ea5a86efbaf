// The play history of ten years of daily play: reading it at start, and the size of the file once bounded.
#include "progress/PlayHistory.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Every day of ten years: 25 daily levels of the first set solved and the set finished, three levels of
// the second left, and a campaign level: about 105,000 level lines and 3,650 set lines.
PlayHistory TenYears() {
    PlayHistory h;
    LocalDate day{2017, 1, 1};
    for (int d = 0; d < 3650; ++d) {
        const std::string first = PlayHistory::DailySetName(day, "DA"),
                          second = PlayHistory::DailySetName(day, "DB");
        for (int l = 0; l < 25; ++l)
            h.Add(LevelRecord{day, PlayMode::Daily, first, l + 1, true, 300 + l * 7, 0, l % 3});
        h.Add(SetRecord{day, PlayMode::Daily, first});
        for (int l = 0; l < 3; ++l) h.Add(LevelRecord{day, PlayMode::Daily, second, l + 1, false, 912, 1, 4});
        h.Add(LevelRecord{day, PlayMode::Campaign, "Q", d % 25 + 1, true, 455, 0, 0});
        day = day.AddDays(1);
    }
    return h;
}

void BmReadTenYearsUnbounded(benchmark::State& state) {
    const std::string text = TenYears().Format();
    for (auto _ : state) {
        int bad = 0;
        const PlayHistory h = PlayHistory::Parse(text, &bad);
        if (bad) state.SkipWithError("the history did not read back");
        benchmark::DoNotOptimize(h.Levels().size());
    }
    state.counters["lines"] = double(std::count(text.begin(), text.end(), '\n'));
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BmReadTenYearsUnbounded)->Unit(benchmark::kMillisecond);

void BmReadTenYearsAsKept(benchmark::State& state) {
    PlayHistory kept = TenYears();
    kept.Bound();
    const std::string text = kept.Format();
    for (auto _ : state) {
        const PlayHistory h = PlayHistory::Parse(text);
        benchmark::DoNotOptimize(h.Sets().size());
    }
    state.counters["lines"] = double(std::count(text.begin(), text.end(), '\n'));
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BmReadTenYearsAsKept)->Unit(benchmark::kMillisecond);

} // namespace
