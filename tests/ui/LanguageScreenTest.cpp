// The language screen and the about screen in the built game: the button of the current language stays
// down, a press changes the language of every text, entry scrolls the current language into view.
#include "engine/Localization.h"
#include "flow/LanguageButton.h"
#include "flow/Screens.h"
#include "flow/StateAbout.h"
#include "flow/StateLanguageSelect.h"
#include "generation/ThemeManager.h"
#include "ui/ScreensFixture.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

struct LanguageScreenTest : ScreensFixture {
    ~LanguageScreenTest() override { Localization::SetCurrentLanguage(Localization::kEnglish); }
    StateLanguageSelect* L() { return StateLanguageSelect::Instance(); }
    LanguageButton* ButtonOf(const std::string& language) {
        for (int i = 0; i < L()->Buttons().size; ++i)
            if (L()->Buttons().buffer[i]->localLanguage == language) return L()->Buttons().buffer[i];
        return nullptr;
    }
};

TEST_F(LanguageScreenTest, CurrentLanguageStaysDownAndAPressSwitchesEveryText) {
    Start();
    Localization::SetCurrentLanguage(Localization::kEnglish);
    ASSERT_TRUE(OpenOnTop(Screen::kLanguageSelect));
    ASSERT_EQ(L()->Buttons().size, 12);
    // Each button is named in its own language.
    LanguageButton* russian = ButtonOf("Russian");
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(russian->GetGameObject()->GetComponentInChildren<UIText>()->Text(),
              Localization::GetTranslation("_language_name", "Russian"));
    EXPECT_TRUE(ButtonOf("English")->TavoButton()->IsDown());
    EXPECT_FALSE(russian->TavoButton()->IsDown());

    // Russian is row 10 of 12: scroll it into view, then press it.
    L()->languageScroll->SetVerticalNormalizedPosition(0);
    h->Frames(2);
    UIText* title = nullptr;
    for (UIText* t : h->scene.FindObjectsOfType<UIText>())
        if (t->Term() == "language_title") title = t;
    ASSERT_NE(title, nullptr);
    const std::string englishTitle = title->Text();
    Tap(russian->TavoButton());
    EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
    EXPECT_TRUE(russian->TavoButton()->IsDown());
    EXPECT_FALSE(ButtonOf("English")->TavoButton()->IsDown());
    EXPECT_NE(title->Text(), englishTitle);
    EXPECT_EQ(title->Text(), Localization::GetTranslation("language_title", "Russian"));
    // A slide home would release an ordinary sticky button; the current language's stays down.
    GameView::Instance()->Animate(GameView::AnimateDir::None, false);
    h->Frames(60);
    EXPECT_TRUE(russian->TavoButton()->IsDown());
}

TEST_F(LanguageScreenTest, EntryScrollsTheCurrentLanguageIntoView) {
    Start();
    struct Case {
        const char* language;
        float position; // 1 top, 0 bottom
    };
    for (Case c : {Case{"English", 1}, Case{"Spanish", 0}, Case{"German", 1 - 5.0f / 11}}) {
        SCOPED_TRACE(c.language);
        Localization::SetCurrentLanguage(c.language);
        ASSERT_TRUE(OpenOnTop(Screen::kLanguageSelect));
        EXPECT_NEAR(L()->languageScroll->VerticalNormalizedPosition(), c.position, 1e-4f);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(BackAtTheMenu()) << Stack();
    }
}

TEST(LanguageRemap, LinearRemapAndClamp) {
    EXPECT_FLOAT_EQ(StateLanguageSelect::LinearRemap(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(StateLanguageSelect::LinearRemap(-5, -10, 0, 1, 0), 0.5f);
    EXPECT_FLOAT_EQ(StateLanguageSelect::LinearRemap(20, 0, 10, 0, 1), 2);
    EXPECT_FLOAT_EQ(StateLanguageSelect::LinearRemapClamp(20, 0, 10, 0, 1), 1);
    EXPECT_FLOAT_EQ(StateLanguageSelect::LinearRemapClamp(-3, 0, 10, 2, 4), 2);
    // One button only: no range to remap over, the top of the list.
    EXPECT_FLOAT_EQ(StateLanguageSelect::LinearRemap(3, 3, 3, 0, 1), 1);
}

TEST_F(LanguageScreenTest, AboutShowsItsCreditsAndGoesBack) {
    Start();
    ASSERT_TRUE(OpenOnTop(Screen::kAbout));
    StateAbout* about = StateAbout::Instance();
    EXPECT_TRUE(about->InState());
    EXPECT_FALSE(about->btnReview->ActiveSelf());
    // Rows 1 to 6 and three cells of row 7.
    EXPECT_EQ(about->IgnoreList().size(), 6u * 4u + 3u);
    for (UIText* t : about->GetLines()) {
        EXPECT_FALSE(t->Text().empty());
        EXPECT_NE(t->Text(), t->Term()) << "no English text for " << t->Term();
        // The game's version with the theme list's, as the version label shows it.
        if (t->Term() == "about_version") {
            EXPECT_EQ(t->Text(),
                      "Version 1.4.5." + std::to_string(ThemeManager::Instance()->GetThemeListVersion()));
        }
    }
    Tap(about->btnBack);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
}
