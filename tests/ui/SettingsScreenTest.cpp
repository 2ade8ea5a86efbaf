// The settings screen in the built game: the delete countdown, the resolution list, the switches, the
// screen's controls on a phone and its transitions.
#include "engine/Display.h"
#include "engine/Localization.h"
#include "flow/StateSettings.h"
#include "ui/ScreensFixture.h"
#include "ui/UIText.h"

namespace {
struct ManyModes : HeadlessDisplay {
    ManyModes() : HeadlessDisplay(540, 960) {}
    std::vector<Resolution> resolutions() const override { return modes; }
    std::vector<Resolution> modes{{1920, 1080, 50}, {1280, 720, 60}, {1920, 1080, 60}};
};
} // namespace

struct SettingsScreenTest : ScreensFixture {
    ~SettingsScreenTest() override { Display::Install(nullptr); }
    StateSettings* s() { return StateSettings::Instance(); }
    void OpenSettings() {
        Start();
        ASSERT_TRUE(OpenOnTop(GSM::GameState::Settings));
        ASSERT_TRUE(s()->InState());
    }
};

TEST_F(SettingsScreenTest, SixDeletePressesResetEverythingAndLeaveTheScreen) {
    OpenSettings();
    prefs()->SetLevelComplete(0, 0);
    ASSERT_TRUE(prefs()->IsLevelComplete(1, 0));
    const std::vector<std::string> shown = {"", "3", "2", "1", "0"};
    for (int press = 0; press < 5; ++press) {
        Tap(s()->btn_delete);
        EXPECT_EQ(s()->deleteStep(), press + 1);
        EXPECT_EQ(
            s()->delete_save->text(),
            Localization::GetTranslation("_reset_data_confirm", {{"CONFIRM_VALUE", shown[size_t(press)]}}));
    }
    EXPECT_TRUE(prefs()->IsLevelComplete(0, 0));
    Tap(s()->btn_delete);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    EXPECT_FALSE(prefs()->IsLevelComplete(0, 0));
    EXPECT_FALSE(prefs()->IsLevelComplete(1, 0));
    EXPECT_TRUE(PlayerPrefsManager::HasNotChosenLanguage());
}

TEST_F(SettingsScreenTest, FivePressesAndLeavingDeleteNothing) {
    OpenSettings();
    prefs()->SetLevelComplete(0, 0);
    ASSERT_TRUE(prefs()->IsLevelComplete(1, 0));
    for (int press = 0; press < 5; ++press) Tap(s()->btn_delete);
    EXPECT_EQ(s()->deleteStep(), 5);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    ASSERT_TRUE(OpenOnTop(GSM::GameState::Settings));
    EXPECT_EQ(s()->deleteStep(), 0);
    EXPECT_EQ(s()->delete_save->text(), Localization::GetTranslation("_reset_data"));
    Tap(s()->btn_delete);
    h->Frames(120);
    EXPECT_TRUE(prefs()->IsLevelComplete(0, 0));
    EXPECT_EQ(Top(), GSM::GameState::Settings);
}

TEST_F(SettingsScreenTest, ResolutionsWithoutRepeatsAndWrappingChoice) {
    ManyModes display;
    Display::Install(&display);
    display.SetResolution(1920, 1080, false);
    OpenSettings();
    ASSERT_EQ(s()->resolutions().size(), 2u);
    EXPECT_EQ(s()->resolutions()[0], (Resolution{1280, 720, 60}));
    // Of a size shown at several refresh rates the highest stays.
    EXPECT_EQ(s()->resolutions()[1], (Resolution{1920, 1080, 60}));
    EXPECT_EQ(s()->selectedResolution(), 1);
    EXPECT_EQ(s()->lbl_resolution->text(), "1920x1080");
    Tap(s()->btn_resolution_right);
    EXPECT_EQ(s()->lbl_resolution->text(), "1280x720");
    Tap(s()->btn_resolution_left);
    EXPECT_EQ(s()->lbl_resolution->text(), "1920x1080");
    Tap(s()->btn_resolution_left);
    Tap(s()->btn_resolution_left);
    EXPECT_EQ(s()->lbl_resolution->text(), "1920x1080");

    // Full screen is only chosen until apply, which sets the chosen size with it.
    Tap(s()->btn_resolution_right);
    Tap(s()->btn_fullscreen);
    EXPECT_FALSE(display.fullScreen());
    EXPECT_TRUE(s()->fullscreen_toggle->activeSelf());
    Tap(s()->btn_apply);
    EXPECT_TRUE(display.fullScreen());
    EXPECT_EQ(display.width(), 1280);
    EXPECT_EQ(display.height(), 720);
}

