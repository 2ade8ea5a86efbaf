// Every text of every language fits the widget that shows it, measured with the fonts the game draws
// with: the localized buttons and labels the screens hold, and the texts screens set as they change.
#include "flow/DailyLabels.h"
#include "flow/DailyLayout.h"
#include "flow/GameFixture.h"
#include "flow/PausePanel.h"
#include "flow/PauseTitle.h"
#include "flow/Screens.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateMenu.h"
#include "flow/StatePause.h"
#include "flow/StateSetSelect.h"
#include "flow/TextFit.h"
#include "generation/DailySchedule.h"
#include "render/PaletteFile.h"
#include "ui/RewardPalette.h"
#include "ui/RewardSets.h"
#include "ui/UIText.h"

#include <filesystem>

namespace {
using PlayPhase = StateGame::PlayPhase;

struct TextOverflow : GameFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    TextFit fit;
    void ExpectFits(const std::string& widget, float room, float pixels, const std::vector<Shown>& texts) {
        fit.ExpectFits(widget, room, pixels, texts);
    }
    float LabelRoom(const TextLabel* label) const { return fit.LabelRoom(label); }
    void ExpectShownTextsFit() {
        fit.scene = &h->scene;
        fit.screenWidth = screenWidth;
        fit.screenHeight = screenHeight;
        fit.ExpectShownTextsFit();
    }

    // A first start on a fresh data folder, whatever the screen before it left.
    void Start(const std::string& level, const std::function<void()>& before = {}) {
        fit.screenWidth = screenWidth;
        fit.screenHeight = screenHeight;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string campaign;
        for (char id : {'A', 'W'}) {
            campaign += std::string("stage ") + id + " reward 1 unlock 0\n";
            for (int l = 0; l < 25; ++l) campaign += "level 3x3 difficulty 1.00\n. . .\nA a A\n. . .\n\n";
        }
        GameOptions o;
        o.campaignFile = WriteCampaign(campaign);
        o.level = level;
        Build(o, before);
    }
};

TEST_P(TextOverflow, PauseTextsFitTheirButtonsAndTheScreen) {
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        Start("A:4");
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel));
        ASSERT_TRUE(RunUntil([] { return PausePanel::Instance()->IsShown(); }, 10));
        PressKey(KeyCode::Escape);
        h->Frames(1);
        ASSERT_TRUE(gsm->Holds(Screen::kPause)) << Stack();
        ExpectShownTextsFit();
        // The other texts of the sound and return buttons, and the title of a random run.
        PausePanel* view = PausePanel::Instance();
        fit.ExpectFitsIn(view->SoundLabel(), {{"_sound_off", {}}});
        fit.ExpectFitsIn(view->LevelsLabel(), {{"pause_sets", {}}});
        fit.ExpectFitsIn(view->Title()->Label(), {{"_random_level", {}}});
        h.reset();
    }
    // Heading, resume, levels and sound, and the three other texts, in twelve languages.
    EXPECT_GE(fit.checked, 7 * 12);
}

TEST_P(TextOverflow, StageAndLevelSelectionTextsFitTheirButtons) {
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        // Set A part done, set W (the widest letter) complete: the longest progress and the full icons.
        Start("", [&] {
            Returning();
            GetPrefs()->SetLevelComplete(0, 4);
            for (int l = 0; l < 25; ++l) GetPrefs()->SetLevelComplete(1, l);
        });
        fit.scene = &h->scene;
        ASSERT_TRUE(PressBegin()) << Stack();
        StateSetSelect* sets = StateSetSelect::Instance();
        ASSERT_TRUE(RunUntil([&] { return sets->InState(); }, 120)) << Stack();
        h->Frames(60);
        // Two ids, two progress counts, three random sizes.
        EXPECT_GE(fit.ExpectShownInterfaceTextsFit(), 7);
        ExpectShownTextsFit();
        PressKey(KeyCode::Return);
        ASSERT_TRUE(RunUntil([&] { return StateLevelSelect::Instance()->InState(); }, 120)) << Stack();
        h->Frames(60);
        // 25 level numbers and the title.
        EXPECT_GE(fit.ExpectShownInterfaceTextsFit(), 26);
        // The main menu.
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(RunUntil([&] { return sets->InState(); }, 120)) << Stack();
        h->Frames(5);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(RunUntil([&] { return StateMenu::Instance()->InState(); }, 120)) << Stack();
        h->Frames(2);
        ExpectShownTextsFit();
        h.reset();
    }
}

