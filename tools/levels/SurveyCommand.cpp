// tavo-levels survey: what the daily sets of a run of days and the random-level buttons' runs are worth:
// the share of levels with one solution, boards seen twice, and effort per weekday and per button; and the
// solver's dearest boards among them.
#include "Commands.h"

#include "board/LevelKey.h"
#include "board/Solver.h"
#include "campaign/BoardSurvey.h"
#include "campaign/CampaignFile.h"
#include "campaign/CampaignRules.h"
#include "campaign/Depth.h"
#include "campaign/Difficulty.h"
#include "generation/DailySchedule.h"
#include "generation/DayDifficulty.h"
#include "generation/LevelText.h"
#include "generation/RandomLevelSettings.h"
#include "generation/ThemeList.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <set>
#include <string_view>
#include <unordered_set>

namespace {

// A board is too dear when its solve takes more decisions than this: 50 ms of one core at the dearest
// rate the survey shows (about 1.4 us a decision). Decisions, unlike any clock, do not change with how busy
// the machine is, so the verdict is the same on every run.
constexpr uint64_t kDecisionBudget = 35000;
// A random run shows no board that was among its last this many.
constexpr size_t kRunMemory = 50;

// The processor time this thread has used, in milliseconds: what a solve costs, without the time other
// programs held the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Runs the solver over generated boards, first the daily ones and then the random-button ones, and
// reports the time spent on each group and the slowest boards. The survey library calls back once
// per board; a wrapper adds to the group's count and time, and the inner callback solves the board
// and stores its timing. Since a run can cover many thousands of boards, the list is cut back to
// the slowest from time to time and sorted once at the end. Timings depend on the machine, and so
// does the exit code.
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

// The figures of one weekday or one button.
struct Group {
    std::string name;
    int runs = 0, sets = 0, levels = 0, unique = 0, repeats = 0, runsWithRepeat = 0, setsWithRepeat = 0;
    int unsettled = 0;
    std::set<std::string> boards;
    std::vector<double> efforts, depths, decisions;
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

double Percent(int part, int whole) {
    return whole ? 100.0 * part / whole : 0;
}

class Surveyor {
public:
    Surveyor(bool effort, int slowest) : effort_(effort), slowest_(slowest) {}

    // Solves and measures one level into the group; true when its board is new to `seen`.
    void Add(Group& group, const std::string& name, const BoardLayout& level) {
        const double t0 = ThreadCpuMs();
        const SolverResult r = Solver::Solve(level, 2);
        const double ms = ThreadCpuMs() - t0;
        over_ += r.nodes > kDecisionBudget;
        ++group.levels;
        group.unique += r.Unique();
        group.decisions.push_back(double(r.nodes));
        group.boards.insert(LevelKey(level));
        if (effort_ && r.solvable) {
            const Difficulty::Measure m = Difficulty::Of(level);
            group.efforts.push_back(m.effort);
            group.unsettled += !m.settled;
            // With several solutions some stuck point has no wrong way to refute: depth means nothing.
            if (r.Unique()) group.depths.push_back(Depth::Of(level).hardestStep);
        }
        if (slowest_ <= 0) return;
        dearest_.push_back({ms, r.nodes, name, level});
        // Only the dearest are kept with their boards.
        if (dearest_.size() > size_t(4 * slowest_ + 64)) {
            std::nth_element(dearest_.begin(), dearest_.begin() + slowest_, dearest_.end(), Dearer);
            dearest_.resize(size_t(slowest_));
        }
    }

    void PrintDearest() {
        std::sort(dearest_.begin(), dearest_.end(), Dearer);
        if (dearest_.size() > size_t(slowest_)) dearest_.resize(size_t(slowest_));
        for (const Timed& t : dearest_) {
            std::printf("# %s: %.2f ms, %llu decisions\n", t.name.c_str(), t.ms,
                        static_cast<unsigned long long>(t.decisions));
            std::fputs(LevelText::FormatLevel(t.level).c_str(), stdout);
        }
    }

