// Panels, borders and widgets: the safe-area borders, the sliding panel, the state activator, the level
// hint and the version label.
#include "core/ScreenStack.h"
#include "flow/Screens.h"
#include "ui/LevelHint.h"
#include "ui/PanelSlide.h"
#include "ui/ShowInState.h"
#include "ui/TavoBorder.h"
#include "ui/UIFixture.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"
#include "ui/VersionLabel.h"

namespace {
// A phone whose safe area the test moves (a notch, a rotation).
struct NotchDisplay : HeadlessDisplay {
    NotchDisplay() : HeadlessDisplay(1080, 1920) {}
    Rect SafeArea() const override { return safe; }
    Rect safe{0, 0, 1080, 1920};
};
} // namespace

struct WidgetTest : UIFixture {
    WidgetTest() {
        gsm = scene.CreateObject("ScreenStack")->AddComponent<ScreenStack>();
        gsm->camGame = cam;
        // Every screen, without the game's first-run choice: the stack opens on the menu.
        for (std::string_view name : Screen::kAll) gsm->Register(name);
        Frames(1);
    }
    ~WidgetTest() override { Display::Install(nullptr); }
    ScreenStack* gsm = nullptr;
};

TEST_F(WidgetTest, SafeAreaBorders) {
    NotchDisplay display;
    Display::Install(&display);
    TavoBorder* border = scene.CreateObject("Border")->AddComponent<TavoBorder>();
    int changes = 0;
    border->eventOnBorderChanged.Add([&] { ++changes; });
    Frames(2);
    // No notch: every inset is 0 and every border is BORDER_SIZE thick.
    EXPECT_EQ(border->offsetTop, 0);
    EXPECT_EQ(border->OffsetRight(), 0);
    EXPECT_FLOAT_EQ(border->borderTop->size().y, TavoBorder::kBorderSize);
    EXPECT_FLOAT_EQ(border->borderBottom->size().y, TavoBorder::kBorderSize);
    EXPECT_FLOAT_EQ(border->borderLeft->size().x, TavoBorder::kBorderSize);
    EXPECT_FLOAT_EQ(border->borderRight->size().x, TavoBorder::kBorderSize);
    const int before = changes;

    // A notch of 96 pixels at the top: 96 * 720 / 1920 = 36 reference units more there, once.
    display.safe = {0, 0, 1080, 1920 - 96};
    Frames(3);
    EXPECT_EQ(changes, before + 1);
    EXPECT_FLOAT_EQ(border->offsetTop, 36);
    EXPECT_FLOAT_EQ(border->borderTop->size().y, 46);
    EXPECT_FLOAT_EQ(border->borderBottom->size().y, TavoBorder::kBorderSize);

    // Turned so the notch is on the left: the thickness moves to the left border.
    display.safe = {96, 0, 1080 - 96, 1920};
    Frames(1);
    EXPECT_EQ(changes, before + 2);
    EXPECT_FLOAT_EQ(border->borderTop->size().y, TavoBorder::kBorderSize);
    EXPECT_FLOAT_EQ(border->borderLeft->size().x, 46);
    // The borders hang on their edges: the left one's outer edge is the screen's left edge.
    const Vector3 leftEdge =
        border->borderLeft->GetTransform().TransformPoint({border->borderLeft->GetRect().x, 0, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint(leftEdge).x, 0, 0.5f);
}

TEST_F(WidgetTest, PanelSlidesWithItsStateAndTurnsBackMidway) {
    UICanvas* screen = UIBuild::Canvas(scene, "Screen", UICanvas::Mode::Screen);
    UIImage* img = UIBuild::Image(screen->GetGameObject(), "Panel", {300, 200}, UIBuild::COL::POSITIVE);
    img->RectTransform()->Anchor({0.5f, 1});
    PanelSlide* panel = img->GetGameObject()->AddComponent<PanelSlide>();
    panel->Bind(Screen::kPause);
    int hidden = 0;
    panel->eventHideAnimFinished.Add([&] { ++hidden; });
    UIRect* rt = img->RectTransform();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 200);
    gsm->PushState(Screen::kPause);
    Frames(60);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
    gsm->PopState();
    Frames(10);
    EXPECT_TRUE(panel->IsAnimating());
    const float midway = rt->anchoredPosition.y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 200);
    // Back in before the slide out finished: it turns from where it is, and never reports hidden.
    gsm->PushState(Screen::kPause);
    Frames(1);
    EXPECT_NEAR(rt->anchoredPosition.y, midway, 60);
    Frames(60);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
    EXPECT_EQ(hidden, 0);
    gsm->PopState();
    Frames(60);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 200);
    EXPECT_EQ(hidden, 1);
}

