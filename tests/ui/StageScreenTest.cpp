// Stage and level selection in the built game, reached from the menu's begin button and pressed through
// real taps and keys: the open sets and the marker after them, a set's progress and rewards, locked sets,
// the level buttons, the random runs, and every way back.
#include "flow/LevelButton.h"
#include "flow/LevelButtons.h"
#include "flow/PausePanel.h"
#include "flow/Screens.h"
#include "flow/SetButton.h"
#include "flow/SetList.h"
#include "flow/SetTitle.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateMenu.h"
#include "flow/StateSetSelect.h"
#include "generation/Generation.h"
#include "progress/TryteManager.h"
#include "render/GridLayout.h"
#include "render/InterfaceColour.h"
#include "ui/CellButtonMesh.h"
#include "ui/ScreensFixture.h"
#include "ui/TriangleIconMesh.h"
#include "ui/UIBuild.h"
#include "ui/UIDieIcon.h"
#include "ui/UIHexOutline.h"
#include "ui/UIText.h"

#include <cmath>

namespace {
using PlayPhase = StateGame::PlayPhase;
using COL = InterfaceColour::ColId;

struct SetSpec {
    int reward, unlock, levels = 25;
};
// Sets "A", "B", ... of three-cell levels with their rewards, thresholds and level counts.
std::string Campaign(const std::vector<SetSpec>& sets) {
    std::string text;
    for (size_t s = 0; s < sets.size(); ++s) {
        text += "stage " + std::string(1, char('A' + s)) + " reward " + std::to_string(sets[s].reward) +
                " unlock " + std::to_string(sets[s].unlock) + "\n";
        for (int l = 0; l < sets[s].levels; ++l) text += "level 3x3 difficulty 1.00\n. . .\nA a A\n. . .\n\n";
    }
    return text;
}
// Three sets open from the start, then one more for each tryte from 5 on.
const std::vector<SetSpec> kTenSets = {{1, 0}, {3, 0}, {6, 0}, {1, 5},  {1, 6},
                                       {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}};
} // namespace

struct StageScreenTest : ScreensFixture {
    StateSetSelect* Sets() { return StateSetSelect::Instance(); }
    StateLevelSelect* Levels() { return StateLevelSelect::Instance(); }
    SetList* List() { return Sets()->stageScroll; }
    SetButton* Set(int i) { return List()->buttons.buffer[i]; }
    LevelButton* Level(int i) { return Levels()->levelButtons->Buttons()[size_t(i)]; }
    bool Shown(const Behaviour* b) { return b->GetGameObject()->ActiveInHierarchy(); }
    Vector3 GridPoint(Vector2 grid) { return GridLayout::Instance()->GridToWorld(grid); }
    Vector3 Centre(const Behaviour* b) { return b->GetGameObject()->GetComponent<UIRect>()->WorldCentre(); }
    bool AtRest(std::string_view state) {
        return RunUntil([&] { return Top() == state && Settled(); }, 300);
    }

    // Past the first run, with `before` run on the loaded save, then from the menu through begin.
    void OpenStages(const std::vector<SetSpec>& campaign, const std::function<void()>& before = {}) {
        GameOptions options;
        options.campaignFile = WriteCampaign(Campaign(campaign));
        Build(options, [&] {
            Returning();
            GetPrefs()->SetLevelComplete(0, 0);
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return AtRest(Screen::kMenu) && StateMenu::Instance()->MenuReady(); }))
            << Stack();
        Tap(StateMenu::Instance()->btnBegin);
        ASSERT_TRUE(AtRest(Screen::kSetSelect)) << Stack();
        ASSERT_EQ(Stack(), "Menu->StageSelect->");
        ASSERT_TRUE(Sets()->InState());
    }
    void OpenLevels(int set) {
        Tap(Set(set)->btnTavo);
        ASSERT_TRUE(AtRest(Screen::kLevelSelect)) << Stack();
        ASSERT_TRUE(Levels()->InState());
    }
};

