// tavo-levels validate: checks that every level of a file is well formed and solvable, prints each
// level's effort and summarises each set; a campaign file (with set headers) must also follow the
// campaign's design rules.
#include "Commands.h"

#include "board/Solver.h"
#include "campaign/CampaignFile.h"
#include "campaign/CampaignRules.h"
#include "campaign/Depth.h"
#include "campaign/Difficulty.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Solves the levels of a file one by one, prints a line for each and gathers figures per set,
// which feed the summary table and then the campaign checks. A level that is malformed, undecided
// or unsolvable is left out of its set's figures but makes the run fail. Summaries are kept in the
// same order as the file's sets, and later loops pair the two by index. The rule checks come last
// because they need the efforts of all the sets.
struct SetSummary {
    // levels counts just the solved ones, so levels plus failed is the size of the set.
    int levels = 0, unique = 0, failed = 0, forced = 0;
    // Minima start high and maxima at 0 so that the first level added sets both ends. A minimum's
    // start has to be no smaller than the values it will meet, or it would stay in the result.
    int wMin = 99, wMax = 0, hMin = 99, hMax = 0, kMin = 9, kMax = 0, nodeMin = 999, nodeMax = 0, pipsMax = 0;
    float dSum = 0;
    // Three parallel lists with one entry per solved level, in level order. The order matters: the
    // rank correlation is given the values alone, so position stands for level number.
    std::vector<double> efforts, steps, stuck;
};

struct Counts {
    int kinds = 0, nodes = 0, pipsMax = 0;
};

// For two TYPE1 cells, two TYPE3 cells and one MULTI cell with maxNumCrossing 2, this gives kinds
// 2, nodes 1 and pipsMax 2.
Counts CountCells(const BoardLayout& l) {
    Counts c;
    // Flags rather than a counter, so a type that appears in several cells counts once.
    bool kinds[3] = {};
    for (const BoardCell& cell : l.layout) {
        if (cell.type == CellType::MULTI)
            ++c.nodes, c.pipsMax = std::max(c.pipsMax, cell.maxNumCrossing);
        else if (cell.type >= CellType::TYPE1 && cell.type <= CellType::TYPE3)
            kinds[int(cell.type) - int(CellType::TYPE1)] = true;
    }
    c.kinds = int(kinds[0]) + int(kinds[1]) + int(kinds[2]);
    return c;
}

// Adds one solved level to its set. The layout, result, effort and depth must all belong to the
// same level; failed levels never get here.
void Add(SetSummary& s, const BoardLayout& l, const SolverResult& r, double effort,
         const Depth::Measure& depth) {
    const Counts c = CountCells(l);
    ++s.levels;
    s.wMin = std::min(s.wMin, l.sizeX), s.wMax = std::max(s.wMax, l.sizeX);
    s.hMin = std::min(s.hMin, l.sizeY), s.hMax = std::max(s.hMax, l.sizeY);
    s.kMin = std::min(s.kMin, c.kinds), s.kMax = std::max(s.kMax, c.kinds);
    s.nodeMin = std::min(s.nodeMin, c.nodes), s.nodeMax = std::max(s.nodeMax, c.nodes);
    s.pipsMax = std::max(s.pipsMax, c.pipsMax);
    s.dSum += l.difficulty;
    s.unique += r.Unique();
    // An exact comparison: only an effort of precisely 0 counts as forced.
    s.forced += effort == 0;
    s.efforts.push_back(effort);
    s.steps.push_back(depth.hardestStep);
    s.stuck.push_back(depth.stuckPoints);
}

// Gives "5" for 5 and 5, and "5-8" for 5 and 8.
std::string Range(int a, int b) {
    return a == b ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b);
}

