// The palette screen in the built game, reached from the menu's palette button: locked palettes, choosing
// one, the title, the save, and the ways back, all pressed through real taps and keys.
#include "engine/Localization.h"
#include "flow/PaletteButton.h"
#include "flow/PaletteTitle.h"
#include "flow/Screens.h"
#include "flow/StateMenu.h"
#include "flow/StatePaletteSelect.h"
#include "progress/TryteManager.h"
#include "render/PaletteFile.h"
#include "ui/ScreensFixture.h"
#include "ui/UIText.h"

struct PaletteScreenTest : ScreensFixture {
    StatePaletteSelect* P() { return StatePaletteSelect::Instance(); }
    GameView* View() { return GameView::Instance(); }
    PaletteButton* Button(int i) { return P()->Buttons()[size_t(i)]; }
    HexButton* Tavo(int i) { return Button(i)->btnTavo; }
    std::string Title() { return P()->Title()->GetGameObject()->GetComponent<UIText>()->Text(); }
    // The palettes whose marker shows.
    std::vector<int> Marked() {
        std::vector<int> marked;
        for (PaletteButton* b : P()->Buttons())
            if (b->selectedId->ActiveInHierarchy()) marked.push_back(b->paletteId);
        return marked;
    }

    // With `trytes` and palette 1 opening at 10 and palette 2 at 25, from the menu through its button.
    // atMenu runs at the menu, before the palette button is pressed.
    void OpenPalettes(int trytes, const std::function<void()>& atMenu = {}) {
        Start([&] {
            GetPrefs()->SetNotFirstBoot();
            TryteManager::Instance()->AddTryte(trytes);
        });
        ASSERT_GE(View()->avaliablePalettes.size(), 3u);
        View()->avaliablePalettes[1].toUnlock = 10;
        View()->avaliablePalettes[2].toUnlock = 25;
        if (atMenu) atMenu();
        Tap(StateMenu::Instance()->btnPalette);
        ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kPaletteSelect && Settled(); }, 300)) << Stack();
        ASSERT_TRUE(P()->InState());
        ASSERT_EQ(P()->Buttons().size(), View()->avaliablePalettes.size());
    }
};

TEST(PaletteUnlockString, AtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {{0, "000"},   {5, "005"},     {10, "010"}, {40, "040"},
                                                 {150, "150"}, {1000, "1000"}, {-3, "000"}};
    for (const auto& [threshold, shown] : cases) EXPECT_EQ(PaletteButton::UnlockString(threshold), shown);
}

TEST_F(PaletteScreenTest, ALockedPaletteShowsItsCountAndIgnoresClicks) {
    OpenPalettes(5);
    EXPECT_EQ(Stack(), "Menu->PaletteSelect->");
    EXPECT_FALSE(Button(1)->IsUnlocked());
    EXPECT_TRUE(Button(1)->text->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Button(1)->text->Text(), "010");
    EXPECT_FALSE(Button(1)->fg->ActiveInHierarchy()) << "a locked palette hides its preview";
    EXPECT_FALSE(Tavo(1)->Enabled());
    // The open palette in use: preview, no count, the only marker.
    EXPECT_TRUE(Button(0)->fg->ActiveInHierarchy());
    EXPECT_FALSE(Button(0)->text->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Marked(), std::vector<int>{0});

    Tap(Tavo(1));
    h->Frames(30);
    EXPECT_EQ(View()->selectedPaletteId, 0);
    EXPECT_EQ(GetPrefs()->GetPaletteID(), 0);
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_FALSE(Tavo(1)->IsDown());
    EXPECT_EQ(Title(), Localization::GetTranslation(View()->avaliablePalettes[0].name));
    EXPECT_EQ(Top(), Screen::kPaletteSelect);
}

TEST_F(PaletteScreenTest, ChoosingAnOpenPaletteAppliesAndSavesItAndTheTitleFollows) {
    OpenPalettes(25);
    const Palette chosen = View()->avaliablePalettes[2];
    ASSERT_NE(Title(), Localization::GetTranslation(chosen.name));
    Tap(Tavo(2));
    EXPECT_EQ(View()->selectedPaletteId, 2);
    EXPECT_EQ(View()->currentPalette.name, chosen.name);
    EXPECT_EQ(gsm->camGame->backgroundColor, chosen.GetBackgroundColour());
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(Title(), Localization::GetTranslation(chosen.name));
    EXPECT_EQ(GetPrefs()->GetPaletteID(), 2);
    // After the save delay the choice is in the file: reading it back keeps it.
    ASSERT_TRUE(RunUntil([&] { return !GetPrefs()->IsDirty(); }, 300));
    GetPrefs()->Load();
    EXPECT_EQ(GetPrefs()->GetPaletteID(), 2);

    // Trytes won elsewhere show on the next visit; the choice is still marked.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu(300)) << Stack();
    View()->avaliablePalettes[1].toUnlock = 30;
    Tap(StateMenu::Instance()->btnPalette);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kPaletteSelect && Settled(); }, 300));
    EXPECT_EQ(Button(1)->text->Text(), "030");
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(Title(), Localization::GetTranslation(chosen.name));
}

