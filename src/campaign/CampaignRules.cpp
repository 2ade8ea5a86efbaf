// Checks of the campaign's shape, rewards, unlock counts and repeated levels.
#include "campaign/CampaignRules.h"

#include "campaign/CampaignFile.h"
#include "campaign/NearCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace CampaignRules {

// Checks a campaign and returns its findings as text, with an empty list when there are none.
// CheckShape walks the sets in order with running totals, CheckEffort compares effort figures
// supplied per set and level, and FindNearCopies holds each level against those before it. None of
// the three stops at its first finding, so one run can report several. The board recognised here,
// which CheckShape wants as the first level, has only its middle row filled, with one type other
// than MULTI and endings at both ends but not in the centre.
bool IsTutorialLevel(const BoardLayout& l) {
    if (l.sizeX != 3 || l.sizeY != 3 || l.layout.size() != 9) return false;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const BoardCell& c = l.At(x, y);
            if (y != 1) {
                if (c.type != CellType::Null) return false;
            } else if (c.type != l.At(0, 1).type || c.type == CellType::Null || c.type == CellType::MULTI ||
                       c.isEnding != (x != 1)) {
                return false;
            }
        }
    return true;
}

std::vector<std::string> CheckShape(const GameProgression& campaign) {
    std::vector<std::string> problems;
    if (campaign.Length() != kStageCount)
        problems.push_back(std::to_string(campaign.Length()) + " sets, " + std::to_string(kStageCount) +
                           " expected");
    int awarded = 0, lastUnlock = 0, lastReward = 0;
    const int fixedRewards[] = {1, 1, 2};
    for (int i = 0; i < campaign.Length(); ++i) {
        const Stage& s = *campaign.stages[size_t(i)];
        const std::string id = s.stageId;
        // The position gives the expected letter: i = 2 expects "C".
        const std::string expectedId(1, char('A' + i));
        if (i < kStageCount && id != expectedId)
            problems.push_back("set " + std::to_string(i + 1) + " is named '" + id + "', '" + expectedId +
                               "' expected");
        if (s.LevelCount() != CampaignFile::kLevelsPerSet)
            problems.push_back("set " + id + " has " + std::to_string(s.LevelCount()) + " levels");
        // The totals are updated at the end of the loop body, so awarded covers only earlier sets.
        // After rewards of 1, 1 and 2 the fourth set may need at most 4.
        if (s.toUnlock > awarded)
            problems.push_back("set " + id + " needs " + std::to_string(s.toUnlock) +
                               " trytes, the sets before it award " + std::to_string(awarded));
        if (s.toUnlock < lastUnlock)
            problems.push_back("set " + id + " needs fewer trytes than the set before it");
        if (i < 3 && s.rewardCount != fixedRewards[i])
            problems.push_back("set " + id + " awards " + std::to_string(s.rewardCount) + ", " +
                               std::to_string(fixedRewards[i]) + " expected");
        if (s.rewardCount < lastReward)
            problems.push_back("set " + id + " awards less than the set before it");
        awarded += s.rewardCount;
        lastUnlock = s.toUnlock;
        lastReward = s.rewardCount;
    }
    // A positive count is also reported by the loop, since nothing has been awarded before the
    // first set.
    if (campaign.Length() > 0 && campaign.stages[0]->toUnlock != 0)
        problems.push_back("set A is not open at once");
    const Stage* first = campaign.Length() > 0 ? campaign.stages[0].get() : nullptr;
    if (!first || first->LevelCount() == 0 || !IsTutorialLevel(*first->levels[0]))
        problems.push_back(
            "the first level is not the 3 x 3 tutorial board with one path from (0, 1) to (2, 1)");
    return problems;
}

