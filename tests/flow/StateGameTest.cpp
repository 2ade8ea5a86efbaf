// Level play in the built game: results recorded once, the end of a set, rewards, generated runs, pause.
#include "engine/Text.h"
#include "flow/GameFixture.h"
#include "flow/PausePanel.h"
#include "flow/PauseTitle.h"
#include "flow/Screens.h"
#include "flow/StatePause.h"
#include "generation/DailySchedule.h"
#include "generation/Generation.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/RenderHooks.h"
#include "render/RewardAnimation.h"
#include "ui/UIText.h"

using PlayPhase = StateGame::PlayPhase;

namespace {
// Phase names in the order the fixture's stages list should hold them, for one solved level and
// for one end-of-set reward. Comparing whole lists also catches a phase that runs twice or is
// skipped.
const std::vector<std::string> kLevelStages = {"InitLevel", "WithinLevel", "EndingLevel"};
const std::vector<std::string> kRewardStages = {"InitRewardTryte", "WithinRewardTryte", "EndingRewardTryte"};

// The first list is taken by value, so the shared constants above stay unchanged.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

struct LevelPlay : GameFixture {
    // Returns with the level ready to be drawn. The before callback goes to Build, which is where
    // the tests put earlier progress in place. A failed ASSERT here ends only the helper, not the
    // test.
    void StartAt(const std::string& level, int sets = 2, const std::function<void()>& before = {}) {
        GameOptions o;
        o.campaignFile = WriteCampaign(SmallCampaignText(sets));
        o.level = level;
        Build(o, before);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    }
    // Solves the level in play and runs until the level play has left the Game state.
    void SolveAndLeave() {
        DrawSolution();
        // Fits only levels after which play leaves for the set list. After an ordinary level the
        // next one starts, and this wait would run out of frames.
        ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->"; }, 3000)) << Stack();
    }
};

TEST_F(LevelPlay, TheTwentyFifthLevelCompletesTheSetAndRunsTheReward) {
    StartAt("A:25", 2, [&] {
        // Indices 0 to 23 are levels 1 to 24, so the one being played is the only gap left in the
        // set.
        for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
    });
    EXPECT_EQ(game->GetLevelName(), "A 25");
    SolveAndLeave();
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 24));
    EXPECT_TRUE(GetPrefs()->IsStageComplete(0));
    EXPECT_FALSE(GetPrefs()->IsStageComplete(1));
    EXPECT_EQ(stages, Concat(kLevelStages, kRewardStages));
    EXPECT_FALSE(game->InReward());
    EXPECT_FALSE(log.Contains("No levels left in stage!"));
}

// The levels being played follow the game type, and the reward steps read the same through their hooks.
TEST_F(LevelPlay, TheLevelsBeingPlayedFollowTheGameType) {
    StartAt("A:1");
    ASSERT_NE(game->campaign, nullptr);
    const GameProgression* daily = DailySchedule::Instance()->Progression();
    // A generated run belongs to no list of levels, hence the null pointer. The other two are
    // compared by address.
    const struct {
        GameType type;
        const GameProgression* levels;
    } cases[] = {
        {GameType::Stage, game->campaign.get()}, {GameType::Generate, nullptr}, {GameType::Daily, daily}};
    for (const auto& c : cases) {
        // Changing the type is enough: Progression and the reward hooks must look it up on each
        // call and not keep what was true when the game started.
        game->gameType = c.type;
        EXPECT_EQ(game->Progression(), c.levels) << int(c.type);
        EXPECT_EQ(RewardAnimation::progression(), c.levels) << int(c.type);
        EXPECT_EQ(RewardAnimation::gameType(), c.type);
        EXPECT_EQ(RewardAnimation::campaign(), game->campaign.get()) << "the campaign whatever is played";
    }
    game->gameType = GameType::Stage;
}

