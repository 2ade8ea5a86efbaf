// The end-of-set reward as a player meets it: the trytes arriving in the count panel, the announcements of
// what they open in the player's language and with their full hold time, input that neither skips nor doubles
// anything, and where the player lands afterwards.
#include "engine/Display.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "flow/GameFixture.h"
#include "flow/MenuScreen.h"
#include "flow/Screens.h"
#include "progress/TryteManager.h"
#include "ui/RewardLabel.h"
#include "ui/RewardPalette.h"
#include "ui/RewardReview.h"
#include "ui/RewardSets.h"
#include "ui/RewardTryte.h"
#include "ui/TriangleIconMesh.h"
#include "ui/TryteCountPanel.h"
#include "ui/TryteLabel.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace {
using PlayPhase = StateGame::PlayPhase;

// One announcement as it was shown: its term, its parameters and the text the player read.
struct Announced {
    std::string term;
    Localization::Params params;
    std::string text;
    float from = 0, to = 0; // the first and last moment at full alpha
    bool operator==(const Announced& o) const {
        return term == o.term && params == o.params && text == o.text;
    }
};

std::ostream& operator<<(std::ostream& os, const Announced& a) {
    os << a.term << " \"" << a.text << "\"";
    for (const auto& [k, v] : a.params) os << " " << k << "=" << v;
    return os;
}
} // namespace

struct RewardSequence : GameFixture {
    std::vector<Announced> announced;
    std::vector<std::string> countsShown; // the panel's count, each time it changes while shown
    std::vector<int> countUpdates;        // the shown count at every EventTryteCountUpdated

    // Set A's last level to play, its other levels done, and `trytes` owned before.
    void StartLastLevelOfA(const std::vector<std::pair<int, int>>& rewardAndUnlock, int trytes,
                           const std::function<void()>& before = {}) {
        GameOptions o;
        o.campaignFile = WriteCampaign(CampaignText(rewardAndUnlock));
        o.level = "A:25";
        Build(o, [&] {
            for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
            if (trytes > 0) TryteManager::Instance()->AddTryte(trytes);
            if (before) before();
        });
        TryteManager::Instance()->eventTryteCountUpdated.Add(
            [this] { countUpdates.push_back(TryteManager::Instance()->GetTryteCount()); });
    }
    TryteCountPanel* Panel() const { return h->scene.FindObjectOfType<TryteCountPanel>(true); }

    // What the reward shows this frame, added to the records.
    void Watch() {
        for (RewardMessage* m : h->scene.FindObjectsOfType<RewardMessage>(true)) {
            const UIText* line = m->Label();
            if (m->Group()->alpha < 0.999f || line->ShownAlpha() <= 0) continue;
            Announced a{line->Term(), line->GetParams(), line->Text()};
            if (announced.empty() || !(announced.back() == a)) {
                a.from = Time::GetTime();
                announced.push_back(a);
            }
            announced.back().to = Time::GetTime();
        }
        TryteCountPanel* panel = Panel();
        if (panel->canvasGroup->alpha > 0) {
            const std::string& count = panel->label->Text();
            if (countsShown.empty() || countsShown.back() != count) countsShown.push_back(count);
        }
    }
    // Solves the level in play and watches the reward until the player is back on a selection screen.
    void PlayThroughTheReward(const std::function<void(int frame)>& input = {}) {
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel));
        DrawSolution();
        ASSERT_TRUE(RunUntilPhase(PlayPhase::InitRewardTryte, 600)) << Stack();
        int frame = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                Watch();
                if (input && InPhase(PlayPhase::WithinRewardTryte)) input(frame++);
                return !game->InReward() && !InPhase(PlayPhase::EndingRewardTryte) &&
                       gsm->CurrentState() != &gsm->GetState(Screen::kGame);
            },
            4000))
            << Stack();
        h->Frames(2);
    }
    static Announced Line(const std::string& term, Localization::Params params = {}) {
        return {term, params, Localization::GetTranslation(term, params)};
    }
};

