// The screens around level play: the end-of-set tryte reward.
#include "engine/Text.h"
#include "flow/GameFixture.h"
#include "flow/MenuScreen.h"
#include "flow/PauseViewNEW.h"
#include "flow/StageButtonNEW.h"
#include "flow/StageScrollNEW.h"
#include "flow/StageTitle.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateMenu.h"
#include "flow/StateStageSelect.h"
#include "progress/TryteManager.h"
#include "ui/RewardTryte.h"
#include "ui/UIText.h"

using Stage_ = StateGame::GameStage;

namespace {
// Each pair is a set's reward and the tryte count that opens it, in campaign order.
std::string CampaignWith(const std::vector<std::pair<int, int>>& rewardAndUnlock) {
    return CampaignText(rewardAndUnlock);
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
    // Set A pays 2 trytes and is open from the start, B opens at 2 and C at 5. Finishing A
    // therefore brings the count from 0 to 2, just enough for B and too few for C.
    Start(CampaignWith({{2, 0}, {1, 2}, {1, 5}}), "A:25", [&] {
        // Saved levels count from 0 while the option counts from 1, so filling 0 to 23 leaves only
        // index 24, the level being played.
        for (int l = 0; l < 24; ++l) prefs()->SetLevelComplete(0, l);
    });
    // The daily sets are announced once their screen is there to open.
    MenuScreen::Answers(h->scene, GSM::GameState::DailySelect);
    std::vector<int> counts;
    // Sampling the count at each event tells two steps of one, {1, 2}, from a single jump to 2.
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
            // The wait condition doubles as the recorder, since the announcements are gone once
            // the stack is back at stage selection. A label stays up over many checks, so a text
            // is stored only when it differs from the last one stored, which keeps the order and
            // one entry per showing.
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
    // The row shows C's full threshold of 5, padded to three digits, not the 3 trytes still
    // missing.
    EXPECT_EQ(list->to_unlock_text->text(), "005");
}
