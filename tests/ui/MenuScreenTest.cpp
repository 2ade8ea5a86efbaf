// The main menu in the built game: what shows for a save, the transitions its buttons start, the keys and
// the hidden letter codes, all pressed through real taps.
#include "flow/MenuScreen.h"
#include "engine/Display.h"
#include "flow/StateMenu.h"
#include "progress/TryteManager.h"
#include "ui/ScreensFixture.h"
#include "ui/UIGraphic.h"

struct MenuScreenTest : ScreensFixture {
    StateMenu* m() { return StateMenu::Instance(); }
    // Starts at the menu. The daily and palette screens answer their states here (a stand-in subscriber
    // when the game has none), since the menu hides a button whose screen is missing.
    void OpenMenu(const std::function<void()>& before = {}, bool screens = true) {
        Start([&] {
            for (GSM::GameState s : {GSM::GameState::DailySelect, GSM::GameState::PaletteSelect})
                if (screens) MenuScreen::Answers(h->scene, s);
            if (before) before();
        });
        ASSERT_TRUE(m()->InState());
    }
    bool Shown(const TavoButtonNEW2* b) const { return b->gameObject()->activeInHierarchy(); }
    void Letters(const std::string& code) {
        for (char c : code) Tap(m()->_btn_letters[std::string("TAVO").find(c)]);
    }
};

TEST_F(MenuScreenTest, WhatShowsFollowsTheFirstRunAndTheTryteCount) {
    struct Case {
        bool first_run;
        int trytes;
        bool label, daily, palette, small_row;
    };
    const Case cases[] = {
        {true, 0, false, false, false, false}, {false, 0, false, false, false, true},
        {false, 1, true, false, false, true},  {false, 2, true, true, false, true},
        {false, 5, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first run " + std::to_string(c.first_run) + ", trytes " + std::to_string(c.trytes));
        TearDown();
        SetUp();
        OpenMenu([&] {
            if (!c.first_run) prefs()->SetNotFirstBoot();
            TryteManager::Instance()->AddTryte(c.trytes);
        });
        EXPECT_EQ(m()->_label_tryte->activeInHierarchy(), c.label);
        EXPECT_EQ(Shown(m()->_btn_daily), c.daily);
        EXPECT_EQ(Shown(m()->_btn_palette), c.palette);
        EXPECT_EQ(Shown(m()->_btn_about), c.small_row);
        EXPECT_EQ(Shown(m()->_btn_mute), c.small_row);
        EXPECT_EQ(Shown(m()->_btn_exit), c.small_row)
            << "the exit button shows on a desktop after the first run";
        EXPECT_TRUE(Shown(m()->_btn_begin));
        for (TavoButtonNEW2* letter : m()->_btn_letters) EXPECT_TRUE(Shown(letter));
        // Hidden elements give their cells back to the background; shown ones keep them.
        EXPECT_EQ(m()->ignoreList().count({0, 5}), size_t(c.daily));
        EXPECT_EQ(m()->ignoreList().count({0, 7}), size_t(c.palette));
        EXPECT_EQ(m()->ignoreList().count({1, 2}), size_t(c.label));
        EXPECT_EQ(m()->ignoreList().count({0, 4}), 1u);
    }
}

TEST_F(MenuScreenTest, TheDailyAndPaletteButtonsShowOnlyForTheScreensTheGameBuilt) {
    // Without the stand-ins: the game's own daily and palette screens answer their states.
    OpenMenu([&] { TryteManager::Instance()->AddTryte(30); }, false);
    ASSERT_TRUE(Shown(m()->_btn_daily));
    ASSERT_TRUE(Shown(m()->_btn_palette));
    Tap(m()->_btn_daily);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::DailySelect; }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->");
}