// Returns 2 for bad arguments, 1 for an unreadable or empty file, a failed level or a broken rule,
// and 0 otherwise. Unlike solve, it counts an unsolvable level as a failure.
int Validate(const std::vector<std::string>& args) {
    std::string file;
    uint64_t budget = kDefaultSolveBudget;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--budget" && i + 1 < args.size()) {
            if (!ParseCount(args[++i], budget) || budget == 0) {
                std::fprintf(stderr, "validate: --budget needs a whole number of 1 or more, not '%s'\n",
                             args[i].c_str());
                return 2;
            }
        } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            std::fprintf(stderr, "validate: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "validate: expects one FILE\n");
        return 2;
    }
    std::string text, error;
    GameProgression sets;
    // The file is parsed only if reading it worked, so error holds the message of whichever step
    // failed.
    if (!CampaignFile::ReadText(file, text, error) || !CampaignFile::ParseLevelSets(text, sets, error)) {
        std::fprintf(stderr, "validate: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    int levelCount = 0;
    for (const auto& stage : sets.stages) levelCount += stage->LevelCount();
    // Without this check, a file with no levels would pass as all valid.
    if (levelCount == 0) {
        std::fprintf(stderr, "validate: %s: holds no levels\n", file.c_str());
        return 1;
    }
    // The first set decides: if it has an id, the whole file is held to the campaign rules.
    const bool campaign = !sets.stages.empty() && !sets.stages[0]->stageId.empty();
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    uint64_t slowest = 0;
    std::string slowestName;
    double slowestMs = 0;
    std::vector<SetSummary> summaries;
    for (const auto& stage : sets.stages) {
        // Added even for a set without levels, to keep the indexes matched with sets.stages. The
        // reference is used only until the next emplace_back, which may move the elements.
        SetSummary& s = summaries.emplace_back();
        for (int i = 0; i < stage->LevelCount(); ++i) {
            const BoardLayout& l = *stage->levels[size_t(i)];
            const std::string name =
                (stage->stageId.empty() ? "" : stage->stageId + ":") + std::to_string(i + 1);
            const auto t0 = std::chrono::steady_clock::now();
            const SolverResult r = Solver::Solve(l, 2, budget);
            // Times the solver alone; the effort and depth measures below are not included.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // The order matters: solvable says nothing final about a level that is malformed or
            // whose search was cut short.
            const char* failure = r.malformed   ? "malformed"
                                  : !r.complete ? "undecided"
                                  : !r.solvable ? "unsolvable"
                                                : nullptr;
            if (failure) {
                std::printf("%-5s %dx%d  %s", name.c_str(), l.sizeX, l.sizeY, failure);
                if (r.malformed) std::printf(": %s", r.error.c_str());
                if (!r.malformed && !r.complete)
                    std::printf(" after %llu decisions (--budget)", static_cast<unsigned long long>(r.nodes));
                std::printf("\n");
                ++failures;
                ++s.failed;
                continue;
            }
            // Slowest means most decisions, not most time, and the time kept is that of the same
            // level. On a tie the earlier level stays.
            if (r.nodes > slowest) slowest = r.nodes, slowestName = name, slowestMs = ms;
            const Difficulty::Measure m = Difficulty::Of(l);
            // Depth follows the one way through a level; with several there is no wrong way to refute.
            const Depth::Measure d = r.Unique() ? Depth::Of(l) : Depth::Measure{0, 0, 0, false};
            const Counts c = CountCells(l);
            std::printf("%-5s %dx%d  kinds %d  nodes %2d  pips %d  %-8s  decisions %6llu  effort %.1f%s  "
                        "depth %d%s, %d stuck\n",
                        name.c_str(), l.sizeX, l.sizeY, c.kinds, c.nodes, c.pipsMax,
                        r.Unique() ? "unique" : "2+", static_cast<unsigned long long>(r.nodes), m.effort,
                        m.settled ? "" : " (at least)", d.hardestStep,
                        !d.settled        ? " (unsettled)"
                        : d.lookahead > 1 ? " (two assumptions)"
                                          : "",
                        d.stuckPoints);
            // A level with several solutions is added with depth figures of 0, and these count in
            // the set's depth and stuck medians.
            Add(s, l, r, m.effort, d);
        }
    }
    std::printf("\nset  levels  size     kinds  nodes  pips  difficulty  unique  forced  effort median "
                "(min-max)  rank corr  depth median (max)  stuck median\n");
    for (size_t i = 0; i < summaries.size(); ++i) {
        const SetSummary& s = summaries[i];
        // For a set with no solved level both iterators are the end of the list, so they are
        // dereferenced below only after an empty test.
        const auto [lo, hi] = std::minmax_element(s.efforts.begin(), s.efforts.end());
        char depth[32];
        // The 0 is converted to double because the other branch is a double, which is what %.0f
        // needs.
        std::snprintf(depth, sizeof depth, "%.0f (%.0f)", CampaignRules::Median(s.steps),
                      s.steps.empty() ? 0 : *std::max_element(s.steps.begin(), s.steps.end()));
        std::printf("%-4s %3d     %-8s %-6s %-6s %-4d  %9.2f   %2d/%-3d %3d     %8.1f (%.1f-%.1f)  %9.2f  "
                    "%-18s  %5.0f\n",
                    sets.stages[i]->stageId.empty() ? "-" : sets.stages[i]->stageId.c_str(), s.levels,
                    (Range(s.wMin, s.wMax) + "x" + Range(s.hMin, s.hMax)).c_str(),
                    Range(s.kMin, s.kMax).c_str(), Range(s.nodeMin, s.nodeMax).c_str(), s.pipsMax,
                    s.levels ? double(s.dSum) / s.levels : 0.0, s.unique, s.levels, s.forced,
                    CampaignRules::Median(s.efforts), s.efforts.empty() ? 0 : *lo,
                    s.efforts.empty() ? 0 : *hi, CampaignRules::RankCorrelation(s.efforts), depth,
                    CampaignRules::Median(s.stuck));
    }
    // Covers solving, measuring and printing, but not reading the file or the rule checks that
    // follow.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Near copies are looked for in any file; the other rules apply to a campaign only.
    std::vector<std::string> problems = CampaignRules::FindNearCopies(sets);
    if (campaign) {
        std::string why;
        GameProgression checked;
        // The text is parsed a second time just for the campaign reader's verdict: checked is
        // dropped and only the error is kept.
        if (!CampaignFile::ParseCampaign(text, checked, why)) problems.push_back(why);
        for (const std::string& p : CampaignRules::CheckShape(sets)) problems.push_back(p);
        std::vector<std::vector<double>> efforts;
        double sum = 0;
        int counted = 0;
        for (size_t i = 0; i < summaries.size(); ++i) {
            efforts.push_back(summaries[i].efforts);
            // The comma keeps both updates under the if. Earlier sets still pass their efforts to
            // CheckEffort but stay out of the mean.
            if (int(i) >= CampaignRules::kFirstPuzzleSet)
                sum += CampaignRules::RankCorrelation(summaries[i].efforts), ++counted;
        }
        // Avoids dividing by zero when the file has no sets that far on. The letter is counted
        // from 'A', so index 1 would print as B.
        if (counted)
            std::printf("mean rank correlation of effort with level number from set %c on: %.2f\n",
                        char('A' + CampaignRules::kFirstPuzzleSet), sum / counted);
        for (const std::string& p : CampaignRules::CheckEffort(sets, efforts)) problems.push_back(p);
    }
    for (const std::string& p : problems) std::printf("problem: %s\n", p.c_str());
    std::printf("%d levels in %.2f s; slowest %s (%llu decisions, %.1f ms); %s", levelCount, seconds,
                slowestName.c_str(), static_cast<unsigned long long>(slowest), slowestMs,
                failures + int(problems.size()) ? "FAILED\n" : "all valid\n");
    // The sum is taken before the ?: applies, so a broken rule fails the run even when every level
    // solved.
    return failures + int(problems.size()) ? 1 : 0;
}

// Another kRegister exists in the solve command; the unnamed namespaces keep the two apart.
const CommandRegistrar
    kRegister("validate",
              "validate FILE [--budget DECISIONS]   check levels are well formed and solvable, "
              "print each level's effort, summarise sets",
              Validate);

} // namespace