TEST_F(StageScreenTest, TheOpenSetsShowAndTheMarkerWithTheNextThresholdFollowsThem) {
    struct Case {
        int trytes, open;
        const char* marker; // nullptr: every set is open, no marker
        float rows;
    };
    const Case cases[] = {
        {0, 3, "005", 6},
        {8, 7, "009", 8},
        {11, 10, nullptr, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("trytes " + std::to_string(c.trytes));
        TearDown();
        SetUp();
        OpenStages(kTenSets, [&] { TryteManager::Instance()->AddTryte(c.trytes); });
        ASSERT_EQ(List()->buttons.size, 10);
        EXPECT_EQ(List()->OpenSets(), c.open);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(Shown(Set(i)), i < c.open) << "set " << i;
            EXPECT_EQ(Set(i)->GetGameObject()->name, "stage_" + std::string(1, char('A' + i)));
        }
        EXPECT_FLOAT_EQ(List()->content->size().y, c.rows);
        EXPECT_EQ(Shown(List()->toUnlockTransform), c.marker != nullptr);
        if (!c.marker) continue;
        EXPECT_EQ(List()->toUnlockText->Text(), c.marker);
        EXPECT_FLOAT_EQ(List()->toUnlockTransform->anchoredPosition.y, -0.5f - float(c.open));
        // The first open set sits in row 0 of the screen, the marker in the row after the last open set.
        const Vector3 first = GridPoint({1.5f, 0});
        EXPECT_NEAR(Centre(Set(0)).y, first.y, 1e-3f);
        if (c.open < 6) {
            const Vector3 row = GridPoint({1.5f, float(c.open)});
            EXPECT_NEAR(List()->toUnlockTransform->WorldCentre().x, row.x, 1e-3f);
            EXPECT_NEAR(List()->toUnlockTransform->WorldCentre().y, row.y, 1e-3f);
        }
    }
}

TEST_F(StageScreenTest, ASetButtonShowsItsProgressAndItsRewardIcons) {
    // A: 7 of 25 done, worth 1; B: complete, worth 3; C: nothing done, worth 6.
    OpenStages(kTenSets, [&] {
        for (int l = 0; l < 7; ++l) GetPrefs()->SetLevelComplete(0, l);
        for (int l = 0; l < 25; ++l) GetPrefs()->SetLevelComplete(1, l);
    });
    struct Case {
        int set;
        const char* id;
        const char* progress;
        bool complete;
        float width;
        int icons;
    };
    const Case cases[] = {
        {0, "A", "07/25", false, 2.425f, 1},
        {1, "B", "25/25", true, 2.2f, 3},
        {2, "C", "00/25", false, 2.425f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetButton* b = Set(c.set);
        EXPECT_EQ(b->label->Text(), c.id);
        EXPECT_EQ(b->labelProgress->Text(), c.progress);
        EXPECT_EQ(b->IsComplete(), c.complete);
        EXPECT_FLOAT_EQ(b->cellFg->width, c.width);
        // The button takes the hexagon's size, so its press area follows the width.
        EXPECT_NEAR(b->GetGameObject()->GetComponent<UIRect>()->size().x, b->cellFg->Extent().x, 1e-4f);
        std::vector<float> xs;
        for (size_t i = 0; i < b->tryteIcons.size(); ++i) {
            const bool icon = Shown(b->tryteIcons[i]);
            EXPECT_EQ(icon, int(i) < c.icons) << "icon " << i;
            // A cover cuts into each icon until the set is complete.
            EXPECT_EQ(Shown(b->tryteIconsFg[i]), icon && !c.complete) << "cover " << i;
            if (!icon) continue;
            const Vector2 at = b->tryteIcons[i]->RectTransform()->anchoredPosition;
            xs.push_back(at.x);
            if (!c.complete) {
                EXPECT_EQ(b->tryteIconsFg[i]->RectTransform()->anchoredPosition, at);
            }
        }
        // Centred on the start position, 0.275 apart.
        ASSERT_EQ(int(xs.size()), c.icons);
        float sum = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            sum += xs[i];
            if (i > 0) {
                EXPECT_NEAR(xs[i] - xs[i - 1], 0.275f, 1e-5f);
            }
        }
        EXPECT_NEAR(sum / float(xs.size()), b->tryteStartPos.x, 1e-5f);
    }
    // Held down, a cover keeps the fill's colour and the icon the label's, so the cut-out stays visible.
    SetButton* a = Set(0);
    a->btnTavo->EnterDownState();
    EXPECT_EQ(a->tryteIconsFg[0]->GetGameObject()->GetComponent<InterfaceColour>()->colId, COL::POSITIVE);
    EXPECT_EQ(a->tryteIcons[0]->GetGameObject()->GetComponent<InterfaceColour>()->colId, COL::BACKGROUND);
    a->btnTavo->ExitDownState();
    EXPECT_EQ(a->tryteIconsFg[0]->GetGameObject()->GetComponent<InterfaceColour>()->colId, COL::BACKGROUND);
}

