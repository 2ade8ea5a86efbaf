// The palette screen in the built game, reached from the menu's palette button: locked palettes, choosing
// one, the title, the save, and the ways back, all pressed through real taps and keys.
#include "engine/Localization.h"
#include "flow/PaletteButtonNEW.h"
#include "flow/PaletteTitle.h"
#include "flow/StateMenu.h"
#include "flow/StatePaletteSelect.h"
#include "progress/TryteManager.h"
#include "render/PaletteFile.h"
#include "ui/ScreensFixture.h"
#include "ui/UIText.h"

struct PaletteScreenTest : ScreensFixture {
    StatePaletteSelect* p() { return StatePaletteSelect::Instance(); }
    GameView* view() { return GameView::Instance(); }
    PaletteButtonNEW* Button(int i) { return p()->buttons()[size_t(i)]; }
    TavoButtonNEW2* Tavo(int i) { return Button(i)->_btn_tavo; }
    std::string Title() { return p()->title()->gameObject()->GetComponent<UIText>()->text(); }
    // The palettes whose marker shows.
    std::vector<int> Marked() {
        std::vector<int> marked;
        for (PaletteButtonNEW* b : p()->buttons())
            if (b->selected_id->activeInHierarchy()) marked.push_back(b->palette_id);
        return marked;
    }

    // With `trytes` and palette 1 opening at 10 and palette 2 at 25, from the menu through its button.
    // atMenu runs at the menu, before the palette button is pressed.
    void OpenPalettes(int trytes, const std::function<void()>& atMenu = {}) {
        Start([&] {
            prefs()->SetNotFirstBoot();
            TryteManager::Instance()->AddTryte(trytes);
        });
        ASSERT_GE(view()->avaliablePalettes.size(), 3u);
        view()->avaliablePalettes[1]._to_unlock = 10;
        view()->avaliablePalettes[2]._to_unlock = 25;
        if (atMenu) atMenu();
        Tap(StateMenu::Instance()->_btn_palette);
        ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::PaletteSelect && Settled(); }, 300))
            << Stack();
        ASSERT_TRUE(p()->InState());
        ASSERT_EQ(p()->buttons().size(), view()->avaliablePalettes.size());
    }
};

TEST(PaletteUnlockString, AtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {{0, "000"},   {5, "005"},     {10, "010"}, {40, "040"},
                                                 {150, "150"}, {1000, "1000"}, {-3, "000"}};
    for (const auto& [threshold, shown] : cases) EXPECT_EQ(PaletteButtonNEW::UnlockString(threshold), shown);
}

TEST_F(PaletteScreenTest, ALockedPaletteShowsItsCountAndIgnoresClicks) {
    OpenPalettes(5);
    EXPECT_EQ(Stack(), "Menu->PaletteSelect->");
    EXPECT_FALSE(Button(1)->IsUnlocked());
    EXPECT_TRUE(Button(1)->text->gameObject()->activeInHierarchy());
    EXPECT_EQ(Button(1)->text->text(), "010");
    EXPECT_FALSE(Button(1)->fg->activeInHierarchy()) << "a locked palette hides its preview";
    EXPECT_FALSE(Tavo(1)->enabled());
    // The open palette in use: preview, no count, the only marker.
    EXPECT_TRUE(Button(0)->fg->activeInHierarchy());
    EXPECT_FALSE(Button(0)->text->gameObject()->activeInHierarchy());
    EXPECT_EQ(Marked(), std::vector<int>{0});

    Tap(Tavo(1));
    h->Frames(30);
    EXPECT_EQ(view()->selected_palette_id, 0);
    EXPECT_EQ(prefs()->GetPaletteID(), 0);
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_FALSE(Tavo(1)->IsDown());
    EXPECT_EQ(Title(), Localization::GetTranslation(view()->avaliablePalettes[0]._name));
    EXPECT_EQ(Top(), GSM::GameState::PaletteSelect);
}

TEST_F(PaletteScreenTest, ChoosingAnOpenPaletteAppliesAndSavesItAndTheTitleFollows) {
    OpenPalettes(25);
    const TavoPalette chosen = view()->avaliablePalettes[2];
    ASSERT_NE(Title(), Localization::GetTranslation(chosen._name));
    Tap(Tavo(2));
    EXPECT_EQ(view()->selected_palette_id, 2);
    EXPECT_EQ(view()->currentPalette._name, chosen._name);
    EXPECT_EQ(gsm->cam_game->backgroundColor, chosen.GetBackgroundColour());
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(Title(), Localization::GetTranslation(chosen._name));
    EXPECT_EQ(prefs()->GetPaletteID(), 2);
    // After the save delay the choice is in the file: reading it back keeps it.
    ASSERT_TRUE(RunUntil([&] { return !prefs()->IsDirty(); }, 300));
    prefs()->Load();
    EXPECT_EQ(prefs()->GetPaletteID(), 2);

    // Trytes won elsewhere show on the next visit; the choice is still marked.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu(300)) << Stack();
    view()->avaliablePalettes[1]._to_unlock = 30;
    Tap(StateMenu::Instance()->_btn_palette);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::PaletteSelect && Settled(); }, 300));
    EXPECT_EQ(Button(1)->text->text(), "030");
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(Title(), Localization::GetTranslation(chosen._name));
}

