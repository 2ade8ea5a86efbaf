// The daily screens in the built game, reached from the menu's daily button: today's sets made over frames
// behind the loading bar, the set buttons, the first-visit explanation, a set played to its end and the
// ways back, all pressed through real taps and keys.
#include "flow/DailyLabels.h"
#include "flow/DailyLoadingView.h"
#include "flow/DailySetList.h"
#include "flow/Screens.h"
#include "flow/SetButton.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateMenu.h"
#include "generation/DailySchedule.h"
#include "generation/LevelText.h"
#include "progress/TryteManager.h"
#include "ui/ScreensFixture.h"
#include "ui/TriangleIconMesh.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIText.h"

#include <algorithm>
#include <set>

namespace {
// Monday 21 December 2026 and the days around it, by what their schedule makes.
constexpr const char* kMonday = "2026-12-21"; // two sets
constexpr const char* kFriday = "2026-12-25"; // one set
constexpr const char* kSunday = "2026-12-27"; // three sets
constexpr const char* kNextMonday = "2026-12-28";
} // namespace

struct DailyScreenTest : ScreensFixture {
    StateDailySelect* Daily() { return StateDailySelect::Instance(); }
    DailyLoadingView* Loading() { return Daily()->loadingView; }
    DailySchedule* Online() { return DailySchedule::Instance(); }
    const std::vector<SetButton*>& Sets() { return Daily()->StageScroll()->stageButtons; }
    // A text of the screen by its object's name.
    UIText* Text(const char* name) {
        for (UIText* t : h->scene.FindObjectsOfType<UIText>(true))
            if (t->GetGameObject()->name == name) return t;
        ADD_FAILURE() << "no text " << name;
        return nullptr;
    }
    std::string Percentage() { return Text("Percentage")->Text(); }

    // The game as of `date`, past its first run with the daily sets open, at the menu.
    void AtTheMenu(const std::string& date, const std::function<void()>& before = {}) {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(2));
        options.date = date;
        Build(options, [&] {
            SaveData::SetHasChosenLanguage();
            if (GetPrefs()->IsFirstBoot()) {
                GetPrefs()->SetNotFirstBoot();
                GetPrefs()->SetLevelComplete(0, 0);
                TryteManager::Instance()->AddTryte(TryteManager::kUnlockDaily);
            }
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return AtMenu() && StateMenu::Instance()->MenuReady(); })) << Stack();
    }
    // The menu's daily button, then until the daily screen is current.
    void PressDaily() {
        ASSERT_TRUE(StateMenu::Instance()->btnDaily->GetGameObject()->ActiveInHierarchy());
        Tap(StateMenu::Instance()->btnDaily);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailySelect; }, 300)) << Stack();
    }
    bool SetsShown() {
        return RunUntil([&] { return Daily()->CanLeave() && Settled(); }, 600);
    }
    // The daily screen with today's sets shown, the explanation seen already.
    void AtTheSets(const std::string& date) {
        AtTheMenu(date, [&] { GetPrefs()->SetNotFirstDaily(); });
        PressDaily();
        ASSERT_TRUE(SetsShown());
    }
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (const SetButton* b : Daily()->StageScroll()->Shown()) ids.push_back(b->label->Text());
        return ids;
    }
    // The layouts of today's first set, in order.
    std::vector<std::string> FirstSetLayouts() {
        std::vector<std::string> layouts;
        for (const auto& level : Online()->Progression()->stages[0]->levels)
            layouts.push_back(FormatLevel(*level));
        return layouts;
    }
};