TEST_F(StageScreenTest, ALockedSetCannotBeOpenedByTapOrKeys) {
    OpenStages(kTenSets);
    ASSERT_EQ(List()->OpenSets(), 3);
    // A tap on the marker, where the fourth set would be.
    const Vector3 s = gsm->camGame->WorldToScreenPoint(List()->toUnlockTransform->WorldCentre());
    h->PressAt({s.x, s.y});
    h->Release();
    h->Frames(60);
    EXPECT_EQ(Stack(), "Menu->StageSelect->");
    EXPECT_TRUE(Sets()->InState());
    // The keys reach the open sets only: Tab walks sets A to C, the random buttons and back.
    std::vector<HexButton*> walked;
    for (int i = 0; i < 7; ++i) {
        PressKey(KeyCode::Tab);
        walked.push_back(Sets()->Keys().Focused());
    }
    const std::vector<HexButton*> expected = {
        Set(0)->btnTavo,      Set(1)->btnTavo,      Set(2)->btnTavo, Sets()->btnRandom[0],
        Sets()->btnRandom[1], Sets()->btnRandom[2], Sets()->btnBack};
    EXPECT_EQ(walked, expected) << "the first Tab shows the ring where it starts";
    // Up from back is the random button nearest across, up from there the last open set; Return then
    // opens it, not a locked one.
    PressKey(KeyCode::UpArrow);
    EXPECT_EQ(Sets()->Keys().Focused(), Sets()->btnRandom[0]);
    PressKey(KeyCode::UpArrow);
    EXPECT_EQ(Sets()->Keys().Focused(), Set(2)->btnTavo);
    EXPECT_TRUE(Shown(Set(2)->btnTavo->focusRing)) << "the chosen set shows its focus ring";
    EXPECT_FALSE(Shown(Set(1)->btnTavo->focusRing));
    EXPECT_FALSE(Set(2)->btnTavo->IsDown()) << "choosing is not pressing";
    PressKey(KeyCode::Return);
    ASSERT_TRUE(AtRest(Screen::kLevelSelect)) << Stack();
    EXPECT_EQ(game->GetCurrentStage(), 2);
    EXPECT_EQ(Levels()->title->label->Text(), "C");
}

TEST_F(StageScreenTest, AnOpenSetOpensItsLevelsWithTheDoneOnesInverted) {
    OpenStages({{1, 0}, {1, 0}, {1, 0, 10}}, [&] {
        GetPrefs()->SetLevelComplete(1, 0);
        GetPrefs()->SetLevelComplete(1, 4);
        GetPrefs()->SetLevelComplete(1, 24);
    });
    Tap(Set(1)->btnTavo);
    Tap(Set(0)->btnTavo); // a second press during the slide changes nothing
    ASSERT_TRUE(AtRest(Screen::kLevelSelect)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->");
    EXPECT_EQ(game->GetCurrentStage(), 1);
    EXPECT_EQ(Levels()->title->label->Text(), "B");
    EXPECT_FALSE(Shown(Set(0))) << "the set list is gone from the level screen";
    ASSERT_EQ(Levels()->levelButtons->Buttons().size(), 25u);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        LevelButton* b = Level(i);
        ASSERT_TRUE(Shown(b));
        const bool done = i == 0 || i == 4 || i == 24;
        EXPECT_EQ(b->IsLevelComplete(), done);
        EXPECT_EQ(b->fgCol->colId, done ? COL::POSITIVE : COL::BACKGROUND);
        EXPECT_EQ(b->labelCol->colId, done ? COL::BACKGROUND : COL::POSITIVE);
        EXPECT_EQ(b->label->Text(), (i < 9 ? "0" : "") + std::to_string(i + 1));
    }
    // Level 1 alone at the top left, then four a row: 2 to 5 in row 1, 25 at the end of row 6.
    const std::pair<int, Vector2> places[] = {
        {0, {0, 0}}, {1, {0, 1}}, {4, {3, 1}}, {5, {0, 2}}, {24, {3, 6}}};
    for (const auto& [i, grid] : places) {
        EXPECT_NEAR(Centre(Level(i)).x, GridPoint(grid).x, 1e-3f) << i;
        EXPECT_NEAR(Centre(Level(i)).y, GridPoint(grid).y, 1e-3f) << i;
    }

    // A set of ten levels offers ten buttons; the last one's done mark does not stay on another set.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(AtRest(Screen::kSetSelect)) << Stack();
    OpenLevels(2);
    EXPECT_EQ(Levels()->title->label->Text(), "C");
    EXPECT_EQ(Levels()->levelButtons->ShownCount(), 10);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(Shown(Level(i)), i < 10) << i;
    EXPECT_FALSE(Level(0)->IsLevelComplete());
}