TEST(SettingsResolutions, SortedAndOnePerSize) {
    EXPECT_EQ(StateSettings::CompareResolutions({1920, 1080, 60}, {1920, 1080, 60}), 0);
    EXPECT_LT(StateSettings::CompareResolutions({1280, 720, 60}, {1920, 1080, 50}), 0);
    EXPECT_GT(StateSettings::CompareResolutions({1920, 1200, 60}, {1920, 1080, 144}), 0);
    EXPECT_LT(StateSettings::CompareResolutions({1920, 1080, 50}, {1920, 1080, 60}), 0);
    const auto d = StateSettings::Deduplicate(
        {{800, 600, 75}, {1920, 1080, 144}, {800, 600, 60}, {1920, 1080, 60}, {1024, 768, 60}});
    EXPECT_EQ(d, (std::vector<Resolution>{{800, 600, 75}, {1024, 768, 60}, {1920, 1080, 144}}));
    EXPECT_TRUE(StateSettings::Deduplicate({}).empty());
}

TEST_F(SettingsScreenTest, SwitchesAndKeys) {
    OpenSettings();
    const bool before = GameView::Instance()->IsSwipeAnimationActive();
    EXPECT_EQ(s()->animation_toggle->activeSelf(), before);
    Tap(s()->btn_animation);
    EXPECT_NE(GameView::Instance()->IsSwipeAnimationActive(), before);
    EXPECT_EQ(s()->animation_toggle->activeSelf(), !before);
    Tap(s()->btn_animation);
    EXPECT_EQ(GameView::Instance()->IsSwipeAnimationActive(), before);

    // The first key shows the focus on language, down moves it to about and Return opens that; about's
    // only button, back, takes the focus at once and Return comes back.
    PressKey(KeyCode::DownArrow);
    EXPECT_EQ(s()->keys().focused(), s()->btn_language);
    PressKey(KeyCode::DownArrow);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::About && Settled(); }));
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::Settings && Settled(); }));
    // Back with the keys in use, the focus shows on language at once: Return opens it, Escape confirms.
    h->Frames(1);
    EXPECT_EQ(s()->keys().focused(), s()->btn_language);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::LanguageSelect && Settled(); }));
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::Settings && Settled(); }));
    EXPECT_EQ(Stack(), "Menu->Settings->");
    // Space on the switches' focus flips them as taps do.
    s()->keys().Focus(s()->btn_animation);
    PressKey(KeyCode::Space);
    EXPECT_NE(GameView::Instance()->IsSwipeAnimationActive(), before);
    EXPECT_EQ(s()->animation_toggle->activeSelf(), !before);
    const bool full = s()->isFullscreen();
    s()->keys().Focus(s()->btn_fullscreen);
    PressKey(KeyCode::Return);
    EXPECT_NE(s()->isFullscreen(), full);
    EXPECT_NE(s()->fullscreen_toggle->activeSelf(), full);
}

TEST_F(SettingsScreenTest, APhoneShowsNoScreenControls) {
    Display::Headless().SetMobile(true);
    OpenSettings();
    Display::Headless().SetMobile(false);
    EXPECT_FALSE(s()->screen_options_container->activeInHierarchy());
    EXPECT_TRUE(s()->ignoreList().count({0, 3}));
    EXPECT_FALSE(s()->ignoreList().count({0, 4}));
    EXPECT_FALSE(s()->ignoreList().count({3, 6}));
    EXPECT_TRUE(s()->ignoreList().count({0, 7}));
    EXPECT_FALSE(s()->ignoreList().count({1, 7}));
}
