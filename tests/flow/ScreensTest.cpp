// The screens around level play: the end-of-set tryte reward and the set and level chooser.
#include "engine/Localization.h"
#include "engine/Text.h"
#include "flow/GameFixture.h"
#include "flow/PauseViewNEW.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateMenu.h"
#include "flow/StateStageSelect.h"
#include "progress/TryteManager.h"
#include "ui/RewardSets.h"
#include "ui/RewardTryte.h"
#include "ui/TextButton.h"
#include "ui/TryteLabelNEW.h"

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
    // A press and release of the pointer at a button's centre, as a player's tap.
    void Tap(const TextButton* button) {
        ASSERT_NE(button, nullptr);
        h->PressAt(button->Centre());
        h->Release();
        h->Frames(1);
    }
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

    // The set chooser now shows A done, B open and C locked with the trytes it needs.
    EXPECT_TRUE(sets()->InState());
    EXPECT_EQ(sets()->StateOf(0), StateStageSelect::ButtonState::Done);
    EXPECT_EQ(sets()->StateOf(1), StateStageSelect::ButtonState::Open);
    EXPECT_EQ(sets()->StateOf(2), StateStageSelect::ButtonState::Locked);
    EXPECT_EQ(sets()->stage_buttons()[0]->text(), "A ✓");
    EXPECT_EQ(sets()->stage_buttons()[1]->text(), "B 00/25");
    EXPECT_EQ(sets()->stage_buttons()[2]->text(), "C 005");
}

TEST_F(Screens, TheChooserStartsTheLevelPressedAndKeepsLockedSetsShut) {
    // A save with a completed level opens the set chooser at the default start.
    GameOptions o;
    o.campaignFile = WriteCampaign(CampaignWith({{1, 0}, {1, 0}, {1, 3}}));
    Build(o, [&] { prefs()->SetLevelComplete(1, 4); });
    ASSERT_TRUE(RunUntil([&] { return sets()->InState(); }, 30)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->");
    ASSERT_EQ(sets()->stage_buttons().size(), 3u);
    EXPECT_EQ(sets()->stage_buttons()[1]->text(), "B 01/25");
    EXPECT_EQ(sets()->stage_buttons()[2]->text(), "C 003");

    Tap(sets()->stage_buttons()[2]);
    h->Frames(2);
    EXPECT_EQ(Stack(), "Menu->StageSelect->") << "a locked set opened";

    Tap(sets()->stage_buttons()[1]);
    h->Frames(1);
    ASSERT_EQ(Stack(), "Menu->StageSelect->LevelSelect->");
    EXPECT_EQ(levels()->title()->text, "Set B");
    EXPECT_TRUE(levels()->level_buttons()[4]->filled());
    EXPECT_FALSE(levels()->level_buttons()[5]->filled());

    // Escape goes back one screen, and the set is chosen again.
    PressKey(KeyCode::Escape);
    h->Frames(1);
    ASSERT_EQ(Stack(), "Menu->StageSelect->");
    Tap(sets()->stage_buttons()[1]);
    h->Frames(1);
    ASSERT_EQ(Stack(), "Menu->StageSelect->LevelSelect->");

    Tap(levels()->level_buttons()[6]);
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel, 300)) << Stack();
    EXPECT_EQ(game->GetLevelName(), "B 07");
    DrawSolution();
    ASSERT_TRUE(RunUntil([&] { return prefs()->IsLevelComplete(1, 6); }, 60));
}

TEST_F(Screens, EscapeFromTheSetListShowsTheMenuAndASecondEscapeQuits) {
    GameOptions o;
    o.campaignFile = WriteCampaign(CampaignWith({{1, 0}}));
    Build(o, [&] { prefs()->SetLevelComplete(0, 0); });
    ASSERT_TRUE(RunUntil([&] { return sets()->InState(); }, 30)) << Stack();
    PressKey(KeyCode::Escape);
    h->Frames(1);
    ASSERT_EQ(Stack(), "Menu->");
    EXPECT_FALSE(sets()->InState());
    ASSERT_TRUE(RunUntil(
        [&] { return StateMenu::Instance()->InState() && StateMenu::Instance()->menu_ready(); }, 120));
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(log.Contains("Exiting TAVO"));
}

TEST_F(Screens, ARandomButtonPassesTheLevelListAndPlaysAGeneratedBoardOfItsSize) {
    GameOptions o;
    o.campaignFile = WriteCampaign(CampaignWith({{1, 0}}));
    Build(o, [&] { prefs()->SetLevelComplete(0, 0); });
    ASSERT_TRUE(RunUntil([&] { return sets()->InState(); }, 30)) << Stack();
    h->Frames(2); // the buttons take presses from the frame after they are shown
    Tap(sets()->random_button(1));
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->gameType, StateGame::GameType::Generate);
    EXPECT_EQ(game->GridSize(), IntVector2(4, 6));
    EXPECT_FALSE(log.Contains("Tried to push/pop multiple states in one frame."));
}

TEST(TextButtonPress, ClicksOnlyWhenThePointerGoesDownAndUpInside) {
    TouchHarness h;
    TextButton* button = h.scene.CreateObject("Button")->AddComponent<TextButton>();
    button->SetRect({100, 100}, {80, 40});
    int clicks = 0;
    button->EventClick.Add([&] { ++clicks; });
    h.Frames(1);
    const Vector2 inside{110, 90}, outside{300, 300};
    struct Case {
        const char* what;
        Vector2 down, up;
        bool mouse;
        int clicks;
    };
    const Case cases[] = {{"finger in, up in", inside, inside, false, 1},
                          {"finger in, up out", inside, outside, false, 0},
                          {"finger out, up in", outside, inside, false, 0},
                          {"mouse in, up in", inside, inside, true, 1},
                          {"mouse in, up out", inside, outside, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        h.SetMouseMode(c.mouse);
        h.PressAt(c.down);
        h.MoveTo(c.up);
        h.Release();
        h.Frames(1);
        EXPECT_EQ(clicks, c.clicks);
    }
    // A finger held down while the button was hidden does not click when it lifts.
    h.SetMouseMode(false);
    clicks = 0;
    button->gameObject()->SetActive(false);
    h.PressAt(inside);
    button->gameObject()->SetActive(true);
    h.Frames(1);
    h.Release();
    EXPECT_EQ(clicks, 0);
    button->interactable = false;
    h.PressAt(inside);
    h.Release();
    EXPECT_EQ(clicks, 0);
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
