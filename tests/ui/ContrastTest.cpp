// Every text of the interface screens keeps at least 4.5 : 1 contrast against what it is drawn on, in
// every shipped palette, with its buttons up and held down; the pause corner button stands out at 3 : 1.
#include "flow/PauseViewNEW.h"
#include "flow/StateAbout.h"
#include "flow/StateDailyQuestion.h"
#include "flow/StateDailySelect.h"
#include "flow/StateLanguageSelect.h"
#include "flow/StateLevelSelect.h"
#include "flow/StateSettings.h"
#include "flow/StateStageSelect.h"
#include "generation/OnlineManager.h"
#include "render/TavoGrid.h"
#include "support/ContrastRatio.h"
#include "ui/PanelSlideNEW.h"
#include "ui/RewardLabel.h"
#include "ui/ScreensFixture.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"
#include "ui/UITryteCountViewNEW.h"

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
        const TavoPalette& pal = GameView::Instance()->currentPalette;
        Color under = pal.GetBackgroundColour();
        const Vector3 centre = t->rectTransform()->WorldCentre();
        const Vector3 g =
            TavoGrid::Instance()->WorldToGrid(centre - GameView::Instance()->transform().localPosition);
        // Normalised grid space back to the 4 x 8 cell.
        const IntVector2 cell{int(std::floor((g.x + 1) * 2)), int(std::floor((1 - g.y) * 4))};
        if (!ignore.count(cell)) under = GameView::Instance()->Shapes().bg_colour;
        const UIGraphic* top = nullptr;
        for (const UIGraphic* gr : UIGraphic::All())
            if (gr->isActiveAndEnabled() && gr->renderer()->visible &&
                gr->sortingOrder() <= t->sortingOrder() && gr->rectTransform()->ContainsWorld(centre) &&
                UIGroupAlpha::EffectiveAlpha(gr->gameObject()) > 0.01f && gr->color().a > 0.01f &&
                (!top || gr->sortingOrder() >= top->sortingOrder()))
                top = gr;
        if (top)
            under =
                Over(top->color(), top->color().a * UIGroupAlpha::EffectiveAlpha(top->gameObject()), under);
        return under;
    }
    static bool Clipped(const UIText* t) {
        for (const Transform* p = &t->transform(); p; p = p->parent())
            if (const UIGroupAlpha* g = p->gameObject()->GetComponent<UIGroupAlpha>())
                if (g->clip < 1) return true;
        return false;
    }
    // Checks every text shown now; returns how many it checked.
    int Check(const std::unordered_set<IntVector2>& ignore, const std::string& where) {
        int checked = 0;
        for (const UIText* t : h->scene.FindObjectsOfType<UIText>()) {
            if (t->ShownAlpha() < 0.5f || t->text().empty()) continue;
            // A text leaving a scroll view's viewport is clipped by fading: only texts in full view count.
            if (Clipped(t)) continue;
            const Color back = Backdrop(t, ignore);
            const Color ink = Over(t->color(), t->ShownAlpha(), back);
            EXPECT_GE(Contrast(ink, back), 4.5f)
                << where << ": \"" << t->text() << "\" (" << t->gameObject()->name << ")";
            ++checked;
        }
        return checked;
    }
    // Checks again with every button held down: its label shows the background colour on the positive one.
    void CheckPressed(const std::unordered_set<IntVector2>& ignore, const std::string& where) {
        std::vector<TavoButtonNEW2*> down;
        for (TavoButtonNEW2* b : h->scene.FindObjectsOfType<TavoButtonNEW2>())
            if (!b->IsDown()) {
                b->EnterDownState();
                down.push_back(b);
            }
        h->Frames(1);
        Check(ignore, where + ", pressed");
        for (TavoButtonNEW2* b : down) b->ExitDownState();
    }
};

