// tavo-levels build-campaign: designs the campaign's 26 sets with the generator and the solver, from a
// fixed plan and fixed seeds, so the file can be rebuilt and re-balanced.
#include "Commands.h"

#include "campaign/CampaignFile.h"
#include "campaign/CampaignRules.h"
#include "campaign/LevelKey.h"
#include "campaign/Solver.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "generation/Generation.h"
#include "generation/LevelText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// One set of the campaign: what it teaches and the generator settings its levels are drawn from.
struct SetPlan {
    const char* idea;
    int wMin, wMax, hMin, hMax; // board size (portrait: width <= height)
    int kinds;                  // paths per level
    int lenMin, lenMax;         // steps per path
    int maxNumCrossing;         // most visits of one cell
    int multiMin, multiMax;     // nodes per level
    int minDiagonals;           // diagonal steps the solution must take
    int maxDiagonals;           // and may take; negative: any number
    int reward, seed;
};

// Early sets teach one idea each; later ones grow the board, the paths and the nodes.
const SetPlan PLAN[CampaignRules::STAGE_COUNT] = {
    {"one kind", 3, 3, 3, 5, 1, 2, 9, 1, 0, 0, 0, 0, 1, 1000},
    {"two kinds", 3, 3, 3, 4, 2, 2, 5, 1, 0, 0, 0, 0, 1, 2000},
    {"diagonals", 3, 3, 4, 4, 2, 3, 6, 1, 0, 0, 2, -1, 2, 3000},
    {"a first node", 3, 3, 4, 4, 2, 4, 6, 2, 1, 1, 0, -1, 2, 4000},
    {"three kinds", 4, 4, 4, 4, 3, 3, 5, 1, 0, 0, 0, -1, 2, 5000},
    {"nodes and two kinds", 4, 4, 4, 4, 2, 5, 8, 2, 1, 2, 0, -1, 2, 6000},
    {"nodes and three kinds", 4, 4, 4, 4, 3, 3, 5, 2, 1, 2, 0, -1, 3, 7000},
    {"longer paths", 4, 4, 5, 5, 2, 7, 10, 2, 1, 2, 0, -1, 3, 8000},
    {"three kinds, 4 x 5", 4, 4, 5, 5, 3, 4, 6, 2, 1, 2, 0, -1, 3, 9000},
    {"three-pip nodes", 4, 4, 5, 5, 2, 8, 11, 3, 1, 2, 0, -1, 3, 10000},
    {"taller boards", 4, 4, 6, 6, 3, 5, 7, 2, 1, 3, 0, -1, 3, 11000},
    {"long paths, 4 x 6", 4, 4, 6, 6, 2, 10, 12, 3, 2, 3, 0, -1, 3, 12000},
    {"three kinds, 4 x 6", 4, 4, 6, 6, 3, 6, 8, 3, 2, 3, 0, -1, 4, 13000},
    {"wider boards", 5, 5, 5, 5, 3, 6, 8, 2, 2, 3, 0, -1, 4, 14000},
    {"three kinds, 5 x 6", 5, 5, 6, 6, 3, 7, 9, 3, 2, 4, 0, -1, 4, 15000},
    {"two long paths, 5 x 6", 5, 5, 6, 6, 2, 12, 15, 3, 2, 4, 0, -1, 4, 16000},
    {"4 x 7", 4, 4, 7, 7, 3, 8, 10, 3, 2, 4, 0, -1, 4, 17000},
    {"5 x 7", 5, 5, 7, 7, 3, 8, 10, 3, 3, 4, 0, -1, 4, 18000},
    {"four-pip nodes", 5, 5, 7, 7, 3, 9, 11, 4, 3, 5, 0, -1, 5, 19000},
    {"4 x 8", 4, 4, 8, 8, 3, 9, 11, 3, 3, 5, 0, -1, 5, 20000},
    {"5 x 8", 5, 5, 8, 8, 3, 10, 12, 3, 3, 5, 0, -1, 5, 21000},
    {"busy nodes, 5 x 8", 5, 5, 8, 8, 3, 11, 13, 4, 4, 6, 0, -1, 5, 22000},
    {"6 x 7", 6, 6, 7, 7, 3, 11, 13, 3, 4, 6, 0, -1, 5, 23000},
    {"6 x 8", 6, 6, 8, 8, 3, 12, 14, 3, 4, 6, 0, -1, 6, 24000},
    {"crowded 6 x 8", 6, 6, 8, 8, 3, 13, 15, 4, 5, 7, 0, -1, 6, 25000},
    {"the last set", 6, 6, 8, 8, 3, 14, 16, 4, 5, 8, 0, -1, 6, 26000},
};

