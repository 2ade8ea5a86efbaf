// The interface screens' texts and shapes, every language laid out as it is drawn: each text fits the
// rectangle that shows it, keeps clear of every other text and shape, and reads at the smallest height;
// buttons keep apart.
#include "flow/DailyLayout.h"
#include "flow/HintNotice.h"
#include "flow/PausePanel.h"
#include "flow/PlayerTools.h"
#include "flow/QuitPrompt.h"
#include "flow/SaveNotice.h"
#include "flow/Screens.h"
#include "flow/SetList.h"
#include "flow/StateDailySelect.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateSetSelect.h"
#include "flow/TextFit.h"
#include "generation/DailySchedule.h"
#include "progress/TryteManager.h"
#include "support/ScreenShapes.h"
#include "ui/PanelSlide.h"
#include "ui/RewardMessage.h"
#include "ui/ScreensFixture.h"
#include "ui/TriangleIconMesh.h"
#include "ui/TryteCountPanel.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <cerrno>
#include <filesystem>

namespace {
struct InterfaceTextOverflow : ScreensFixture, ::testing::WithParamInterface<std::pair<int, int>> {
    TextFit fit;
    void CheckScreen(std::string_view state) {
        ASSERT_TRUE(OpenOnTop(state)) << state;
        h->Frames(10);
        fit.scene = &h->scene;
        fit.screenWidth = screenWidth;
        fit.screenHeight = screenHeight;
        const int before = fit.checked;
        fit.ExpectShownTextsFit();
        EXPECT_GT(fit.checked, before) << "no text of a term was found on screen " << state;
    }

    // What the screen shows now, in every language (or only the current one): no collision, no text too
    // small. Returns how many texts were looked at.
    int ExpectNoCollisions(const std::string& where, bool everyLanguage = true,
                           const std::function<bool(const ScreenShapes::Collision&)>& counts = {}) {
        int texts = 0;
        std::vector<std::string> languages;
        for (const Localization::Language& language : Localization::Languages())
            if (everyLanguage || language.name == Localization::CurrentLanguage())
                languages.push_back(language.name);
        for (const std::string& language : languages) {
            if (everyLanguage) {
                EXPECT_TRUE(Localization::SetCurrentLanguage(language));
                h->Frames(2);
            }
            fit.fonts.SetLanguage(language);
            const std::vector<ScreenShapes::Piece> pieces =
                ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts);
            texts += int(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p.isText; }));
            for (const ScreenShapes::Collision& c :
                 ScreenShapes::Collisions(pieces, screenWidth, screenHeight))
                if (!counts || counts(c))
                    ADD_FAILURE() << where << " in " << language << " at " << screenWidth << "x"
                                  << screenHeight << ": " << c.message;
        }
        if (everyLanguage) {
            EXPECT_TRUE(Localization::SetCurrentLanguage(Localization::kEnglish));
            h->Frames(2);
        }
        return texts;
    }
    // Set A's last level of the campaign, its other levels done, solved: the reward begins.
    void SolveTheLastLevelOfA(const std::string& campaign) {
        GameOptions o;
        o.campaignFile = WriteCampaign(campaign);
        o.level = "A:25";
        Build(o, [&] {
            Returning();
            for (int l = 0; l < 24; ++l) GetPrefs()->SetLevelComplete(0, l);
        });
        ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 3000)) << Stack();
        DrawSolution();
        ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::InitRewardTryte, 600)) << Stack();
    }
    // Opens a screen over the menu, looks at it, and goes back to the menu.
    void ExpectScreenClean(std::string_view state, const std::string& where) {
        ASSERT_TRUE(OpenOnTop(state)) << where;
        h->Frames(10);
        EXPECT_GT(ExpectNoCollisions(where), 0) << where << " shows no text";
        gsm->PopState();
        ASSERT_TRUE(BackAtTheMenu()) << Stack();
    }
};

TEST_P(InterfaceTextOverflow, SettingsAboutAndLanguageTextsFit) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start();
    CheckScreen(Screen::kSettings);
    CheckScreen(Screen::kAbout);
    CheckScreen(Screen::kLanguageSelect);
}

TEST_P(InterfaceTextOverflow, NoTextOrButtonTouchesAnotherOnTheMenuScreens) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start([&] { TryteManager::Instance()->AddTryte(30); });
    EXPECT_GT(ExpectNoCollisions("the menu"), 0);
    ExpectScreenClean(Screen::kSettings, "settings");
    ExpectScreenClean(Screen::kAbout, "about");
    ExpectScreenClean(Screen::kLanguageSelect, "language");
    ExpectScreenClean(Screen::kPaletteSelect, "palettes");
}

