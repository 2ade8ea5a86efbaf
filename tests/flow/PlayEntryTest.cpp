// The start of a run: SET:LEVEL parsing, the daily and random entries, the first run and a missing campaign.
#include "flow/GameFixture.h"
#include "flow/Screens.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "generation/RandomLevelSettings.h"

using PlayPhase = StateGame::PlayPhase;

// The set and level are compared only for texts that parse, so the "" and 0 in the rejected rows
// are filler. What ParseSetLevel leaves in its outputs after a failure is not pinned down here.
TEST(PlayEntryParse, ReadsSetAndLevelNumber) {
    struct Case {
        const char* text;
        bool ok;
        const char* set;
        int level;
    };
    // Level numbers count from one, so 0 is refused like -4. The other refused texts lack the set,
    // the number or the colon, have a dash in the set name, or carry a letter after the number.
    const Case cases[] = {{"A:1", true, "A", 1},  {"DB:25", true, "DB", 25}, {"A:0", false, "", 0},
                          {":3", false, "", 0},   {"A:", false, "", 0},      {"A-1:2", false, "", 0},
                          {"A:2x", false, "", 0}, {"A1", false, "", 0},      {"A:-4", false, "", 0}};
    for (const Case& c : cases) {
        std::string set;
        int level = 0;
        EXPECT_EQ(PlayEntry::ParseSetLevel(c.text, set, level), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(set, c.set) << c.text;
            EXPECT_EQ(level, c.level) << c.text;
        }
    }
}

struct PlayEntryGame : GameFixture {};

TEST_F(PlayEntryGame, ADailyStartPlaysTheDayLevelAndRecordsItAsDaily) {
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(1));
    o.date = "2026-12-18"; // a Friday: one daily set
    o.daily = "DA:2";
    Build(o);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->LevelSelect->Game->");
    EXPECT_EQ(game->gameType, StateGame::GameType::Daily);
    const GameProgression* daily = DailySchedule::Instance()->Progression();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->Length(), 1);
    // "DA:2" is the second level of the day's first set, so stage 0 and level index 1. Comparing
    // pointers shows that the board in play is the schedule's own object, not an equal one.
    EXPECT_EQ(game->CurrentBoard(), daily->stages[0]->levels[1].get());
    EXPECT_EQ(game->GetLevelName(), "DA 02");
    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 10));
    EXPECT_TRUE(GetPrefs()->IsDailyLevelComplete(0, 1));
    // The same indices in the campaign must stay unset: daily and campaign results are kept apart.
    EXPECT_FALSE(GetPrefs()->IsLevelComplete(0, 1));
    // The date is stored as day, month and year without separators.
    EXPECT_EQ(GetPrefs()->GetDate(), "18122026");
}

TEST_F(PlayEntryGame, ARandomStartUsesTheButtonSettings) {
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE("button " + std::to_string(button));
        GameOptions o;
        o.campaignFile = WriteCampaign(SmallCampaignText(1));
        o.randomRun = button;
        Build(o);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
        const Generation* g = Generation::Instance();
        const RandomLevelSettings& want = kRandomLevelButtons[button];
        EXPECT_EQ(game->gameType, StateGame::GameType::Generate);
        EXPECT_EQ(g->tavo1Length, want.tavo1Length);
        EXPECT_EQ(g->tavo3Length, want.tavo3Length);
        EXPECT_EQ(g->maxNumCrossing, want.maxNumCrossing);
        // Only the area is bounded, so a generated board may be smaller than the button's size or
        // have its sides swapped.
        EXPECT_LE(game->SizeX() * game->SizeY(), want.sizex * want.sizey);
        h.reset();
    }
}

TEST_F(PlayEntryGame, TheFirstRunLanguageChoiceIsClosedAndAnUnknownSetFallsBackToTheFirst) {
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(2));
    // The two-set campaign has A and B but no Q. Only the set falls back: the level number is
    // kept, which gives "A 02" below.
    o.level = "Q:2";
    int languageScreens = 0;
    // The counter is hooked up inside Build's callback so that it is in place before the frames
    // that open the language screen.
    Build(o, [&] { gsm->GetState(Screen::kLanguageSelect).SubscribeEnter([&] { ++languageScreens; }); });
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    EXPECT_EQ(languageScreens, 1);
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_TRUE(log.Contains("No campaign set \"Q\""));
    EXPECT_EQ(game->GetLevelName(), "A 02");
}

TEST_F(PlayEntryGame, WithoutACampaignTheGameStaysAtTheMenu) {
    const std::pair<const char*, const char*> files[] = {
        {"missing.txt", nullptr}, {"garbage.txt", "stage A reward x\nlevel 3x3\n? ?\n"}, {"empty.txt", ""}};
    for (auto [name, content] : files) {
        SCOPED_TRACE(name);
        // Without this, messages from the previous file would satisfy the Contains checks below.
        log.Clear();
        GameOptions o;
        o.campaignFile = dir + "/" + name;
        o.level = "A:1";
        // The test is for a null pointer, so "" still creates an empty file while missing.txt is
        // not written at all. The stream is a temporary that closes at the end of the statement,
        // so the text is on disk before Build.
        if (content) std::ofstream(o.campaignFile) << content;
        Build(o);
        h->Frames(30);
        EXPECT_EQ(Stack(), "Menu->");
        EXPECT_TRUE(log.Contains("No campaign to play"));
        EXPECT_TRUE(log.Contains("No campaign set to start in"));
        EXPECT_EQ(game->campaign->Length(), 0);
        h.reset();
    }
}
