// The design rules of the shipped campaign, checked by the levels tool and the tests.
#pragma once
#include "board/BoardData.h"

#include <string>
#include <vector>

namespace CampaignRules {
constexpr int STAGE_COUNT = 26;

// What the campaign's shape demands: 26 sets named A to Z of 25 levels each; the first level of A is the
// tutorial board (3 x 3, one path from (0, 1) to (2, 1) and nothing else); set A opens at once; no set
// needs more trytes than the sets before it award, nor fewer than the set before it; A and B award 1,
// C awards 2 and no set awards less than the one before. Every broken rule gives one line.
std::vector<std::string> CheckShape(const GameProgression& campaign);

// Sets that are not harder on average (by the generator's difficulty measure) than the set before them.
std::vector<std::string> CheckDifficultyRises(const GameProgression& campaign);

// Levels that repeat an earlier one (also turned, mirrored or recoloured): "C:4 repeats A:7".
std::vector<std::string> FindRepeats(const GameProgression& sets);

// Whether the layout is the tutorial board of set A's first level.
bool IsTutorialLevel(const BoardLayout& layout);
} // namespace CampaignRules
