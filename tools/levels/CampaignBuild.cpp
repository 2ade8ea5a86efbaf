// tavo-levels build-campaign: designs the campaign's 26 sets with the generator, the solver and the
// effort measure, from a fixed plan and fixed seeds, so the file can be rebuilt and re-balanced.
#include "Commands.h"

#include "board/Solver.h"
#include "campaign/CampaignFile.h"
#include "campaign/CampaignRules.h"
#include "campaign/Difficulty.h"
#include "campaign/NearCopy.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "generation/Generation.h"
#include "generation/LevelText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// One set of the campaign: the idea it teaches, which every level must show, and the generator settings
// its levels are drawn from.
struct SetPlan {
    const char* idea;
    int wMin, wMax, hMin, hMax; // board size (portrait: width <= height)
    int kinds;                  // paths per level
    int lenMin, lenMax;         // steps per path
    int maxNumCrossing;         // most visits of one cell
    int multiMin, multiMax;     // nodes per level
    int needPips;               // every level has a node of this many pips (0: no such demand)
    int minDiagonals;           // diagonal steps the solution must take
    int maxDiagonals;           // and may take; negative: any number
    int pool;                   // candidates to gather before choosing 25
    int reward, seed;
};

// A to C teach the drawing, D to I add one element each, later sets grow the board, the paths and the
// nodes. The last sets draw from the largest pools, since only their hardest candidates are kept.
const SetPlan kPlan[CampaignRules::kStageCount] = {
    {"one path", 3, 4, 3, 5, 1, 2, 9, 1, 0, 0, 0, 0, 0, 60, 1, 1000},
    {"two paths", 3, 3, 3, 4, 2, 2, 6, 1, 0, 0, 0, 0, 0, 80, 1, 2000},
    {"diagonal steps", 3, 3, 4, 4, 2, 3, 6, 1, 0, 0, 0, 2, -1, 100, 2, 3000},
    {"a first node", 3, 3, 4, 4, 2, 4, 6, 2, 1, 1, 0, 0, -1, 150, 2, 4000},
    {"three kinds", 4, 4, 4, 4, 3, 3, 5, 1, 0, 0, 0, 0, -1, 150, 2, 5000},
    {"nodes and three kinds", 4, 4, 4, 4, 3, 3, 5, 2, 1, 2, 0, 0, -1, 150, 2, 7000},
    {"longer paths", 4, 4, 5, 5, 2, 7, 10, 2, 1, 2, 0, 0, -1, 150, 3, 8000},
    {"three-pip nodes", 4, 4, 5, 5, 2, 8, 11, 3, 1, 2, 3, 0, -1, 150, 3, 10000},
    {"three kinds, 4 x 5", 4, 4, 5, 5, 3, 4, 6, 2, 2, 2, 0, 0, -1, 150, 3, 9000},
    {"taller boards", 4, 4, 6, 6, 3, 5, 7, 2, 1, 3, 0, 0, -1, 150, 3, 11000},
    {"long paths, 4 x 6", 4, 4, 6, 6, 2, 10, 12, 3, 2, 3, 0, 0, -1, 150, 3, 12000},
    {"three kinds, 4 x 6", 4, 4, 6, 6, 3, 6, 8, 3, 2, 3, 0, 0, -1, 150, 4, 13000},
    {"wider boards", 5, 5, 5, 5, 3, 6, 8, 2, 2, 3, 0, 0, -1, 150, 4, 14000},
    {"three kinds, 5 x 6", 5, 5, 6, 6, 3, 7, 9, 3, 2, 4, 0, 0, -1, 200, 4, 15000},
    {"two long paths, 5 x 6", 5, 5, 6, 6, 2, 12, 15, 3, 2, 4, 0, 0, -1, 200, 4, 16000},
    {"4 x 7", 4, 4, 7, 7, 3, 8, 10, 3, 2, 4, 0, 0, -1, 200, 4, 17000},
    {"5 x 7", 5, 5, 7, 7, 3, 8, 10, 3, 3, 4, 0, 0, -1, 400, 4, 18000},
    {"four-pip nodes", 5, 5, 7, 7, 3, 9, 11, 4, 3, 5, 4, 0, -1, 250, 5, 19000},
    {"4 x 8", 4, 4, 8, 8, 3, 9, 11, 3, 3, 5, 0, 0, -1, 250, 5, 20000},
    {"5 x 8", 5, 5, 8, 8, 3, 10, 12, 3, 3, 5, 0, 0, -1, 250, 5, 21000},
    {"busy nodes, 5 x 8", 5, 5, 8, 8, 3, 11, 13, 4, 4, 6, 0, 0, -1, 300, 5, 22000},
    {"6 x 7", 6, 6, 7, 7, 3, 11, 13, 3, 4, 6, 0, 0, -1, 300, 5, 23000},
    {"6 x 8", 6, 6, 8, 8, 3, 12, 14, 3, 4, 6, 0, 0, -1, 400, 6, 24000},
    {"crowded 6 x 8", 6, 6, 8, 8, 3, 13, 15, 4, 5, 7, 0, 0, -1, 400, 6, 25000},
    {"more nodes, 6 x 8", 6, 6, 8, 8, 3, 13, 15, 4, 6, 8, 0, 0, -1, 500, 6, 26000},
    {"the last set", 6, 6, 8, 8, 3, 14, 16, 4, 5, 8, 0, 0, -1, 600, 6, 27000},
};