TEST_P(InterfaceTextOverflow, NoTextOrButtonTouchesAnotherOnSetAndLevelSelectionWhereverTheListIs) {
    std::tie(screenWidth, screenHeight) = GetParam();
    // Enough sets to scroll, the first part done.
    Start([&] { TryteManager::Instance()->AddTryte(30); }, 12);
    ASSERT_TRUE(OpenOnTop(Screen::kSetSelect));
    h->Frames(30);
    EXPECT_GT(ExpectNoCollisions("set selection"), 0);
    UIScrollView* list = StateSetSelect::Instance()->stageScroll->scrollRect;
    ASSERT_GT(list->Scrollable(), 1.0f);
    for (float at = 0; at <= list->Scrollable() + 1e-3f; at += 0.1f) {
        list->SetOffset(at);
        h->Frames(2);
        ExpectNoCollisions("set selection scrolled by " + std::to_string(at), false);
    }
    list->SetOffset(0);
    h->Frames(2);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return StateLevelSelect::Instance()->InState() && Settled(); }, 300));
    EXPECT_GT(ExpectNoCollisions("level selection"), 0);
}

// The daily screen composes its texts as it opens: each language is chosen before it is opened.
TEST_P(InterfaceTextOverflow, NoTextOrButtonTouchesAnotherOnTheDailyScreens) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start([&] {
        TryteManager::Instance()->AddTryte(30);
        GetPrefs()->SetNotFirstDaily();
    });
    gsm->PushState(Screen::kDailySelect);
    ASSERT_TRUE(RunUntil([] { return DailySchedule::Instance()->isGeneratingLevels; }, 300)) << Stack();
    EXPECT_GT(ExpectNoCollisions("daily sets while preparing", false), 0);
    ASSERT_TRUE(RunUntil([&] { return StateDailySelect::Instance()->CanLeave() && Settled(); }, 3000));
    gsm->PopState();
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    for (const Localization::Language& language : Localization::Languages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language.name));
        gsm->PushState(Screen::kDailySelect);
        ASSERT_TRUE(RunUntil([&] { return StateDailySelect::Instance()->CanLeave() && Settled(); }, 3000));
        h->Frames(30);
        EXPECT_GT(ExpectNoCollisions("daily sets", false), 0);
        gsm->PushState(Screen::kDailyQuestion);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailyQuestion && Settled(); }, 300));
        h->Frames(10);
        EXPECT_GT(ExpectNoCollisions("the daily explanation", false), 0);
        gsm->PopState();
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailySelect && Settled(); }, 300));
        gsm->PopState();
        ASSERT_TRUE(BackAtTheMenu()) << Stack();
    }
    ASSERT_TRUE(Localization::SetCurrentLanguage(Localization::kEnglish));
}

// The set's trytes fly into the count panel: none may rest on the count or its caption while the count
// steps, and the two texts keep apart.
TEST_P(InterfaceTextOverflow, TheRewardsTrytesNeverRestOnTheCount) {
    std::tie(screenWidth, screenHeight) = GetParam();
    ASSERT_NO_FATAL_FAILURE(SolveTheLastLevelOfA(SmallCampaignText(2)));
    const TryteCountPanel* panel = h->scene.FindObjectOfType<TryteCountPanel>(true);
    ASSERT_NE(panel, nullptr);
    auto onPanel = [&](const GameObject* o) { return o && o->transform.Parent() == &panel->GetTransform(); };
    auto isTryte = [&](const GameObject* o) { return o && o->GetComponent<TriangleIconMesh>(); };
    fit.fonts.SetLanguage(Localization::CurrentLanguage());
    // Frames in a row with a tryte over the panel's texts: a flight passes over them in a few.
    int run = 0, longest = 0, frames = 0, looked = 0;
    while (frames++ < 1500 && (game->InReward() || InPhase(StateGame::PlayPhase::EndingRewardTryte))) {
        h->Frames(1);
        bool covered = false;
        for (const ScreenShapes::Collision& c :
             ScreenShapes::Collisions(ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts),
                                      screenWidth, screenHeight)) {
            if (!onPanel(c.first)) continue;
            if (isTryte(c.second)) {
                covered = true;
                ++looked;
            }
            EXPECT_FALSE(onPanel(c.second)) << "frame " << frames << ": " << c.message;
        }
        run = covered ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(frames, 1500);
    EXPECT_GT(looked, 0) << "no tryte ever came near the count";
    EXPECT_LE(longest, 20) << "a tryte rests on the count for " << longest << " frames";
}

