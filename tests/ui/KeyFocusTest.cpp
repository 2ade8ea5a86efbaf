// Every screen played by keys alone: the focus walks over every button a tap could press, its ring shows on
// the focused one only, and Return or Space press it as a tap would; Escape on the menu asks before quitting.
#include "engine/Display.h"
#include "flow/LanguageButton.h"
#include "flow/PausePanel.h"
#include "flow/QuitPrompt.h"
#include "flow/Screens.h"
#include "flow/StateDailySelect.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateMenu.h"
#include "flow/StatePause.h"
#include "generation/DailySchedule.h"
#include "progress/TryteManager.h"
#include "ui/HexButton.h"
#include "ui/PanelSlide.h"
#include "ui/ScreensFixture.h"
#include "ui/UIButton.h"
#include "ui/UIEventSystem.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

#include <map>
#include <set>

struct KeysFixture;

namespace {
using PlayPhase = StateGame::PlayPhase;

// A button's place in the scene, the same in every build of the game: its objects' names and places.
std::string PathOf(const GameObject* o) {
    std::string path;
    for (const Transform* t = &o->transform; t; t = t->Parent()) {
        int index = 0;
        if (const Transform* p = t->Parent())
            for (const Transform* c : p->Children()) {
                if (c == t) break;
                ++index;
            }
        path = "/" + t->GetGameObject()->name + "#" + std::to_string(index) + path;
    }
    return path;
}

// The keyboard ring of a button: its child "Focus", drawn around it.
const UIHexOutline* RingOf(const GameObject* button) {
    for (const Transform* c : button->transform.Children())
        if (c->GetGameObject()->name == "Focus")
            if (const UIHexOutline* ring = c->GetGameObject()->GetComponent<UIHexOutline>()) return ring;
    return nullptr;
}

struct ScreenCase {
    const char* name;
    std::string_view state;
    // From the first start to the screen, current, settled and taking keys.
    std::function<void(KeysFixture&)> open;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}
} // namespace