TEST_F(RewardSequence, CrossingFiveAnnouncesThePaletteScreenAndTheSetsItOpensWhateverThePlayerPresses) {
    // From 2 trytes set A's 3 cross 5 (the palette screen), and open B (4) and C (5); D (9) stays shut.
    StartLastLevelOfA({{3, 0}, {1, 4}, {1, 5}, {1, 9}}, 2);
    const Vector2 middle{float(screenWidth) / 2, float(screenHeight) / 2};
    const Vector2 top{float(screenWidth) / 2, 40};
    // Every kind of input a player may try while the reward plays: the back key, Enter, taps on the
    // trytes' row and on the count panel.
    PlayThroughTheReward([&](int frame) {
        switch (frame % 40) {
        case 5:
            PressKey(KeyCode::Escape);
            break;
        case 15:
            PressKey(KeyCode::Return);
            break;
        case 25:
            h->PressAt(middle);
            break;
        case 27:
            h->Release();
            break;
        case 33:
            h->PressAt(top);
            break;
        case 35:
            h->Release();
            break;
        }
    });
    EXPECT_EQ(announced, (std::vector<Announced>{Line("_reward_palettes_open"),
                                                 Line(RewardSets::kTermMany, {{"SETS_UNLOCKED", "B C"}})}));
    EXPECT_EQ(Localization::GetTranslation(RewardSets::kTermMany, {{"SETS_UNLOCKED", "B C"}}),
              "New sets: B C");
    // Each line stays fully visible 3.6 s (give or take a frame).
    for (const Announced& a : announced) EXPECT_NEAR(a.to - a.from, 3.6f, 0.05f) << a;

    // The panel counted up one tryte at a time to the new total, and nothing was added twice.
    EXPECT_EQ(countsShown, (std::vector<std::string>{"002", "003", "004", "005"}));
    EXPECT_EQ(countUpdates, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 5);
    EXPECT_EQ(TryteManager::Instance()->OwnedTryteCount(), 5);
    EXPECT_EQ(TryteManager::Instance()->HeldClues().size(), 5u);
    // Nothing paused or left early: every reward stage ran once, and the player is on the set list.
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "WithinRewardTryte"), 1);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "EndingRewardTryte"), 1);
    EXPECT_EQ(Stack(), "Menu->StageSelect->");
    EXPECT_FALSE(log.Contains("Tried to push/pop multiple states in one frame."));
    EXPECT_FLOAT_EQ(Panel()->canvasGroup->alpha, 0);
}

// The daily line plays only where the menu would show the daily button: past 2 trytes, with the daily
// screen built.
TEST_F(RewardSequence, CrossingTwoAnnouncesTheDailySetsOnceTheirScreenExists) {
    for (bool screen : {true, false}) {
        SCOPED_TRACE(screen ? "with the daily screen" : "without it");
        h.reset();
        announced.clear();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        StartLastLevelOfA({{2, 0}, {1, 9}}, 0);
        if (screen)
            MenuScreen::Answers(h->scene, Screen::kDailySelect);
        else
            RewardLabel::screenExists = [](std::string_view s) { return s != Screen::kDailySelect; };
        PlayThroughTheReward();
        EXPECT_EQ(announced,
                  screen ? std::vector<Announced>{Line("_reward_daily_open")} : std::vector<Announced>{});
        EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 2);
    }
}