// Generation attempts per set, and how many unique candidates to gather before choosing 25.
constexpr int MAX_ATTEMPTS = 40000;
constexpr int POOL_SIZE = 60;
// Candidates that take the solver longer than this are dropped: the campaign must validate quickly.
constexpr uint64_t NODE_BUDGET = 200000;
// How much harder each set should be on average than the set before, where the candidates allow.
constexpr float MEAN_RISE = 0.5f;

struct Candidate {
    std::shared_ptr<BoardLayout> level;
    uint64_t effort = 0;
    bool unique = false;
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

// Draws candidates for one set, keeps those that follow the plan and repeat nothing, and chooses 25
// spread evenly over the difficulty range. Levels with two solutions fill in only when too few unique
// ones turn up.
std::vector<Candidate> DesignSet(const SetPlan& plan, std::set<std::string>& keys, int fixedLevels,
                                 float floor, int& attemptsUsed) {
    Generation gen;
    RandomGenerator draws(plan.seed);
    std::vector<Candidate> unique, ambiguous;
    const int wanted = CampaignFile::LEVELS_PER_SET - fixedLevels;
    int attempt = 0;
    for (; attempt < MAX_ATTEMPTS && int(unique.size()) < POOL_SIZE; ++attempt) {
        gen.sizex = draws.Range(plan.wMin, plan.wMax + 1);
        gen.sizey = draws.Range(plan.hMin, plan.hMax + 1);
        int* lengths[3] = {&gen.tavo1Length, &gen.tavo2Length, &gen.tavo3Length};
        for (int k = 0; k < 3; ++k)
            *lengths[k] = k < plan.kinds ? draws.Range(plan.lenMin, plan.lenMax + 1) : 0;
        gen.maxNumCrossing = plan.maxNumCrossing;
        gen.maxMulti = plan.multiMax;
        gen.shuffleTypes = true;
        gen._Seed = plan.seed * 1000 + attempt;
        bool success = false;
        std::shared_ptr<BoardLayout> level = gen.GenerateGameBoard(success);
        if (!success) continue;
        if (level->size_x < plan.wMin || level->size_x > plan.wMax || level->size_y < plan.hMin ||
            level->size_y > plan.hMax)
            continue;
        const int multi = CountCells(*level, true);
        if (CountKinds(*level) != plan.kinds || multi < plan.multiMin || multi > plan.multiMax) continue;
        const std::string key = LevelKey(*level);
        if (keys.count(key)) continue;
        const SolverResult r = Solver::Solve(*level, 2, NODE_BUDGET);
        const int diagonals = Diagonals(r);
        if (!r.complete || !r.solvable || diagonals < plan.minDiagonals ||
            (plan.maxDiagonals >= 0 && diagonals > plan.maxDiagonals))
            continue;
        keys.insert(key);
        Candidate c{level, r.nodes, r.Unique()};
        (c.unique ? unique : ambiguous).push_back(c);
    }
    attemptsUsed = attempt;
    auto order = [](const Candidate& a, const Candidate& b) {
        if (a.level->difficulty != b.level->difficulty) return a.level->difficulty < b.level->difficulty;
        return a.effort < b.effort;
    };
    std::vector<Candidate> pool = unique;
    std::sort(pool.begin(), pool.end(), order);
    // While the even spread would be easier on average than the set before, the easiest candidate is
    // left out, so difficulty keeps rising from set to set.
    auto spread = [&](const std::vector<Candidate>& from) {
        std::vector<Candidate> out;
        for (int i = 0; i < wanted; ++i)
            out.push_back(from[size_t(wanted == 1 ? 0 : i * (int(from.size()) - 1) / (wanted - 1))]);
        return out;
    };
    auto mean = [](const std::vector<Candidate>& list) {
        float sum = 0;
        for (const Candidate& c : list) sum += c.level->difficulty;
        return list.empty() ? 0.0f : sum / float(list.size());
    };
    while (int(pool.size()) > wanted && mean(spread(pool)) < floor + MEAN_RISE) pool.erase(pool.begin());
    std::vector<Candidate> chosen;
    if (int(pool.size()) >= wanted) {
        chosen = spread(pool);
    } else {
        chosen = pool;
        for (size_t i = 0; int(chosen.size()) < wanted && i < ambiguous.size(); ++i)
            chosen.push_back(ambiguous[i]);
        std::sort(chosen.begin(), chosen.end(), order);
    }
    // The levels not chosen may come back in later sets.
    std::set<std::string> kept;
    for (const Candidate& c : chosen) kept.insert(LevelKey(*c.level));
    for (const auto* list : {&unique, &ambiguous})
        for (const Candidate& c : *list) {
            const std::string key = LevelKey(*c.level);
            if (!kept.count(key)) keys.erase(key);
        }
    return chosen;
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
    if (p.minDiagonals) s += ", at least " + std::to_string(p.minDiagonals) + " diagonal steps";
    if (p.maxDiagonals == 0) s += ", no diagonal steps";
    return s + ", seed " + std::to_string(p.seed);
}

int BuildCampaign(const std::vector<std::string>& args) {
    std::string out = "-";
    int setCount = CampaignRules::STAGE_COUNT;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--sets" && i + 1 < args.size()) {
            uint64_t n = 0;
            if (!ParseCount(args[++i], n) || n < 1 || n > uint64_t(CampaignRules::STAGE_COUNT)) {
                std::fprintf(stderr, "build-campaign: --sets needs a whole number from 1 to %d, not '%s'\n",
                             CampaignRules::STAGE_COUNT, args[i].c_str());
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
    std::set<std::string> keys;
    int awarded = 0, failures = 0;
    float lastMean = 0;
    for (int s = 0; s < setCount; ++s) {
        const auto start = std::chrono::steady_clock::now();
        const SetPlan& plan = PLAN[s];
        Stage stage;
        stage.stage_id = std::string(1, char('A' + s));
        stage.reward_count = plan.reward;
        // A set opens a little before every earlier set is done, so one hard set never blocks the way.
        stage.to_unlock = s < 3 ? awarded : awarded - s / 4;
        std::vector<std::shared_ptr<BoardLayout>> levels;
        if (s == 0) {
            levels.push_back(TutorialLevel());
            keys.insert(LevelKey(*levels.back()));
        }
        int attempts = 0;
        const std::vector<Candidate> chosen = DesignSet(plan, keys, int(levels.size()), lastMean, attempts);
        int uniqueCount = int(levels.size());
        for (const Candidate& c : chosen) {
            levels.push_back(c.level);
            uniqueCount += c.unique;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "set %s: %zu levels, %d unique, %d attempts, %.1f s\n", stage.stage_id.c_str(),
                     levels.size(), uniqueCount, attempts, seconds);
        if (int(levels.size()) != CampaignFile::LEVELS_PER_SET) ++failures;
        text += "# " + stage.stage_id + ": " + plan.idea + " (" + PlanText(plan) + "); " +
                std::to_string(uniqueCount) + " of " + std::to_string(levels.size()) + " with one solution\n";
        text += CampaignFile::FormatStageHeader(stage) + "\n";
        for (const auto& l : levels) text += LevelText::FormatLevel(*l) + "\n";
        awarded += plan.reward;
        float sum = 0;
        for (const auto& l : levels) sum += l->difficulty;
        lastMean = sum / float(std::max<size_t>(1, levels.size()));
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
    REGISTER("build-campaign",
             "build-campaign [--out FILE] [--sets N]   design the campaign file (or its first N sets)",
             BuildCampaign);

} // namespace