    int Over() const { return over_; }

private:
    bool effort_;
    int slowest_;
    int over_ = 0;
    std::vector<Timed> dearest_;
};

void PrintHeader(const char* first, const char* repeats, const char* runsWithRepeat) {
    std::printf("%-10s %6s %7s %7s %8s %8s %9s %s  %-28s %-19s %s\n", first, "sets", "levels", "unique",
                "distinct", repeats, runsWithRepeat, "sets w/ rep", "effort median (p10-p90)",
                "depth median (max)", "decisions median (max)");
}

void PrintGroup(const Group& g, bool effort) {
    char effortText[64] = "-";
    if (effort && !g.efforts.empty())
        std::snprintf(effortText, sizeof effortText, "%.1f (%.1f-%.1f)%s", CampaignRules::Median(g.efforts),
                      Quantile(g.efforts, 0.1), Quantile(g.efforts, 0.9), g.unsettled ? " +" : "");
    char depthText[32] = "-";
    if (effort && !g.depths.empty())
        std::snprintf(depthText, sizeof depthText, "%.0f (%.0f)", CampaignRules::Median(g.depths),
                      *std::max_element(g.depths.begin(), g.depths.end()));
    const double maxDecisions =
        g.decisions.empty() ? 0 : *std::max_element(g.decisions.begin(), g.decisions.end());
    std::printf("%-10s %6d %7d %6.1f%% %7.1f%% %8d %9d %11d  %-28s %-19s %.0f (%.0f)\n", g.name.c_str(),
                g.sets, g.levels, Percent(g.unique, g.levels), Percent(int(g.boards.size()), g.levels),
                g.repeats, g.runsWithRepeat, g.setsWithRepeat, effortText, depthText,
                CampaignRules::Median(g.decisions), maxDecisions);
}

// The median effort of the campaign's last set, the yardstick for "harder than the campaign"; negative when
// the campaign cannot be read.
double CampaignYardstick() {
    GameProgression campaign;
    std::string error;
    if (!LoadCampaign(CampaignFile::DefaultPath(), campaign, error) || campaign.stages.empty()) {
        std::printf("campaign: not read (%s)\n", error.c_str());
        return -1;
    }
    const Stage& last = *campaign.stages.back();
    std::vector<double> efforts;
    for (const auto& level : last.levels) efforts.push_back(Difficulty::Of(*level).effort);
    const double median = CampaignRules::Median(efforts);
    std::printf("campaign's last set %s: effort median %.1f\n", last.stageId.c_str(), median);
    return median;
}

// The game's word for each weekday beside the word the measure calls for: a weekday with themes of its
// own by its median effort, one whose sets come from every theme mixed. The number of days where they part.
int CheckDayWords(const std::vector<Group>& weekdays, double campaignMedian) {
    ThemeList themes;
    themes.InitLocalThemes();
    themes.InitDayLists();
    int parted = 0;
    // The terms without their prefix: 0 very easy, 1 easy, 2 medium, 3 hard, beyond (the campaign), random.
    const auto word = [](const char* term) { return term + std::string_view("_difficulty_").size(); };
    std::printf(
        "day words (0 very easy .. 3 hard, beyond the campaign, random: mixed; the measure's where it "
        "differs):");
    for (int d = 0; d < 7; ++d) {
        const Group& g = weekdays[size_t(d)];
        if (g.efforts.empty()) continue;
        const bool mixed = (*themes.dayThemes)[d].empty();
        const char* measured =
            mixed ? DayDifficulty::kMixed
                  : DayDifficulty::ForEffort(CampaignRules::Median(g.efforts), campaignMedian);
        const std::string shown = DayDifficulty::kByDay[d];
        std::printf(" %s %s", g.name.c_str(), word(shown.c_str()));
        if (shown != measured) std::printf(" (measured %s)", word(measured)), ++parted;
    }
    std::printf("\n");
    return parted;
}

int Survey(const std::vector<std::string>& args) {
    LocalDate from{2027, 1, 1};
    int days = 365, random = 1000, slowest = 0;
    bool effort = true;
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
        } else if (a == "--no-effort") {
            effort = false;
        } else {
            std::fprintf(stderr, "survey: unexpected argument '%s'\n", a.c_str());
            return 2;
        }
    }
    Surveyor surveyor(effort, slowest);

