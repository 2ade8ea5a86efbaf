// Checks of the campaign's shape, rewards, unlock counts and repeated levels.
#include "campaign/CampaignRules.h"

#include "campaign/CampaignFile.h"
#include "campaign/LevelKey.h"

#include <cstdio>
#include <map>

namespace CampaignRules {

bool IsTutorialLevel(const BoardLayout& l) {
    if (l.size_x != 3 || l.size_y != 3 || l.layout.size() != 9) return false;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const BoardCell& c = l.At(x, y);
            if (y != 1) {
                if (c.type != CellType::NULL_) return false;
            } else if (c.type != l.At(0, 1).type || c.type == CellType::NULL_ || c.type == CellType::MULTI ||
                       c.isEnding != (x != 1)) {
                return false;
            }
        }
    return true;
}

std::vector<std::string> CheckShape(const GameProgression& campaign) {
    std::vector<std::string> problems;
    if (campaign.Length() != STAGE_COUNT)
        problems.push_back(std::to_string(campaign.Length()) + " sets, " + std::to_string(STAGE_COUNT) +
                           " expected");
    int awarded = 0, lastUnlock = 0, lastReward = 0;
    const int fixedRewards[] = {1, 1, 2};
    for (int i = 0; i < campaign.Length(); ++i) {
        const Stage& s = *campaign._Stages[size_t(i)];
        const std::string id = s.stage_id;
        const std::string expectedId(1, char('A' + i));
        if (i < STAGE_COUNT && id != expectedId)
            problems.push_back("set " + std::to_string(i + 1) + " is named '" + id + "', '" + expectedId +
                               "' expected");
        if (s.LevelCount() != CampaignFile::LEVELS_PER_SET)
            problems.push_back("set " + id + " has " + std::to_string(s.LevelCount()) + " levels");
        if (s.to_unlock > awarded)
            problems.push_back("set " + id + " needs " + std::to_string(s.to_unlock) +
                               " trytes, the sets before it award " + std::to_string(awarded));
        if (s.to_unlock < lastUnlock)
            problems.push_back("set " + id + " needs fewer trytes than the set before it");
        if (i < 3 && s.reward_count != fixedRewards[i])
            problems.push_back("set " + id + " awards " + std::to_string(s.reward_count) + ", " +
                               std::to_string(fixedRewards[i]) + " expected");
        if (s.reward_count < lastReward)
            problems.push_back("set " + id + " awards less than the set before it");
        awarded += s.reward_count;
        lastUnlock = s.to_unlock;
        lastReward = s.reward_count;
    }
    if (campaign.Length() > 0 && campaign._Stages[0]->to_unlock != 0)
        problems.push_back("set A is not open at once");
    const Stage* first = campaign.Length() > 0 ? campaign._Stages[0].get() : nullptr;
    if (!first || first->LevelCount() == 0 || !IsTutorialLevel(*first->_Levels[0]))
        problems.push_back(
            "the first level is not the 3 x 3 tutorial board with one path from (0, 1) to (2, 1)");
    return problems;
}

std::vector<std::string> CheckDifficultyRises(const GameProgression& campaign) {
    std::vector<std::string> problems;
    float last = 0;
    for (int i = 0; i < campaign.Length(); ++i) {
        const Stage& s = *campaign._Stages[size_t(i)];
        float sum = 0;
        for (const auto& l : s._Levels) sum += l->difficulty;
        const float mean = s._Levels.empty() ? 0 : sum / float(s._Levels.size());
        if (i > 0 && mean <= last) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "set %s is not harder on average (%.2f) than the set before it (%.2f)",
                          s.stage_id.c_str(), double(mean), double(last));
            problems.push_back(text);
        }
        last = mean;
    }
    return problems;
}

std::vector<std::string> FindRepeats(const GameProgression& sets) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> seen;
    for (const auto& stage : sets._Stages)
        for (int i = 0; i < stage->LevelCount(); ++i) {
            const std::string name = stage->stage_id + ":" + std::to_string(i + 1);
            auto [it, fresh] = seen.emplace(LevelKey(*stage->_Levels[size_t(i)]), name);
            if (!fresh) problems.push_back(name + " repeats " + it->second);
        }
    return problems;
}

} // namespace CampaignRules
