// A screen nobody touches writes nothing the picture depends on, so the windowed game keeps its last
// frame and builds no new one: on every interface screen, in a level and over its pause. Then the loop
// sleeps until input or the next thing due, and input after a long rest is answered in its own frame.
#include "board/PathController.h"
#include "board/Solver.h"
#include "engine/Audio.h"
#include "engine/Time.h"
#include "engine/Watched.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "ui/ScreensFixture.h"

#include <cmath>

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
    for (std::string_view state :
         {Screen::kSetSelect, Screen::kLevelSelect, Screen::kSettings, Screen::kAbout,
          Screen::kLanguageSelect, Screen::kPaletteSelect, Screen::kDailyQuestion}) {
        ASSERT_TRUE(OpenOnTop(state)) << state;
        EXPECT_EQ(FramesMarked(), 0) << "screen " << state << ": " << Stack();
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(BackAtTheMenu()) << state << ": " << Stack();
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
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kPause; })) << Stack();
    EXPECT_EQ(FramesMarked(), 0) << "the pause";
}

TEST_F(AtRest, ALevelSleepsUntilInputAndATapAfterALongRestStartsItsPathInThatFrame) {
    StartSmallCampaignLevel("A:2");
    if (HasFatalFailure()) return;
    h->Frames(300);
    EXPECT_TRUE(std::isinf(h->app.RestSeconds())) << "a level at rest waits for input, not for a time";

    // Ten minutes without a frame, then a finger on the path's first cell.
    const SolverResult solved = Solver::Solve(*game->CurrentBoard(), 1);
    ASSERT_TRUE(solved.solvable && !solved.paths.empty() && !solved.paths[0].empty());
    const IntVector2 start = solved.paths[0][0];
    const float before = Time::RealtimeSinceStartup();
    h->backend.PassTime(600);
    const uint64_t pictures = PictureChanges::count;
    h->Press(start);
    const std::vector<IntVector2>* path =
        PathController::Instance()->Engine().GetPathOfType(game->CurrentBoard()->At(start.x, start.y).type);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->size(), 1u) << "the path began in the frame of the press";
    EXPECT_NE(PictureChanges::count, pictures) << "and the picture changed in that frame";
    EXPECT_NEAR(Time::RealtimeSinceStartup() - before, 600 + 1.0f / 60, 0.01f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60) << "the frame after the rest steps as usual";
    EXPECT_EQ(h->app.RestSeconds(), 0) << "the finger is down: frames come at the usual rate";
}

TEST_F(AtRest, TheMenuSleepsUntilItsAmbientNoteAndPlaysItOnTime) {
    Start();
    h->Frames(60);
    const double rest = h->app.RestSeconds();
    ASSERT_FALSE(std::isinf(rest));
    EXPECT_GT(rest, 0.5);
    EXPECT_LE(rest, 10.5);
    HeadlessAudio& audio = Audio::Headless();
    const int notes = audio.CountPlays("_menu_amb");
    // Woken three frames early (by a mouse crossing the window, say): no note yet.
    h->backend.PassTime(float(rest) - 3.0f / 60);
    h->Frames(1);
    EXPECT_EQ(audio.CountPlays("_menu_amb"), notes);
    EXPECT_NEAR(h->app.RestSeconds(), 2.0 / 60, 1e-3);
    // Sleeping the rest of the way, it sounds in the frame the loop wakes.
    h->backend.PassTime(float(h->app.RestSeconds()) - 1.0f / 60);
    h->Frames(1);
    EXPECT_EQ(audio.CountPlays("_menu_amb"), notes + 1);
}