TEST(DailyTexts, PercentageTomorrowAndTheWeek) {
    const std::pair<float, const char*> percentages[] = {
        {0, "000"}, {0.42f, "042"}, {25.0f / 75, "033"}, {0.999f, "099"},
        {1, "100"}, {1.5f, "100"},  {-0.2f, "000"},      {29.0f / 100, "029"}};
    for (const auto& [progress, shown] : percentages) EXPECT_EQ(DailyProgressLabel::Format(progress), shown);
    // Sunday is followed by Monday; an unknown day has no difficulty.
    EXPECT_EQ(DailyUpcomingView::TomorrowText(6), Localization::GetTranslation("_tomorrow") + ":\n" +
                                                      Localization::GetTranslation("_difficulty_0"));
    // Friday's sets are the week's hardest, within the scale (the campaign's last set is harder).
    EXPECT_EQ(DailyUpcomingView::TomorrowText(3), Localization::GetTranslation("_tomorrow") + ":\n" +
                                                      Localization::GetTranslation("_difficulty_2"));
    EXPECT_EQ(DailyUpcomingView::Difficulty(4), "Medium");
    // Each language writes its own colon: a no-break space before it in French, full width in Japanese.
    const std::pair<const char*, const char*> colons[] = {{"French", "Demain\u00a0:\nTr\u00e8s facile"},
                                                          {"Japanese", "\u660e\u65e5\uff1a\n"},
                                                          {"German", "Morgen:\n"}};
    for (const auto& [lang, start] : colons) {
        const std::string shown =
            Localization::Format(Localization::GetTranslation("_label_value_below", lang),
                                 {{"LABEL", Localization::GetTranslation("_tomorrow", lang)},
                                  {"VALUE", Localization::GetTranslation("_difficulty_0", lang)}});
        EXPECT_EQ(shown.rfind(start, 0), 0u) << lang << ": " << shown;
    }
    EXPECT_EQ(DailyUpcomingView::Difficulty(7), "");
    // The description, a blank line, then Monday to Sunday, the weekend mixed, no newline at the end.
    const std::string text = DailyDescription::Text();
    const std::string week = text.substr(text.find("\n\n") + 2);
    EXPECT_EQ(text.substr(0, text.find("\n\n")), Localization::GetTranslation("_daily_description"));
    EXPECT_EQ(week.substr(0, week.find('\n')),
              DailySchedule::GetDayName(0) + ": " + Localization::GetTranslation("_difficulty_0"));
    EXPECT_EQ(week.substr(week.rfind('\n') + 1),
              DailySchedule::GetDayName(6) + ": " + Localization::GetTranslation("_difficulty_random"));
    EXPECT_EQ(std::count(week.begin(), week.end(), '\n'), 6);
}

TEST_F(DailyScreenTest, AVisitMakesTodaysSetsOverFramesWhileTheBarAndPercentageFollowThem) {
    AtTheMenu(kSunday);
    PressDaily();
    // Nothing is made before the slide in has ended; then one level per frame.
    std::vector<std::string> percentages;
    std::vector<float> bar;
    int framesGenerating = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Online()->isGeneratingLevels) ++framesGenerating;
            if (percentages.empty() || percentages.back() != Percentage())
                percentages.push_back(Percentage());
            bar.push_back(Loading()->LoadingLength());
            // The bar never runs ahead of what is made.
            EXPECT_LE(Loading()->LoadingLength(),
                      DailyLoadingView::kLoadBarStart +
                          (DailyLoadingView::kLoadBarTarget - DailyLoadingView::kLoadBarStart) *
                              Online()->GenerationProgress() +
                          1e-4f);
            return Loading()->IsLoadingComplete();
        },
        600));
    EXPECT_GE(framesGenerating, 3 * 25) << "one level per frame, so no frame waits for a whole set";
    ASSERT_FALSE(percentages.empty());
    EXPECT_EQ(percentages.front(), "000");
    EXPECT_EQ(percentages.back(), "100");
    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
    EXPECT_GE(percentages.size(), 50u) << "the percentage moves with the levels, not in one jump";
    EXPECT_TRUE(std::find(percentages.begin(), percentages.end(), "033") != percentages.end());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_FLOAT_EQ(bar.back(), DailyLoadingView::kLoadBarTarget);

    // Three sets on a Sunday, with the date, the weekday and the outlook.
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"DA", "DB", "DC"}));
    for (const SetButton* b : Sets()) EXPECT_EQ(b->labelProgress->Text(), "00/25");
    EXPECT_EQ(Text("Date")->Text(), "2026-12-27");
    EXPECT_EQ(Text("Weekday")->Text(), Localization::GetTranslation("_day_sunday"));
    EXPECT_EQ(Text("Today")->Text(), Localization::GetTranslation("_difficulty_random"));
    EXPECT_EQ(Text("Tomorrow")->Text(), Localization::GetTranslation("_tomorrow") + ":\n" +
                                            Localization::GetTranslation("_difficulty_0"));
    EXPECT_GT(Text("Date")->ShownAlpha(), 0.99f);
    EXPECT_LT(Text("Preparing")->ShownAlpha(), 0.01f);
    EXPECT_LT(Text("Percentage")->ShownAlpha(), 0.01f);
}

TEST_F(DailyScreenTest, ASecondVisitTheSameDayRunsTheBarThroughAndShowsTheSameSets) {
    AtTheSets(kFriday);
    EXPECT_EQ(Text("Today")->Text(), Localization::GetTranslation("_difficulty_2"));
    const GameProgression* made = Online()->Progression();
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    PressDaily();
    // At 60 frames a second: the bar from 0.5 to 3.0 in 0.5 s, then the completion's 1.35 s.
    int frames = 0, barFull = -1;
    bool generated = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            generated = generated || Online()->isGeneratingLevels;
            if (barFull < 0 && Loading()->LoadingLength() >= DailyLoadingView::kLoadBarTarget - 1e-4f)
                barFull = frames;
            ++frames;
            return Loading()->IsLoadingComplete();
        },
        300));
    EXPECT_FALSE(generated) << "the day's sets are made once";
    EXPECT_EQ(Online()->Progression(), made);
    EXPECT_GE(barFull, 27);
    EXPECT_LE(barFull, 33);
    EXPECT_GE(frames - barFull, 80);
    EXPECT_LE(frames - barFull, 86);
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"DA"});
}

