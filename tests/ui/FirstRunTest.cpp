// A new player's first start and the start after it, pressed through real taps: the language screen, the
// menu with only the title letters and begin, begin straight into the first level and its tutorial a
// second later; then the menu alone, with no language screen and no tutorial.
#include "engine/Localization.h"
#include "engine/Time.h"
#include "flow/LanguageButton.h"
#include "flow/StateLanguageSelect.h"
#include "ui/ScreensFixture.h"
#include "ui/Tutorial1.h"

#include <algorithm>

namespace {
struct FirstRun : ScreensFixture {
    void TearDown() override {
        Localization::SetCurrentLanguage(Localization::ENGLISH);
        ScreensFixture::TearDown();
    }
    // Builds the game on this test's data folder as a start of the program would, counting the language
    // screen's entries.
    void Launch() {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(2));
        Build(options, [&] {
            gsm->GetState(GSM::GameState::LanguageSelect).SubscribeEnter([&] { ++languageScreens; });
            game->EventLevelLoaded.Add([&] { loadedAt = Time::time(); });
        });
    }
    LanguageButton* ButtonOf(const std::string& language) const {
        const auto& buttons = StateLanguageSelect::Instance()->buttons();
        for (int i = 0; i < buttons.size; ++i)
            if (buttons.buffer[i]->local_language == language) return buttons.buffer[i];
        return nullptr;
    }
    // The names of the interface buttons a player can see.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> names;
        for (TavoButtonNEW2* b : h->scene.FindObjectsOfType<TavoButtonNEW2>())
            if (b->gameObject()->activeInHierarchy()) names.push_back(b->gameObject()->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    Tutorial1* tutorial() const { return h->scene.FindObjectOfType<Tutorial1>(true); }
    int languageScreens = 0;
    float loadedAt = -1;
};

TEST_F(FirstRun, LanguageThenTheTitleAndBeginThenStraightIntoTheFirstLevel) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::LanguageSelect && Settled(); }, 120))
        << Stack();
    EXPECT_EQ(Stack(), "Menu->LanguageSelect->");
    EXPECT_EQ(languageScreens, 1);

    LanguageButton* french = ButtonOf("French");
    ASSERT_NE(french, nullptr);
    Tap(french->tavoButton());
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    Tap(StateLanguageSelect::Instance()->_btn_confirm);
    ASSERT_TRUE(RunUntil([&] { return AtMenu() && StateMenu::Instance()->menu_ready(); }, 300)) << Stack();

    // A fresh save: the four title letters and begin, nothing else.
    const std::vector<std::string> expected = [] {
        std::vector<std::string> names;
        StateMenu* m = StateMenu::Instance();
        for (TavoButtonNEW2* b : m->_btn_letters) names.push_back(b->gameObject()->name);
        names.push_back(m->_btn_begin->gameObject()->name);
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(ShownButtons(), expected);
    EXPECT_FALSE(StateMenu::Instance()->_label_tryte->activeInHierarchy());

    Tap(StateMenu::Instance()->_btn_begin);
    // The tutorial waits a second after the level loaded, then its hand's loop begins.
    ASSERT_TRUE(RunUntil([&] { return loadedAt >= 0; }, 300)) << Stack();
    EXPECT_TRUE(tutorial()->TutorialActive());
    ASSERT_TRUE(RunUntil([&] { return tutorial()->CursorAnimation().IsActive(); }, 120));
    EXPECT_NEAR(Time::time() - loadedAt, 1.0f, 1.5f / 60);
    ASSERT_TRUE(RunUntil([&] { return tutorial()->CursorAlpha() == 1; }, 180)) << "the hand shows";
    ASSERT_TRUE(RunUntilStage(StateGame::GameStage::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->gameType, StateGame::GameType::Stage);
    EXPECT_EQ(game->GetLevelName(), "A 01");
    EXPECT_FALSE(prefs()->IsFirstBoot());
    ASSERT_TRUE(RunUntil([&] { return !prefs()->IsDirty(); }, 120));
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
    for (TavoButtonNEW2* b : {m->_btn_about, m->_btn_mute, m->_btn_exit})
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->gameObject()->name;
    EXPECT_FALSE(tutorial()->TutorialActive());
    EXPECT_FLOAT_EQ(tutorial()->CursorAlpha(), 0);
    EXPECT_FALSE(log.Contains("Tutorial: the hand shows how a path is drawn"));
}

TEST_F(FirstRun, ConfirmingByKeyAndReturnOnTheMenuTakeTheSameWay) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::LanguageSelect && Settled(); }, 120));
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(PressBegin()) << Stack();
    ASSERT_TRUE(RunUntilStage(StateGame::GameStage::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(Localization::CurrentLanguage(), Localization::ENGLISH);
}
} // namespace