// Level play and its pause, the panel slid home over the board and its background.
TEST_P(InterfaceTextOverflow, NoTextOrShapeTouchesAnotherInPlayOrOnThePause) {
    std::tie(screenWidth, screenHeight) = GetParam();
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(2));
    o.level = "A:1";
    Build(o, [&] { Returning(); });
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 3000)) << Stack();
    h->Frames(90);
    // Level play shows no text: its shapes and the corner button are what is looked at.
    ExpectNoCollisions("level play");
    EXPECT_FALSE(ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts).empty());
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil(
        [&] { return gsm->Holds(Screen::kPause) && !PausePanel::Instance()->GetSlide()->IsAnimating(); },
        120));
    EXPECT_GT(ExpectNoCollisions("the pause"), 0);
}

// A drawing a hint finds cannot be finished: its notice over the board, with the undo button in the corner.
TEST_P(InterfaceTextOverflow, TheHintsNoticeAndTheUndoButtonKeepClearOfTheBoard) {
    std::tie(screenWidth, screenHeight) = GetParam();
    GameOptions o;
    // The path must loop through the node over the two cells above it.
    o.campaignFile =
        WriteCampaign("stage A reward 1 unlock 0\nlevel 3x3 difficulty 1.00\na a .\nA 2 A\n. . .\n\n");
    o.level = "A:1";
    Build(o, [&] { Returning(); });
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 3000)) << Stack();
    h->Frames(90);
    h->DrawPath({{0, 1}, {1, 1}, {2, 1}});
    ASSERT_EQ(PlayerTools::Instance()->Hint(), PlayerTools::HintShown::Stuck);
    h->Frames(10);
    HintNotice* notice = h->scene.FindObjectOfType<HintNotice>(true);
    ASSERT_TRUE(notice && notice->IsShown());
    ASSERT_TRUE(PausePanel::Instance()->UndoShown());
    EXPECT_GT(ExpectNoCollisions("the hint's notice"), 0);
    Tap(notice->Button());
    h->Frames(2);
    EXPECT_FALSE(notice->IsShown()) << "the offer taken, the notice goes";
    EXPECT_EQ(PlayerTools::Instance()->DrawnSegments(), 0) << "back to the last step that could be finished";
}

TEST_P(InterfaceTextOverflow, TheQuitQuestionKeepsClearOfTheMenuBelowIt) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start([&] { TryteManager::Instance()->AddTryte(30); });
    PressKey(KeyCode::Escape);
    h->Frames(2);
    ASSERT_TRUE(StateMenu::Instance()->GetQuitPrompt()->IsShown());
    EXPECT_GT(ExpectNoCollisions("the quit question"), 0);
}

// Every frame from the first one: the start-up screen, its hand-over and the menu it uncovers.
TEST_P(InterfaceTextOverflow, NothingCollidesFromTheStartUpScreenToTheMenu) {
    std::tie(screenWidth, screenHeight) = GetParam();
    GameOptions o;
    o.campaignFile = WriteCampaign(SmallCampaignText(2));
    Build(o, [&] { Returning(); });
    fit.fonts.SetLanguage(Localization::CurrentLanguage());
    int frames = 0, shapes = 0;
    while (frames++ < 600 && !(Top() == Screen::kMenu && StateMenu::Instance()->MenuReady())) {
        h->Frames(1);
        const auto pieces = ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts);
        shapes += int(pieces.size());
        for (const ScreenShapes::Collision& c : ScreenShapes::Collisions(pieces, screenWidth, screenHeight))
            ADD_FAILURE() << "frame " << frames << ": " << c.message;
    }
    EXPECT_LT(frames, 600) << "the menu never took presses";
    EXPECT_GT(shapes, 0);
}