TEST_F(DailyScreenTest, PressesAndKeysWaitUntilTheSetsAreShown) {
    AtTheMenu(kFriday, [&] { GetPrefs()->SetNotFirstDaily(); });
    PressDaily();
    ASSERT_TRUE(RunUntil([&] { return Online()->isGeneratingLevels; }, 120));
    for (KeyCode key : {KeyCode::Escape, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Return})
        PressKey(key);
    Tap(Daily()->btnBack);
    Tap(Daily()->btnQuestion);
    Daily()->AnimateToLevelSelect();
    ASSERT_TRUE(SetsShown());
    EXPECT_EQ(Stack(), "Menu->DailySelect->");
    // One set on a Friday: only the first button shows.
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"DA"});
    EXPECT_FALSE(Sets()[1]->GetGameObject()->ActiveSelf());
}

TEST_F(DailyScreenTest, TheExplanationOpensByItselfOnTheSavesFirstVisitOnly) {
    AtTheMenu(kMonday);
    ASSERT_TRUE(GetPrefs()->IsFirstDaily());
    PressDaily();
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailyQuestion && Settled(); }, 900)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->DailyQuestion->");
    const std::string description = Text("Description")->Text();
    EXPECT_EQ(description, DailyDescription::Text());
    EXPECT_FALSE(GetPrefs()->IsFirstDaily());

    // Back from the explanation shows the sets at once, and nothing opens again.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailySelect && Settled(); }, 300)) << Stack();
    EXPECT_TRUE(Loading()->IsLoadingComplete());
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"DA", "DB"}));
    h->Frames(200);
    EXPECT_EQ(Stack(), "Menu->DailySelect->");

    // The next start of the game reads the flag from the save: its first visit opens no explanation.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu()) << Stack();
    ASSERT_TRUE(RunUntil([&] { return !GetPrefs()->IsDirty(); }, 300));
    h.reset();
    AtTheMenu(kMonday);
    EXPECT_FALSE(GetPrefs()->IsFirstDaily());
    PressDaily();
    ASSERT_TRUE(SetsShown());
    h->Frames(200);
    EXPECT_EQ(Stack(), "Menu->DailySelect->");
}

TEST_F(DailyScreenTest, TheQuestionButtonAndItsKeyOpenTheExplanationAndBackReturns) {
    const std::pair<const char*, std::function<void(DailyScreenTest&)>> opens[] = {
        {"question button", [](DailyScreenTest& t) { t.Tap(t.Daily()->btnQuestion); }},
        {"Return on its focus",
         [](DailyScreenTest& t) {
             t.Daily()->Keys().Focus(t.Daily()->btnQuestion);
             t.PressKey(KeyCode::Return);
         }},
    };
    const std::pair<const char*, std::function<void(DailyScreenTest&)>> backs[] = {
        {"back button", [](DailyScreenTest& t) { t.Tap(StateDailyQuestion::Instance()->btnBack); }},
        {"escape", [](DailyScreenTest& t) { t.PressKey(KeyCode::Escape); }},
        {"Space on its focus",
         [](DailyScreenTest& t) {
             StateDailyQuestion::Instance()->Keys().Focus(StateDailyQuestion::Instance()->btnBack);
             t.PressKey(KeyCode::Space);
         }},
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto& [openName, open] = opens[i % 2];
        const auto& [backName, back] = backs[i];
        SCOPED_TRACE(std::string(openName) + ", then " + backName);
        TearDown();
        SetUp();
        AtTheSets(kFriday);
        open(*this);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailyQuestion && Settled(); }, 300)) << Stack();
        back(*this);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailySelect && Settled(); }, 300)) << Stack();
        EXPECT_EQ(Stack(), "Menu->DailySelect->");
        EXPECT_TRUE(Daily()->CanLeave());
    }
}