struct KeysFixture : ScreensFixture {
    // A returning player with every menu button open, on a campaign of two sets of three levels, on a
    // Sunday (three daily sets, their explanation seen already).
    void BuildReturning(const std::string& level = "") {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(2, 3));
        options.date = "2026-12-27";
        options.level = level;
        Build(options, [&] {
            Returning();
            GetPrefs()->SetLevelComplete(0, 0);
            GetPrefs()->SetNotFirstDaily();
            TryteManager::Instance()->AddTryte(TryteManager::kUnlockPalette);
        });
    }
    void AtMenu() {
        BuildReturning();
        ASSERT_TRUE(RunUntil([&] { return ScreensFixture::AtMenu() && StateMenu::Instance()->MenuReady(); }))
            << Stack();
    }
    void Open(std::string_view state) {
        AtMenu();
        ASSERT_TRUE(OpenOnTop(state)) << Stack();
    }
    void InLevel() {
        BuildReturning("A:2");
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
        ASSERT_TRUE(RunUntil([&] { return PausePanel::Instance()->btnPauseBg->alpha > 0.99f; }, 120));
    }

    // Whether the screen is current and at rest, so its keys are read.
    bool OnScreen(std::string_view state) {
        if (state == Screen::kGame) return InPhase(PlayPhase::WithinLevel) && !gsm->Holds(Screen::kPause);
        if (state == Screen::kPause)
            return Top() == state && !PausePanel::Instance()->GetSlide()->IsAnimating();
        if (state == Screen::kDailySelect)
            return Top() == state && Settled() && StateDailySelect::Instance()->CanLeave();
        return Top() == state && Settled() && (state != Screen::kMenu || StateMenu::Instance()->InState());
    }

    // What a tap could press now: shown, interactable, and the topmost under its own centre (or in a
    // scroll list, which brings it there).
    std::vector<const UIButton*> Tappable() {
        std::vector<const UIButton*> found;
        for (const UIButton* b : UIButton::All()) {
            if (&b->GetScene() != &h->scene) continue;
            bool scrolled = false;
            for (const Transform* p = b->GetGameObject()->transform.Parent(); p && !scrolled; p = p->Parent())
                scrolled = p->GetGameObject()->GetComponent<UIScrollView>() != nullptr;
            // An item of a list counts wherever the list is scrolled: scrolled to, it takes a tap.
            const bool takes = scrolled ? b->interactable && b->IsActiveAndEnabled() &&
                                              UIGroupAlpha::Interactable(b->GetGameObject(), false)
                                        : b->IsInteractable();
            if (!takes) continue;
            const Vector3 s = gsm->camGame->WorldToScreenPoint(b->RectTransform()->WorldCentre());
            if (scrolled || UIEventSystem::ButtonAt({s.x, s.y}) == b) found.push_back(b);
        }
        return found;
    }
    // The buttons whose ring is drawn; each ring must stand around its button, inside the window.
    std::vector<std::string> Ringed() {
        std::vector<std::string> ringed;
        for (const UIButton* b : UIButton::All()) {
            if (&b->GetScene() != &h->scene) continue;
            const UIHexOutline* ring = RingOf(b->GetGameObject());
            if (!ring || !ring->GetGameObject()->ActiveInHierarchy()) continue;
            ringed.push_back(PathOf(b->GetGameObject()));
            EXPECT_GT(UIGroupAlpha::EffectiveAlpha(ring->GetGameObject()), 0.99f) << ringed.back();
            const Vector3 centre = ring->RectTransform()->WorldCentre();
            EXPECT_LT((centre - b->RectTransform()->WorldCentre()).Magnitude(), 1e-3f) << ringed.back();
            EXPECT_GT(ring->RectTransform()->size().x, b->RectTransform()->size().x) << ringed.back();
            const Vector3 s = gsm->camGame->WorldToScreenPoint(centre);
            EXPECT_TRUE(s.x > 0 && s.y > 0 && s.x < float(screenWidth) && s.y < float(screenHeight))
                << ringed.back() << " at " << s.x << ", " << s.y;
        }
        return ringed;
    }
    // The one button with its ring shown after a key, "" when none shows.
    std::string Focused() {
        const std::vector<std::string> ringed = Ringed();
        EXPECT_LE(ringed.size(), 1u) << "one ring at a time";
        return ringed.empty() ? "" : ringed.front();
    }
    // Presses the key until the ring stands on that button; false when it never does.
    bool WalkTo(const std::string& path, KeyCode key, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (Focused() == path) return true;
            PressKey(key);
        }
        return Focused() == path;
    }
};

struct KeyFocusTest : KeysFixture, ::testing::WithParamInterface<ScreenCase> {};

