// A screen nobody touches writes nothing the picture depends on, so the windowed game keeps its last
// frame and builds no new one: on every interface screen, in a level and over its pause.
#include "engine/Watched.h"
#include "flow/StateGame.h"
#include "ui/ScreensFixture.h"

namespace {
struct AtRest : ScreensFixture {
    // Frames, out of `frames` after `settle` more, in which something marked the picture changed.
    int FramesMarked(int settle = 300, int frames = 120) {
        h->Frames(settle);
        int marked = 0;
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = PictureChanges::count;
            h->Frames(1);
            marked += PictureChanges::count != before;
        }
        return marked;
    }
};
} // namespace

TEST_F(AtRest, EveryInterfaceScreenLeftAloneMarksNothing) {
    Start();
    EXPECT_EQ(FramesMarked(), 0) << "the menu";
    for (ScreenStack::GameState state :
         {ScreenStack::GameState::SetSelect, ScreenStack::GameState::LevelSelect,
          ScreenStack::GameState::Settings, ScreenStack::GameState::About,
          ScreenStack::GameState::LanguageSelect, ScreenStack::GameState::PaletteSelect,
          ScreenStack::GameState::DailyQuestion}) {
        ASSERT_TRUE(OpenOnTop(state)) << int(state);
        EXPECT_EQ(FramesMarked(), 0) << "screen " << int(state) << ": " << Stack();
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(BackAtTheMenu()) << int(state) << ": " << Stack();
    }
}

TEST_F(AtRest, ALevelAndItsPauseLeftAloneMarkNothing) {
    GameOptions options;
    options.campaignFile = WriteCampaign(SmallCampaignText(1));
    options.level = "A:2"; // the first level loops its tutorial hand: that moves
    Build(options);
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel));
    EXPECT_EQ(FramesMarked(), 0) << "a level";
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == ScreenStack::GameState::Pause; })) << Stack();
    EXPECT_EQ(FramesMarked(), 0) << "the pause";
}