TEST_F(StageScreenTest, ALevelButtonStartsThatLevel) {
    OpenStages({{1, 0}, {1, 0}});
    OpenLevels(1);
    Tap(Level(3));
    // The pressed level takes the done colours at once, and play slides in with it.
    EXPECT_TRUE(Level(3)->ShowsComplete());
    EXPECT_FALSE(Level(3)->IsLevelComplete());
    EXPECT_EQ(Level(3)->fgCol->colId, COL::POSITIVE);
    EXPECT_EQ(game->GetCurrentLevel(), 3);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 600)) << Stack();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(game->GetLevelName(), "B 04");
    DrawSolution();
    ASSERT_TRUE(RunUntil([&] { return GetPrefs()->IsLevelComplete(1, 3); }, 120));
    EXPECT_FALSE(log.Contains("Tried to push/pop multiple states in one frame."));
}

TEST_F(StageScreenTest, KeysChooseASetAndALevel) {
    OpenStages({{1, 0}, {1, 0}});
    EXPECT_EQ(Sets()->Keys().Focused(), nullptr) << "no set shows as chosen before a key is pressed";
    PressKey(KeyCode::DownArrow);
    PressKey(KeyCode::DownArrow);
    EXPECT_EQ(Sets()->Keys().Focused(), Set(1)->btnTavo);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(AtRest(Screen::kLevelSelect)) << Stack();
    EXPECT_EQ(Levels()->title->label->Text(), "B");
    // Back on stage selection by keys, the ring stands on the set played last at once; Return opens it.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(AtRest(Screen::kSetSelect)) << Stack();
    h->Frames(1);
    EXPECT_EQ(Sets()->Keys().Focused(), Set(1)->btnTavo);
    EXPECT_TRUE(Shown(Set(1)->btnTavo->focusRing));
    EXPECT_FALSE(Shown(Set(0)->btnTavo->focusRing));
    PressKey(KeyCode::Return);
    ASSERT_TRUE(AtRest(Screen::kLevelSelect)) << Stack();
    EXPECT_EQ(Levels()->title->label->Text(), "B");
    // On the levels the ring starts on level 1; right goes along the rows, down to the row below.
    h->Frames(1);
    EXPECT_EQ(Levels()->Keys().Focused(), Level(0));
    PressKey(KeyCode::RightArrow);
    PressKey(KeyCode::RightArrow);
    PressKey(KeyCode::DownArrow);
    PressKey(KeyCode::UpArrow);
    EXPECT_EQ(Levels()->Keys().Focused(), Level(2));
    EXPECT_TRUE(Shown(Level(2)->focusRing));
    EXPECT_FALSE(Shown(Level(1)->focusRing));
    EXPECT_FALSE(Shown(Level(0)->focusRing));
    // The ring stands clear of the button's outline, within the button's grid cell.
    const float ring = Level(2)->focusRing->RectTransform()->size().y;
    EXPECT_GT(ring, Level(2)->GetGameObject()->GetComponent<UIRect>()->size().y + 2 * UIBuild::kOutline);
    EXPECT_LT(ring, 1.0f);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 600)) << Stack();
    EXPECT_EQ(game->GetLevelName(), "B 03");
}

