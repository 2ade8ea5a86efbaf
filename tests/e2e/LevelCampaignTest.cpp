// The shipped campaign played end to end: the default start, drawn solutions, the next level, the save.
#include "flow/GameFixture.h"

#include "board/GameBoard.h"

using Stage_ = StateGame::GameStage;

struct LevelCampaign : GameFixture {};

TEST_F(LevelCampaign, TheDefaultStartPlaysTheFirstLevelsAndTheSaveKeepsThem) {
    Build(GameOptions{});
    // A new player confirms the language the game offers (the screen's key), then begins on the menu.
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->LanguageSelect->"; }, 10)) << Stack();
    h->Frames(30);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(PressBegin()) << Stack();
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    ASSERT_GE(gsm->normal_progression->Length(), 1);
    const Stage& first = *gsm->normal_progression->_Stages[0];

    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_TRUE(
            RunUntil([&] { return game->GetCurrentLevel() == level && InStage(Stage_::WithinLevel); }));
        EXPECT_EQ(game->CurrentBoard(), first._Levels[size_t(level)].get());
        EXPECT_EQ(game->GetLevelName(), StateGame::LevelName(first.stage_id, level));
        EXPECT_EQ(game->SizeX(), first._Levels[size_t(level)]->size_x);
        EXPECT_FALSE(GameBoard::Instance()->GridComplete());
        DrawSolution();
        EXPECT_TRUE(GameBoard::Instance()->GridComplete());
        h->Frames(1);
        EXPECT_TRUE(InStage(Stage_::EndingLevel));
        EXPECT_TRUE(prefs()->IsLevelComplete(0, level));
    }
    ASSERT_TRUE(RunUntil([&] { return game->GetCurrentLevel() == 3 && InStage(Stage_::WithinLevel); }));
    EXPECT_FALSE(prefs()->IsLevelComplete(0, 3));
    ASSERT_TRUE(RunUntil([&] { return !prefs()->IsDirty(); }, 120));

    // A new run on the same data folder finds the three levels done and opens the menu.
    h.reset();
    Build(GameOptions{});
    EXPECT_EQ(prefs()->CountLevelsCompleteInStage(0), 3);
    EXPECT_FALSE(prefs()->IsFirstBoot());
    h->Frames(30);
    EXPECT_EQ(Stack(), "Menu->");
}

TEST_F(LevelCampaign, AStartLevelOfALaterSetOpensThatLevel) {
    GameOptions o;
    o.level = "C:7";
    Build(o);
    ASSERT_TRUE(RunUntilStage(Stage_::WithinLevel)) << Stack();
    EXPECT_EQ(game->GetCurrentStage(), 2);
    EXPECT_EQ(game->GetCurrentLevel(), 6);
    EXPECT_EQ(game->GetLevelName(), "C 07");
    EXPECT_EQ(game->CurrentBoard(), gsm->normal_progression->_Stages[2]->_Levels[6].get());
}
