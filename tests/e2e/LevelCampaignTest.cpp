// The shipped campaign played end to end: the default start, drawn solutions, the next level, the save.
#include "flow/GameFixture.h"

#include "board/GameBoard.h"

using PlayPhase = StateGame::PlayPhase;

struct LevelCampaign : GameFixture {};

TEST_F(LevelCampaign, TheDefaultStartPlaysTheFirstLevelsAndTheSaveKeepsThem) {
    Build(GameOptions{});
    // A new player confirms the language the game offers (the screen's key), then begins on the menu.
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->LanguageSelect->"; }, 10)) << Stack();
    h->Frames(30);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(PressBegin()) << Stack();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    ASSERT_GE(game->campaign->Length(), 1);
    const Stage& first = *game->campaign->stages[0];

    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_TRUE(
            RunUntil([&] { return game->GetCurrentLevel() == level && InPhase(PlayPhase::WithinLevel); }));
        EXPECT_EQ(game->CurrentBoard(), first.levels[size_t(level)].get());
        EXPECT_EQ(game->GetLevelName(), StateGame::LevelName(first.stageId, level));
        EXPECT_EQ(game->SizeX(), first.levels[size_t(level)]->sizeX);
        EXPECT_FALSE(GameBoard::Instance()->GridComplete());
        DrawSolution();
        EXPECT_TRUE(GameBoard::Instance()->GridComplete());
        h->Frames(1);
        EXPECT_TRUE(InPhase(PlayPhase::EndingLevel));
        EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, level));
    }
    ASSERT_TRUE(RunUntil([&] { return game->GetCurrentLevel() == 3 && InPhase(PlayPhase::WithinLevel); }));
    EXPECT_FALSE(GetPrefs()->IsLevelComplete(0, 3));
    ASSERT_TRUE(RunUntil([&] { return !GetPrefs()->IsDirty(); }, 120));

    // A new run on the same data folder finds the three levels done and opens the menu.
    h.reset();
    Build(GameOptions{});
    EXPECT_EQ(GetPrefs()->CountLevelsCompleteInStage(0), 3);
    EXPECT_FALSE(GetPrefs()->IsFirstBoot());
    h->Frames(30);
    EXPECT_EQ(Stack(), "Menu->");
}

TEST_F(LevelCampaign, AStartLevelOfALaterSetOpensThatLevel) {
    GameOptions o;
    o.level = "C:7";
    Build(o);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    EXPECT_EQ(game->GetCurrentStage(), 2);
    EXPECT_EQ(game->GetCurrentLevel(), 6);
    EXPECT_EQ(game->GetLevelName(), "C 07");
    EXPECT_EQ(game->CurrentBoard(), game->campaign->stages[2]->levels[6].get());
}