// Generation attempts per set at most.
constexpr int kMaxAttempts = 200000;
// Far above what any candidate needs (a few hundred decisions); a candidate beyond it is dropped.
constexpr uint64_t kDecisionBudget = 1000000;
// Each set's median effort must exceed the set before it by this share, where the candidates allow.
constexpr double kMedianRise = 0.05;

struct Candidate {
    std::shared_ptr<BoardLayout> level;
    NearCopy::Forms forms;
    double effort = 0;
};

int Diagonals(const SolverResult& r) {
    int n = 0;
    for (const auto& path : r.paths)
        for (size_t i = 1; i < path.size(); ++i)
            if (path[i].x != path[i - 1].x && path[i].y != path[i - 1].y) ++n;
    return n;
}

int CountCells(const BoardLayout& l, bool multi) {
    int n = 0;
    for (const BoardCell& c : l.layout) n += multi ? c.type == CellType::MULTI : c.type >= CellType::TYPE1;
    return n;
}

int CountKinds(const BoardLayout& l) {
    bool seen[3] = {};
    for (const BoardCell& c : l.layout)
        if (c.type >= CellType::TYPE1) seen[int(c.type) - int(CellType::TYPE1)] = true;
    return int(seen[0]) + int(seen[1]) + int(seen[2]);
}

// The board the first-level cursor demonstrates: one path from (0, 1) to (2, 1).
std::shared_ptr<BoardLayout> TutorialLevel() {
    auto l = std::make_shared<BoardLayout>();
    l->Reset({3, 3});
    l->At(0, 1) = BoardCell(CellType::TYPE1, true);
    l->At(1, 1) = BoardCell(CellType::TYPE1, false);
    l->At(2, 1) = BoardCell(CellType::TYPE1, true);
    l->difficulty = 4; // the generator's measure of a 2-step path: 1 + 3 cells
    return l;
}

bool HasNodeOf(const BoardLayout& l, int pips) {
    for (const BoardCell& c : l.layout)
        if (c.type == CellType::MULTI && c.maxNumCrossing == pips) return true;
    return false;
}

bool NearCopyOfAny(const Candidate& c, const std::vector<Candidate>& others) {
    const int limit = NearCopy::Limit(*c.level);
    for (const Candidate& o : others)
        if (NearCopy::Distance(c.forms, o.forms) <= limit) return true;
    return false;
}

