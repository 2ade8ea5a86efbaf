// The design rules of the shipped campaign, checked by the levels tool and the tests.
#pragma once
#include "board/BoardData.h"

#include <string>
#include <vector>

namespace CampaignRules {
constexpr int kStageCount = 26;

// What the campaign's shape demands: 26 sets named A to Z of 25 levels each; the first level of A is the
// tutorial board (3 x 3, one path from (0, 1) to (2, 1) and nothing else); set A opens at once; no set
// needs more trytes than the sets before it award, nor fewer than the set before it; A and B award 1,
// C awards 2 and no set awards less than the one before. Every broken rule gives one line.
std::vector<std::string> CheckShape(const GameProgression& campaign);

// The set from which no level may be fully forced and effort must rise strictly from set to set (D).
constexpr int kFirstPuzzleSet = 3;
// The least mean rank correlation of effort with level number over the sets from FIRST_PUZZLE_SET on.
constexpr double kMinMeanRankCorrelation = 0.8;

// Spearman's rank correlation of the values with their positions (ties share their mean rank); 0 for
// fewer than two values or values that are all equal.
double RankCorrelation(const std::vector<double>& values);
double Median(std::vector<double> values);

// The effort rules (Difficulty::Measure per level, efforts[set][level]): median effort never falls from
// one set to the next and rises strictly from FIRST_PUZZLE_SET on; no level from that set on has effort 0;
// the mean rank correlation of effort with level number over those sets is at least
// MIN_MEAN_RANK_CORRELATION. Every broken rule gives one line.
std::vector<std::string> CheckEffort(const GameProgression& campaign,
                                     const std::vector<std::vector<double>>& efforts);

// Levels that are near copies of an earlier one (NearCopy::Limit): "C:23 is 1 cell from C:20".
std::vector<std::string> FindNearCopies(const GameProgression& sets);

// Whether the layout is the tutorial board of set A's first level.
bool IsTutorialLevel(const BoardLayout& layout);
} // namespace CampaignRules