TEST_F(PaletteScreenTest, BackTheButtonEscapeAndTheBackFocusReturnToTheMenu) {
    const std::pair<const char*, std::function<void(PaletteScreenTest&)>> ways[] = {
        {"back button, pressed twice",
         [](PaletteScreenTest& t) {
             t.Tap(t.P()->btnBack);
             t.Tap(t.P()->btnBack); // a second press during the slide starts nothing more
         }},
        {"escape", [](PaletteScreenTest& t) { t.PressKey(KeyCode::Escape); }},
        {"Return on its focus",
         [](PaletteScreenTest& t) {
             t.P()->Keys().Focus(t.P()->btnBack);
             t.PressKey(KeyCode::Return);
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        OpenPalettes(5);
        leave(*this);
        EXPECT_FALSE(P()->InState());
        ASSERT_TRUE(BackAtTheMenu(300)) << Stack();
        EXPECT_TRUE(StateMenu::Instance()->InState());
    }
}

TEST_F(PaletteScreenTest, EnteringAppliesTheSavedPaletteOverTheOneShown) {
    OpenPalettes(25, [&] {
        ASSERT_EQ(View()->selectedPaletteId, 0);
        GetPrefs()->SetPaletteID(2); // the save changed behind the board view's back
    });
    EXPECT_EQ(View()->selectedPaletteId, 2);
    EXPECT_EQ(View()->currentPalette.name, View()->avaliablePalettes[2].name);
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(Title(), Localization::GetTranslation(View()->avaliablePalettes[2].name));
}

TEST_F(PaletteScreenTest, AShorterPaletteFileShowsTheNearestAndKeepsTheSavedChoice) {
    // A palette file of two palettes, open from the start, in place of the shipped one.
    std::string two;
    for (const char* name : {"palette_name_first", "palette_name_second"})
        two += std::string("palette ") + name +
               "\nunlock 0\npos FFFFFF\nneg 000000\ntype1 FF0000\ntype1_alt 00FF00\ntype2 0000FF\n"
               "type2_alt 101010\ntype3 202020\ntype3_alt 303030\nmulti 404040\nbg 505050\n";
    const std::vector<Palette> shipped = PaletteFile::Load(PaletteFile::DefaultPath());
    ASSERT_GE(shipped.size(), 6u);
    Start([&] {
        GetPrefs()->SetNotFirstBoot();
        GetPrefs()->SetPaletteID(5);
        TryteManager::Instance()->AddTryte(999);
        View()->avaliablePalettes = PaletteFile::Parse(two, "two.txt");
    });
    ASSERT_EQ(View()->avaliablePalettes.size(), 2u);
    EXPECT_EQ(View()->selectedPaletteId, 1);
    EXPECT_EQ(View()->currentPalette.name, "palette_name_second");
    // The palette screen marks the palette shown; opening it and going back changes nothing saved.
    Tap(StateMenu::Instance()->btnPalette);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kPaletteSelect && Settled(); }, 300));
    EXPECT_EQ(Marked(), std::vector<int>{1});
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(BackAtTheMenu(300)) << Stack();
    EXPECT_EQ(GetPrefs()->GetPaletteID(), 5);
    Quit();
    int32_t saved = -1;
    TaggedFileReader(dir + "/tavo.sav").Read(SaveData::kKeyPalette, saved);
    EXPECT_EQ(saved, 5);

    // With the full file back, the choice shows again.
    Start();
    ASSERT_EQ(View()->avaliablePalettes.size(), shipped.size());
    EXPECT_EQ(View()->selectedPaletteId, 5);
    EXPECT_EQ(View()->currentPalette.name, shipped[5].name);

    // A palette chosen on the short list is a choice like any other, and is saved.
    Quit();
    Start([&] { View()->avaliablePalettes = PaletteFile::Parse(two, "two.txt"); });
    Tap(StateMenu::Instance()->btnPalette);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kPaletteSelect && Settled(); }, 300));
    Tap(Tavo(0));
    EXPECT_EQ(View()->selectedPaletteId, 0);
    EXPECT_EQ(GetPrefs()->GetPaletteID(), 0);
}
