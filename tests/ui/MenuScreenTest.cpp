// The main menu in the built game: what shows for a save, the transitions its buttons start, the keys and
// the hidden letter codes, all pressed through real taps.
#include "flow/MenuScreen.h"
#include "engine/Display.h"
#include "flow/Screens.h"
#include "flow/StateMenu.h"
#include "progress/TryteManager.h"
#include "ui/ScreensFixture.h"
#include "ui/UIGraphic.h"

struct MenuScreenTest : ScreensFixture {
    StateMenu* M() { return StateMenu::Instance(); }
    // Starts at the menu. The daily and palette screens answer their states here (a stand-in subscriber
    // when the game has none), since the menu hides a button whose screen is missing.
    void OpenMenu(const std::function<void()>& before = {}, bool screens = true) {
        Start([&] {
            for (std::string_view s : {Screen::kDailySelect, Screen::kPaletteSelect})
                if (screens) MenuScreen::Answers(h->scene, s);
            if (before) before();
        });
        ASSERT_TRUE(M()->InState());
    }
    bool Shown(const HexButton* b) const { return b->GetGameObject()->ActiveInHierarchy(); }
    void Letters(const std::string& code) {
        for (char c : code) Tap(M()->btnLetters[std::string("TAVO").find(c)]);
    }
};

TEST_F(MenuScreenTest, WhatShowsFollowsTheFirstRunAndTheTryteCount) {
    struct Case {
        bool firstRun;
        int trytes;
        bool label, daily, palette, smallRow;
    };
    const Case cases[] = {
        {true, 0, false, false, false, false}, {false, 0, false, false, false, true},
        {false, 1, true, false, false, true},  {false, 2, true, true, false, true},
        {false, 5, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first run " + std::to_string(c.firstRun) + ", trytes " + std::to_string(c.trytes));
        TearDown();
        SetUp();
        OpenMenu([&] {
            if (!c.firstRun) GetPrefs()->SetNotFirstBoot();
            TryteManager::Instance()->AddTryte(c.trytes);
        });
        EXPECT_EQ(M()->labelTryte->ActiveInHierarchy(), c.label);
        EXPECT_EQ(Shown(M()->btnDaily), c.daily);
        EXPECT_EQ(Shown(M()->btnPalette), c.palette);
        EXPECT_EQ(Shown(M()->btnAbout), c.smallRow);
        EXPECT_EQ(Shown(M()->btnMute), c.smallRow);
        EXPECT_EQ(Shown(M()->btnExit), c.smallRow)
            << "the exit button shows on a desktop after the first run";
        EXPECT_TRUE(Shown(M()->btnBegin));
        for (HexButton* letter : M()->btnLetters) EXPECT_TRUE(Shown(letter));
        // Hidden elements give their cells back to the background; shown ones keep them.
        EXPECT_EQ(M()->IgnoreList().count({0, 5}), size_t(c.daily));
        EXPECT_EQ(M()->IgnoreList().count({0, 7}), size_t(c.palette));
        EXPECT_EQ(M()->IgnoreList().count({1, 2}), size_t(c.label));
        EXPECT_EQ(M()->IgnoreList().count({0, 4}), 1u);
    }
}

TEST_F(MenuScreenTest, TheDailyAndPaletteButtonsShowOnlyForTheScreensTheGameBuilt) {
    // Without the stand-ins: the game's own daily and palette screens answer their states.
    OpenMenu([&] { TryteManager::Instance()->AddTryte(30); }, false);
    ASSERT_TRUE(Shown(M()->btnDaily));
    ASSERT_TRUE(Shown(M()->btnPalette));
    Tap(M()->btnDaily);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailySelect; }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->");
}

TEST_F(MenuScreenTest, BeginOnTheFirstRunGoesStraightIntoTheFirstLevel) {
    OpenMenu();
    ASSERT_TRUE(GetPrefs()->IsFirstBoot());
    Tap(M()->btnBegin);
    Tap(M()->btnBegin); // a second press during the slide starts nothing more
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kGame; }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->GetCurrentStage(), 0);
    EXPECT_EQ(game->GetCurrentLevel(), 0);
}

TEST_F(MenuScreenTest, ButtonsAfterTheFirstRunSlideToTheirScreens) {
    OpenMenu([&] { GetPrefs()->SetNotFirstBoot(); });
    Tap(M()->btnBegin);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSetSelect && Settled(); }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->");
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kMenu && Settled(); }, 300)) << Stack();
    // The menu key opens the settings, as the about button does.
    PressKey(KeyCode::Menu);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSettings; }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->Settings->");
}

TEST_F(MenuScreenTest, LockedButtonsAndTheFirstRunRefuseTheirScreens) {
    OpenMenu();
    M()->OnDailyPressed();
    M()->OnPalettePressed();
    M()->OnAboutPressed();
    PressKey(KeyCode::Menu);
    h->Frames(120);
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_TRUE(M()->InState());
}

TEST_F(MenuScreenTest, MuteTogglesTheSaveAndDimsItsIcon) {
    OpenMenu([&] { GetPrefs()->SetNotFirstBoot(); });
    ASSERT_FALSE(GetPrefs()->IsMuted());
    Tap(M()->btnMute);
    EXPECT_TRUE(GetPrefs()->IsMuted());
    EXPECT_FLOAT_EQ(M()->muteMesh->GetColor().a, 0.3f);
    Tap(M()->btnMute);
    EXPECT_FALSE(GetPrefs()->IsMuted());
    EXPECT_FLOAT_EQ(M()->muteMesh->GetColor().a, 1.0f);
}

TEST_F(MenuScreenTest, EscapeTwiceOnTheMenuQuits) {
    HeadlessDisplay display;
    Display::Install(&display);
    OpenMenu();
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(display.QuitRequested()) << "the first one asks";
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(display.QuitRequested());
    EXPECT_TRUE(log.Contains("Exiting TAVO"));
    Display::Install(nullptr);
}

TEST_F(MenuScreenTest, TheBasicCodeGrantsTwentyTrytesOnlyBelowTwenty) {
    OpenMenu([&] {
        GetPrefs()->SetNotFirstBoot();
        TryteManager::Instance()->AddTryte(3);
    });
    Letters("TAVVOOTTA");
    EXPECT_EQ(M()->CurrCode(), "TAVVOOTTA");
    Letters("A");
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 23);
    EXPECT_EQ(M()->CurrCode(), "");
    EXPECT_EQ(log.Count("CODE success: 20 trytes"), 1);
    // The menu was rebuilt at once: 23 trytes show the daily and palette buttons.
    EXPECT_TRUE(Shown(M()->btnDaily));
    EXPECT_TRUE(Shown(M()->btnPalette));
    // Above 20 the code is recognised, grants nothing and stays in the buffer.
    Letters("VVOOTTAA");
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 23);
    EXPECT_EQ(M()->CurrCode(), "VVOOTTAA");
    Letters("T");
    EXPECT_EQ(log.Count("CODE success: 20 trytes"), 3);
}

TEST_F(MenuScreenTest, TheBufferKeepsNineteenLettersAndTheOtherCodesAreRecognised) {
    OpenMenu();
    Letters("TTTTTTTTTTTTTTTTTTTTTTT");
    EXPECT_EQ(M()->CurrCode().size(), 19u);
    Letters("TOVAOTAV");
    EXPECT_EQ(log.Count("CODE success: steam sync"), 1);
    Letters("OATVVOTAOTVA");
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 999);
    EXPECT_EQ(M()->CurrCode(), "");
}
