// A screen's first frame looks the same on its first visit of a run as on every later one: nothing shown
// for the first time is drawn before it is laid out (every screen, the pause, menu buttons opened by
// trytes), in portrait and in landscape.
#include "engine/DrawList.h"
#include "flow/Screens.h"
#include "generation/Clock.h"
#include "generation/LocalDate.h"
#include "progress/TryteManager.h"
#include "ui/ScreensFixture.h"

#include <sstream>

namespace {
std::string Describe(const DrawText& t) {
    std::ostringstream out;
    out << "\"" << t.text << "\" at " << t.x << "," << t.y << ", " << t.pixels << " px, colour " << int(t.r)
        << "," << int(t.g) << "," << int(t.b) << "," << int(t.a) << ", order " << t.order;
    return out.str();
}

// What differs between two pictures, for the failure message: the first label moved, changed or missing,
// or else the meshes.
std::string Difference(const DrawList& first, const DrawList& second) {
    std::ostringstream out;
    for (size_t i = 0; i < std::max(first.texts.size(), second.texts.size()); ++i) {
        const DrawText* a = i < first.texts.size() ? &first.texts[i] : nullptr;
        const DrawText* b = i < second.texts.size() ? &second.texts[i] : nullptr;
        if (a && b && *a == *b) continue;
        out << "label " << i << ": ";
        if (a) out << Describe(*a);
        out << " on the first visit, ";
        if (b) out << Describe(*b);
        out << " on the second; ";
        break;
    }
    for (size_t i = 0; i < std::min(first.meshes.vertices.size(), second.meshes.vertices.size()); ++i) {
        const DrawVertex &a = first.meshes.vertices[i], &b = second.meshes.vertices[i];
        if (a == b) continue;
        out << "vertex " << i << " at " << a.x << "," << a.y << " alpha " << int(a.a) << " and " << b.x << ","
            << b.y << " alpha " << int(b.a) << "; ";
        break;
    }
    out << first.meshes.vertices.size() << " and " << second.meshes.vertices.size() << " mesh vertices, "
        << first.texts.size() << " and " << second.texts.size() << " labels";
    return out.str();
}

// A Friday: one daily set, made quickly.
constexpr const char* kFriday = "2026-12-25";

struct Size {
    int width, height;
};
} // namespace

struct FirstFrameTest : ScreensFixture, ::testing::WithParamInterface<Size> {
    void SetUp() override {
        ScreensFixture::SetUp();
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        Clock::SetDateOverride(std::nullopt);
    }

    // Opens the screen from the menu at rest and returns the picture of the frame in which it came on top;
    // then goes back to the menu.
    DrawList FirstFrame(std::string_view state) {
        gsm->PushState(state);
        EXPECT_TRUE(RunUntil([&] { return Top() == state; }, 10)) << Stack();
        DrawList shown = h->app.GetDrawList().List();
        for (int i = 0; i < 3 && Top() != Screen::kMenu; ++i) {
            gsm->PopState();
            h->Frames(1);
        }
        EXPECT_TRUE(BackAtTheMenu()) << state << ": " << Stack();
        return shown;
    }
};

TEST_P(FirstFrameTest, EveryScreenIsLaidOutBeforeItsFirstFrame) {
    Clock::SetDateOverride(LocalDate::Parse(kFriday));
    Start();
    const std::pair<std::string_view, const char*> screens[] = {
        {Screen::kSetSelect, "stage selection"},
        {Screen::kLevelSelect, "level selection"},
        {Screen::kSettings, "settings"},
        {Screen::kAbout, "about"},
        {Screen::kLanguageSelect, "language"},
        {Screen::kPaletteSelect, "palettes"},
        {Screen::kDailyQuestion, "daily question"},
        {Screen::kDailySelect, "daily selection"},
    };
    std::vector<DrawList> firstVisits;
    for (const auto& [state, name] : screens) firstVisits.push_back(FirstFrame(state));
    for (size_t i = 0; i < std::size(screens); ++i) {
        const DrawList again = FirstFrame(screens[i].first);
        EXPECT_GT(again.texts.size() + again.meshes.vertices.size(), 0u) << screens[i].second;
        EXPECT_TRUE(firstVisits[i].SamePicture(again))
            << screens[i].second << ": " << Difference(firstVisits[i], again);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstFrameTest, ::testing::Values(Size{540, 960}, Size{960, 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_P(FirstFrameTest, ThePauseIsLaidOutBeforeItsFirstFrame) {
    GameOptions options;
    options.campaignFile = WriteCampaign(SmallCampaignText(1));
    options.level = "A:2";
    Build(options);
    std::vector<DrawList> visits;
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel)) << Stack();
        h->Frames(120);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kPause; }, 10)) << Stack();
        visits.push_back(h->app.GetDrawList().List());
        h->Frames(120);
        PressKey(KeyCode::Escape);
    }
    EXPECT_TRUE(visits[0].SamePicture(visits[1])) << Difference(visits[0], visits[1]);
}

TEST_P(FirstFrameTest, MenuButtonsOpenedByTrytesAreLaidOutBeforeTheyShow) {
    Start([] { SaveData::Instance()->SetNotFirstBoot(); });
    TryteManager::Instance()->AddTryte(TryteManager::kUnlockPalette);
    std::vector<DrawList> visits;
    for (int visit = 0; visit < 2; ++visit) {
        gsm->PushState(Screen::kSettings);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSettings; }, 10)) << Stack();
        gsm->PopState();
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kMenu; }, 10)) << Stack();
        visits.push_back(h->app.GetDrawList().List());
        ASSERT_TRUE(BackAtTheMenu());
    }
    // The background's bars are placed at random once there are trytes: the rest must be the same.
    EXPECT_TRUE(visits[0].meshes == visits[1].meshes && visits[0].texts == visits[1].texts)
        << Difference(visits[0], visits[1]);
}
