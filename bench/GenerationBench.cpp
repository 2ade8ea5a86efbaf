// Generation speed: one level of each built-in theme, whole days of daily sets as the game makes them, and
// the levels of the random-level buttons' runs.
#include "generation/GenTheme.h"
#include "generation/Generation.h"
#include "generation/GenerationReport.h"
#include "generation/RandomLevelSettings.h"
#include "generation/RandomRun.h"
#include "generation/SetBuilder.h"
#include "generation/ThemeList.h"

#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The processor time this thread has used, in milliseconds: what generating cost, without the time other
// programs held the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

const ThemeList& Themes() {
    static const ThemeList kList = [] {
        ThemeList l;
        l.InitLocalThemes();
        return l;
    }();
    return kList;
}

// Monday 21 to Sunday 27 December 2026, by day id.
LocalDate WeekDay(int dayId) {
    return LocalDate{2026, 12, 21 + dayId};
}

// One level of a theme per iteration, the seeds stepping as in a daily set; reports the slowest level.
void BmThemeLevel(benchmark::State& state) {
    const GenTheme& theme = Themes().themes[size_t(state.range(0))];
    GenerationReport::OrientationScope orientation(state.range(1) != 0);
    Log::SetEcho(false);
    Generation gen;
    int seed = 27122026;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto level = theme.GenerateBoard(seed, gen);
        slowest = std::max(slowest, Ms(start));
        benchmark::DoNotOptimize(level);
        seed += SetBuilder::kSeedIncrease;
    }
    Log::SetEcho(true);
    state.counters["slowest_level_ms"] = slowest;
}

// Every set of one weekday's daily levels, generated frame by frame through the daily schedule.
void BmDailyDay(benchmark::State& state) {
    const LocalDate date = WeekDay(int(state.range(0)));
    const bool landscape = state.range(1) != 0;
    Log::SetEcho(false);
    int levels = 0;
    for (auto _ : state) {
        auto result = GenerationReport::RunDaily(date, landscape);
        levels = 0;
        for (const auto& s : result.progression->stages) levels += s->LevelCount();
        benchmark::DoNotOptimize(result);
    }
    Log::SetEcho(true);
    state.counters["levels"] = levels;
}

// The 364 days from 21 December 2026 once each: the slowest whole day and the mean, in processor time
// (and the slowest in wall time, which other programs on the machine can stretch).
void BmDailyYear(benchmark::State& state) {
    const bool landscape = state.range(0) != 0;
    Log::SetEcho(false);
    double slowest = 0, slowestWall = 0, total = 0;
    std::string slowestDate;
    for (auto _ : state) {
        std::chrono::sys_days day = std::chrono::sys_days{std::chrono::year{2026} / 12 / 21};
        for (int i = 0; i < 364; ++i, day += std::chrono::days{1}) {
            const std::chrono::year_month_day ymd{day};
            const LocalDate date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            benchmark::DoNotOptimize(GenerationReport::RunDaily(date, landscape));
            const double ms = ThreadCpuMs() - cpuStart;
            slowestWall = std::max(slowestWall, Ms(start));
            total += ms;
            if (ms > slowest) {
                slowest = ms;
                slowestDate = date.ToString();
            }
        }
    }
    Log::SetEcho(true);
    state.counters["slowest_day_ms"] = slowest;
    state.counters["slowest_day_wall_ms"] = slowestWall;
    state.counters["mean_day_ms"] = total / (364.0 * double(state.iterations()));
    state.SetLabel("slowest " + slowestDate);
}

// The levels of one random-level button's run as level play makes them, one per iteration: the mean and
// the slowest level, which the player waits for when the level opens.
void BmRandomRunLevel(benchmark::State& state) {
    const int button = int(state.range(0));
    GenerationReport::OrientationScope orientation(state.range(1) != 0);
    Log::SetEcho(false);
    Generation gen;
    kRandomLevelButtons[button].ApplyTo(gen);
    gen.maxMulti = -1;
    gen.seed = 0;
    RandomRun run;
    double slowest = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        benchmark::DoNotOptimize(run.Next(gen));
        slowest = std::max(slowest, ThreadCpuMs() - start);
    }
    Log::SetEcho(true);
    state.counters["slowest_level_ms"] = slowest;
}
} // namespace

BENCHMARK(BmThemeLevel)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"theme", "landscape"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BmDailyDay)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->ArgNames({"day", "landscape"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BmDailyYear)->Arg(0)->Arg(1)->ArgName("landscape")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BmRandomRunLevel)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"button", "landscape"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);