    std::vector<Group> weekdays(7);
    for (int d = 0; d < 7; ++d) weekdays[size_t(d)].name = DailySchedule::kDays[d] + 5; // "_day_monday"
    Group allDays;
    allDays.name = "all";
    BoardSurvey::ForEachDailyDay(
        from, days, [&](const LocalDate& date, bool landscape, const GameProgression& sets) {
            const int dayId = (date.DayOfWeek() + 6) % 7;
            Group& g = weekdays[size_t(dayId)];
            std::unordered_set<std::string> today;
            int repeats = 0;
            for (const auto& stage : sets.stages) {
                std::unordered_set<std::string> inSet;
                bool setRepeats = false;
                for (int i = 0; i < stage->LevelCount(); ++i) {
                    const BoardLayout& level = *stage->levels[size_t(i)];
                    const std::string name = "daily " + date.ToString() +
                                             (landscape ? " landscape " : " portrait ") + stage->stageId +
                                             ":" + std::to_string(i + 1);
                    surveyor.Add(g, name, level);
                    const std::string key = LevelKey(level);
                    repeats += !today.insert(key).second;
                    setRepeats |= !inSet.insert(key).second;
                }
                ++g.sets;
                g.setsWithRepeat += setRepeats;
            }
            ++g.runs;
            g.repeats += repeats;
            g.runsWithRepeat += repeats > 0;
        });
    for (const Group& g : weekdays) {
        allDays.runs += g.runs, allDays.sets += g.sets, allDays.levels += g.levels,
            allDays.unique += g.unique;
        allDays.repeats += g.repeats, allDays.runsWithRepeat += g.runsWithRepeat;
        allDays.setsWithRepeat += g.setsWithRepeat, allDays.unsettled += g.unsettled;
        allDays.boards.insert(g.boards.begin(), g.boards.end());
        allDays.efforts.insert(allDays.efforts.end(), g.efforts.begin(), g.efforts.end());
        allDays.depths.insert(allDays.depths.end(), g.depths.begin(), g.depths.end());
        allDays.decisions.insert(allDays.decisions.end(), g.decisions.begin(), g.decisions.end());
    }
    if (days > 0) {
        std::printf("daily sets of %d days from %s, both orientations (a run: one day in one orientation)\n",
                    days, from.ToString().c_str());
        PrintHeader("weekday", "repeats", "runs w/ rep");
        for (const Group& g : weekdays)
            if (g.levels) PrintGroup(g, effort);
        PrintGroup(allDays, effort);
        if (effort) {
            std::vector<int> order;
            for (int d = 0; d < 7; ++d)
                if (!weekdays[size_t(d)].efforts.empty()) order.push_back(d);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return CampaignRules::Median(weekdays[size_t(a)].efforts) <
                       CampaignRules::Median(weekdays[size_t(b)].efforts);
            });
            std::printf("weekdays by median effort:");
            for (int d : order) std::printf(" %s", weekdays[size_t(d)].name.c_str());
            std::printf("\n");
        }
    }

    if (random > 0) {
        std::printf(
            "\nrandom-level buttons: runs of %d levels each, half portrait, half landscape, from seed 1\n",
            random);
        PrintHeader("button", "in last 50", "-");
        for (int button = 0; button < 3; ++button) {
            const RandomLevelSettings& b = kRandomLevelButtons[button];
            Group g;
            g.name = std::to_string(button) + " " + std::to_string(b.sizex) + "x" + std::to_string(b.sizey);
            for (bool landscape : {false, true}) {
                std::deque<std::string> recent;
                const int count = landscape ? random / 2 : random - random / 2;
                BoardSurvey::ForEachRandomRunBoard(
                    button, landscape, count, [&](const std::string& name, const BoardLayout& level) {
                        surveyor.Add(g, name, level);
                        const std::string key = LevelKey(level);
                        g.repeats += std::find(recent.begin(), recent.end(), key) != recent.end();
                        recent.push_back(key);
                        if (recent.size() > kRunMemory) recent.pop_front();
                    });
                ++g.runs;
            }
            PrintGroup(g, effort);
        }
    }
    int wordsParted = 0;
    if (effort) {
        const double yardstick = CampaignYardstick();
        // The words are set from a year of sets; a shorter run prints the check but does not fail on it.
        if (days > 0 && yardstick >= 0) {
            const int parted = CheckDayWords(weekdays, yardstick);
            if (days >= 365) wordsParted = parted;
        }
    }
    std::printf("boards over %llu decisions: %d\n", static_cast<unsigned long long>(kDecisionBudget),
                surveyor.Over());
    surveyor.PrintDearest();
    return surveyor.Over() || wordsParted ? 1 : 0;
}

const CommandRegistrar
    kRegister("survey",
              "survey [--from DATE] [--days N] [--random N] [--slowest N] [--no-effort]   the "
              "daily sets of N days and N levels of each random button: unique levels, "
              "repeats, effort per weekday and button; the N dearest boards to solve",
              Survey);

} // namespace
