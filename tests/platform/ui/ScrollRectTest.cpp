// Scroll views: dragged content, inertia after release, and clamping to the viewport.
#include "platform/ui/ScrollRect.h"

#include "UiFixture.h"

namespace {

class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        GameObject* root = MakeCanvas("c")->gameObject();
        // A 400 x 400 view centred on the screen (top edge at y 160) holding a list 1000 tall.
        view = MakeRect(root, "view", {0.5f, 0.5f}, {}, {400, 400});
        Add<Image>(view);
        scroll = Add<ScrollRect>(view);
        scroll->horizontal = false;
        content = MakeRect(view->gameObject(), "content", {0.5f, 1}, {}, {400, 1000}, {0.5f, 1});
        scroll->content = content;
        Step();
    }
    float Top() { return content->anchoredPosition.y; }  // how far the list has moved up
    RectTransform* view;
    RectTransform* content;
    ScrollRect* scroll;
    const Vector2 centre{640, 360};
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsLimits) {
    scroll->inertia = false;
    Drag(centre, centre + Vector2(0, -150));  // pull the list up
    EXPECT_NEAR(Top(), 150, 0.01f);
    Drag(centre, centre + Vector2(80, 0));  // sideways is off
    EXPECT_NEAR(content->anchoredPosition.x, 0, 0.01f);

    const struct {
        const char* what;
        float drag;  // screen pixels, down positive
        float top;
    } cases[] = {
        {"past the end of the list", -900, 600},  // 1000 tall in 400: moves at most 600
        {"back past its start", 900, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        Drag(centre, centre + Vector2(0, c.drag), 10);
        EXPECT_NEAR(Top(), c.top, 0.01f);
    }
}

TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
    scroll->inertia = false;
    content->sizeDelta.y = 200;
    Step();
    Drag(centre, centre + Vector2(0, -100));
    EXPECT_NEAR(Top(), 0, 0.01f);
    Drag(centre, centre + Vector2(0, 100));
    EXPECT_NEAR(Top(), 0, 0.01f);
}

TEST_F(ScrollRectTest, ReleasedContentCoastsToAStopAndStopsAtTheEdge) {
    Drag(centre, centre + Vector2(0, -100));
    float released = Top();
    EXPECT_GT(scroll->velocity().y, 0);
    Advance(0.5f);
    float coasted = Top();
    EXPECT_GT(coasted, released);
    Advance(5);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    float stopped = Top();
    Advance(1);
    EXPECT_EQ(Top(), stopped);

    // A fling toward the end stops at it.
    for (int i = 0; i < 4; ++i) Drag(centre + Vector2(0, 150), centre + Vector2(0, -150), 2);
    Advance(3);
    EXPECT_NEAR(Top(), 600, 0.01f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, TheViewportClipsWhatItHolds) {
    RectTransform* row = MakeRect(content->gameObject(), "row", {0.5f, 1}, {0, -700}, {400, 100}, {0.5f, 1});
    Add<Image>(row);
    Step();
    // The row lies below the view: a press where it is drawn does not reach it.
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->RaycastTopmost({640, 160 + 750}), nullptr);
    EXPECT_EQ(es->RaycastTopmost(centre), view->gameObject());
}

}  // namespace
