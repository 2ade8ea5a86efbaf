// The settings screen in the built game: the delete countdown, the resolution list, the switches, the
// screen's controls on a phone and its transitions.
#include "engine/Display.h"
#include "engine/Localization.h"
#include "flow/Screens.h"
#include "flow/StateSettings.h"
#include "ui/ScreensFixture.h"
#include "ui/UIText.h"

namespace {
// The modes are listed out of order and 1920x1080 appears twice, so a screen that merely copied
// the list would show three entries in the wrong order.
struct ManyModes : HeadlessDisplay {
    ManyModes() : HeadlessDisplay(540, 960) {}
    std::vector<Resolution> Resolutions() const override { return modes; }
    std::vector<Resolution> modes{{1920, 1080, 50}, {1280, 720, 60}, {1920, 1080, 60}};
};
} // namespace

struct SettingsScreenTest : ScreensFixture {
    // A test may install a display that lives on its own stack. That object is gone once the test
    // body ends, so the pointer is dropped here, before the base fixture is torn down.
    ~SettingsScreenTest() override { Display::Install(nullptr); }
    StateSettings* S() { return StateSettings::Instance(); }
    // OpenOnTop waits for the stack and the board view; the last check adds that the screen itself
    // counts as entered.
    void OpenSettings() {
        Start();
        ASSERT_TRUE(OpenOnTop(Screen::kSettings));
        ASSERT_TRUE(S()->InState());
    }
};

// Start already completed level 0 of set 1. Completing one in set 0 as well lets the end show that
// progress in both sets is gone.
TEST_F(SettingsScreenTest, SixDeletePressesResetEverythingAndLeaveTheScreen) {
    OpenSettings();
    GetPrefs()->SetLevelComplete(0, 0);
    ASSERT_TRUE(GetPrefs()->IsLevelComplete(1, 0));
    // Indexed by press: the first asks for confirmation with an empty value, the next four count
    // 3, 2, 1, 0. The step runs one ahead of the index, so "0" shows at step 5.
    const std::vector<std::string> shown = {"", "3", "2", "1", "0"};
    for (int press = 0; press < 5; ++press) {
        Tap(S()->btnDelete);
        EXPECT_EQ(S()->DeleteStep(), press + 1);
        EXPECT_EQ(
            S()->deleteSave->Text(),
            Localization::GetTranslation("_reset_data_confirm", {{"CONFIRM_VALUE", shown[size_t(press)]}}));
    }
    // Even at "0" nothing has been erased; the sixth press does that.
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 0));
    Tap(S()->btnDelete);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    EXPECT_FALSE(GetPrefs()->IsLevelComplete(0, 0));
    EXPECT_FALSE(GetPrefs()->IsLevelComplete(1, 0));
    // Start marked the language as chosen, so this shows the reset reaches beyond level progress.
    EXPECT_TRUE(SaveData::HasNotChosenLanguage());
}

TEST_F(SettingsScreenTest, FivePressesAndLeavingDeleteNothing) {
    OpenSettings();
    GetPrefs()->SetLevelComplete(0, 0);
    ASSERT_TRUE(GetPrefs()->IsLevelComplete(1, 0));
    for (int press = 0; press < 5; ++press) Tap(S()->btnDelete);
    EXPECT_EQ(S()->DeleteStep(), 5);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    ASSERT_TRUE(OpenOnTop(Screen::kSettings));
    EXPECT_EQ(S()->DeleteStep(), 0);
    EXPECT_EQ(S()->deleteSave->Text(), Localization::GetTranslation("_reset_data"));
    // Had the five earlier presses survived leaving the screen, this one would be the sixth and
    // would reset the save. The frames after it give such a reset time to show.
    Tap(S()->btnDelete);
    h->Frames(120);
    EXPECT_TRUE(GetPrefs()->IsLevelComplete(0, 0));
    EXPECT_EQ(Top(), Screen::kSettings);
}

TEST_F(SettingsScreenTest, ResolutionsWithoutRepeatsAndWrappingChoice) {
    ManyModes display;
    // The display and its current size are set before the game is built, so the screen opens on
    // these modes with 1920x1080 already selected.
    Display::Install(&display);
    display.SetResolution(1920, 1080, false);
    OpenSettings();
    ASSERT_EQ(S()->Resolutions().size(), 2u);
    EXPECT_EQ(S()->Resolutions()[0], (Resolution{1280, 720, 60}));
    // Of a size shown at several refresh rates the highest stays.
    EXPECT_EQ(S()->Resolutions()[1], (Resolution{1920, 1080, 60}));
    EXPECT_EQ(S()->SelectedResolution(), 1);
    EXPECT_EQ(S()->lblResolution->Text(), "1920x1080");
    // With two entries, right from index 1 wraps to 0 and left from 0 wraps back to 1. The two
    // lefts further down go once round: 1, 0, 1.
    Tap(S()->btnResolutionRight);
    EXPECT_EQ(S()->lblResolution->Text(), "1280x720");
    Tap(S()->btnResolutionLeft);
    EXPECT_EQ(S()->lblResolution->Text(), "1920x1080");
    Tap(S()->btnResolutionLeft);
    Tap(S()->btnResolutionLeft);
    EXPECT_EQ(S()->lblResolution->Text(), "1920x1080");

    // Full screen is only chosen until apply, which sets the chosen size with it.
    Tap(S()->btnResolutionRight);
    Tap(S()->btnFullscreen);
    EXPECT_FALSE(display.FullScreen());
    EXPECT_TRUE(S()->fullscreenToggle->ActiveSelf());
    Tap(S()->btnApply);
    EXPECT_TRUE(display.FullScreen());
    EXPECT_EQ(display.Width(), 1280);
    EXPECT_EQ(display.Height(), 720);
}