// Draws candidates for one set: levels with one solution that show the set's idea, are near copies of no
// level chosen so far nor of each other, and (from the first puzzle set on) need at least one guess. The
// 25 chosen are spread evenly over the candidates' efforts, leaving out the easiest while the median would
// not rise enough over the set before, and are played in order of effort.
std::vector<Candidate> DesignSet(const SetPlan& plan, const std::vector<Candidate>& campaign, int setIndex,
                                 int fixedLevels, double lastMedian, int& attemptsUsed, int& poolSize) {
    Generation gen;
    RandomGenerator draws(plan.seed);
    std::vector<Candidate> pool;
    const int wanted = CampaignFile::kLevelsPerSet - fixedLevels;
    int attempt = 0;
    for (; attempt < kMaxAttempts && int(pool.size()) < plan.pool; ++attempt) {
        gen.sizex = draws.Range(plan.wMin, plan.wMax + 1);
        gen.sizey = draws.Range(plan.hMin, plan.hMax + 1);
        int* lengths[3] = {&gen.tavo1Length, &gen.tavo2Length, &gen.tavo3Length};
        for (int k = 0; k < 3; ++k)
            *lengths[k] = k < plan.kinds ? draws.Range(plan.lenMin, plan.lenMax + 1) : 0;
        gen.maxNumCrossing = plan.maxNumCrossing;
        gen.maxMulti = plan.multiMax;
        gen.shuffleTypes = true;
        gen.seed = plan.seed * 1000 + attempt;
        bool success = false;
        std::shared_ptr<BoardLayout> level = gen.GenerateGameBoard(success);
        if (!success) continue;
        // Boards stand upright on a portrait screen.
        if (level->sizeX < plan.wMin || level->sizeX > plan.wMax || level->sizeY < plan.hMin ||
            level->sizeY > plan.hMax || level->sizeX > level->sizeY)
            continue;
        const int multi = CountCells(*level, true);
        if (CountKinds(*level) != plan.kinds || multi < plan.multiMin || multi > plan.multiMax) continue;
        if (plan.needPips && !HasNodeOf(*level, plan.needPips)) continue;
        Candidate c{level, NearCopy::FormsOf(*level), 0};
        if (NearCopyOfAny(c, campaign) || NearCopyOfAny(c, pool)) continue;
        const SolverResult r = Solver::Solve(*level, 2, kDecisionBudget);
        const int diagonals = Diagonals(r);
        if (!r.Unique() || diagonals < plan.minDiagonals ||
            (plan.maxDiagonals >= 0 && diagonals > plan.maxDiagonals))
            continue;
        const Difficulty::Measure m = Difficulty::Of(*level);
        if (!m.settled || (setIndex >= CampaignRules::kFirstPuzzleSet && m.effort == 0)) continue;
        c.effort = m.effort;
        pool.push_back(std::move(c));
    }
    attemptsUsed = attempt;
    poolSize = int(pool.size());
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
        if (a.effort != b.effort) return a.effort < b.effort;
        return a.level->difficulty < b.level->difficulty;
    });
    auto spread = [&](const std::vector<Candidate>& from) {
        std::vector<Candidate> out;
        if (int(from.size()) <= wanted) return from;
        for (int i = 0; i < wanted; ++i)
            out.push_back(from[size_t(wanted == 1 ? 0 : i * (int(from.size()) - 1) / (wanted - 1))]);
        return out;
    };
    auto median = [](const std::vector<Candidate>& list) {
        std::vector<double> e;
        for (const Candidate& c : list) e.push_back(c.effort);
        return CampaignRules::Median(e);
    };
    if (int(pool.size()) >= wanted) {
        std::vector<double> top;
        for (size_t i = pool.size() - size_t(wanted); i < pool.size(); ++i) top.push_back(pool[i].effort);
        std::fprintf(stderr, "  candidates' effort: median %.1f, hardest %d median %.1f, max %.1f\n",
                     pool[pool.size() / 2].effort, wanted, CampaignRules::Median(top), pool.back().effort);
    }
    const double floor = lastMedian * (1 + kMedianRise);
    while (int(pool.size()) > wanted && median(spread(pool)) <= floor) pool.erase(pool.begin());
    return spread(pool);
}

std::string PlanText(const SetPlan& p) {
    auto range = [](int a, int b) {
        return a == b ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b);
    };
    std::string s = range(p.wMin, p.wMax) + " x " + range(p.hMin, p.hMax) + ", " + std::to_string(p.kinds) +
                    (p.kinds == 1 ? " path" : " paths") + " of " + range(p.lenMin, p.lenMax) + " steps, ";
    s += p.multiMax == 0 ? std::string("no nodes")
                         : range(p.multiMin, p.multiMax) + (p.multiMax == 1 ? " node" : " nodes") +
                               " of up to " + std::to_string(p.maxNumCrossing) + " pips";
    if (p.needPips) s += ", each with a " + std::to_string(p.needPips) + "-pip node";
    if (p.minDiagonals) s += ", at least " + std::to_string(p.minDiagonals) + " diagonal steps";
    if (p.maxDiagonals == 0) s += ", no diagonal steps";
    return s + ", up to " + std::to_string(p.pool) + " candidates, seed " + std::to_string(p.seed);
}