// The palette is announced by its name in the player's language, and of two crossed palettes only the
// first in list order.
TEST_F(RewardSequence, ThePaletteLineNamesTheFirstPaletteOpenedInTheCurrentLanguage) {
    const std::vector<Palette>* palettes = nullptr;
    StartLastLevelOfA({{30, 0}, {1, 40}}, 0, [] {
        SaveData::SetHasChosenLanguage();
        Localization::SetCurrentLanguage("German");
    });
    palettes = &GameView::Instance()->avaliablePalettes;
    // The shipped palettes open at 0, 10, 25, ...: 0 -> 30 crosses 10 and 25.
    ASSERT_GE(palettes->size(), 3u);
    ASSERT_EQ((*palettes)[1].toUnlock, 10);
    ASSERT_EQ((*palettes)[2].toUnlock, 25);
    PlayThroughTheReward();
    const std::string name = Localization::GetTranslation((*palettes)[1].name);
    Localization::SetCurrentLanguage("English");
    std::vector<Announced> palette;
    for (const Announced& a : announced)
        if (a.term == RewardPalette::kTerm) palette.push_back(a);
    ASSERT_EQ(palette.size(), 1u) << ::testing::PrintToString(announced);
    EXPECT_EQ(palette[0].params, (Localization::Params{{"PALETTE_NAME", name}}));
    EXPECT_EQ(palette[0].text, "Neue Palette: Papier");
    EXPECT_NE(std::find(announced.begin(), announced.end(),
                        Announced{"_reward_palettes_open", {}, "Paletten freigeschaltet"}),
              announced.end())
        << ::testing::PrintToString(announced);
}

TEST_F(RewardSequence, ADailySetAnnouncesTheCampaignSetsItOpensAndReturnsToTheDailyScreen) {
    GameOptions o;
    o.campaignFile = WriteCampaign(CampaignText({{1, 0}, {1, 1}}));
    const int reward = StartLastDailyLevel(o);
    ASSERT_GT(reward, 0);
    PlayThroughTheReward();
    EXPECT_NE(
        std::find(announced.begin(), announced.end(), Line(RewardSets::kTermOne, {{"SETS_UNLOCKED", "B"}})),
        announced.end())
        << ::testing::PrintToString(announced);
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), reward);
    EXPECT_EQ(Stack(), "Menu->DailySelect->");
}

TEST_F(RewardSequence, TheTrytesFlyFromTheRightIntoARowAndThenIntoTheCount) {
    StartLastLevelOfA({{3, 0}}, 0);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel));
    DrawSolution();
    RewardTryte* reward = h->scene.FindObjectOfType<RewardTryte>();
    ASSERT_TRUE(RunUntil([&] { return reward->Trytes().size == 3; }, 600));
    // The start lies right of the view at half height; the row is centred, evenly spaced, level.
    const float half = Panel()->rt->ParentRect()->size().x / 2;
    EXPECT_GT(reward->OffscreenPosition().x, half);
    EXPECT_NEAR(reward->OffscreenPosition().y, 0, 0.5f);
    const BetterList<Vector3>& row = reward->OnscreenPositions();
    ASSERT_EQ(row.size, 3);
    EXPECT_NEAR(row[1].x, 0, 0.5f);
    EXPECT_NEAR(row[1].y, 0, 0.5f);
    EXPECT_NEAR(row[2].x - row[1].x, row[1].x - row[0].x, 0.01f);
    EXPECT_FLOAT_EQ(row[0].y, row[2].y);
    // 0.2 s apart, 0.95 s each: 1.55 s after the first starts all three stand in the row.
    ASSERT_TRUE(
        RunUntil([&] { return reward->Trytes()[0]->RectTransform()->anchoredPosition.x < half; }, 300));
    h->Frames(int(std::lround(1.55f / Time::DeltaTime())));
    for (int i = 0; i < 3; ++i) {
        const Vector2 at = reward->Trytes()[i]->RectTransform()->anchoredPosition;
        EXPECT_NEAR(at.x, row[i].x, 1) << i;
        EXPECT_NEAR(at.y, row[i].y, 1) << i;
    }
    // Then into the count: the last one lands on the count label, and the count reads the new total.
    TryteCountPanel* panel = Panel();
    ASSERT_TRUE(RunUntil([&] { return TryteManager::Instance()->GetTryteCount() == 3; }, 600));
    const Vector3 target = reward->CollectPosition();
    const Vector2 last = reward->Trytes()[2]->RectTransform()->anchoredPosition;
    EXPECT_NEAR(last.x, target.x, 1);
    EXPECT_NEAR(last.y, target.y, 1);
    EXPECT_EQ(panel->label->Text(), "003");
    EXPECT_TRUE(panel->IsShown());
    // The panel leaves 1.9 s after the last tryte was sent, 0.95 s after it arrived.
    const float arrived = Time::GetTime();
    ASSERT_TRUE(RunUntil([&] { return !panel->IsShown(); }, 300));
    EXPECT_NEAR(Time::GetTime() - arrived, RewardTryte::kLingerTime - RewardTryte::kFlyTime, 0.04f);
    // With it the step ends and its trytes go back to the pool.
    EXPECT_TRUE(reward->IsComplete());
    EXPECT_EQ(reward->Trytes().size, 0);
}

