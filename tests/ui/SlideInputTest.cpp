// Keys, taps and focus changes arriving while the board or a panel slides: what shows afterwards is the
// state on top of the stack, and that state has its way out.
#include "flow/DailyLoadingView.h"
#include "flow/DailySetList.h"
#include "flow/LevelButton.h"
#include "flow/LevelButtons.h"
#include "flow/PausePanel.h"
#include "flow/Screens.h"
#include "flow/SetButton.h"
#include "flow/SetList.h"
#include "flow/StateAbout.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateLevelSelect.h"
#include "flow/StatePaletteSelect.h"
#include "flow/StatePause.h"
#include "flow/StateSetSelect.h"
#include "flow/StateSettings.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "ui/PanelSlide.h"
#include "ui/ScreensFixture.h"
#include "ui/ShowInState.h"
#include "ui/UIButton.h"
#include "ui/UIGroupAlpha.h"

using PlayPhase = StateGame::PlayPhase;

namespace {
enum class Arrival { Escape, Tap, FocusLoss };
enum class Moment { Early, Midway, LastFrame };
constexpr const char* kArrivalNames[] = {"Escape", "a tap", "a focus loss"};
constexpr const char* kMomentNames[] = {"early", "midway", "in its last frame"};

constexpr const char* kLevel = "Menu->StageSelect->LevelSelect->Game->WithinLevel";
constexpr const char* kPaused = "Menu->StageSelect->LevelSelect->Game->Pause->";
constexpr const char* kLevels = "Menu->StageSelect->LevelSelect->";
constexpr const char* kSets = "Menu->StageSelect->";
} // namespace

struct SlideInput : ScreensFixture {
    PausePanel* View() const { return PausePanel::Instance(); }
    GameObject* Corner() const { return View()->btnPauseCorner->GetGameObject(); }
    float CornerAlpha() const {
        return Corner()->ActiveInHierarchy() ? UIGroupAlpha::EffectiveAlpha(Corner()) : 0.0f;
    }

    // The stack, and level play's stage while a level is on top.
    std::string Where() const {
        std::string where = Stack();
        if (Top() == Screen::kGame && game->CurrentState()) where += game->CurrentState()->ToString();
        return where;
    }

    // A save past its first run with the daily sets and the palettes open, at the menu.
    void AtTheMenu() {
        Start([&] {
            GetPrefs()->SetNotFirstBoot();
            GetPrefs()->SetNotFirstDaily();
            TryteManager::Instance()->AddTryte(TryteManager::kUnlockPalette);
        });
    }
    // The daily screen takes presses once today's sets are made.
    void UntilTheDailySetsAreMade() {
        if (Top() != Screen::kDailySelect) return;
        ASSERT_TRUE(RunUntil([] { return StateDailySelect::Instance()->CanLeave(); }, 600));
    }
    // A campaign level from the command line, playable.
    void PlayLevel(const std::string& level, const std::function<void()>& before = {}) {
        GameOptions o;
        o.campaignFile = WriteCampaign(SmallCampaignText(2));
        o.level = level;
        Build(o, before);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
    }
    void Paused() {
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(
            RunUntil([&] { return gsm->Holds(Screen::kPause) && !View()->GetSlide()->IsAnimating(); }, 120));
    }

    Vector2 ScreenOfObject(GameObject* object) const {
        const Vector3 s = gsm->camGame->WorldToScreenPoint(object->GetComponent<UIRect>()->WorldCentre());
        return {s.x, s.y};
    }
    // A press and a release at a screen point; the release, which clicks, is the frame counted.
    void TapAt(Vector2 at) {
        lastTap = at;
        h->PressAt(at);
        h->Release();
    }
    std::optional<Vector2> lastTap;