// Takes a copy, as sorting the caller's vector would destroy the level order that RankCorrelation
// needs. An even count averages the middle two: 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Spearman's rank correlation of the values with their positions: 1 when they rise strictly, -1
// when they fall strictly, 0 for fewer than two values.
double RankCorrelation(const std::vector<double>& values) {
    const size_t n = values.size();
    if (n < 2) return 0;
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(n);
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j + 1 < n && values[order[j + 1]] == values[order[i]]) ++j;
        // Equal values share the mean of the ranks they span. For 5, 2, 5 the two fives take
        // sorted places 1 and 2 counted from 0, so both get 1.5 + 1 = 2.5, and the 2 gets rank 1.
        for (size_t k = i; k <= j; ++k) rank[order[k]] = double(i + j) / 2 + 1;
        i = j + 1;
    }
    // Pearson's correlation of the ranks with the positions 1..n.
    double mr = 0, mp = 0;
    for (size_t i = 0; i < n; ++i) mr += rank[i], mp += double(i + 1);
    mr /= double(n), mp /= double(n);
    double cov = 0, vr = 0, vp = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dr = rank[i] - mr, dp = double(i + 1) - mp;
        cov += dr * dp, vr += dr * dr, vp += dp * dp;
    }
    // When all values are equal the ranks have no variance, and 0 is returned in place of a
    // division by zero.
    return vr > 0 && vp > 0 ? cov / std::sqrt(vr * vp) : 0;
}

std::vector<std::string> CheckEffort(const GameProgression& campaign,
                                     const std::vector<std::vector<double>>& efforts) {
    std::vector<std::string> problems;
    char text[200];
    double last = 0, correlationSum = 0;
    int correlated = 0;
    // Ends at the shorter of the two inputs, so sets without effort figures are not examined.
    for (int i = 0; i < campaign.Length() && i < int(efforts.size()); ++i) {
        const Stage& s = *campaign.stages[size_t(i)];
        const std::vector<double>& e = efforts[size_t(i)];
        const double median = Median(e);
        // Before kFirstPuzzleSet a median may equal the one before it; from that set on it must be
        // higher. After a median of 10, another 10 passes in the early sets and is reported in the
        // later ones.
        if (i > 0 && (median < last || (i >= kFirstPuzzleSet && median <= last))) {
            std::snprintf(text, sizeof text,
                          "set %s has median effort %.1f, not above the set before it (%.1f)",
                          s.stageId.c_str(), median, last);
            problems.push_back(text);
        }
        // Updated even after a finding, so each set is measured against its direct predecessor and
        // not the highest median so far.
        last = median;
        // The early sets take part in the median comparison only; forced levels and rank
        // correlation are not looked at there.
        if (i < kFirstPuzzleSet) continue;
        for (size_t l = 0; l < e.size(); ++l)
            if (e[l] == 0) problems.push_back(s.stageId + ":" + std::to_string(l + 1) + " is fully forced");
        correlationSum += RankCorrelation(e);
        ++correlated;
    }
    // The first test avoids dividing by zero when no set got this far. The mean is what counts, so
    // a strong set can make up for a weak one: 0.8 and 0.4 give 0.6.
    if (correlated && correlationSum / correlated < kMinMeanRankCorrelation) {
        std::snprintf(text, sizeof text,
                      "effort follows the level order too little: mean rank correlation %.2f, at least %.2f",
                      correlationSum / correlated, kMinMeanRankCorrelation);
        problems.push_back(text);
    }
    return problems;
}

std::vector<std::string> FindNearCopies(const GameProgression& sets) {
    std::vector<std::string> problems;
    struct Seen {
        std::string name;
        NearCopy::Forms forms;
    };
    std::vector<Seen> seen;
    for (const auto& stage : sets.stages)
        for (int i = 0; i < stage->LevelCount(); ++i) {
            const BoardLayout& l = *stage->levels[size_t(i)];
            const std::string name =
                (stage->stageId.empty() ? "" : stage->stageId + ":") + std::to_string(i + 1);
            NearCopy::Forms forms = NearCopy::FormsOf(l);
            // The limit comes from the later level of a pair, the one being checked, and not from
            // the earlier one.
            const int limit = NearCopy::Limit(l);
            for (const Seen& s : seen) {
                const int d = NearCopy::Distance(forms, s.forms);
                if (d <= limit) {
                    problems.push_back(name + " is " + std::to_string(d) + (d == 1 ? " cell" : " cells") +
                                       " from " + s.name);
                    // Stops at the first earlier level within the limit, which need not be the
                    // nearest, so a level is reported at most once.
                    break;
                }
            }
            // Added after the comparison so that a level never meets itself, and added even when
            // reported, so later levels are compared with it too. The forms are moved away here,
            // so this must stay their last use.
            seen.push_back({name, std::move(forms)});
        }
    return problems;
}

} // namespace CampaignRules
