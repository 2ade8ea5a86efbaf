// Presses through the interface's one input path: touches and the mouse click a button once, the
// topmost button takes the press, a held or sticky button shows inverted colours until released.
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/UIButton.h"
#include "ui/UIFixture.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIText.h"

struct ButtonInputTest : UIFixture {
    ButtonInputTest() {
        b = UIBuild::Button(canvas->GetGameObject(), "Button", "", 3);
        b.button->eventClick.Add([this] { ++clicks; });
        b.button->eventPointerDown.Add([this] { ++downs; });
        b.button->eventPointerUp.Add([this] { ++ups; });
        HexButton::playNote = [this] { ++notes; };
        Frames(1);
        centre = ScreenOf(b.object->transform.Position());
        outside = ScreenOf(b.object->transform.Position() + Vector3(0, 2, 0));
    }
    ~ButtonInputTest() override { HexButton::playNote = nullptr; }

    Color Pos() const { return view->currentPalette.GetPositiveColour(); }
    Color Bg() const { return view->currentPalette.GetBackgroundColour(); }
    void ExpectUp() {
        ExpectNear(b.fill->GetColor(), Bg());
        ExpectNear(b.label->GetColor(), Pos());
    }
    void ExpectDown() {
        ExpectNear(b.fill->GetColor(), Pos());
        ExpectNear(b.label->GetColor(), Bg());
    }

    UIBuild::BuiltButton b;
    int clicks = 0, downs = 0, ups = 0, notes = 0;
    Vector2 centre, outside;
};

TEST_F(ButtonInputTest, TapAndMouseClickOnceEach) {
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(notes, 1);
    Click(centre);
    EXPECT_EQ(clicks, 2);

    // A finger and the mouse pressed together: the finger is the pointer, the mouse is ignored.
    InputFrame both = Finger(centre, TouchPhase::Began);
    both.mouseDown[0] = true;
    both.mousePosition = centre;
    Input(both);
    InputFrame lift = Finger(centre, TouchPhase::Ended);
    lift.mouseDown[0] = true;
    lift.mousePosition = centre;
    Input(lift);
    Input({});
    EXPECT_EQ(clicks, 3);
    Frames(5);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonInputTest, PressesThatDoNotClick) {
    struct Case {
        const char* name;
        Vector2 down, up;
        bool cancel;
    };
    for (Case c : {Case{"released outside", centre, outside, false},
                   Case{"pressed outside, released on it", outside, centre, false},
                   Case{"touch cancelled", centre, centre, true}}) {
        SCOPED_TRACE(c.name);
        Input(Finger(c.down, TouchPhase::Began));
        Input(Finger(c.up, TouchPhase::Moved));
        Input(Finger(c.up, c.cancel ? TouchPhase::Canceled : TouchPhase::Ended));
        Input({});
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(b.button->Pressed());
        ExpectUp();
    }
    // Hidden while held: released without a click, and nothing when it comes back.
    Input(Finger(centre, TouchPhase::Began));
    EXPECT_TRUE(b.button->Pressed());
    b.object->SetActive(false);
    Input(Finger(centre, TouchPhase::Stationary));
    b.object->SetActive(true);
    Input(Finger(centre, TouchPhase::Ended));
    Input({});
    EXPECT_EQ(clicks, 0);
    // A faded-out group takes no presses.
    b.object->AddComponent<UIGroupAlpha>()->alpha = 0;
    Tap(centre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonInputTest, TopmostButtonTakesThePress) {
    UIBuild::BuiltButton over =
        UIBuild::Button(canvas->GetGameObject(), "Over", "", 3, 1, 0.3f, UIBuild::kOrder + 10);
    int overClicks = 0;
    over.button->eventClick.Add([&] { ++overClicks; });
    Frames(1);
    Tap(centre);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonInputTest, HeldButtonInvertsItsColours) {
    ExpectUp();
    Input(Finger(centre, TouchPhase::Began));
    ExpectDown();
    EXPECT_TRUE(b.tavo->pressed);
    Input(Finger(centre, TouchPhase::Ended));
    ExpectUp();
    EXPECT_FALSE(b.tavo->pressed);

    // The colours follow a palette switch, keeping the label's own alpha.
    ASSERT_GE(view->avaliablePalettes.size(), 2u);
    b.label->SetColor({1, 1, 1, 0.5f});
    view->SetColourPalette(1);
    ExpectNear(b.fill->GetColor(), Bg());
    EXPECT_FLOAT_EQ(b.label->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(b.label->GetColor().r, Pos().r);
}

TEST_F(ButtonInputTest, StickyButtonStaysDownUntilTheNextSlide) {
    b.tavo->stickyDownState = true;
    Tap(centre);
    EXPECT_TRUE(b.tavo->IsDown());
    Tap(centre);
    EXPECT_TRUE(b.tavo->IsDown());
    EXPECT_EQ(clicks, 2);
    // A key press goes through Click, and a sticky button goes down with it too.
    b.tavo->OnUIAnimComplete();
    b.tavo->Click();
    EXPECT_TRUE(b.tavo->IsDown());
    EXPECT_EQ(clicks, 3);
    // The board view's slide home raises the event that lets it go.
    view->Animate(GameView::AnimateDir::None, false);
    Frames(120);
    EXPECT_FALSE(b.tavo->IsDown());
    ExpectUp();

    // Without the sticky flag the click leaves it up.
    b.tavo->stickyDownState = false;
    Tap(centre);
    EXPECT_FALSE(b.tavo->IsDown());
}