TEST_F(StageScreenTest, TheRandomButtonsPlayGeneratedBoardsThroughTheLevelScreen) {
    struct Case {
        int button;
        IntVector2 size;
        int tavo3Length, maxNumCrossing;
        const char* label;
        int pips; // the die counts the kinds
    };
    const Case cases[] = {
        {0, {3, 4}, 3, 2, "3×4", 3}, {1, {4, 6}, 5, 2, "4×6", 3}, {2, {3, 4}, 0, 4, "3×4", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("random button " + std::to_string(c.button));
        TearDown();
        SetUp();
        OpenStages({{1, 0}});
        EXPECT_EQ(Sets()->btnRandom[c.button]->GetGameObject()->GetComponentInChildren<UIText>()->Text(),
                  c.label);
        EXPECT_EQ(Sets()->randomDice[c.button]->pips, c.pips);
        Tap(Sets()->btnRandom[c.button]);
        EXPECT_FALSE(Sets()->InState()) << "the slide started";
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 900)) << Stack();
        EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
        EXPECT_EQ(game->gameType, GameType::Generate);
        EXPECT_EQ(game->GridSize(), c.size);
        EXPECT_EQ(Generation::Instance()->tavo3Length, c.tavo3Length);
        EXPECT_EQ(Generation::Instance()->maxNumCrossing, c.maxNumCrossing);
        EXPECT_FALSE(log.Contains("Tried to push/pop multiple states in one frame."));
        // Leaving the run (as the pause screen does) lands on stage selection, the level screen passed.
        game->AnimateToStageSelect();
        ASSERT_TRUE(AtRest(Screen::kSetSelect)) << Stack();
        EXPECT_EQ(Stack(), "Menu->StageSelect->");
        EXPECT_TRUE(Sets()->InState());
        EXPECT_FALSE(Levels()->skipInitAnimation);
        EXPECT_EQ(game->gameType, GameType::Stage);
        EXPECT_TRUE(Shown(Set(0)));
    }
}

TEST_F(StageScreenTest, BackByButtonEscapeOrItsFocusLeavesEachScreen) {
    OpenStages({{1, 0}, {1, 0}});
    const std::pair<const char*, std::function<void(KeyFocus&, HexButton*)>> ways[] = {
        {"back button, pressed twice",
         [this](KeyFocus&, HexButton* back) {
             Tap(back);
             Tap(back); // a second press during the slide goes back no further
         }},
        {"escape", [this](KeyFocus&, HexButton*) { PressKey(KeyCode::Escape); }},
        {"Return on its focus",
         [this](KeyFocus& keys, HexButton* back) {
             keys.Focus(back);
             PressKey(KeyCode::Return);
         }},
    };
    for (const auto& [name, back] : ways) {
        SCOPED_TRACE(name);
        OpenLevels(1);
        back(Levels()->Keys(), Levels()->btnBack);
        EXPECT_FALSE(Levels()->InState());
        ASSERT_TRUE(AtRest(Screen::kSetSelect)) << Stack();
        EXPECT_EQ(Stack(), "Menu->StageSelect->");
        EXPECT_TRUE(Sets()->InState());
        EXPECT_TRUE(Shown(Set(1)));

        back(Sets()->Keys(), Sets()->btnBack);
        EXPECT_FALSE(Sets()->InState());
        ASSERT_TRUE(RunUntil([&] { return AtRest(Screen::kMenu) && StateMenu::Instance()->InState(); }))
            << Stack();
        EXPECT_EQ(Stack(), "Menu->");
        Tap(StateMenu::Instance()->btnBegin);
        ASSERT_TRUE(AtRest(Screen::kSetSelect)) << Stack();
    }
}

TEST_F(StageScreenTest, ADailySetsLevelsShowTheDailyCompletionsUnderItsId) {
    GameOptions options;
    options.campaignFile = WriteCampaign(Campaign({{1, 0}}));
    options.date = "2026-12-18";
    options.daily = "DA:3";
    Build(options, [&] {
        Returning();
        GetPrefs()->SetDailyLevelComplete(0, 0, true);
        GetPrefs()->SetDailyLevelComplete(0, 4, true);
        GetPrefs()->SetLevelComplete(0, 1); // the campaign's own progress must not show here
    });
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
    ASSERT_EQ(game->gameType, GameType::Daily);
    // The pause's way back to the level list.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return gsm->Holds(Screen::kPause); }, 60)) << Stack();
    h->Frames(60);
    Tap(PausePanel::Instance()->LevelsButton());
    ASSERT_TRUE(AtRest(Screen::kLevelSelect)) << Stack();
    EXPECT_EQ(Stack(), "Menu->DailySelect->LevelSelect->");
    EXPECT_EQ(Levels()->title->label->Text(), "DA");
    const GameProgression* daily = game->Progression();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(Levels()->levelButtons->ShownCount(), std::min(25, daily->Item(0)->LevelCount()));
    for (int i = 0; i < Levels()->levelButtons->ShownCount(); ++i)
        EXPECT_EQ(Level(i)->IsLevelComplete(), i == 0 || i == 4) << "level " << i + 1;
    // A level pressed here is played in the daily set.
    Tap(Level(1));
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 900)) << Stack();
    EXPECT_EQ(game->GetLevelName(), "DA 02");
}