// A reward step as the end-of-set sequence queues them on the board view.
struct HeldReward : RewardAnimation {
    // Play only notes that it was called, and the step ends when the test sets complete. That lets
    // the test hold the reward open as long as it likes.
    bool played = false, complete = false;
    void Play() override { played = true; }
    bool IsComplete() const override { return complete; }
};

TEST_F(LevelPlay, TheRewardStagesWaitForTheQueuedRewardAnimationsAndIgnoreTheBackKey) {
    StartAt("A:25", 1, [&] {
        for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
    });
    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::InitRewardTryte, 600));
    EXPECT_TRUE(game->InReward());
    // The solved board is already gone while the reward plays.
    EXPECT_EQ(game->CurrentBoard(), nullptr);
    // The tryte animation lists itself at the first frame end after the reward opens (the board view
    // empties the list on entry); a step listed a frame later plays after it.
    h->Frames(1);
    // The test keeps its own shared pointer, so it can read and set the flags whatever the queue
    // does with the step.
    auto step = std::make_shared<HeldReward>();
    GameView::Instance()->AddToRewardAnimStack(step);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinRewardTryte, 600));
    h->Frames(1);
    // The tryte step is ahead in the list, so this one has to wait although the reward phase has
    // begun.
    EXPECT_FALSE(step->played);
    ASSERT_TRUE(RunUntil([&] { return step->played; }, 600));
    // Set A pays one tryte, and it has been counted before the next step starts: the steps run one
    // after another, not together.
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 1);
    // Two seconds with an unfinished step: the phase must wait for IsComplete and not for a fixed
    // time.
    h->Frames(120);
    EXPECT_TRUE(InPhase(PlayPhase::WithinRewardTryte));
    PressKey(KeyCode::Escape);
    h->Frames(1);
    EXPECT_FALSE(gsm->Holds(Screen::kPause));
    step->complete = true;
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->"; }, 600)) << Stack();
    EXPECT_FALSE(game->InReward());
    EXPECT_EQ(stages, Concat(kLevelStages, kRewardStages));
}

TEST_F(LevelPlay, TheLastLevelWithGapsLeftLeavesWithoutReward) {
    // Only level 4 is marked. Solving level 25 brings the set to 2 of 25, so there is neither a
    // next level nor a finished set.
    StartAt("A:25", 2, [&] { GetPrefs()->SetLevelComplete(0, 3); });
    SolveAndLeave();
    EXPECT_EQ(log.Count("No levels left in stage!"), 1);
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 24));
    EXPECT_FALSE(GetPrefs()->IsStageComplete(0));
    EXPECT_EQ(stages, kLevelStages);
}

TEST_F(LevelPlay, ACompleteSetRecordsNothingAndGoesOnToTheNextLevel) {
    // The set is marked complete as a whole while none of its levels is. The zero count below
    // therefore shows that solving a level in it wrote nothing.
    StartAt("B:3", 2, [&] { GetPrefs()->SetStageComplete(1); });
    EXPECT_EQ(game->GetCurrentStage(), 1);
    DrawSolution();
    // "B:3" is level index 2, so the next level has index 3 and is named "B 04". Both conditions
    // are needed, because the index alone does not say that the new board is ready for play.
    ASSERT_TRUE(RunUntil([&] { return game->GetCurrentLevel() == 3 && InPhase(PlayPhase::WithinLevel); }));
    EXPECT_FALSE(GetPrefs()->IsLevelComplete(1, 2));
    EXPECT_EQ(GetPrefs()->CountLevelsCompleteInStage(1), 0);
    EXPECT_EQ(game->GetLevelName(), "B 04");
    // The second level is not solved, so its list stops at WithinLevel.
    EXPECT_EQ(stages, Concat(kLevelStages, {"InitLevel", "WithinLevel"}));
    EXPECT_FALSE(game->IsRewardingTryte());
}