    // What is shown is the state: the top screen's widgets and no other's, the board home, in a level
    // its cells and a live corner, in the pause its panel.
    void ExpectShownIsState() {
        const std::string_view top = Top();
        EXPECT_TRUE(Settled()) << "the board is away from home";
        for (ShowInState* a : h->scene.FindObjectsOfType<ShowInState>(true))
            EXPECT_EQ(a->IsOn(), a->GetState() == top) << a->GetGameObject()->name;
        EXPECT_EQ(View()->PanelShown(), top == Screen::kPause);
        EXPECT_EQ(StatePause::Instance()->InState(), top == Screen::kPause);
        const bool inLevel = gsm->FSM()->HasState(&gsm->GetState(Screen::kGame));
        EXPECT_EQ(!GameView::Instance()->CellViews().empty(), inLevel) << "the board's cells";
        if (top == Screen::kGame) {
            EXPECT_TRUE(InPhase(PlayPhase::WithinLevel));
            EXPECT_FLOAT_EQ(CornerAlpha(), 1.0f);
            EXPECT_TRUE(View()->btnPauseCorner->IsInteractable());
        }
        if (!inLevel) {
            EXPECT_EQ(CornerAlpha(), 0.0f);
        }
    }
};

namespace {
// One slide of the game: how to get to where it starts, the frame that starts it, how to tell that the
// next frame still meets it, and where it lands.
struct Slide {
    const char* name;
    std::function<void(SlideInput&)> open;
    // Runs the frame (or frames) that start the slide; none when opening leaves it running.
    std::function<void(SlideInput&)> start;
    // Checked after each frame: the next frame still meets the slide.
    std::function<bool(SlideInput&)> sliding;
    const char* landing;
    // Where the slide lands when the arrival itself rightly acts (Escape closing the pause, a focus loss
    // pausing the level it arrives in); empty: the landing above.
    const char* onEscape = "";
    const char* onFocusLoss = "";
    // The screen point a tap arrives on; by default where the slide's own tap started it, or the pause
    // corner while a level is on the stack.
    std::function<Vector2(SlideInput&)> tapAt = nullptr;
};

bool BoardSliding(SlideInput&) {
    return !GameView::Instance()->IsLevelEndingAnimationFinished();
}
bool LevelSlidingIn(SlideInput&) {
    return !GameView::Instance()->IsInitAnimationFinished();
}
bool PanelSliding(SlideInput& t) {
    return t.View()->GetSlide()->IsAnimating();
}
// The start of a slide begun by a tap on a button, remembered as the place a tap arrives on.
std::function<void(SlideInput&)> TapOn(std::function<HexButton*()> button) {
    return [button](SlideInput& t) { t.TapAt(t.ScreenOf(button())); };
}
std::function<void(SlideInput&)> OpenScreens(std::initializer_list<std::string_view> screens) {
    std::vector<std::string_view> list(screens);
    return [list](SlideInput& t) {
        t.AtTheMenu();
        for (std::string_view s : list) {
            ASSERT_TRUE(t.OpenOnTop(s)) << t.Stack();
        }
        t.UntilTheDailySetsAreMade();
    };
}
std::function<void(SlideInput&)> Level(const std::string& level) {
    return [level](SlideInput& t) { t.PlayLevel(level); };
}
void Solve(SlideInput& t) {
    t.DrawSolution();
}

StateMenu* Menu() {
    return StateMenu::Instance();
}
StateSettings* Settings() {
    return StateSettings::Instance();
}

const std::vector<Slide>& Slides() {
    static const std::vector<Slide> kSlides = {
        {"MenuToSets", OpenScreens({}), TapOn([] { return Menu()->btnBegin; }), BoardSliding, kSets},
        {"MenuToSettings", OpenScreens({}), TapOn([] { return Menu()->btnAbout; }), BoardSliding,
         "Menu->Settings->"},
        {"MenuToDaily", OpenScreens({}), TapOn([] { return Menu()->btnDaily; }), BoardSliding,
         "Menu->DailySelect->"},
        {"MenuToPalettes", OpenScreens({}), TapOn([] { return Menu()->btnPalette; }), BoardSliding,
         "Menu->PaletteSelect->"},
        {"SetsToMenu", OpenScreens({Screen::kSetSelect}),
         TapOn([] { return StateSetSelect::Instance()->btnBack; }), BoardSliding, "Menu->"},
        {"SetsToLevels", OpenScreens({Screen::kSetSelect}),
         TapOn([] { return StateSetSelect::Instance()->stageScroll->buttons.buffer[0]->btnTavo; }),
         BoardSliding, kLevels},
        {"LevelsToSets", OpenScreens({Screen::kSetSelect, Screen::kLevelSelect}),
         TapOn([] { return StateLevelSelect::Instance()->btnBack; }), BoardSliding, kSets},
        {"LevelsToALevel", OpenScreens({Screen::kSetSelect, Screen::kLevelSelect}),
         TapOn([]() -> HexButton* { return StateLevelSelect::Instance()->levelButtons->Buttons()[1]; }),
         BoardSliding, kLevel},
        {"ALevelSlidesIn",
         [](SlideInput& t) {
             t.PlayLevel("A:2");
             t.DrawSolution();
             ASSERT_TRUE(t.RunUntilPhase(PlayPhase::InitLevel, 600));
         },
         nullptr, LevelSlidingIn, kLevel, "", kPaused},
        {"ASolvedLevelSlidesOutToTheNext", Level("A:2"), Solve, BoardSliding, kLevel, "", kPaused},
        {"TheLastLevelSlidesOutToTheSets", Level("A:25"), Solve, BoardSliding, kSets},
        {"TheRewardSlidesOutToTheSets",
         [](SlideInput& t) {
             t.PlayLevel("A:25", [&t] {
                 for (int l = 0; l < 24; ++l) t.GetPrefs()->SetLevelComplete(0, l);
             });
             t.DrawSolution();
             ASSERT_TRUE(t.RunUntilPhase(PlayPhase::EndingRewardTryte, 3000)) << t.Where();
         },
         [](SlideInput& t) { t.h->Frames(1); }, BoardSliding, kSets},
        {"ThePausePanelSlidesIn", Level("A:2"), [](SlideInput& t) { t.PressKey(KeyCode::Escape); },
         PanelSliding, kPaused, kLevel},
        {"ThePausePanelSlidesAway",
         [](SlideInput& t) {
             t.PlayLevel("A:2");
             t.Paused();
         },
         [](SlideInput& t) { t.TapAt(t.ScreenOf(t.View()->ResumeButton())); }, PanelSliding, kLevel, kPaused,
         kPaused, [](SlideInput& t) { return *t.lastTap; }},
        {"ThePauseLeavesTheLevel",
         [](SlideInput& t) {
             t.PlayLevel("A:2");
             t.Paused();
         },
         [](SlideInput& t) { t.TapAt(t.ScreenOf(t.View()->LevelsButton())); }, BoardSliding, kLevels},
        {"ThePauseLeavesARandomLevel",
         [](SlideInput& t) {
             GameOptions o;
             o.campaignFile = t.WriteCampaign(SmallCampaignText(2));
             o.randomRun = 0;
             t.Build(o);
             ASSERT_TRUE(t.RunUntilPhase(PlayPhase::WithinLevel, 3000)) << t.Stack();
             t.Paused();
         },
         [](SlideInput& t) { t.TapAt(t.ScreenOf(t.View()->LevelsButton())); }, BoardSliding, kSets},
        {"SettingsToMenu", OpenScreens({Screen::kSettings}), TapOn([] { return Settings()->btnBack; }),
         BoardSliding, "Menu->"},
        {"SettingsToAbout", OpenScreens({Screen::kSettings}), TapOn([] { return Settings()->btnAbout; }),
         BoardSliding, "Menu->Settings->About->"},
        {"SettingsToLanguages", OpenScreens({Screen::kSettings}),
         TapOn([] { return Settings()->btnLanguage; }), BoardSliding, "Menu->Settings->LanguageSelect->"},
        {"SettingsResetToMenu",
         [](SlideInput& t) {
             OpenScreens({Screen::kSettings})(t);
             for (int press = 0; press < 5; ++press) t.Tap(Settings()->btnDelete);
             t.TapAt(t.ScreenOf(Settings()->btnDelete));
             ASSERT_TRUE(t.RunUntil([&] { return BoardSliding(t); }, 300));
         },
         nullptr, BoardSliding, "Menu->", "", "",
         [](SlideInput& t) { return t.ScreenOf(Settings()->btnDelete); }},
        {"AboutToSettings", OpenScreens({Screen::kSettings, Screen::kAbout}),
         TapOn([] { return StateAbout::Instance()->btnBack; }), BoardSliding, "Menu->Settings->"},
        {"LanguagesToSettings", OpenScreens({Screen::kSettings, Screen::kLanguageSelect}),
         TapOn([] { return StateLanguageSelect::Instance()->btnConfirm; }), BoardSliding, "Menu->Settings->"},
        {"PalettesToMenu", OpenScreens({Screen::kPaletteSelect}),
         TapOn([] { return StatePaletteSelect::Instance()->btnBack; }), BoardSliding, "Menu->"},
        {"DailyToMenu", OpenScreens({Screen::kDailySelect}),
         TapOn([] { return StateDailySelect::Instance()->btnBack; }), BoardSliding, "Menu->"},
        {"DailyToItsQuestion", OpenScreens({Screen::kDailySelect}),
         TapOn([] { return StateDailySelect::Instance()->btnQuestion; }), BoardSliding,
         "Menu->DailySelect->DailyQuestion->"},
        {"DailyToASetsLevels", OpenScreens({Screen::kDailySelect}),
         TapOn([] { return StateDailySelect::Instance()->StageScroll()->stageButtons[0]->btnTavo; }),
         BoardSliding, "Menu->DailySelect->LevelSelect->"},
        {"QuestionToDaily", OpenScreens({Screen::kDailySelect, Screen::kDailyQuestion}),
         TapOn([] { return StateDailyQuestion::Instance()->btnBack; }), BoardSliding, "Menu->DailySelect->"},
        {"TheFirstRunBeginsLevelOne",
         [](SlideInput& t) {
             t.Start([&t] { t.GetPrefs()->SetLevelComplete(1, 0); });
             ASSERT_TRUE(t.GetPrefs()->IsFirstBoot());
         },
         // Level one comes with the screens it returns through, their entries sliding home behind it.
         TapOn([] { return Menu()->btnBegin; }),
         [](SlideInput& t) { return t.Top() == Screen::kMenu && BoardSliding(t); }, kLevel},
    };
    return kSlides;
}

struct SlideCase : SlideInput, ::testing::WithParamInterface<std::string> {
    const Slide& GetSlide() const {
        for (const Slide& s : Slides())
            if (s.name == GetParam()) return s;
        throw std::runtime_error("no slide " + GetParam());
    }
    // Opens and starts the slide; returns the screen point a tap arrives on.
    Vector2 Begin(const Slide& s) {
        // Each case starts from the same save: a fresh data folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        s.open(*this);
        const bool inLevel = gsm->FSM()->HasState(&gsm->GetState(Screen::kGame));
        lastTap.reset();
        if (s.start) s.start(*this);
        if (s.tapAt) return s.tapAt(*this);
        if (inLevel || !lastTap) return ScreenOfObject(Corner());
        return *lastTap;
    }
    // Frames from the start that still meet the slide: the last one is its last frame.
    int Length(const Slide& s) {
        Begin(s);
        int frames = 0;
        while (s.sliding(*this) && frames < 2000) {
            h->Frames(1);
            ++frames;
        }
        return frames;
    }
    void Arrive(Arrival arrival, Vector2 tap) {
        switch (arrival) {
        case Arrival::Escape:
            PressKey(KeyCode::Escape);
            break;
        case Arrival::Tap:
            h->PressAt(tap);
            h->Release();
            break;
        case Arrival::FocusLoss:
            h->backend.QueuePause(true);
            h->Frames(1);
            break;
        }
    }
};
} // namespace

