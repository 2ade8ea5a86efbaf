// A new player's first start and the start after it, pressed through real taps: the language screen, the
// menu with only the title letters and begin, begin straight into the first level; then the menu alone.
#include "engine/Localization.h"
#include "flow/LanguageButton.h"
#include "flow/StateLanguageSelect.h"
#include "ui/ScreensFixture.h"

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
    int languageScreens = 0;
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
    ASSERT_TRUE(RunUntilStage(StateGame::GameStage::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->gameType, StateGame::GameType::Stage);
    EXPECT_EQ(game->GetLevelName(), "A 01");
    EXPECT_FALSE(prefs()->IsFirstBoot());
    ASSERT_TRUE(RunUntil([&] { return !prefs()->IsDirty(); }, 120));
    Quit();

    // The next start: no language screen, the language kept, and the whole menu.
    languageScreens = 0;
    Launch();
    h->Frames(60);
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_EQ(languageScreens, 0);
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    StateMenu* m = StateMenu::Instance();
    for (TavoButtonNEW2* b : {m->_btn_about, m->_btn_mute, m->_btn_exit})
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->gameObject()->name;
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
