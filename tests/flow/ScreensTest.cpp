// The screens around level play: the end-of-set tryte reward.
#include "engine/Localization.h"
#include "engine/Text.h"
#include "flow/GameFixture.h"
#include "flow/PauseViewNEW.h"
#include "flow/StageButtonNEW.h"
#include "flow/StageScrollNEW.h"
#include "flow/StageTitle.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateMenu.h"
#include "flow/StateStageSelect.h"
#include "progress/TryteManager.h"
#include "ui/RewardSets.h"
#include "ui/RewardTryte.h"
#include "ui/TryteLabelNEW.h"
#include "ui/UIText.h"

using Stage_ = StateGame::GameStage;

namespace {
// Sets "A", "B", ... of `levels` three-cell levels each, with their rewards and thresholds.
std::string CampaignWith(const std::vector<std::pair<int, int>>& rewardAndUnlock, int levels = 25) {
    std::string text;
    for (size_t s = 0; s < rewardAndUnlock.size(); ++s) {
        text += "stage " + std::string(1, char('A' + s)) + " reward " +
                std::to_string(rewardAndUnlock[s].first) + " unlock " +
                std::to_string(rewardAndUnlock[s].second) + "\n";
        for (int l = 0; l < levels; ++l) text += "level 3x3 difficulty 1.00\n. . .\nA a A\n. . .\n\n";
    }
    return text;
}
} // namespace

struct Screens : GameFixture {
    void Start(const std::string& campaign, const std::string& level,
               const std::function<void()>& before = {}) {
        GameOptions o;
        o.campaignFile = WriteCampaign(campaign);
        o.level = level;
        Build(o, before);
    }
    StateStageSelect* sets() const { return StateStageSelect::Instance(); }
    StateLevelSelect* levels() const { return StateLevelSelect::Instance(); }
    int Trytes() const { return TryteManager::Instance()->GetTryteCount(); }
};

TEST_F(Screens, TheLastLevelOfASetAwardsItsTrytesOneByOneAndOpensTheNextSet) {
    Start(CampaignWith({{2, 0}, {1, 2}, {1, 5}}), "A:25", [&] {
        for (int l = 0; l < 24; ++l) prefs()->SetLevelComplete(0, l);
    });
    std::vector<int> counts;
    TryteManager::Instance()->EventTryteCountUpdated.Add([&] { counts.push_back(Trytes()); });
    std::vector<std::string> announced;
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel));
    DrawSolution();
    ASSERT_TRUE(RunUntilStage(Stage_::InitRewardTryte, 600));
    EXPECT_EQ(Trytes(), 0) << "trytes are added as they reach the panel, not when the set completes";
    EXPECT_FALSE(PauseViewNEW::Instance()->IsShown());

    RewardTryte* reward = h->scene.FindObjectOfType<RewardTryte>();
    ASSERT_TRUE(RunUntil([&] { return reward->Trytes().size == 2; }, 600));
    EXPECT_EQ(reward->RewardCount(), 2);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (TextLabel* l : TextLabel::All())
                if (l->alpha > 0.5f && (l->text == "New set: B" || l->text == "Daily sets are open"))
                    if (announced.empty() || announced.back() != l->text) announced.push_back(l->text);
            return Stack() == "Menu->StageSelect->";
        },
        3000))
        << Stack();
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(Trytes(), 2);
    EXPECT_EQ(TryteManager::Instance()->HeldClues().size(), 2u);
    EXPECT_EQ(announced, (std::vector<std::string>{"Daily sets are open", "New set: B"}));
    EXPECT_TRUE(reward->IsComplete());

    // Stage selection now shows A done, B open and the trytes C needs in the row after B.
    EXPECT_TRUE(sets()->InState());
    StageScrollNEW* list = sets()->stage_scroll;
    ASSERT_EQ(list->OpenSets(), 2);
    EXPECT_TRUE(list->_buttons.buffer[0]->IsComplete());
    EXPECT_EQ(list->_buttons.buffer[0]->label_progress->text(), "25/25");
    EXPECT_EQ(list->_buttons.buffer[1]->label_progress->text(), "00/25");
    EXPECT_FALSE(list->_buttons.buffer[2]->gameObject()->activeSelf());
    EXPECT_EQ(list->to_unlock_text->text(), "005");
}

TEST(TryteLabel, WritesAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "000"}, {5, "005"}, {42, "042"}, {999, "999"}, {1234, "1234"}};
    for (auto [count, text] : cases) EXPECT_EQ(TryteLabelNEW::Format(count), text);
}

// The announcements read in the player's language, the palette by its translated name.
TEST_F(Screens, RewardAnnouncementsAreInTheCurrentLanguage) {
    Start(CampaignWith({{10, 0}, {1, 0}}), "A:25", [&] {
        for (int l = 0; l < 24; ++l) prefs()->SetLevelComplete(0, l);
        // Chosen on an earlier run, so the first-run device language does not replace it.
        PlayerPrefsManager::SetHasChosenLanguage();
        Localization::SetCurrentLanguage("German");
    });
    std::vector<std::string> announced;
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel));
    DrawSolution();
    ASSERT_TRUE(RunUntilStage(Stage_::InitRewardTryte, 600));
    ASSERT_TRUE(RunUntil(
        [&] {
            for (TextLabel* l : TextLabel::All())
                if (l->alpha > 0.5f && l->screenSpace && l->text.find(' ') != std::string::npos &&
                    (announced.empty() || announced.back() != l->text) &&
                    l->text.find("Palette") != std::string::npos)
                    announced.push_back(l->text);
            return Stack() == "Menu->StageSelect->";
        },
        4000))
        << Stack();
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(announced, (std::vector<std::string>{"Paletten freigeschaltet", "Neue Palette: Papier"}));
}