TEST_F(WidgetTest, StateActivatorShowsOnlyInItsState) {
    GameObject* go = scene.CreateObject("Shown In Settings");
    go->transform.localPosition = {1, 2, 0};
    UIGroupAlpha* group = go->AddComponent<UIGroupAlpha>();
    ShowInState* act = go->AddComponent<ShowInState>();
    act->Bind(Screen::kSettings);
    EXPECT_FALSE(go->ActiveSelf());
    gsm->PushState(Screen::kSettings);
    Frames(1);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(group->alpha, 1);
    ExpectNear(go->transform.localPosition, {1, 2, 0});
    // An overlay on top hides it, unless it may stay in view.
    gsm->PushState(Screen::kAbout);
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    gsm->PopState();
    Frames(1);
    EXPECT_TRUE(go->ActiveSelf());
    act->disableOnLostFocus = false;
    gsm->PushState(Screen::kAbout);
    Frames(1);
    EXPECT_TRUE(go->ActiveSelf());
    gsm->PopState();
    Frames(1);
    gsm->PopState();
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(WidgetTest, LevelHintShowsInItsCampaignLevelOnly) {
    EventState within, ending;
    RenderHooks::Get().stage = [&](PlayPhase s) {
        return s == PlayPhase::WithinLevel ? &within : s == PlayPhase::EndingLevel ? &ending : nullptr;
    };
    int stage = 2, level = 5;
    bool campaign = true;
    LevelHint::selectedStage = [&] { return stage; };
    LevelHint::selectedLevel = [&] { return level; };
    LevelHint::isCampaign = [&] { return campaign; };
    UIText* text = UIBuild::Text(canvas->GetGameObject(), "Hint", "_reset_data", 0.3f);
    LevelHint* hint = text->GetGameObject()->AddComponent<LevelHint>();
    hint->stageID = 2;
    hint->levelID = 5;
    Frames(1);
    EXPECT_EQ(text->alpha, 0);
    struct Case {
        int stage, level;
        bool campaign, shown;
    };
    for (Case c : {Case{2, 5, true, true}, Case{2, 5, false, false}, Case{2, 4, true, false},
                   Case{1, 5, true, false}}) {
        stage = c.stage;
        level = c.level;
        campaign = c.campaign;
        gsm->PushState(Screen::kGame);
        Frames(1);
        within.Enter();
        Frames(40);
        EXPECT_EQ(hint->Active(), c.shown);
        EXPECT_FLOAT_EQ(text->alpha, c.shown ? 1.0f : 0.0f);
        ending.Enter();
        Frames(40);
        EXPECT_FLOAT_EQ(text->alpha, 0);
        within.CleanUpEvents();
        ending.CleanUpEvents();
        gsm->PopState();
        Frames(1);
    }
    LevelHint::selectedStage = nullptr;
    LevelHint::selectedLevel = nullptr;
    LevelHint::isCampaign = nullptr;
}

TEST_F(WidgetTest, VersionLabel) {
    // A bare label shows the version; a translated line takes it as its parameter.
    UIText* bare = UIBuild::Text(canvas->GetGameObject(), "Version", "", 0.2f);
    bare->GetGameObject()->AddComponent<VersionLabel>();
    UIText* line = UIBuild::Text(canvas->GetGameObject(), "Version Line", "about_version", 0.2f);
    line->GetGameObject()->AddComponent<VersionLabel>();
    Frames(1);
    EXPECT_EQ(bare->Text(), "1.4.5.1");
    EXPECT_EQ(line->Text(), "Version 1.4.5.1");
}