TEST_P(SlideCase, ArrivingMidSlide) {
    const Slide& s = GetSlide();
    const int length = Length(s);
    ASSERT_GE(length, 3) << "the slide is too short to arrive in";
    h.reset();
    for (int m = 0; m < 3; ++m)
        for (int a = 0; a < 3; ++a) {
            const Moment moment = Moment(m);
            const Arrival arrival = Arrival(a);
            SCOPED_TRACE(std::string(kArrivalNames[a]) + " " + kMomentNames[m] + " (of " +
                         std::to_string(length) + " frames)");
            const Vector2 tap = Begin(s);
            // A tap clicks on its release, the frame after it went down.
            const int at = moment == Moment::Early ? 2 : moment == Moment::Midway ? length / 2 : length;
            h->Frames(at - 1 - (arrival == Arrival::Tap ? 1 : 0));
            Arrive(arrival, tap);
            const char* expected = arrival == Arrival::Escape && *s.onEscape         ? s.onEscape
                                   : arrival == Arrival::FocusLoss && *s.onFocusLoss ? s.onFocusLoss
                                                                                     : s.landing;
            const auto landed = [&] {
                return Where() == expected && Settled() && !View()->GetSlide()->IsAnimating() &&
                       (Top() != Screen::kGame || CornerAlpha() == 1.0f) &&
                       (gsm->FSM()->HasState(&gsm->GetState(Screen::kGame)) || CornerAlpha() == 0.0f);
            };
            EXPECT_TRUE(RunUntil(landed, 600)) << Where();
            h->Frames(30);
            EXPECT_EQ(Where(), expected);
            ExpectShownIsState();
            // Its way out: the back key leads somewhere (on the menu it would quit).
            if (arrival == Arrival::FocusLoss) h->backend.QueuePause(false);
            if (Where() != "Menu->") {
                UntilTheDailySetsAreMade();
                const std::string before = Where();
                PressKey(KeyCode::Escape);
                EXPECT_TRUE(RunUntil([&] { return Where() != before; }, 300)) << "stuck on " << before;
            }
            h.reset();
        }
}