TEST_P(KeyFocusTest, EveryButtonIsReachedRingedAndPressedByKeys) {
    const ScreenCase& c = GetParam();
    c.open(*this);
    ASSERT_TRUE(RunUntil([&] { return OnScreen(c.state); }, 600)) << Stack();
    std::set<std::string> tappable;
    for (const UIButton* b : Tappable()) tappable.insert(PathOf(b->GetGameObject()));
    ASSERT_FALSE(tappable.empty());
    // No ring before a key; a screen opened by a key (the pause, by Escape) shows it at once.
    if (!UIEventSystem::Instance()->keysInUse)
        EXPECT_EQ(Focused(), "") << "no ring before a key";
    else
        EXPECT_TRUE(tappable.count(Focused())) << Focused();

    // The first key shows the ring where none shows yet; then right walks over every button, left the
    // other way, each coming back to where it began after one round.
    const int n = int(tappable.size());
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::LeftArrow}) {
        SCOPED_TRACE(key == KeyCode::RightArrow ? "right" : "left");
        PressKey(key);
        const std::string first = Focused();
        ASSERT_NE(first, "") << "a key shows the ring";
        std::set<std::string> reached{first};
        for (int i = 0; i < n; ++i) {
            PressKey(key);
            const std::string at = Focused();
            EXPECT_TRUE(tappable.count(at)) << "the ring is on " << at << ", which a tap cannot press";
            reached.insert(at);
        }
        EXPECT_EQ(Focused(), first) << "one round comes back to the start";
        EXPECT_EQ(reached, tappable);
    }

    // Return (or Space, every other button) on each button fires that button's click and no other, as a
    // tap on it would; a press that leaves the screen is followed by a new game opened on it again.
    int pressed = 0;
    for (const std::string& path : tappable) {
        SCOPED_TRACE(path);
        if (!OnScreen(c.state)) {
            h.reset();
            c.open(*this);
            ASSERT_TRUE(RunUntil([&] { return OnScreen(c.state); }, 600)) << Stack();
        }
        std::map<std::string, int> clicks;
        std::vector<std::pair<UIButton*, uint64_t>> counters;
        for (UIButton* b : UIButton::All())
            if (&b->GetScene() == &h->scene) {
                const std::string p = PathOf(b->GetGameObject());
                counters.emplace_back(b, b->eventClick.Add([&clicks, p] { ++clicks[p]; }));
            }
        ASSERT_TRUE(WalkTo(path, KeyCode::RightArrow, n + 2));
        PressKey(pressed++ % 2 ? KeyCode::Space : KeyCode::Return);
        EXPECT_EQ(clicks, (std::map<std::string, int>{{path, 1}}));
        for (auto [b, token] : counters) b->eventClick.Remove(token);
        h->Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeyFocusTest,
    ::testing::Values(
        ScreenCase{"Menu", Screen::kMenu, [](KeysFixture& t) { t.AtMenu(); }},
        ScreenCase{"StageSelect", Screen::kSetSelect, [](KeysFixture& t) { t.Open(Screen::kSetSelect); }},
        ScreenCase{"LevelSelect", Screen::kLevelSelect,
                   [](KeysFixture& t) {
                       t.Open(Screen::kSetSelect);
                       ASSERT_TRUE(t.OpenOnTop(Screen::kLevelSelect)) << t.Stack();
                   }},
        ScreenCase{"Settings", Screen::kSettings, [](KeysFixture& t) { t.Open(Screen::kSettings); }},
        ScreenCase{"About", Screen::kAbout, [](KeysFixture& t) { t.Open(Screen::kAbout); }},
        ScreenCase{"LanguageSelect", Screen::kLanguageSelect,
                   [](KeysFixture& t) { t.Open(Screen::kLanguageSelect); }},
        ScreenCase{"PaletteSelect", Screen::kPaletteSelect,
                   [](KeysFixture& t) { t.Open(Screen::kPaletteSelect); }},
        ScreenCase{"DailySelect", Screen::kDailySelect, [](KeysFixture& t) { t.Open(Screen::kDailySelect); }},
        ScreenCase{"DailyQuestion", Screen::kDailyQuestion,
                   [](KeysFixture& t) { t.Open(Screen::kDailyQuestion); }},
        // Level play's keys play the board instead; its corner buttons have keys of their own (PauseScreen).
        ScreenCase{"Pause", Screen::kPause,
                   [](KeysFixture& t) {
                       t.InLevel();
                       t.PressKey(KeyCode::Escape);
                   }}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(KeysFixture, TheLanguageScreensKeysChooseALanguageAndEscapeIsDone) {
    Open(Screen::kLanguageSelect);
    const auto& buttons = StateLanguageSelect::Instance()->Buttons();
    ASSERT_GE(buttons.size, 2);
    ASSERT_EQ(Localization::CurrentLanguage(), buttons.buffer[0]->localLanguage);
    // Down shows the ring on the language in use, the next Down moves to the next language; Return picks
    // it and the screen stays.
    PressKey(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), PathOf(buttons.buffer[0]->GetGameObject()));
    PressKey(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), PathOf(buttons.buffer[1]->GetGameObject()));
    PressKey(KeyCode::Return);
    h->Frames(30);
    EXPECT_EQ(Localization::CurrentLanguage(), buttons.buffer[1]->localLanguage);
    EXPECT_EQ(Top(), Screen::kLanguageSelect) << Stack();
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(BackAtTheMenu()) << Stack();
    EXPECT_EQ(Localization::CurrentLanguage(), buttons.buffer[1]->localLanguage);
    Localization::SetCurrentLanguage(Localization::kEnglish);
}