// Width decides first, then height, then refresh rate: 1920x1200 at 60 sorts after 1920x1080 at
// 144.
TEST(SettingsResolutions, SortedAndOnePerSize) {
    EXPECT_EQ(StateSettings::CompareResolutions({1920, 1080, 60}, {1920, 1080, 60}), 0);
    EXPECT_LT(StateSettings::CompareResolutions({1280, 720, 60}, {1920, 1080, 50}), 0);
    EXPECT_GT(StateSettings::CompareResolutions({1920, 1200, 60}, {1920, 1080, 144}), 0);
    EXPECT_LT(StateSettings::CompareResolutions({1920, 1080, 50}, {1920, 1080, 60}), 0);
    // Equal sizes are kept apart in the input, so comparing neighbours without sorting would miss
    // them. 800x600 keeps 75 over 60, and 1920x1080 keeps 144 over 60.
    const auto d = StateSettings::Deduplicate(
        {{800, 600, 75}, {1920, 1080, 144}, {800, 600, 60}, {1920, 1080, 60}, {1024, 768, 60}});
    EXPECT_EQ(d, (std::vector<Resolution>{{800, 600, 75}, {1024, 768, 60}, {1920, 1080, 144}}));
    EXPECT_TRUE(StateSettings::Deduplicate({}).empty());
}

TEST_F(SettingsScreenTest, SwitchesAndKeys) {
    OpenSettings();
    // Later checks compare with this starting value, so the test does not depend on the default.
    // The second tap restores it for the key presses at the end.
    const bool before = GameView::Instance()->IsSwipeAnimationActive();
    EXPECT_EQ(S()->animationToggle->ActiveSelf(), before);
    Tap(S()->btnAnimation);
    EXPECT_NE(GameView::Instance()->IsSwipeAnimationActive(), before);
    EXPECT_EQ(S()->animationToggle->ActiveSelf(), !before);
    Tap(S()->btnAnimation);
    EXPECT_EQ(GameView::Instance()->IsSwipeAnimationActive(), before);

    // The first key shows the focus on language, down moves it to about and Return opens that; about's
    // only button, back, takes the focus at once and Return comes back.
    PressKey(KeyCode::DownArrow);
    EXPECT_EQ(S()->Keys().Focused(), S()->btnLanguage);
    PressKey(KeyCode::DownArrow);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kAbout && Settled(); }));
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSettings && Settled(); }));
    // Back with the keys in use, the focus shows on language at once: Return opens it, Escape confirms.
    h->Frames(1);
    EXPECT_EQ(S()->Keys().Focused(), S()->btnLanguage);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLanguageSelect && Settled(); }));
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSettings && Settled(); }));
    EXPECT_EQ(Stack(), "Menu->Settings->");
    // Space on the switches' focus flips them as taps do.
    S()->Keys().Focus(S()->btnAnimation);
    PressKey(KeyCode::Space);
    EXPECT_NE(GameView::Instance()->IsSwipeAnimationActive(), before);
    EXPECT_EQ(S()->animationToggle->ActiveSelf(), !before);
    // This reads the screen's pending choice, not the display's mode, because apply is not pressed
    // here.
    const bool full = S()->IsFullscreen();
    S()->Keys().Focus(S()->btnFullscreen);
    PressKey(KeyCode::Return);
    EXPECT_NE(S()->IsFullscreen(), full);
    EXPECT_NE(S()->fullscreenToggle->ActiveSelf(), full);
}

TEST_F(SettingsScreenTest, APhoneShowsNoScreenControls) {
    Display::Headless().SetMobile(true);
    OpenSettings();
    // Switched back at once because this display is not owned by the test. The checks below
    // therefore see what the screen settled on while opening. A failed assertion in OpenSettings
    // returns only from that helper, so this line still runs.
    Display::Headless().SetMobile(false);
    EXPECT_FALSE(S()->screenOptionsContainer->ActiveInHierarchy());
    // Both directions are checked: two pairs must be in the list and three must stay out, so a
    // list that held every pair would fail too.
    EXPECT_TRUE(S()->IgnoreList().count({0, 3}));
    EXPECT_FALSE(S()->IgnoreList().count({0, 4}));
    EXPECT_FALSE(S()->IgnoreList().count({3, 6}));
    EXPECT_TRUE(S()->IgnoreList().count({0, 7}));
    EXPECT_FALSE(S()->IgnoreList().count({1, 7}));
}