INSTANTIATE_TEST_SUITE_P(EverySlide, SlideCase, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const Slide& s : Slides()) names.push_back(s.name);
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(SlideInput, EscapeWhileTheBoardLeavesFromThePauseStillLandsOnTheLevelList) {
    PlayLevel("A:2");
    h->Frames(60);
    Paused();
    // Past restart and hint to the level list.
    for (int i = 0; i < 3; ++i) PressKey(KeyCode::DownArrow);
    PressKey(KeyCode::Return);
    h->Frames(2);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLevelSelect && Settled(); }, 300)) << Stack();
    h->Frames(60);
    EXPECT_EQ(Stack(), kLevels);
    EXPECT_FALSE(View()->PanelShown());
}

TEST_F(SlideInput, WithSlidesOffEveryFrameBetweenScreensShowsOne) {
    AtTheMenu();
    GameView::Instance()->SetSwipeAnimation(false);
    // The board view at home with a screen's widgets or a level's cells on it.
    const auto shown = [&] {
        bool shows = !GameView::Instance()->CellViews().empty();
        for (ShowInState* a : h->scene.FindObjectsOfType<ShowInState>(true)) shows |= a->IsOn();
        return shows && GameView::Instance()->GetTransform().localPosition->Magnitude() < 1e-4f;
    };
    const auto key = [&](KeyCode k) { return [this, k] { PressKey(k); }; };
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"begin", [&] { Tap(StateMenu::Instance()->btnBegin); }},
        {"a set", [&] { Tap(StateSetSelect::Instance()->stageScroll->buttons.buffer[0]->btnTavo); }},
        {"a level", [&] { Tap(StateLevelSelect::Instance()->levelButtons->Buttons()[1]); }},
        {"solved, the next level", [&] { DrawSolution(); }},
        {"the pause", key(KeyCode::Escape)},
        {"back to the level list",
         [&] {
             for (int i = 0; i < 3; ++i) PressKey(KeyCode::DownArrow);
             PressKey(KeyCode::Return);
         }},
        {"back to the sets", key(KeyCode::Escape)},
        {"back to the menu", key(KeyCode::Escape)},
        {"settings", [&] { Tap(StateMenu::Instance()->btnAbout); }},
        {"about", [&] { Tap(Settings()->btnAbout); }},
        {"back to the settings", key(KeyCode::Escape)},
        {"back to the menu", key(KeyCode::Escape)},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        const std::string before = Where() + std::to_string(game->GetCurrentLevel());
        press();
        // Long enough for a solved level's pause before the next.
        for (int frame = 0; frame < 60; ++frame) {
            EXPECT_TRUE(shown()) << "frame " << frame << " of " << Where();
            h->Frames(1);
        }
        EXPECT_NE(Where() + std::to_string(game->GetCurrentLevel()), before);
    }
}