TEST_F(RewardSequence, TheCountPanelSlidesFromAboveTheTopEdgeAndBack) {
    StartLastLevelOfA({{1, 0}}, 0);
    h->Frames(1);
    TryteCountPanel* panel = Panel();
    UIRect* rt = panel->rt;
    const float top = rt->ParentRect()->size().y / 2;
    // Made off screen: its lower edge at the top edge of the screen, invisible.
    EXPECT_GE(rt->GetTransform().localPosition->y - rt->size().y, top - 0.01f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0);
    panel->Show();
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1);
    h->Frames(int(std::ceil(TryteCountPanel::kSlideTime / Time::DeltaTime())) + 1);
    EXPECT_EQ(rt->anchoredPosition, panel->OnscreenPosition());
    EXPECT_LE(rt->GetTransform().localPosition->y, top);
    // Hidden again halfway down, it goes back up from where it is and fades only at the end.
    panel->Hide();
    h->Frames(2);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1);
    h->Frames(int(std::ceil(TryteCountPanel::kSlideTime / Time::DeltaTime())));
    EXPECT_EQ(rt->anchoredPosition, panel->OffscreenPosition());
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0);
}

namespace {
struct PhoneDisplay : HeadlessDisplay {
    bool IsIPhone() const override { return iphone; }
    bool iphone = true;
};
} // namespace

// The review step is never listed here; on an iPhone it would be after a daily set, or after a campaign
// set once three are complete, and only until the prompt has been shown.
TEST_F(RewardSequence, TheReviewStepIsDueOnlyOnAnIPhoneAfterEnoughSets) {
    StartLastLevelOfA({{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0);
    h->Frames(1);
    RewardReview* review = h->scene.FindObjectOfType<RewardReview>(true);
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->ShouldPlay()) << "not an iPhone";
    PhoneDisplay phone;
    Display::Install(&phone);
    struct Case {
        GameType type;
        int setsComplete;
        bool shown;
        bool due;
    };
    const Case cases[] = {{GameType::Daily, 0, false, true}, {GameType::Stage, 2, false, false},
                          {GameType::Stage, 3, false, true}, {GameType::Generate, 4, false, false},
                          {GameType::Daily, 0, true, false}, {GameType::Stage, 4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " " + std::to_string(c.setsComplete));
        for (int s = 0; s < c.setsComplete; ++s) GetPrefs()->SetStageComplete(s);
        Prefs::SetInt(RewardReview::kKeyReviewPopup, c.shown ? 1 : 0);
        game->gameType = c.type;
        EXPECT_EQ(review->ShouldPlay(), c.due);
    }
    Prefs::DeleteKey(RewardReview::kKeyReviewPopup);
    Display::Install(nullptr);
}

TEST(TryteLabel, WritesAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "000"}, {5, "005"}, {42, "042"}, {999, "999"}, {1234, "1234"}};
    for (auto [count, text] : cases) EXPECT_EQ(TryteLabel::Format(count), text);
}