// The announcement fades in and out with its line: every frame of it keeps the layout it has at rest.
TEST_P(InterfaceTextOverflow, TheRewardBannerKeepsItsLayoutWhileItFades) {
    std::tie(screenWidth, screenHeight) = GetParam();
    // Set A's reward crosses the daily sets' threshold: a banner announces them.
    ASSERT_NO_FATAL_FAILURE(SolveTheLastLevelOfA(CampaignText({{2, 0}, {1, 0}})));
    fit.fonts.SetLanguage(Localization::CurrentLanguage());
    int frames = 0, fading = 0, looked = 0;
    while (frames++ < 1500 && (game->InReward() || InPhase(StateGame::PlayPhase::EndingRewardTryte))) {
        h->Frames(1);
        const RewardMessage* shown = nullptr;
        for (const RewardMessage* m : h->scene.FindObjectsOfType<RewardMessage>(true))
            if (m->IsActiveAndEnabled() && m->Group()->alpha > 0) shown = m;
        if (!shown) continue;
        ++looked;
        for (const ScreenShapes::Collision& c :
             ScreenShapes::Collisions(ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts),
                                      screenWidth, screenHeight))
            ADD_FAILURE() << "frame " << frames << " at alpha " << shown->Group()->alpha << ": " << c.message;
        const float alpha = shown->Group()->alpha;
        fading += alpha > 0.1f && alpha < 0.9f;
    }
    EXPECT_LT(frames, 1500);
    EXPECT_GT(looked, 60) << "no announcement was shown";
    EXPECT_GT(fading, 10) << "no frame of a fade";
}

// The notice over the first screen, in each of its texts in every language, and every frame of its fade.
TEST_P(InterfaceTextOverflow, TheSaveNoticesTextsKeepClearInEveryLanguageAndThroughItsFade) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start();
    SaveNotice* notice = h->scene.FindObjectOfType<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    // Writes that fail: the notice stays up until sent away.
    struct FullDisk {
        FullDisk() { Storage::SimulateWriteFailure(ENOSPC); }
        ~FullDisk() { Storage::SimulateWriteFailure(0); }
    } fullDisk;
    GetPrefs()->SetPaletteID(2);
    ASSERT_TRUE(RunUntil([&] { return notice->IsShown(); }, 200));
    // The notice's own texts and its panel. (What it covers of the screen below, a title cut by its
    // edge, is not looked at here.)
    const GameObject* own = notice->Panel()->GetGameObject();
    auto ofTheNotice = [own](const ScreenShapes::Collision& c) {
        for (const Transform* t = c.first ? &c.first->transform : nullptr; t; t = t->Parent())
            if (t->GetGameObject() == own) return true;
        return false;
    };
    for (const std::string& term : SaveNotice::Terms()) {
        notice->Text()->SetTerm(term);
        h->Frames(1);
        ASSERT_TRUE(notice->IsShown());
        EXPECT_GT(ExpectNoCollisions("the save notice saying " + term, true, ofTheNotice), 0);
    }
    fit.fonts.SetLanguage(Localization::CurrentLanguage());
    notice->Dismiss();
    int fading = 0;
    for (; notice->IsShown(); ++fading) {
        for (const ScreenShapes::Collision& c :
             ScreenShapes::Collisions(ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts),
                                      screenWidth, screenHeight))
            if (ofTheNotice(c)) ADD_FAILURE() << "fading out: " << c.message;
        h->Frames(1);
    }
    EXPECT_GT(fading, 10);
}

// The daily explanation is read as body text: no smaller than the settings' labels on the same window.
TEST_P(InterfaceTextOverflow, TheDailyExplanationReadsAsLargeAsTheSettings) {
    std::tie(screenWidth, screenHeight) = GetParam();
    Start([&] {
        TryteManager::Instance()->AddTryte(30);
        GetPrefs()->SetNotFirstDaily();
    });
    fit.fonts.SetLanguage(Localization::CurrentLanguage());
    auto smallest = [&](std::string_view state) {
        EXPECT_TRUE(OpenOnTop(state));
        h->Frames(10);
        float least = 1e9f;
        for (const ScreenShapes::Piece& p :
             ScreenShapes::Collect(h->scene, screenWidth, screenHeight, fit.fonts))
            if (p.isText) least = std::min(least, p.pixels);
        gsm->PopState();
        EXPECT_TRUE(BackAtTheMenu()) << Stack();
        return least;
    };
    const float settings = smallest(Screen::kSettings);
    ASSERT_LT(settings, 1e9f);
    EXPECT_GE(smallest(Screen::kDailyQuestion), settings - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceTextOverflow,
                         ::testing::Values(std::pair{540, 960}, std::pair{960, 540}, std::pair{360, 640},
                                           std::pair{540, 1170}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
} // namespace
