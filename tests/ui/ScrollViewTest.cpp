// The vertical scroll view: drag, wheel and page keys move the content within its bounds; a drag
// releases the button it began on; items outside the viewport fade out and take no presses.
#include "ui/UIButton.h"
#include "ui/UIFixture.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"

struct ScrollViewTest : UIFixture {
    ScrollViewTest() {
        // A 3 x 4 viewport over ten 1-unit rows: 6 units to scroll.
        UIImage* catcher =
            UIBuild::Image(canvas->GetGameObject(), "Scroll", {3, 4}, UIBuild::COL::BACKGROUND);
        catcher->SetAlpha(0);
        scroll = catcher->GetGameObject()->AddComponent<UIScrollView>();
        scroll->content = UIBuild::Node(catcher->GetGameObject(), "Content", {0, 10});
        for (int i = 0; i < 10; ++i) {
            UIBuild::BuiltButton row =
                UIBuild::Button(scroll->content->GetGameObject(), "Row " + std::to_string(i), "", 2, 1, 0.3f,
                                UIBuild::kOrder + 5);
            UIRect* r = row.object->GetComponent<UIRect>();
            r->anchorMin = r->anchorMax = {0.5f, 1};
            r->anchoredPosition = {0, -0.5f - float(i)};
            row.button->eventClick.Add([this, i] { clicked.push_back(i); });
            rows.push_back(row);
        }
        Frames(2);
    }
    Vector2 RowCentre(int i) { return ScreenOf(rows[size_t(i)].object->transform.Position()); }
    float PixelsPerUnit() const { return float(cam->PixelHeight()) / (2 * cam->orthographicSize); }

    UIScrollView* scroll = nullptr;
    std::vector<UIBuild::BuiltButton> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndCancelsThePress) {
    EXPECT_FLOAT_EQ(scroll->Scrollable(), 6);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    const Vector2 start = RowCentre(1);
    Input(Finger(start, TouchPhase::Began));
    EXPECT_TRUE(rows[1].button->Pressed());
    // Two units up, in small steps past the drag threshold.
    for (int k = 1; k <= 10; ++k)
        Input(Finger(start + Vector2(0, 0.2f * float(k) * PixelsPerUnit()), TouchPhase::Moved));
    const float held = scroll->Offset();
    Input(Finger(start + Vector2(0, 2 * PixelsPerUnit()), TouchPhase::Ended));
    Input({});
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(rows[1].button->Pressed());
    // The content followed the finger from the point the press became a drag.
    EXPECT_NEAR(held, 2 - UIEventSystem::kDragFraction * float(cam->PixelHeight()) / PixelsPerUnit(), 0.25f);
    // Let go, it glides on in the same direction and comes to rest.
    Frames(240);
    const float rest = scroll->Offset();
    EXPECT_GT(rest, held);
    Frames(30);
    EXPECT_EQ(scroll->Offset(), rest);
    EXPECT_FALSE(scroll->Dragging());
    // Dragging far beyond the end stops at the end.
    const Vector2 s2 = RowCentre(4);
    Input(Finger(s2, TouchPhase::Began));
    for (int k = 1; k <= 20; ++k)
        Input(Finger(s2 + Vector2(0, float(k) * PixelsPerUnit()), TouchPhase::Moved));
    Input(Finger(s2 + Vector2(0, 20 * PixelsPerUnit()), TouchPhase::Ended));
    Input({});
    EXPECT_FLOAT_EQ(scroll->Offset(), 6);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, WheelAndKeys) {
    InputFrame wheel = Mouse(RowCentre(0), false);
    wheel.mouseScroll = -2; // towards the user: further down the list
    Input(wheel);
    Input(Mouse(RowCentre(0), false));
    EXPECT_FLOAT_EQ(scroll->Offset(), 2 * scroll->wheelStep);
    Key(KeyCode::End);
    EXPECT_FLOAT_EQ(scroll->Offset(), 6);
    Key(KeyCode::PageUp);
    EXPECT_FLOAT_EQ(scroll->Offset(), 6 - 0.8f * 4);
    Key(KeyCode::Home);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->Offset(), 3);
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportFadeAndTakeNoPress) {
    Frames(1);
    // Rows 0..3 fill the 4-unit viewport; row 4 lies just below it.
    EXPECT_FLOAT_EQ(rows[0].object->GetComponent<UIGroupAlpha>()->clip, 1);
    EXPECT_FLOAT_EQ(rows[4].object->GetComponent<UIGroupAlpha>()->clip, 0);
    EXPECT_EQ(rows[4].label->ShownAlpha(), 0);
    Tap(RowCentre(4));
    EXPECT_TRUE(clicked.empty());
    // Half the fading share of a row scrolled out: the top row is half faded, the row below the viewport,
    // barely in, stays invisible.
    const float h = rows[0].object->GetComponent<UIRect>()->size().y, gap = (1 - h) / 2;
    scroll->SetOffset(gap + h * UIScrollView::kFadeShare / 2);
    Frames(1);
    EXPECT_NEAR(rows[0].object->GetComponent<UIGroupAlpha>()->clip, 0.5f, 1e-4f);
    EXPECT_NEAR(rows[4].object->GetComponent<UIGroupAlpha>()->clip, 0, 1e-4f);
    scroll->SetOffset(1);
    Frames(1);
    Tap(RowCentre(4));
    EXPECT_EQ(clicked, std::vector<int>{4});
}