TEST_F(MenuScreenTest, BeginOnTheFirstRunGoesStraightIntoTheFirstLevel) {
    OpenMenu();
    ASSERT_TRUE(prefs()->IsFirstBoot());
    Tap(m()->_btn_begin);
    Tap(m()->_btn_begin); // a second press during the slide starts nothing more
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::Game; }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->GetCurrentStage(), 0);
    EXPECT_EQ(game->GetCurrentLevel(), 0);
}

TEST_F(MenuScreenTest, ButtonsAfterTheFirstRunSlideToTheirScreens) {
    OpenMenu([&] { prefs()->SetNotFirstBoot(); });
    Tap(m()->_btn_begin);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::StageSelect && Settled(); }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->");
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::Menu && Settled(); }, 300)) << Stack();
    // The menu key opens the settings, as the about button does.
    PressKey(KeyCode::Menu);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::Settings; }, 300)) << Stack();
    EXPECT_EQ(Stack(), "Menu->Settings->");
}

TEST_F(MenuScreenTest, LockedButtonsAndTheFirstRunRefuseTheirScreens) {
    OpenMenu();
    m()->OnDailyPressed();
    m()->OnPalettePressed();
    m()->OnAboutPressed();
    PressKey(KeyCode::Menu);
    h->Frames(120);
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_TRUE(m()->InState());
}

TEST_F(MenuScreenTest, MuteTogglesTheSaveAndDimsItsIcon) {
    OpenMenu([&] { prefs()->SetNotFirstBoot(); });
    ASSERT_FALSE(prefs()->IsMuted());
    Tap(m()->_btn_mute);
    EXPECT_TRUE(prefs()->IsMuted());
    EXPECT_FLOAT_EQ(m()->_mute_mesh->color().a, 0.3f);
    Tap(m()->_btn_mute);
    EXPECT_FALSE(prefs()->IsMuted());
    EXPECT_FLOAT_EQ(m()->_mute_mesh->color().a, 1.0f);
}

TEST_F(MenuScreenTest, EscapeTwiceOnTheMenuQuits) {
    HeadlessDisplay display;
    Display::Install(&display);
    OpenMenu();
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(display.quitRequested()) << "the first one asks";
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(display.quitRequested());
    EXPECT_TRUE(log.Contains("Exiting TAVO"));
    Display::Install(nullptr);
}

TEST_F(MenuScreenTest, TheBasicCodeGrantsTwentyTrytesOnlyBelowTwenty) {
    OpenMenu([&] {
        prefs()->SetNotFirstBoot();
        TryteManager::Instance()->AddTryte(3);
    });
    Letters("TAVVOOTTA");
    EXPECT_EQ(m()->curr_code(), "TAVVOOTTA");
    Letters("A");
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 23);
    EXPECT_EQ(m()->curr_code(), "");
    EXPECT_EQ(log.Count("CODE success: 20 trytes"), 1);
    // The menu was rebuilt at once: 23 trytes show the daily and palette buttons.
    EXPECT_TRUE(Shown(m()->_btn_daily));
    EXPECT_TRUE(Shown(m()->_btn_palette));
    // Above 20 the code is recognised, grants nothing and stays in the buffer.
    Letters("VVOOTTAA");
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 23);
    EXPECT_EQ(m()->curr_code(), "VVOOTTAA");
    Letters("T");
    EXPECT_EQ(log.Count("CODE success: 20 trytes"), 3);
}

TEST_F(MenuScreenTest, TheBufferKeepsNineteenLettersAndTheOtherCodesAreRecognised) {
    OpenMenu();
    Letters("TTTTTTTTTTTTTTTTTTTTTTT");
    EXPECT_EQ(m()->curr_code().size(), 19u);
    Letters("TOVAOTAV");
    EXPECT_EQ(log.Count("CODE success: steam sync"), 1);
    Letters("OATVVOTAOTVA");
    EXPECT_EQ(TryteManager::Instance()->GetTryteCount(), 999);
    EXPECT_EQ(m()->curr_code(), "");
}