TEST_F(DailyScreenTest, BackTheButtonEscapeAndTheBackFocusReturnToTheMenu) {
    const std::pair<const char*, std::function<void(DailyScreenTest&)>> ways[] = {
        {"back button, pressed twice",
         [](DailyScreenTest& t) {
             t.Tap(t.Daily()->btnBack);
             t.Tap(t.Daily()->btnBack); // a second press during the slide starts nothing more
         }},
        {"escape", [](DailyScreenTest& t) { t.PressKey(KeyCode::Escape); }},
        {"Return on its focus",
         [](DailyScreenTest& t) {
             t.Daily()->Keys().Focus(t.Daily()->btnBack);
             t.PressKey(KeyCode::Return);
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        AtTheSets(kFriday);
        int started = 0;
        Daily()->eventStartedAnimatingToMenu.Add([&] { ++started; });
        leave(*this);
        EXPECT_FALSE(Daily()->InState());
        ASSERT_TRUE(BackAtTheMenu()) << Stack();
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(StateMenu::Instance()->InState());
    }
}

TEST_F(DailyScreenTest, ADifferentDateGivesDifferentSets) {
    struct Day {
        const char* date;
        std::vector<std::string> ids;
        const char* weekday;
    };
    const Day days[] = {{kMonday, {"DA", "DB"}, "_day_monday"},
                        {kNextMonday, {"DA", "DB"}, "_day_monday"},
                        {kFriday, {"DA"}, "_day_friday"}};
    std::set<std::vector<std::string>> firstSets;
    for (const Day& d : days) {
        SCOPED_TRACE(d.date);
        TearDown();
        SetUp();
        AtTheSets(d.date);
        EXPECT_EQ(ShownIds(), d.ids);
        EXPECT_EQ(Text("Date")->Text(), d.date);
        EXPECT_EQ(Text("Weekday")->Text(), Localization::GetTranslation(d.weekday));
        firstSets.insert(FirstSetLayouts());
    }
    EXPECT_EQ(firstSets.size(), std::size(days));
}

TEST_F(DailyScreenTest, ASetButtonStartsItsFirstLevelAndTheFinishedSetReturnsToTheDailyScreen) {
    AtTheSets(kMonday);
    const GameProgression* today = Online()->Progression();
    ASSERT_EQ(today->Length(), 2);
    // The second set: its button chooses it, and level selection starts its first level.
    Tap(Sets()[1]->btnTavo);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLevelSelect; }, 300)) << Stack();
    EXPECT_EQ(game->gameType, StateGame::GameType::Daily);
    EXPECT_EQ(game->GetCurrentStage(), 1);
    h->Frames(30);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->LevelSelect->Game->");
    EXPECT_EQ(game->GetCurrentLevel(), 0);
    EXPECT_EQ(game->CurrentBoard(), today->stages[1]->levels[0].get());

    // Played to its end, level by level.
    for (int level = 0; level < StateGame::kMaxStageLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel, 600)) << Stack();
        ASSERT_EQ(game->GetCurrentLevel(), level);
        DrawSolution();
        ASSERT_TRUE(RunUntil([&] { return !InPhase(StateGame::PlayPhase::WithinLevel); }, 60));
    }
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailySelect && Settled(); }, 3000)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->");
    EXPECT_TRUE(GetPrefs()->IsDailyStageComplete(1));
    // The screen is shown with the set's progress, its reward icons solid now.
    EXPECT_TRUE(Daily()->CanLeave());
    EXPECT_GT(Text("Date")->ShownAlpha(), 0.99f);
    EXPECT_EQ(Sets()[1]->labelProgress->Text(), "25/25");
    EXPECT_EQ(Sets()[0]->labelProgress->Text(), "00/25");
    EXPECT_TRUE(Sets()[1]->tryteIcons[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Sets()[1]->tryteIconsFg[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Sets()[0]->tryteIconsFg[0]->GetGameObject()->ActiveInHierarchy());
}

// A language chosen while the daily screen or its explanation shows: the texts made of several terms
// (today's and tomorrow's difficulty, the weekday, the explanation's week) follow at once, as terms do.
TEST_F(DailyScreenTest, TheComposedTextsFollowALanguageChosenWhileTheyShow) {
    AtTheSets(kMonday);
    UIText* today = DailyUpcomingView::Instance()->labelToday;
    UIText* tomorrow = DailyUpcomingView::Instance()->labelTomorrow;
    ASSERT_NE(today, nullptr);
    ASSERT_NE(tomorrow, nullptr);
    const int day = DailySchedule::GetTodaysDayID();
    for (const char* language : {"German", "Japanese", Localization::kEnglish}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        h->Frames(1);
        EXPECT_EQ(today->Text(), DailyUpcomingView::Difficulty(day));
        EXPECT_EQ(tomorrow->Text(), DailyUpcomingView::TomorrowText(day));
        EXPECT_EQ(Text("Weekday")->Text(), DailySchedule::GetTodaysDayName());
    }
    ASSERT_TRUE(Localization::SetCurrentLanguage("French"));
    gsm->PushState(Screen::kDailyQuestion);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kDailyQuestion && Settled(); }, 300));
    ASSERT_TRUE(Localization::SetCurrentLanguage("Russian"));
    h->Frames(1);
    EXPECT_EQ(Text("Description")->Text(), DailyDescription::Text());
    ASSERT_TRUE(Localization::SetCurrentLanguage(Localization::kEnglish));
}