TEST_F(PaletteScreenTest, BackTheButtonEscapeAndTheBackFocusReturnToTheMenu) {
    const std::pair<const char*, std::function<void(PaletteScreenTest&)>> ways[] = {
        {"back button, pressed twice",
         [](PaletteScreenTest& t) {
             t.Tap(t.p()->_btn_back);
             t.Tap(t.p()->_btn_back); // a second press during the slide starts nothing more
         }},
        {"escape", [](PaletteScreenTest& t) { t.PressKey(KeyCode::Escape); }},
        {"Return on its focus",
         [](PaletteScreenTest& t) {
             t.p()->keys().Focus(t.p()->_btn_back);
             t.PressKey(KeyCode::Return);
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        OpenPalettes(5);
        leave(*this);
        EXPECT_FALSE(p()->InState());
        ASSERT_TRUE(BackAtTheMenu(300)) << Stack();
        EXPECT_TRUE(StateMenu::Instance()->InState());
    }
}

TEST_F(PaletteScreenTest, EnteringAppliesTheSavedPaletteOverTheOneShown) {
    OpenPalettes(25, [&] {
        ASSERT_EQ(view()->selected_palette_id, 0);
        prefs()->SetPaletteID(2); // the save changed behind the board view's back
    });
    EXPECT_EQ(view()->selected_palette_id, 2);
    EXPECT_EQ(view()->currentPalette._name, view()->avaliablePalettes[2]._name);
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(Title(), Localization::GetTranslation(view()->avaliablePalettes[2]._name));
}

TEST_F(PaletteScreenTest, AShorterPaletteFileShowsTheNearestAndKeepsTheSavedChoice) {
    // A palette file of two palettes, open from the start, in place of the shipped one.
    std::string two;
    for (const char* name : {"palette_name_first", "palette_name_second"})
        two += std::string("palette ") + name +
               "\nunlock 0\npos FFFFFF\nneg 000000\ntype1 FF0000\ntype1_alt 00FF00\ntype2 0000FF\n"
               "type2_alt 101010\ntype3 202020\ntype3_alt 303030\nmulti 404040\nbg 505050\n";
    const std::vector<TavoPalette> shipped = PaletteFile::Load(PaletteFile::DefaultPath());
    ASSERT_GE(shipped.size(), 6u);
    Start([&] {
        prefs()->SetNotFirstBoot();
        prefs()->SetPaletteID(5);
        TryteManager::Instance()->AddTryte(999);
        view()->avaliablePalettes = PaletteFile::Parse(two, "two.txt");
    });
    ASSERT_EQ(view()->avaliablePalettes.size(), 2u);
    EXPECT_EQ(view()->selected_palette_id, 1);
    EXPECT_EQ(view()->currentPalette._name, "palette_name_second");
    // The palette screen marks the palette shown; opening it and going back changes nothing saved.
    Tap(StateMenu::Instance()->_btn_palette);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::PaletteSelect && Settled(); }, 300));
    EXPECT_EQ(Marked(), std::vector<int>{1});
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu(300)) << Stack();
    EXPECT_EQ(prefs()->GetPaletteID(), 5);
    Quit();
    int32_t saved = -1;
    TaggedFileReader(dir + "/tavo.sav").Read(PlayerPrefsManager::_key_palette, saved);
    EXPECT_EQ(saved, 5);

    // With the full file back, the choice shows again.
    Start();
    ASSERT_EQ(view()->avaliablePalettes.size(), shipped.size());
    EXPECT_EQ(view()->selected_palette_id, 5);
    EXPECT_EQ(view()->currentPalette._name, shipped[5]._name);

    // A palette chosen on the short list is a choice like any other, and is saved.
    Quit();
    Start([&] { view()->avaliablePalettes = PaletteFile::Parse(two, "two.txt"); });
    Tap(StateMenu::Instance()->_btn_palette);
    ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::PaletteSelect && Settled(); }, 300));
    Tap(Tavo(0));
    EXPECT_EQ(view()->selected_palette_id, 0);
    EXPECT_EQ(prefs()->GetPaletteID(), 0);
}