TEST_F(ContrastTest, EveryTextInEveryPalette) {
    Start();
    struct Screen {
        GSM::GameState state;
        const char* name;
        std::function<const std::unordered_set<IntVector2>&()> ignore;
    };
    const Screen screens[] = {
        // The screen the fixture starts on: checked where it stands.
        {GSM::GameState::StageSelect, "stage selection",
         [] { return std::cref(StateStageSelect::Instance()->ignoreList()); }},
        {GSM::GameState::LevelSelect, "level selection",
         [] { return std::cref(StateLevelSelect::Instance()->ignoreList()); }},
        {GSM::GameState::Settings, "settings",
         [] { return std::cref(StateSettings::Instance()->ignoreList()); }},
        {GSM::GameState::About, "about", [] { return std::cref(StateAbout::Instance()->ignoreList()); }},
        {GSM::GameState::LanguageSelect, "language",
         [] { return std::cref(StateLanguageSelect::Instance()->ignoreList()); }},
    };
    GameView* view = GameView::Instance();
    ASSERT_GE(view->avaliablePalettes.size(), 2u);
    for (const Screen& screen : screens) {
        const bool pushed = screen.state != GSM::GameState::StageSelect;
        if (pushed) {
            ASSERT_TRUE(OpenOnTop(screen.state)) << screen.name;
        }
        for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
            view->SetColourPalette(p);
            h->Frames(1);
            const std::string where = std::string(screen.name) + ", palette " + view->currentPalette._name;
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
    ASSERT_TRUE(RunUntilStage(StateGame::GameStage::WithinLevel));
    PauseViewNEW* pause = PauseViewNEW::Instance();
    ASSERT_TRUE(RunUntil(
        [&] { return UIGroupAlpha::EffectiveAlpha(pause->btn_pause_corner->gameObject()) > 0.99f; }, 120));
    GameObject* corner = pause->btn_pause_corner->gameObject();
    std::vector<const UIGraphic*> bars;
    for (Transform* child : corner->transform.children())
        if (const UIImage* bar = child->gameObject()->GetComponent<UIImage>()) bars.push_back(bar);
    const UIHexOutline* outline = corner->GetComponentInChildren<UIHexOutline>();
    ASSERT_EQ(bars.size(), 2u);
    ASSERT_NE(outline, nullptr);

    GameView* view = GameView::Instance();
    for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
        view->SetColourPalette(p);
        h->Frames(1);
        const std::string where = "palette " + view->currentPalette._name;
        // The corner sits on the background or on one of its tiles; a graphic needs 3 : 1 to be seen.
        for (Color around : {view->currentPalette.GetBackgroundColour(), view->Shapes().bg_colour}) {
            const Color fill =
                Over(pause->btn_pause_corner_mesh->color(), pause->btn_pause_corner_mesh->color().a, around);
            EXPECT_GE(Contrast(Over(outline->color(), outline->color().a, around), around), 3.0f)
                << where << ": the corner's outline";
            for (const UIGraphic* bar : bars)
                EXPECT_GE(Contrast(Over(bar->color(), bar->color().a, fill), fill), 3.0f)
                    << where << ": the pause sign on its button";
        }
    }
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return GSM::Instance()->IsPaused() && !pause->slide()->isAnimating(); }, 60));
    for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
        view->SetColourPalette(p);
        h->Frames(1);
        const std::string where = "pause, palette " + view->currentPalette._name;
        // Heading, title and the three buttons' labels, on the panel's backdrop and on the buttons.
        EXPECT_GE(Check({}, where), 5) << where;
        for (TavoButtonNEW2* b : pause->pause_menu_buttons) b->EnterDownState();
        h->Frames(1);
        Check({}, where + ", pressed");
        for (TavoButtonNEW2* b : pause->pause_menu_buttons) b->ExitDownState();
    }
}

// The reward's count panel and announcement banner, shown as the reward shows them.
TEST_F(ContrastTest, TheRewardTextsInEveryPalette) {
    Start();
    UITryteCountViewNEW* panel = h->scene.FindObjectOfType<UITryteCountViewNEW>(true);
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
        const std::string where = "reward, palette " + view->currentPalette._name;
        // The caption, the count and the line.
        EXPECT_GE(Check({}, where), 3) << where;
    }
}

TEST_F(ContrastTest, DailyScreensInEveryPaletteWhileLoadingAndShown) {
    Start([&] { prefs()->SetNotFirstDaily(); });
    GameView* view = GameView::Instance();
    StateDailySelect* daily = StateDailySelect::Instance();
    // Every palette in turn, with the buttons up and then held down.
    auto check = [&](const std::string& name, const std::unordered_set<IntVector2>& ignore, int texts,
                     bool pressed) {
        for (int p = 0; p < int(view->avaliablePalettes.size()); ++p) {
            view->SetColourPalette(p);
            h->Frames(1);
            const std::string where = name + ", palette " + view->currentPalette._name;
            EXPECT_GE(Check(ignore, where), texts) << where;
            if (pressed) CheckPressed(ignore, where);
        }
    };
    gsm->PushState(GSM::GameState::DailySelect);
    ASSERT_TRUE(RunUntil(
        [] {
            const OnlineManager* online = OnlineManager::Instance();
            return online->_is_generating_levels && online->generationProgress() > 0;
        },
        300))
        << Stack();
    // The preparing text and the percentage, while the sets are made.
    check("daily, loading", daily->ignoreList(), 2, false);
    ASSERT_TRUE(RunUntil([&] { return daily->CanLeave() && Settled(); }, 600)) << Stack();
    // The date, the weekday, the sets' ids and progress, the outlook and the question mark.
    check("daily, sets", daily->ignoreList(), 6, true);
    ASSERT_TRUE(OpenOnTop(GSM::GameState::DailyQuestion));
    check("daily explanation", StateDailyQuestion::Instance()->ignoreList(), 1, false);
}
