// tavo-levels solve: prints the solution and the solution count of every level read in text form.
#include "Commands.h"

#include "board/Solver.h"
#include "campaign/CampaignFile.h"
#include "generation/LevelText.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>

namespace {

// Reads level text from a file or standard input, solves the levels in order and prints a result
// line for each, followed by the paths found. The arguments are checked before anything is read,
// and the whole text must parse before the first level is solved. A malformed or undecided level
// is counted and the run goes on, so one bad level doesn't hide the results of the rest.
const char kKindLetters[] = {'a', 'b', 'c'};

// Returns 2 for bad arguments and 1 when the input can't be read or parsed or a level is malformed
// or undecided. An unsolvable level is a valid answer and leaves the result at 0.
int Solve(const std::vector<std::string>& args) {
    std::string file = "-";
    // Two is the smallest limit that tells a single solution from several.
    int maxSolutions = 2;
    uint64_t budget = kDefaultSolveBudget;
    for (size_t i = 0; i < args.size(); ++i) {
        // When --budget is the last argument this test fails, and it ends up reported as
        // unexpected.
        if (args[i] == "--budget" && i + 1 < args.size()) {
            if (!ParseCount(args[++i], budget) || budget == 0) {
                std::fprintf(stderr, "solve: --budget needs a whole number of 1 or more, not '%s'\n",
                             args[i].c_str());
                return 2;
            }
            // Needed because i now points at the value: without it, the 500 of "--budget 500"
            // would be taken as the file name.
            continue;
        }
        if (args[i] == "--max-solutions" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), maxSolutions);
            if (ec != std::errc() || end != n.data() + n.size() || maxSolutions < 1) {
                std::fprintf(stderr, "solve: --max-solutions needs a whole number of 1 or more, not '%s'\n",
                             n.c_str());
                return 2;
            }
        } else if (file == "-" && (args[i] == "-" || args[i][0] != '-')) {
            // "-" also means that no name was given yet, so a second name after a real one is
            // refused.
            file = args[i];
        } else {
            std::fprintf(stderr, "solve: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    std::string text, error;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!CampaignFile::ReadText(file, text, error)) {
        std::fprintf(stderr, "solve: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    // A campaign file is read with its set headers; any other file as a plain list of levels.
    GameProgression sets;
    if (!CampaignFile::ParseLevelSets(text, sets, error)) {
        std::fprintf(stderr, "solve: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    int failures = 0, undecided = 0;
    for (const auto& stage : sets.stages) {
        for (int i = 0; i < stage->LevelCount(); ++i) {
            const BoardLayout& level = *stage->levels[size_t(i)];
            const SolverResult r = Solver::Solve(level, maxSolutions, budget);
            // Level 3 of set "A" is named "A:3"; in a set without an id it is just "3".
            const std::string name =
                (stage->stageId.empty() ? "" : stage->stageId + ":") + std::to_string(i + 1);
            std::printf("level %s %dx%d: ", name.c_str(), level.sizeX, level.sizeY);
            if (r.malformed) {
                std::printf("malformed: %s\n", r.error.c_str());
                ++failures;
                continue;
            }
            // Must come before the solvable test, or a search cut short before finding a solution
            // would be printed as unsolvable.
            if (!r.complete) {
                std::printf("undecided after %llu decisions (%d solution%s found so far)\n",
                            static_cast<unsigned long long>(r.nodes), r.solutionCount,
                            r.solutionCount == 1 ? "" : "s");
                ++undecided;
                continue;
            }
            if (!r.solvable) {
                std::printf("unsolvable (%llu decisions)\n", static_cast<unsigned long long>(r.nodes));
                continue;
            }
            // At the limit the count is only a lower bound, hence the "+". With --max-solutions 1,
            // a solved level reads "1+ solutions", in the plural.
            const bool atLimit = r.solutionCount >= maxSolutions;
            std::printf("%d%s solution%s (%llu decisions)\n", r.solutionCount, atLimit ? "+" : "",
                        r.solutionCount == 1 && !atLimit ? "" : "s",
                        static_cast<unsigned long long>(r.nodes));
            for (size_t k = 0; k < r.paths.size(); ++k) {
                // The index k picks the letter, so empty paths are skipped, not removed.
                if (r.paths[k].empty()) continue;
                std::printf("  %c:", kKindLetters[k]);
                for (const IntVector2& c : r.paths[k]) std::printf(" %d,%d", c.x, c.y);
                std::printf("\n");
            }
        }
    }
    if (undecided)
        std::fprintf(stderr, "solve: %d level%s undecided within the budget of %llu decisions (--budget)\n",
                     undecided, undecided == 1 ? "" : "s", static_cast<unsigned long long>(budget));
    return failures || undecided ? 1 : 0;
}

const CommandRegistrar
    kRegister("solve",
              "solve [FILE|-] [--max-solutions N] [--budget DECISIONS]   solve levels, count solutions",
              Solve);

} // namespace
