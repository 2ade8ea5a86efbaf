// Every text of the interface screens keeps at least 4.5 : 1 contrast against what it is drawn on, in
// every shipped palette, with its buttons up and held down; the pause corner button stands out at 3 : 1.
#include "flow/PausePanel.h"
#include "flow/Screens.h"
#include "flow/StateAbout.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateSetSelect.h"
#include "flow/StateSettings.h"
#include "generation/DailySchedule.h"
#include "render/GridLayout.h"
#include "support/ContrastRatio.h"
#include "ui/CellButtonMesh.h"
#include "ui/PanelSlide.h"
#include "ui/RewardLabel.h"
#include "ui/ScreensFixture.h"
#include "ui/TryteCountPanel.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"

#include <cmath>

namespace {
float Contrast(Color a, Color b) {
    return ContrastRatio::Of(a, b);
}
Color Over(Color top, float alpha, Color below) {
    return {below.r + (top.r - below.r) * alpha, below.g + (top.g - below.g) * alpha,
            below.b + (top.b - below.b) * alpha, 1};
}
} // namespace

struct ContrastTest : ScreensFixture {
    // What lies under the text's centre: the topmost interface graphic drawn before it, over the
    // background tile of its cell (if the screen leaves one there), over the background colour.
    Color Backdrop(const UIText* t, const std::unordered_set<IntVector2>& ignore) {
        const Palette& pal = GameView::Instance()->currentPalette;
        Color under = pal.GetBackgroundColour();
        const Vector3 centre = t->RectTransform()->WorldCentre();
        const Vector3 g =
            GridLayout::Instance()->WorldToGrid(centre - GameView::Instance()->GetTransform().localPosition);
        // Normalised grid space back to the 4 x 8 cell.
        const IntVector2 cell{int(std::floor((g.x + 1) * 2)), int(std::floor((1 - g.y) * 4))};
        if (!ignore.count(cell)) under = GameView::Instance()->Shapes().bgColour;
        const UIGraphic* top = nullptr;
        for (const UIGraphic* gr : UIGraphic::All())
            if (gr->IsActiveAndEnabled() && gr->Renderer()->visible &&
                gr->SortingOrder() <= t->SortingOrder() && gr->RectTransform()->ContainsWorld(centre) &&
                UIGroupAlpha::EffectiveAlpha(gr->GetGameObject()) > 0.01f && gr->GetColor().a > 0.01f &&
                (!top || gr->SortingOrder() >= top->SortingOrder()))
                top = gr;
        if (top)
            under = Over(top->GetColor(),
                         top->GetColor().a * UIGroupAlpha::EffectiveAlpha(top->GetGameObject()), under);
        return under;
    }
    static bool Clipped(const UIText* t) {
        for (const Transform* p = &t->GetTransform(); p; p = p->Parent())
            if (const UIGroupAlpha* g = p->GetGameObject()->GetComponent<UIGroupAlpha>())
                if (g->clip < 1) return true;
        return false;
    }
    // Checks every text shown now; returns how many it checked.
    int Check(const std::unordered_set<IntVector2>& ignore, const std::string& where) {
        int checked = 0;
        for (const UIText* t : h->scene.FindObjectsOfType<UIText>()) {
            if (t->ShownAlpha() < 0.5f || t->Text().empty()) continue;
            // A text leaving a scroll view's viewport is clipped by fading: only texts in full view count.
            if (Clipped(t)) continue;
            const Color back = Backdrop(t, ignore);
            const Color ink = Over(t->GetColor(), t->ShownAlpha(), back);
            EXPECT_GE(Contrast(ink, back), 4.5f)
                << where << ": \"" << t->Text() << "\" (" << t->GetGameObject()->name << ")";
            ++checked;
        }
        return checked;
    }
    // Checks again with every button held down: its label shows the background colour on the positive one.
    void CheckPressed(const std::unordered_set<IntVector2>& ignore, const std::string& where) {
        std::vector<HexButton*> down;
        for (HexButton* b : h->scene.FindObjectsOfType<HexButton>())
            if (!b->IsDown()) {
                b->EnterDownState();
                down.push_back(b);
            }
        h->Frames(1);
        Check(ignore, where + ", pressed");
        for (HexButton* b : down) b->ExitDownState();
    }
};

TEST_F(ContrastTest, EveryTextInEveryPalette) {
    Start();
    struct Checked {
        std::string_view state;
        const char* name;
        std::function<const std::unordered_set<IntVector2>&()> ignore;
    };
    const Checked screens[] = {
        // The screen the fixture starts on: checked where it stands.
        {Screen::kSetSelect, "stage selection",
         [] { return std::cref(StateSetSelect::Instance()->IgnoreList()); }},
        {Screen::kLevelSelect, "level selection",
         [] { return std::cref(StateLevelSelect::Instance()->IgnoreList()); }},
        {Screen::kSettings, "settings", [] { return std::cref(StateSettings::Instance()->IgnoreList()); }},
        {Screen::kAbout, "about", [] { return std::cref(StateAbout::Instance()->IgnoreList()); }},
        {Screen::kLanguageSelect, "language",
         [] { return std::cref(StateLanguageSelect::Instance()->IgnoreList()); }},
    };
    GameView* view = GameView::Instance();
    ASSERT_GE(view->avaliablePalettes.size(), 2u);
    for (const Checked& screen : screens) {
        const bool pushed = screen.state != Screen::kSetSelect;
        if (pushed) {
            ASSERT_TRUE(OpenOnTop(screen.state)) << screen.name;
        }
        for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
            view->SetColourPalette(p);
            h->Frames(1);
            const std::string where = std::string(screen.name) + ", palette " + view->currentPalette.name;
            EXPECT_GE(Check(screen.ignore(), where), 3) << where;
            CheckPressed(screen.ignore(), where);
        }
        if (!pushed) continue;
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(BackAtTheMenu()) << screen.name << ": " << Stack();
    }
}

