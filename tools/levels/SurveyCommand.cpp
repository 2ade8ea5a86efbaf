// tavo-levels survey: runs the solver (one solution and a uniqueness count to 2) on every board the
// daily schedule and the random-level buttons give over a run of days and seeds, and lists the dearest.
#include "Commands.h"

#include "campaign/BoardSurvey.h"
#include "campaign/Solver.h"
#include "generation/LevelText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// A board is too dear when its solve takes more decisions than this: 50 ms of one core at the dearest
// rate the survey shows (about 1.4 us a decision). Decisions, unlike any clock, do not change with how busy
// the machine is, so the verdict is the same on every run.
constexpr uint64_t kDecisionBudget = 35000;

// The processor time this thread has used, in milliseconds: what a solve costs, without the time other
// programs held the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Timed {
    double ms;
    uint64_t decisions;
    std::string name;
    BoardLayout level;
};

// Dearest first, by decisions (the same on every run), then by processor time.
bool Dearer(const Timed& a, const Timed& b) {
    return a.decisions != b.decisions ? a.decisions > b.decisions : a.ms > b.ms;
}

int Survey(const std::vector<std::string>& args) {
    LocalDate from{2027, 1, 1};
    int days = 365, random = 10000, slowest = 10;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = i + 1 < args.size();
        if (a == "--from" && valued) {
            const auto d = LocalDate::Parse(args[++i]);
            if (!d) {
                std::fprintf(stderr, "survey: --from needs a date YYYY-MM-DD, not '%s'\n", args[i].c_str());
                return 2;
            }
            from = *d;
        } else if ((a == "--days" || a == "--random" || a == "--slowest") && valued) {
            int& target = a == "--days" ? days : a == "--random" ? random : slowest;
            uint64_t n = 0;
            if (!ParseCount(args[++i], n) || n > 100000) {
                std::fprintf(stderr, "survey: %s needs a whole number from 0 to 100000, not '%s'\n",
                             a.c_str(), args[i].c_str());
                return 2;
            }
            target = int(n);
        } else {
            std::fprintf(stderr, "survey: unexpected argument '%s'\n", a.c_str());
            return 2;
        }
    }
    std::vector<Timed> all;
    int over = 0;
    auto visit = [&](const std::string& name, const BoardLayout& level) {
        const double t0 = ThreadCpuMs();
        const SolverResult r = Solver::Solve(level, 2);
        const double ms = ThreadCpuMs() - t0;
        over += r.nodes > kDecisionBudget;
        all.push_back({ms, r.nodes, name, level});
        // Only the dearest are kept with their boards.
        if (all.size() > size_t(4 * std::max(slowest, 1) + 64)) {
            std::nth_element(all.begin(), all.begin() + slowest, all.end(), Dearer);
            all.resize(size_t(slowest));
        }
    };
    int dailyCount = 0, randomCount = 0;
    double dailyMs = 0, randomMs = 0;
    const auto count = [&](int& n, double& total) {
        return [&, visit](const std::string& name, const BoardLayout& level) {
            const double t0 = ThreadCpuMs();
            visit(name, level);
            total += ThreadCpuMs() - t0;
            ++n;
        };
    };
    BoardSurvey::ForEachDailyBoard(from, days, count(dailyCount, dailyMs));
    BoardSurvey::ForEachRandomButtonBoard(random, count(randomCount, randomMs));
    std::sort(all.begin(), all.end(), Dearer);
    if (all.size() > size_t(slowest)) all.resize(size_t(slowest));
    std::printf("daily boards %d (%d days from %s, both orientations): %.1f ms of processor solving\n",
                dailyCount, days, from.ToString().c_str(), dailyMs);
    std::printf("random-button boards %d: %.1f ms of processor solving\n", randomCount, randomMs);
    std::printf("boards over %llu decisions: %d\n", static_cast<unsigned long long>(kDecisionBudget), over);
    for (const Timed& t : all) {
        std::printf("# %s: %.2f ms, %llu decisions\n", t.name.c_str(), t.ms,
                    static_cast<unsigned long long>(t.decisions));
        std::fputs(LevelText::FormatLevel(t.level).c_str(), stdout);
    }
    return over ? 1 : 0;
}

const CommandRegistrar
    kRegister("survey",
              "survey [--from DATE] [--days N] [--random N] [--slowest N]   run the solver "
              "on the daily and random-button boards, list the dearest",
              Survey);

} // namespace