TEST_F(LevelPlay, ASolvedLevelIsRecordedAndWrittenToTheSaveFile) {
    StartAt("A:1");
    DrawSolution();
    ASSERT_TRUE(RunUntil([&] { return game->GetCurrentLevel() == 1 && InPhase(PlayPhase::WithinLevel); }));
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 0));
    EXPECT_FALSE(GetPrefs()->IsFirstBoot());
    // The save data writes one second after its first change.
    ASSERT_TRUE(RunUntil([&] { return !GetPrefs()->IsDirty(); }, 120));
    EXPECT_TRUE(std::filesystem::exists(dir + "/tavo.sav"));
}

TEST_F(LevelPlay, EscapePausesOnlyWithinALevelAndEscapeAgainResumes) {
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(1));
    o.level = "A:1";
    Build(o);
    // Stops while the level is still sliding in, to press the key before play begins.
    ASSERT_TRUE(RunUntilPhase(PlayPhase::InitLevel));
    PressKey(KeyCode::Escape);
    h->Frames(1);
    EXPECT_FALSE(gsm->Holds(Screen::kPause)) << "paused while the level slides in";

    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel));
    PressKey(KeyCode::Escape);
    h->Frames(1);
    EXPECT_TRUE(gsm->Holds(Screen::kPause));
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->Pause->");
    EXPECT_TRUE(StatePause::Instance()->InState());
    EXPECT_EQ(PausePanel::Instance()->Title()->Label()->Text(), "A 01");
    // Paused, level play is frozen: the board takes no path and nothing changes.
    DrawSolution();
    // Half a second is given for a wrongly accepted path to take effect before the board is
    // checked.
    h->Frames(30);
    EXPECT_FALSE(h->Solved());
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->Pause->");

    PressKey(KeyCode::Escape);
    h->Frames(1);
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_FALSE(StatePause::Instance()->InState());
    // Resuming goes back into the same phase of the same level; the level does not slide in again.
    ASSERT_TRUE(InPhase(PlayPhase::WithinLevel));

    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 10));
    // The result is already recorded when the ending starts, so nothing that happens during the
    // animation decides it.
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 0));
    PressKey(KeyCode::Escape);
    h->Frames(1);
    EXPECT_FALSE(gsm->Holds(Screen::kPause)) << "paused during the ending animation";
}

// Loading a level raises three events in turn. The first handler leaves the Game state in the
// middle of that, and the two later events of the abandoned load must then not arrive.
TEST_F(LevelPlay, LeavingDuringTheLevelLoadedStepsSuppressesTheirLaterEvents) {
    enum class Case { Stay, Leave, LeaveAndReturn };
    for (Case c : {Case::Stay, Case::Leave, Case::LeaveAndReturn}) {
        SCOPED_TRACE(int(c));
        int loaded = 0, loaded1 = 0, loaded2 = 0;
        GameOptions o;
        o.campaignFile = WriteCampaign(SmallCampaignText(1));
        o.level = "A:1";
        Build(o, [&] {
            game->eventLevelLoaded.Add([&] {
                // Only the first load is left. Without the count, the load after returning would
                // be popped as well.
                if (++loaded == 1 && c != Case::Stay) gsm->PopState();
            });
            game->eventLevelLoaded1.Add([&] { ++loaded1; });
            game->eventLevelLoaded2.Add([&] { ++loaded2; });
        });
        ASSERT_TRUE(RunUntil([&] { return loaded == 1; }, 20));
        if (c == Case::LeaveAndReturn) {
            // The pop and the push need separate frames, as the state manager does not accept two
            // changes in one.
            h->Frames(1);
            gsm->PushState(Screen::kGame);
        }
        h->Frames(10);
        // After leaving and returning, the first event has come twice but each later one only
        // once: those of the first load are dropped and those of the second arrive.
        const int expected = c == Case::Leave ? 0 : 1;
        EXPECT_EQ(loaded, c == Case::LeaveAndReturn ? 2 : 1);
        EXPECT_EQ(loaded1, expected);
        EXPECT_EQ(loaded2, expected);
        EXPECT_EQ(Stack(), c == Case::Leave ? "Menu->StageSelect->LevelSelect->"
                                            : "Menu->StageSelect->LevelSelect->Game->");
        // The event handlers hold references to this pass's counters, so the game has to go before
        // they do.
        h.reset();
    }
}

