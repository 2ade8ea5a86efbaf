// The screens around level play: the end-of-set tryte reward.
#include "flow/Screens.h"
#include "engine/Text.h"
#include "flow/GameFixture.h"
#include "flow/MenuScreen.h"
#include "flow/PausePanel.h"
#include "flow/SetButton.h"
#include "flow/SetList.h"
#include "flow/SetTitle.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateMenu.h"
#include "flow/StateSetSelect.h"
#include "progress/TryteManager.h"
#include "ui/RewardTryte.h"
#include "ui/UIText.h"

using PlayPhase = StateGame::PlayPhase;

namespace {
// Each pair is one set in order from A: the trytes it pays and the trytes needed to open it. {{2,
// 0}, {1, 2}, {1, 5}} makes A open from the start and pay 2, B open at 2 and C at 5.
std::string CampaignWith(const std::vector<std::pair<int, int>>& rewardAndUnlock) {
    return CampaignText(rewardAndUnlock);
}
} // namespace

struct Screens : GameFixture {
    // Only builds the game and does not run on to the level, so a test can still prepare screens
    // and subscribe to events before play starts.
    void Start(const std::string& campaign, const std::string& level,
               const std::function<void()>& before = {}) {
        GameOptions o;
        o.campaignFile = WriteCampaign(campaign);
        o.level = level;
        Build(o, before);
    }
    StateSetSelect* Sets() const { return StateSetSelect::Instance(); }
    StateLevelSelect* Levels() const { return StateLevelSelect::Instance(); }
    int Trytes() const { return TryteManager::Instance()->GetTryteCount(); }
};

TEST_F(Screens, TheLastLevelOfASetAwardsItsTrytesOneByOneAndOpensTheNextSet) {
    // With 24 levels marked complete, solving the 25th finishes set A. Its 2 trytes reach B's
    // price of 2 but not C's 5.
    Start(CampaignWith({{2, 0}, {1, 2}, {1, 5}}), "A:25", [&] {
        for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
    });
    // The daily sets are announced once their screen is there to open.
    MenuScreen::Answers(h->scene, Screen::kDailySelect);
    std::vector<int> counts;
    // The handler reads the total at each update, so the list shows every step: two trytes added
    // singly give 1, 2, while one lump sum would give a single 2.
    TryteManager::Instance()->eventTryteCountUpdated.Add([&] { counts.push_back(Trytes()); });
    std::vector<std::string> announced;
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel));
    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::InitRewardTryte, 600));
    EXPECT_EQ(Trytes(), 0) << "trytes are added as they reach the panel, not when the set completes";
    EXPECT_FALSE(PausePanel::Instance()->IsShown());

    RewardTryte* reward = h->scene.FindObjectOfType<RewardTryte>();
    ASSERT_TRUE(RunUntil([&] { return reward->Trytes().size == 2; }, 600));
    EXPECT_EQ(reward->RewardCount(), 2);
    ASSERT_TRUE(RunUntil(
        [&] {
            // Runs every frame until the set list is back. A line counts as shown above half
            // alpha, and comparing it with the last entry records it once although it stays for
            // many frames.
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
    // The order matters too: the daily line plays before the new set's line.
    EXPECT_EQ(announced, (std::vector<std::string>{"Daily sets are open", "New set: B"}));
    EXPECT_TRUE(reward->IsComplete());

    // Stage selection now shows A done, B open and the trytes C needs in the row after B.
    EXPECT_TRUE(Sets()->InState());
    SetList* list = Sets()->stageScroll;
    ASSERT_EQ(list->OpenSets(), 2);
    EXPECT_TRUE(list->buttons.buffer[0]->IsComplete());
    EXPECT_EQ(list->buttons.buffer[0]->labelProgress->Text(), "25/25");
    EXPECT_EQ(list->buttons.buffer[1]->labelProgress->Text(), "00/25");
    // C's row has no button while C is shut; the label checked next shows its price of 5 instead,
    // padded to three digits.
    EXPECT_FALSE(list->buttons.buffer[2]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(list->toUnlockText->Text(), "005");
}