TEST_P(TextOverflow, RewardLinesFitTheirBannerWithTheirLongestValues) {
    std::vector<std::string> palettes;
    {
        Log::Capture quiet;
        for (const Palette& p : PaletteFile::Load(PaletteFile::DefaultPath())) palettes.push_back(p.name);
    }
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        Start("A:1");
        h->Frames(2);
        RewardSets* sets = h->scene.FindObjectOfType<RewardSets>(true);
        ASSERT_NE(sets, nullptr);
        sets->FitBanner();
        const UIText* line = sets->Label();
        Camera* camera = ScreenSpace::GameCamera();
        ASSERT_NE(camera, nullptr);
        const float pixelsPerUnit = float(camera->PixelHeight()) / (2 * camera->orthographicSize);
        const float room =
            line->RectTransform()->size().x * std::fabs(line->GetTransform().LossyScale().x) * pixelsPerUnit;
        const float pixels = line->Label()->height * pixelsPerUnit;
        ASSERT_GT(pixels, 0);
        // Every announcement shares the banner's shape.
        for (const RewardMessage* m : h->scene.FindObjectsOfType<RewardMessage>(true))
            EXPECT_FLOAT_EQ(m->Label()->RectTransform()->size().x, line->RectTransform()->size().x);
        std::vector<Shown> lines = {{"_reward_daily_open", {}},
                                    {"_reward_palettes_open", {}},
                                    {RewardSets::kTermOne, {{"SETS_UNLOCKED", "W"}}},
                                    {RewardSets::kTermMany, {{"SETS_UNLOCKED", "W X Y"}}}};
        ExpectFits("reward line", room, pixels, lines);
        // The palette line carries the palette's name in the same language.
        for (const Localization::Language& language : Localization::Languages())
            for (const std::string& palette : palettes) {
                fit.fonts.SetLanguage(language.name);
                const std::string text = Localization::Format(
                    Localization::GetTranslation(RewardPalette::kTerm, language.name),
                    {{"PALETTE_NAME", Localization::GetTranslation(palette, language.name)}});
                int tw = 0, th = 0;
                ASSERT_TRUE(fit.fonts.Measure(text, int(std::lround(pixels)), tw, th));
                EXPECT_LE(float(tw), room) << language.name << ": " << text;
            }
        h.reset();
    }
}
TEST_P(TextOverflow, DailyTextsFitTheirLabels) {
    {
        const auto [w, hgt] = GetParam();
        screenWidth = w;
        screenHeight = hgt;
        Start("", [&] {
            Returning();
            GetPrefs()->SetNotFirstDaily();
        });
        fit.scene = &h->scene;
        ASSERT_TRUE(RunUntil([] { return StateMenu::Instance()->InState(); }, 600)) << Stack();
        gsm->PushState(Screen::kDailySelect);
        ASSERT_TRUE(RunUntil([] { return DailySchedule::Instance()->isGeneratingLevels; }, 300)) << Stack();
        // The preparing text, in every language.
        const int before = fit.checked;
        ExpectShownTextsFit();
        EXPECT_GE(fit.checked - before, 12);
        StateDailySelect* daily = StateDailySelect::Instance();
        ASSERT_TRUE(RunUntil([&] { return daily->CanLeave(); }, 600)) << Stack();
        h->Frames(30);
        // The date, the weekday, the sets' ids and progress, the outlook and the question mark.
        EXPECT_GE(fit.ExpectShownInterfaceTextsFit(), 7);
        ExpectShownTextsFit();

        Camera* camera = ScreenSpace::GameCamera();
        const float pixelsPerUnit = float(camera->PixelHeight()) / (2 * camera->orthographicSize);
        // A label's texts in every language, as the screen composes them: the widest line within its
        // width, and every line within its height.
        auto fits = [&](const char* name, const std::function<std::string()>& compose) {
            const UIText* label = nullptr;
            for (const UIText* t : h->scene.FindObjectsOfType<UIText>(true))
                if (t->GetGameObject()->name == name) label = t;
            ASSERT_NE(label, nullptr) << name;
            const Vector2 room = label->RectTransform()->size() * pixelsPerUnit;
            const float pixels = label->Label()->height * pixelsPerUnit;
            for (const Localization::Language& language : Localization::Languages()) {
                ASSERT_TRUE(Localization::SetCurrentLanguage(language.name));
                fit.fonts.SetLanguage(language.name);
                const std::string text = compose();
                int tw = 0, th = 0;
                ASSERT_TRUE(fit.fonts.Measure(text, int(std::lround(pixels)), tw, th)) << text;
                ++fit.checked;
                EXPECT_LE(float(tw), room.x * kScreenRoom) << name << " in " << language.name << ": " << text;
                EXPECT_LE(float(th), room.y) << name << " in " << language.name << ": " << text;
            }
            ASSERT_TRUE(Localization::SetCurrentLanguage(Localization::kEnglish));
        };
        fits("Done", [] { return Localization::GetTranslation(DailyLayout::kTermDone); });
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE("day " + std::to_string(d));
            fits("Weekday", [d] { return DailySchedule::GetDayName(d); });
            fits("Today", [d] { return DailyUpcomingView::Difficulty(d); });
            fits("Tomorrow", [d] { return DailyUpcomingView::TomorrowText(d); });
        }
        // The explanation, measured while it is shown (a hidden label keeps its last size).
        gsm->PushState(Screen::kDailyQuestion);
        ASSERT_TRUE(RunUntil([&] { return StateDailyQuestion::Instance()->InState(); }, 120)) << Stack();
        h->Frames(2);
        fits("Description", [] { return DailyDescription::Text(); });
        h.reset();
    }
}

// A 9:16 phone, a taller one and a small screen.
INSTANTIATE_TEST_SUITE_P(Screens, TextOverflow,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1170}, std::pair{360, 640}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
} // namespace