TEST_F(ContrastTest, ThePauseCornerButtonAndPanelInEveryPalette) {
    GameOptions options;
    options.campaignFile = WriteCampaign(SmallCampaignText(1));
    options.level = "A:1";
    Build(options);
    ASSERT_TRUE(RunUntilPhase(StateGame::PlayPhase::WithinLevel));
    PausePanel* pause = PausePanel::Instance();
    ASSERT_TRUE(RunUntil(
        [&] { return UIGroupAlpha::EffectiveAlpha(pause->btnPauseCorner->GetGameObject()) > 0.99f; }, 120));
    GameObject* corner = pause->btnPauseCorner->GetGameObject();
    std::vector<const UIGraphic*> bars;
    for (Transform* child : corner->transform.Children())
        if (const UIImage* bar = child->GetGameObject()->GetComponent<UIImage>()) bars.push_back(bar);
    const UIHexOutline* outline = corner->GetComponentInChildren<UIHexOutline>();
    ASSERT_EQ(bars.size(), 2u);
    ASSERT_NE(outline, nullptr);

    GameView* view = GameView::Instance();
    for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
        view->SetColourPalette(p);
        h->Frames(1);
        const std::string where = "palette " + view->currentPalette.name;
        // The corner sits on the background or on one of its tiles; a graphic needs 3 : 1 to be seen.
        for (Color around : {view->currentPalette.GetBackgroundColour(), view->Shapes().bgColour}) {
            const Color fill =
                Over(pause->btnPauseCornerMesh->GetColor(), pause->btnPauseCornerMesh->GetColor().a, around);
            EXPECT_GE(Contrast(Over(outline->GetColor(), outline->GetColor().a, around), around), 3.0f)
                << where << ": the corner's outline";
            for (const UIGraphic* bar : bars)
                EXPECT_GE(Contrast(Over(bar->GetColor(), bar->GetColor().a, fill), fill), 3.0f)
                    << where << ": the pause sign on its button";
        }
    }
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil(
        [&] { return ScreenStack::Instance()->Holds(Screen::kPause) && !pause->GetSlide()->IsAnimating(); },
        60));
    for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
        view->SetColourPalette(p);
        h->Frames(1);
        const std::string where = "pause, palette " + view->currentPalette.name;
        // Heading, title and the three buttons' labels, on the panel's backdrop and on the buttons.
        EXPECT_GE(Check({}, where), 5) << where;
        for (HexButton* b : pause->pauseMenuButtons) b->EnterDownState();
        h->Frames(1);
        Check({}, where + ", pressed");
        for (HexButton* b : pause->pauseMenuButtons) b->ExitDownState();
    }
}

// The reward's count panel and announcement banner, shown as the reward shows them.
TEST_F(ContrastTest, TheRewardTextsInEveryPalette) {
    Start();
    TryteCountPanel* panel = h->scene.FindObjectOfType<TryteCountPanel>(true);
    RewardLabel* line = h->scene.FindObjectOfType<RewardLabel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(line, nullptr);
    panel->Show();
    line->Play();
    h->Frames(60);
    GameView* view = GameView::Instance();
    for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
        view->SetColourPalette(p);
        h->Frames(1);
        const std::string where = "reward, palette " + view->currentPalette.name;
        // The caption, the count and the line.
        EXPECT_GE(Check({}, where), 3) << where;
    }
}

TEST_F(ContrastTest, DailyScreensInEveryPaletteWhileLoadingAndShown) {
    Start([&] { GetPrefs()->SetNotFirstDaily(); });
    GameView* view = GameView::Instance();
    StateDailySelect* daily = StateDailySelect::Instance();
    // Every palette in turn, with the buttons up and then held down.
    auto check = [&](const std::string& name, const std::unordered_set<IntVector2>& ignore, int texts,
                     bool pressed) {
        for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
            view->SetColourPalette(p);
            h->Frames(1);
            const std::string where = name + ", palette " + view->currentPalette.name;
            EXPECT_GE(Check(ignore, where), texts) << where;
            if (pressed) CheckPressed(ignore, where);
        }
    };
    gsm->PushState(Screen::kDailySelect);
    ASSERT_TRUE(RunUntil(
        [] {
            const DailySchedule* online = DailySchedule::Instance();
            return online->isGeneratingLevels && online->GenerationProgress() > 0;
        },
        300))
        << Stack();
    // The preparing text and the percentage, while the sets are made.
    check("daily, loading", daily->IgnoreList(), 2, false);
    ASSERT_TRUE(RunUntil([&] { return daily->CanLeave() && Settled(); }, 600)) << Stack();
    // The date, the weekday, the sets' ids and progress, the outlook and the question mark.
    check("daily, sets", daily->IgnoreList(), 6, true);
    ASSERT_TRUE(OpenOnTop(Screen::kDailyQuestion));
    check("daily explanation", StateDailyQuestion::Instance()->IgnoreList(), 1, false);
}