int BuildCampaign(const std::vector<std::string>& args) {
    std::string out = "-";
    int setCount = CampaignRules::kStageCount;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--sets" && i + 1 < args.size()) {
            uint64_t n = 0;
            if (!ParseCount(args[++i], n) || n < 1 || n > uint64_t(CampaignRules::kStageCount)) {
                std::fprintf(stderr, "build-campaign: --sets needs a whole number from 1 to %d, not '%s'\n",
                             CampaignRules::kStageCount, args[i].c_str());
                return 2;
            }
            setCount = int(n);
        } else {
            std::fprintf(stderr, "build-campaign: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    std::string text = "# The campaign: 26 sets of 25 levels. Built by `tavo-levels build-campaign --out "
                       "data/campaign.txt`;\n# change the plan in tools/levels/CampaignBuild.cpp and rebuild "
                       "rather than editing levels here.\n\n";
    std::vector<Candidate> campaign;
    int awarded = 0, failures = 0;
    double lastMedian = 0;
    for (int s = 0; s < setCount; ++s) {
        const auto start = std::chrono::steady_clock::now();
        const SetPlan& plan = kPlan[s];
        Stage stage;
        stage.stageId = std::string(1, char('A' + s));
        stage.rewardCount = plan.reward;
        // A set opens a little before every earlier set is done, so one hard set never blocks the way.
        stage.toUnlock = s < 3 ? awarded : awarded - s / 4;
        std::vector<Candidate> levels;
        if (s == 0) {
            const auto tutorial = TutorialLevel();
            levels.push_back({tutorial, NearCopy::FormsOf(*tutorial), Difficulty::Of(*tutorial).effort});
            campaign.push_back(levels.back());
        }
        int attempts = 0, poolSize = 0;
        for (Candidate& c : DesignSet(plan, campaign, s, int(levels.size()), lastMedian, attempts, poolSize))
            levels.push_back(std::move(c));
        std::vector<double> efforts;
        for (const Candidate& c : levels) {
            efforts.push_back(c.effort);
            if (s > 0 || c.level != levels.front().level) campaign.push_back(c);
        }
        const double median = CampaignRules::Median(efforts);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr,
                     "set %s: %zu levels from %d candidates (%d attempts), median effort %.1f, %.1f s\n",
                     stage.stageId.c_str(), levels.size(), poolSize, attempts, median, seconds);
        if (int(levels.size()) != CampaignFile::kLevelsPerSet) ++failures;
        char figures[128];
        std::snprintf(figures, sizeof figures,
                      "; chosen from %d candidates, effort %.1f to %.1f, median %.1f", poolSize,
                      efforts.empty() ? 0 : efforts.front(),
                      efforts.empty() ? 0 : *std::max_element(efforts.begin(), efforts.end()), median);
        text += "# " + stage.stageId + ": " + plan.idea + " (" + PlanText(plan) + ")" + figures + "\n";
        text += CampaignFile::FormatStageHeader(stage) + "\n";
        for (const Candidate& c : levels) text += LevelText::FormatLevel(*c.level) + "\n";
        awarded += plan.reward;
        lastMedian = median;
    }
    if (failures) std::fprintf(stderr, "build-campaign: %d sets are short of levels\n", failures);
    if (out == "-") {
        std::fputs(text.c_str(), stdout);
    } else if (!Storage::WriteFileAtomic(out, text)) {
        std::fprintf(stderr, "build-campaign: cannot write %s\n", out.c_str());
        return 1;
    }
    return failures ? 1 : 0;
}

const CommandRegistrar
    kRegister("build-campaign",
              "build-campaign [--out FILE] [--sets N]   design the campaign file (or its first N sets)",
              BuildCampaign);

} // namespace