TEST_F(LevelPlay, AGeneratedRunPlaysTwentyFiveLevelsFromRisingSeedsAndRecordsNothing) {
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(1));
    o.randomRun = 0;
    std::vector<int> usedSeed;
    // Notes the seed at every level load, so the length of the list is also the number of levels
    // loaded so far. The loop below uses it to know that a new level has come.
    Build(o, [&] { game->eventLevelLoaded.Add([&] { usedSeed.push_back(Generation::Instance()->seed); }); });
    for (int level = 0; level < StateGame::kMaxStageLevel; ++level) {
        ASSERT_TRUE(RunUntil([&] {
            return int(usedSeed.size()) == level + 1 && InPhase(PlayPhase::WithinLevel);
        })) << "level "
            << level << " " << Stack();
        // Generated levels belong to no set and so have no name.
        EXPECT_EQ(game->GetLevelName(), "");
        // The first random button's boards have at most 12 cells.
        EXPECT_EQ(game->SizeX() * game->SizeY() <= 12, true);
        DrawSolution();
    }
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->"; }, 3000)) << Stack();
    // Each level's tries go on from the seed after the last one's tries.
    ASSERT_EQ(usedSeed.size(), 25u);
    EXPECT_GE(usedSeed[0], 1);
    // The seeds must rise but need not be consecutive: a level that takes several tries uses up
    // several seeds.
    for (size_t i = 1; i < usedSeed.size(); ++i) EXPECT_GT(usedSeed[i], usedSeed[i - 1]) << "level " << i;
    EXPECT_EQ(log.Count("No levels left in stage!"), 1);
    // A generated run has 25 levels like a set, but solving them must not mark anything in
    // campaign set A.
    EXPECT_EQ(GetPrefs()->CountLevelsCompleteInStage(0), 0);
    EXPECT_FALSE(GetPrefs()->IsStageComplete(0));
}

TEST_F(LevelPlay, LevelsAndSetsOutsideTheCampaignDoNotCrash) {
    // A level number past the set falls back to its first level.
    StartAt("A:40", 1);
    // The set has 25 levels, so 40 is out of range. It is reported once as an error and play goes
    // on with "A 01".
    EXPECT_EQ(log.Count(LogLevel::Error, "Tried to set level out of range."), 1);
    EXPECT_EQ(game->GetLevelName(), "A 01");
    h.reset();

    // A set index outside the campaign (set by a screen after the entry chose): the level is left.
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(1));
    o.level = "A:1";
    Build(o);
    PlayEntry* entry = h->scene.FindObjectOfType<PlayEntry>();
    // The entry must have finished first, or its own choice could replace the set index given on
    // the next line.
    ASSERT_TRUE(RunUntil([&] { return entry->Finished(); }, 20));
    // The campaign has a single set, so 0 is its only valid index.
    game->SetStage(7);
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->"; }, 600)) << Stack();
    EXPECT_TRUE(log.Contains("Tried to fetch stage out of bounds!"));
    EXPECT_EQ(game->CurrentBoard(), nullptr);
}

TEST(LevelName, NumbersLevelsFromOneWithTwoDigits) {
    // The index counts from zero and the name from one: 8 gives "A 09" and 9 gives "A 10". Two
    // digits are a minimum and not a limit, as index 99 gives "DB 100" below.
    const std::pair<int, const char*> cases[] = {{0, "A 01"}, {8, "A 09"}, {9, "A 10"}, {24, "A 25"}};
    for (auto [index, name] : cases) EXPECT_EQ(StateGame::LevelName("A", index), name);
    EXPECT_EQ(StateGame::LevelName("DB", 99), "DB 100");
}

