// tavo-levels validate: checks that every level of a file is well formed and solvable, and summarises
// each set; a campaign file (with set headers) must also follow the campaign's design rules.
#include "Commands.h"

#include "campaign/CampaignFile.h"
#include "campaign/CampaignRules.h"
#include "campaign/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

struct SetSummary {
    int levels = 0, unique = 0, failed = 0;
    int wMin = 99, wMax = 0, hMin = 99, hMax = 0, kMin = 9, kMax = 0, nodeMin = 999, nodeMax = 0;
    float dMin = 1e9f, dMax = 0, dSum = 0;
    uint64_t effort = 0, effortMax = 0;
    int effortMaxLevel = 0;
};

void Add(SetSummary& s, const BoardLayout& l, const SolverResult& r, int index) {
    ++s.levels;
    bool kinds[3] = {};
    int nodes = 0;
    for (const BoardCell& c : l.layout) {
        if (c.type == CellType::MULTI)
            ++nodes;
        else if (c.type >= CellType::TYPE1 && c.type <= CellType::TYPE3)
            kinds[int(c.type) - 2] = true;
    }
    const int k = int(kinds[0]) + int(kinds[1]) + int(kinds[2]);
    s.wMin = std::min(s.wMin, l.size_x), s.wMax = std::max(s.wMax, l.size_x);
    s.hMin = std::min(s.hMin, l.size_y), s.hMax = std::max(s.hMax, l.size_y);
    s.kMin = std::min(s.kMin, k), s.kMax = std::max(s.kMax, k);
    s.nodeMin = std::min(s.nodeMin, nodes), s.nodeMax = std::max(s.nodeMax, nodes);
    s.dMin = std::min(s.dMin, l.difficulty), s.dMax = std::max(s.dMax, l.difficulty);
    s.dSum += l.difficulty;
    s.unique += r.Unique();
    s.effort += r.nodes;
    if (r.nodes > s.effortMax) s.effortMax = r.nodes, s.effortMaxLevel = index + 1;
}

std::string Range(int a, int b) {
    return a == b ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b);
}

int Validate(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "validate: expects one FILE\n");
        return 2;
    }
    const std::string& file = args[0];
    std::string text, error;
    GameProgression sets;
    if (!CampaignFile::ReadText(file, text, error) || !CampaignFile::ParseLevelSets(text, sets, error)) {
        std::fprintf(stderr, "validate: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    const bool campaign = !sets._Stages.empty() && !sets._Stages[0]->stage_id.empty();
    const auto start = std::chrono::steady_clock::now();
    int failures = 0, levelCount = 0;
    uint64_t slowest = 0;
    std::string slowestName;
    double slowestMs = 0;
    std::printf("set  levels  size     kinds  nodes  difficulty (mean)      unique  search moves (max at)\n");
    for (const auto& stage : sets._Stages) {
        SetSummary s;
        for (int i = 0; i < stage->LevelCount(); ++i) {
            const BoardLayout& l = *stage->_Levels[size_t(i)];
            const std::string name =
                (stage->stage_id.empty() ? "" : stage->stage_id + ":") + std::to_string(i + 1);
            const auto t0 = std::chrono::steady_clock::now();
            const SolverResult r = Solver::Solve(l, 2);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ++levelCount;
            if (r.malformed || !r.solvable) {
                std::printf("level %s: %s\n", name.c_str(),
                            r.malformed ? ("malformed: " + r.error).c_str() : "unsolvable");
                ++failures;
                ++s.failed;
                continue;
            }
            if (r.nodes > slowest) slowest = r.nodes, slowestName = name, slowestMs = ms;
            Add(s, l, r, i);
        }
        std::printf("%-4s %3d     %-8s %-6s %-6s %6.2f-%6.2f (%6.2f)  %2d/%-3d %9llu (%llu at %d)\n",
                    stage->stage_id.empty() ? "-" : stage->stage_id.c_str(), s.levels,
                    (Range(s.wMin, s.wMax) + "x" + Range(s.hMin, s.hMax)).c_str(),
                    Range(s.kMin, s.kMax).c_str(), Range(s.nodeMin, s.nodeMax).c_str(), double(s.dMin),
                    double(s.dMax), s.levels ? double(s.dSum / float(s.levels)) : 0.0, s.unique, s.levels,
                    static_cast<unsigned long long>(s.effort), static_cast<unsigned long long>(s.effortMax),
                    s.effortMaxLevel);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<std::string> problems = CampaignRules::FindRepeats(sets);
    if (campaign) {
        std::string why;
        GameProgression checked;
        if (!CampaignFile::ParseCampaign(text, checked, why)) problems.push_back(why);
        for (const std::string& p : CampaignRules::CheckShape(sets)) problems.push_back(p);
        for (const std::string& p : CampaignRules::CheckDifficultyRises(sets)) problems.push_back(p);
    }
    for (const std::string& p : problems) std::printf("problem: %s\n", p.c_str());
    std::printf("%d levels in %.2f s; slowest %s (%llu moves, %.1f ms); %s", levelCount, seconds,
                slowestName.c_str(), static_cast<unsigned long long>(slowest), slowestMs,
                failures + int(problems.size()) ? "FAILED\n" : "all valid\n");
    return failures + int(problems.size()) ? 1 : 0;
}

const CommandRegistrar REGISTER("validate",
                                "validate FILE   check levels are well formed and solvable, summarise sets",
                                Validate);

} // namespace
