// A new player's first start and the start after it, pressed through real taps: the language screen, the
// menu with only the title letters and begin, begin straight into the first level and its tutorial a
// second later; then the menu alone, with no language screen and no tutorial.
#include "engine/Localization.h"
#include "engine/Time.h"
#include "flow/LanguageButton.h"
#include "flow/Screens.h"
#include "flow/StateLanguageSelect.h"
#include "ui/HandTutorial.h"
#include "ui/ScreensFixture.h"

#include <algorithm>

namespace {
struct FirstRun : ScreensFixture {
    void TearDown() override {
        Localization::SetCurrentLanguage(Localization::kEnglish);
        ScreensFixture::TearDown();
    }
    // Builds the game on this test's data folder as a start of the program would, counting the language
    // screen's entries.
    void Launch() {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(2));
        Build(options, [&] {
            gsm->GetState(Screen::kLanguageSelect).SubscribeEnter([&] { ++languageScreens; });
            game->eventLevelLoaded.Add([&] { loadedAt = Time::GetTime(); });
        });
    }
    LanguageButton* ButtonOf(const std::string& language) const {
        const auto& buttons = StateLanguageSelect::Instance()->Buttons();
        for (int i = 0; i < buttons.size; ++i)
            if (buttons.buffer[i]->localLanguage == language) return buttons.buffer[i];
        return nullptr;
    }
    // The names of the interface buttons a player can see.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> names;
        for (HexButton* b : h->scene.FindObjectsOfType<HexButton>())
            if (b->GetGameObject()->ActiveInHierarchy()) names.push_back(b->GetGameObject()->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    HandTutorial* GetTutorial() const { return h->scene.FindObjectOfType<HandTutorial>(true); }
    int languageScreens = 0;
    float loadedAt = -1;
};

TEST_F(FirstRun, LanguageThenTheTitleAndBeginThenStraightIntoTheFirstLevel) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLanguageSelect && Settled(); }, 120)) << Stack();
    EXPECT_EQ(Stack(), "Menu->LanguageSelect->");
    EXPECT_EQ(languageScreens, 1);

    LanguageButton* french = ButtonOf("French");
    ASSERT_NE(french, nullptr);
    Tap(french->TavoButton());
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    Tap(StateLanguageSelect::Instance()->btnConfirm);
    ASSERT_TRUE(RunUntil([&] { return AtMenu() && StateMenu::Instance()->MenuReady(); }, 300)) << Stack();

    // A fresh save: the four title letters and begin, nothing else.
    const std::vector<std::string> expected = [] {
        std::vector<std::string> names;
        StateMenu* m = StateMenu::Instance();
        for (HexButton* b : m->btnLetters) names.push_back(b->GetGameObject()->name);
        names.push_back(m->btnBegin->GetGameObject()->name);
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(ShownButtons(), expected);
    EXPECT_FALSE(StateMenu::Instance()->labelTryte->ActiveInHierarchy());

    Tap(StateMenu::Instance()->btnBegin);
    // The tutorial waits a second after the level loaded, then its hand's loop begins.
    ASSERT_TRUE(RunUntil([&] { return loadedAt >= 0; }, 300)) << Stack();
    EXPECT_TRUE(GetTutorial()->TutorialActive());
    ASSERT_TRUE(RunUntil([&] { return GetTutorial()->CursorAnimation().IsActive(); }, 120));
    EXPECT_NEAR(Time::GetTime() - loadedAt, 1.0f, 1.5f / 60);
    ASSERT_TRUE(RunUntil([&] { return GetTutorial()->CursorAlpha() == 1; }, 180)) << "the hand shows";
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->gameType, StateGame::GameType::Stage);
    EXPECT_EQ(game->GetLevelName(), "A 01");
    EXPECT_FALSE(GetPrefs()->IsFirstBoot());
    ASSERT_TRUE(RunUntil([&] { return !GetPrefs()->IsDirty(); }, 120));
    Quit();

    // The next start: no language screen, the language kept, and the whole menu.
    languageScreens = 0;
    log.Clear();
    Launch();
    h->Frames(60);
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_EQ(languageScreens, 0);
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    StateMenu* m = StateMenu::Instance();
    for (HexButton* b : {m->btnAbout, m->btnMute, m->btnExit})
        EXPECT_TRUE(b->GetGameObject()->ActiveInHierarchy()) << b->GetGameObject()->name;
    EXPECT_FALSE(GetTutorial()->TutorialActive());
    EXPECT_FLOAT_EQ(GetTutorial()->CursorAlpha(), 0);
    EXPECT_FALSE(log.Contains("Tutorial: the hand shows how a path is drawn"));
}

TEST_F(FirstRun, ConfirmingByKeyAndReturnOnTheMenuTakeTheSameWay) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLanguageSelect && Settled(); }, 120));
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(PressBegin()) << Stack();
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(Localization::CurrentLanguage(), Localization::kEnglish);
}
} // namespace