TEST_F(LevelPlay, TheMouseDrawsPathsWhenNoFingerIsListed) {
    StartAt("A:1", 1);
    ASSERT_FALSE(h->input->UseMouse());
    // Sends one frame with the mouse over the given cell, its first button held or not and no
    // finger added, then steps the app once so that the frame is used up.
    auto mouseFrame = [&](IntVector2 cell, bool held) {
        InputFrame frame;
        frame.mouseDown[0] = held;
        frame.mousePosition = h->ScreenPos(cell);
        h->backend.QueueFrame(frame);
        h->app.Step();
    };
    // Draws along the row y = 1 from x = 0 to x = 2, one cell per frame with the button held.
    for (IntVector2 cell : {IntVector2{0, 1}, IntVector2{1, 1}, IntVector2{2, 1}}) mouseFrame(cell, true);
    EXPECT_TRUE(h->input->UseMouse());
    // Releasing over the last cell ends the path, and with it the use of the mouse.
    mouseFrame({2, 1}, false);
    EXPECT_FALSE(h->input->UseMouse());
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 5));
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 0));
}

TEST_F(LevelPlay, TheGridIsToldTheBoardSizeAndTheSlideTimeOfTheScreenShown) {
    std::string text = "stage A reward 1 unlock 0\n";
    // All 25 levels have the same size, 4 columns by 5 rows. The unequal sides would show a swap
    // of width and height.
    for (int l = 0; l < StateGame::kMaxStageLevel; ++l)
        text += "level 4x5 difficulty 1.00\n. . . .\nA a a A\n. . . .\n. . . .\n. . . .\n\n";
    GameOptions o;
    o.campaignFile = WriteCampaign(text);
    o.level = "A 02";
    Build(o, [] { RenderHooks::Get().isFirstBoot = [] { return false; }; });
    GridLayout* grid = GridLayout::Instance();
    EXPECT_EQ(grid->GridSize(), IntVector2(4, 5)) << "the first level's size, before the first frame";
    EXPECT_FLOAT_EQ(grid->SlideTime(), 0.72f) << "a fresh save is the first run, outside the Game state";

    struct Case {
        bool swipe, firstBoot, inGame;
        float seconds;
    };
    // Without the swipe animation the time is 0. With it, it is 0.36 s outside the Game state and
    // 0.76 s inside, and a first boot doubles both to 0.72 s and 1.52 s.
    const Case cases[] = {
        {true, false, false, 0.36f}, {true, false, true, 0.76f}, {true, true, false, 0.72f},
        {true, true, true, 1.52f},   {false, true, true, 0.0f},  {false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        GameView::Instance()->SetSwipeAnimation(c.swipe);
        // This hook refers to a row of the table, so after the loop it is replaced by one that
        // captures nothing.
        RenderHooks::Get().isFirstBoot = [&c] { return c.firstBoot; };
        EXPECT_FLOAT_EQ(game->GridSlideTime(c.inGame), c.seconds)
            << "swipe " << c.swipe << " first boot " << c.firstBoot << " in game " << c.inGame;
    }
    // Swipe on and no first boot hold for the rest of the test, which is why 0.76 s and then 0.36
    // s are expected.
    GameView::Instance()->SetSwipeAnimation(true);
    RenderHooks::Get().isFirstBoot = [] { return false; };

    // Entering and leaving the Game state tells the grid the slide time there.
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    EXPECT_FLOAT_EQ(grid->SlideTime(), 0.76f);
    EXPECT_EQ(grid->GridSize(), IntVector2(4, 5));
    game->EnterStageSelect();
    // Waits for the Game state to be left, whichever screen comes next, as the shorter time
    // applies on all the others.
    ASSERT_TRUE(RunUntil([&] { return gsm->CurrentState() != &gsm->GetState(Screen::kGame); }));
    EXPECT_FLOAT_EQ(grid->SlideTime(), 0.36f) << Stack();
}