TEST_F(KeysFixture, TheKeysReachTheLanguagesScrolledOutOfTheList) {
    Open(Screen::kLanguageSelect);
    const auto& buttons = StateLanguageSelect::Instance()->Buttons();
    ASSERT_GT(buttons.size, 6) << "the list shows fewer languages than it holds";
    PressKey(KeyCode::DownArrow);
    // Down walks the list to its last language, each scrolled into view and pressable as it is ringed.
    for (int i = 1; i < buttons.size; ++i) {
        PressKey(KeyCode::DownArrow);
        ASSERT_EQ(Focused(), PathOf(buttons.buffer[i]->GetGameObject())) << "language " << i;
        EXPECT_TRUE(buttons.buffer[i]->TavoButton()->Button()->IsInteractable()) << "language " << i;
    }
    PressKey(KeyCode::Return);
    h->Frames(30);
    EXPECT_EQ(Localization::CurrentLanguage(), buttons.buffer[buttons.size - 1]->localLanguage);
    Localization::SetCurrentLanguage(Localization::kEnglish);
}

namespace {
struct QuitCase {
    const char* name;
    std::function<void(KeysFixture&)> then;
    bool quits;
};
} // namespace

TEST_F(KeysFixture, EscapeOnTheMenuAsksBeforeQuitting) {
    const QuitCase cases[] = {
        {"Escape again", [](KeysFixture& t) { t.PressKey(KeyCode::Escape); }, true},
        {"Return on its exit button", [](KeysFixture& t) { t.PressKey(KeyCode::Return); }, true},
        {"Space on its exit button", [](KeysFixture& t) { t.PressKey(KeyCode::Space); }, true},
        {"a tap on its exit button",
         [](KeysFixture& t) { t.Tap(StateMenu::Instance()->GetQuitPrompt()->ExitButton()); }, true},
        {"down", [](KeysFixture& t) { t.PressKey(KeyCode::DownArrow); }, false},
        {"the menu key", [](KeysFixture& t) { t.PressKey(KeyCode::Menu); }, false},
        {"a letter", [](KeysFixture& t) { t.PressKey(KeyCode::Other); }, false},
        {"a tap on the letter T, below it",
         [](KeysFixture& t) { t.Tap(StateMenu::Instance()->btnLetters[0]); }, false},
        {"waiting", [](KeysFixture& t) { t.h->Frames(int(QuitPrompt::kTimeout * 60) + 10); }, false},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        HeadlessDisplay display;
        Display::Install(&display);
        AtMenu();
        const auto asking = [&] {
            for (UIText* t : h->scene.FindObjectsOfType<UIText>(true))
                if (t->Term() == "menu_quit_ask" && t->GetGameObject()->ActiveInHierarchy()) return true;
            return false;
        };
        EXPECT_FALSE(asking());
        PressKey(KeyCode::Escape);
        h->Frames(1);
        EXPECT_FALSE(display.QuitRequested()) << "the first Escape only asks";
        EXPECT_TRUE(asking());
        EXPECT_NE(Focused().find("Quit Prompt"), std::string::npos) << "the ring is on its exit button";
        c.then(*this);
        h->Frames(30);
        EXPECT_EQ(display.QuitRequested(), c.quits);
        EXPECT_EQ(log.Contains("Exiting TAVO"), c.quits);
        if (!c.quits) {
            EXPECT_FALSE(asking()) << "dismissed";
            EXPECT_EQ(Stack(), "Menu->") << "what dismissed it pressed nothing else";
            EXPECT_EQ(StateMenu::Instance()->CurrCode(), "");
            // And asked again by the next Escape.
            PressKey(KeyCode::Escape);
            h->Frames(1);
            EXPECT_TRUE(asking());
            EXPECT_FALSE(display.QuitRequested());
        }
        h.reset();
        Display::Install(nullptr);
    }
}
