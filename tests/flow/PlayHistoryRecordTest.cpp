// What level play writes to the play history: solved and left levels with their time in play, sets finished.
#include "flow/GameFixture.h"
#include "flow/Screens.h"
#include "progress/DailyStreaks.h"

using PlayPhase = StateGame::PlayPhase;

struct HistoryRecording : GameFixture {
    // Reads the history back from the save folder, not from the running game, so a check passes
    // only once level play has written it. A file that cannot be opened gives empty text here, and
    // the size checks in the tests then catch it.
    PlayHistory FileOnDisk() const {
        std::ifstream in(dir + "/" + PlayHistory::kFileName, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        int bad = 0;
        // Inside this method the local h hides the fixture's h, which holds the game.
        PlayHistory h = PlayHistory::Parse(text, &bad);
        EXPECT_EQ(bad, 0) << text;
        return h;
    }
    // The fixed date makes the day in the records predictable. A failed ASSERT in here returns
    // only from this helper, and the calling test goes on.
    void StartCampaign(const std::string& level, const std::function<void()>& before = {}) {
        GameOptions o;
        o.campaignFile = WriteCampaign(SmallCampaignText(1));
        o.level = level;
        o.date = "2026-12-18";
        Build(o, before);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    }
};

TEST_F(HistoryRecording, ASolvedLevelIsWrittenWithItsTimeInPlayAndThePauseLeftOut) {
    StartCampaign("A:3");
    h->Frames(120); // two seconds in play
    PressKey(KeyCode::Escape);
    h->Frames(1);
    ASSERT_TRUE(gsm->Holds(Screen::kPause));
    h->Frames(600); // ten seconds paused
    PressKey(KeyCode::Escape);
    h->Frames(1);
    ASSERT_FALSE(gsm->Holds(Screen::kPause));
    DrawSolution();
    // The file is read as soon as the ending starts, so the record must be written when the level
    // is solved, not when the player leaves it.
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 200));

    const PlayHistory history = FileOnDisk();
    ASSERT_EQ(history.Levels().size(), 1u);
    const LevelRecord& r = history.Levels()[0];
    EXPECT_EQ(r.played.ToString(), "2026-12-18");
    EXPECT_EQ(r.mode, PlayMode::Campaign);
    EXPECT_EQ(r.set, "A");
    // The history counts levels from one, unlike the indices from zero that the progress calls
    // take.
    EXPECT_EQ(r.level, 3);
    EXPECT_TRUE(r.solved);
    // Two seconds and the frames of the presses and the drawing, not the ten paused seconds.
    EXPECT_GE(r.tenths, 20);
    // Tenths of a second: 120 frames are 20. Had the 600 paused frames counted, they would add 100
    // and break this limit.
    EXPECT_LT(r.tenths, 60);
    EXPECT_TRUE(history.Sets().empty());
}

// A player thinking over a level leaves the windowed loop asleep: those seconds are time in play too.
TEST_F(HistoryRecording, TheTimeTheLoopRestsInALevelIsTimeInPlay) {
    StartCampaign("A:3");
    h->Frames(60);
    // Moves the clock on by 30 seconds with no frames in between, as when the loop rests.
    h->backend.PassTime(30);
    h->Frames(1);
    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 200));
    const PlayHistory history = FileOnDisk();
    ASSERT_EQ(history.Levels().size(), 1u);
    // 60 frames are 10 tenths and the rest is 300, so 310 at least. The upper limit leaves four
    // seconds for the drawing.
    EXPECT_GE(history.Levels()[0].tenths, 310);
    EXPECT_LT(history.Levels()[0].tenths, 350);
}

TEST_F(HistoryRecording, ALevelLeftFromThePauseIsWrittenAsLeftOnce) {
    StartCampaign("A:1");
    h->Frames(30);
    // Leaving is started directly on the game, with no pause opened. The file is read only after
    // the stack has settled, so a second record written on the way out would show.
    game->AnimateToStageSelect();
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->"; }, 600)) << Stack();
    const PlayHistory history = FileOnDisk();
    ASSERT_EQ(history.Levels().size(), 1u);
    EXPECT_FALSE(history.Levels()[0].solved);
    EXPECT_EQ(history.Levels()[0].level, 1);
}

TEST_F(HistoryRecording, TheLastLevelOfASetWritesTheSetAndTheDailyStreakCountsTheDay) {
    StartCampaign("A:25", [&] {
        for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
    });
    DrawSolution();
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->"; }, 3000)) << Stack();
    PlayHistory history = FileOnDisk();
    ASSERT_EQ(history.Sets().size(), 1u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(history.Sets()[0], (SetRecord{*LocalDate::Parse("2026-12-18"), PlayMode::Campaign, "A"}));
    // A campaign set is no daily set: no streak.
    EXPECT_EQ(CountDailyStreaks(history, *LocalDate::Parse("2026-12-18")).current, 0);
    h.reset();

    // A new folder gives the daily half an empty history, so exactly one set is expected again.
    // The first game is gone by then and cannot write into it.
    dir += "-daily";
    std::filesystem::create_directories(dir);
    Storage::SetDataDir(dir);
    StartLastDailyLevel({});
    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 200));
    history = FileOnDisk();
    ASSERT_EQ(history.Sets().size(), 1u);
    // A daily set is recorded with its date in front: ten characters and a slash make the eleven
    // compared.
    EXPECT_EQ(history.Sets()[0].set.substr(0, 11), "2026-12-18/");
    EXPECT_EQ(CountDailyStreaks(history, *LocalDate::Parse("2026-12-18")), (DailyStreaks{1, 1, 1, 1}));
    std::filesystem::remove_all(dir);
}
