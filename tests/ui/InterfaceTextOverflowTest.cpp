// The interface screens' texts, every language laid out in the rectangle that shows it.
#include "flow/TextFit.h"
#include "ui/ScreensFixture.h"

namespace {
// Each parameter is a screen width and height; one fit serves all screens of a test, so its count
// keeps growing.
struct InterfaceTextOverflow : ScreensFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    TextFit fit;
    void CheckScreen(GSM::GameState state) {
        // A failed assertion here returns from this helper only, so the test still goes on to its
        // remaining screens.
        ASSERT_TRUE(OpenOnTop(state)) << int(state);
        h->Frames(10);
        fit.scene = &h->scene;
        fit.screenWidth = screenWidth;
        fit.screenHeight = screenHeight;
        // Comparing with the count so far makes a screen with no checked text fail instead of
        // passing emptily.
        const int before = fit.checked;
        fit.ExpectShownTextsFit();
        EXPECT_GT(fit.checked, before) << "no text of a term was found on screen " << int(state);
    }
};

TEST_P(InterfaceTextOverflow, SettingsAboutAndLanguageTextsFit) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start();
    CheckScreen(GSM::GameState::Settings);
    CheckScreen(GSM::GameState::About);
    CheckScreen(GSM::GameState::LanguageSelect);
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceTextOverflow,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1170}, std::pair{360, 640}),
                         [](const auto& info) {
                             // Test names allow no punctuation, so {540, 960} becomes "540x960".
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
} // namespace
