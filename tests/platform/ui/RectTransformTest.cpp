// Where interface rectangles land on the screen: anchors, pivot, offsets and size, inside a canvas
// scaled from its reference resolution and kept to the screen's safe area.
#include "platform/ui/RectTransform.h"

#include "UiFixture.h"
#include "platform/ui/UiLayout.h"

namespace {

class RectTransformTest : public UiFixture {
protected:
    void Layout() { UiLayout::Run(engine().scenes()); }
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 0.05f);
        EXPECT_NEAR(got.y, want.y, 0.05f);
        EXPECT_NEAR(got.width, want.width, 0.05f);
        EXPECT_NEAR(got.height, want.height, 0.05f);
    }
};

// A menu of 1280 x 720 reference units: a close button 20 units in from the top-right corner, a
// bar stretched along the bottom with 10-unit margins, a centred title moved up 100 units.
TEST_F(RectTransformTest, AnchoredRectanglesFollowTheScreenAndItsSafeArea) {
    struct Case {
        const char* screen;
        float width, height;
        Rect safe;
        float k;  // pixels per unit: width ratio and height ratio met halfway (geometrically)
    };
    const Case cases[] = {
        {"reference", 1280, 720, {0, 0, 1280, 720}, 1.0f},
        {"full HD", 1920, 1080, {0, 0, 1920, 1080}, 1.5f},
        // A wide phone with a notch on the left and a bar at the bottom: the canvas is the safe part.
        {"notched phone", 2400, 1080, {100, 0, 2200, 1020}, 1.67705f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        UiScreen::SetSize(c.width, c.height);
        UiScreen::SetSafeArea(c.safe);
        Canvas* canvas = MakeCanvas(std::string("menu ") + c.screen);
        GameObject* root = canvas->gameObject();
        RectTransform* close = MakeRect(root, "close", {1, 1}, {-20, -20}, {100, 50}, {1, 1});
        RectTransform* bar = MakeStretch(root, "bar");
        bar->anchorMax = {1, 0};
        bar->pivot = {0.5f, 0};
        bar->anchoredPosition = {0, 10};
        bar->sizeDelta = {-20, 40};
        RectTransform* title = MakeRect(root, "title", {0.5f, 0.5f}, {0, 100}, {400, 60});
        Layout();

        const Rect& s = c.safe;
        float k = c.k;
        EXPECT_NEAR(canvas->scaleFactor(), k, 1e-4f);
        ExpectRect(close->screenRect(), {s.xMax() - 120 * k, s.y + 20 * k, 100 * k, 50 * k});
        ExpectRect(bar->screenRect(), {s.x + 10 * k, s.yMax() - 50 * k, s.width - 20 * k, 40 * k});
        ExpectRect(title->screenRect(), {s.x + s.width / 2 - 200 * k, s.y + s.height / 2 - 130 * k, 400 * k, 60 * k});
        EXPECT_NEAR(bar->size().x, s.width / k - 20, 0.05f);
        root->SetActive(false);
    }
}

TEST_F(RectTransformTest, MatchingWidthOrHeightPicksTheScale) {
    Canvas* canvas = MakeCanvas("c");
    const struct {
        float match, k;
    } cases[] = {{0, 2400.0f / 1280.0f}, {1, 1.5f}};
    UiScreen::SetSize(2400, 1080);
    for (auto c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactorFor(2400, 1080), c.k, 1e-4f);
    }
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    EXPECT_EQ(canvas->ScaleFactorFor(2400, 1080), 1.0f);
}

TEST_F(RectTransformTest, ChildrenNestInTheirParentAndScaleAboutThePivot) {
    GameObject* root = MakeCanvas("c")->gameObject();
    RectTransform* panel = MakeRect(root, "panel", {0, 0}, {100, 100}, {200, 100}, {0, 0});
    RectTransform* icon = MakeRect(panel->gameObject(), "icon", {1, 1}, {0, 0}, {20, 20}, {1, 1});
    Layout();
    // Panel: x 100..300, y 100..200 up from the bottom, so 520..620 down from the top.
    ExpectRect(panel->screenRect(), {100, 520, 200, 100});
    ExpectRect(icon->screenRect(), {280, 520, 20, 20});

    // Doubled about its bottom-left pivot, the panel and its icon grow up and to the right.
    panel->transform().localScale = {2, 2, 1};
    Layout();
    ExpectRect(panel->screenRect(), {100, 420, 400, 200});
    ExpectRect(icon->screenRect(), {460, 420, 40, 40});
    EXPECT_EQ(icon->size(), Vector2(20, 20));
}

TEST_F(RectTransformTest, SettingTheSizeWithStretchedAnchorsAdjustsTheDelta) {
    GameObject* root = MakeCanvas("c")->gameObject();
    RectTransform* strip = MakeStretch(root, "strip");
    Layout();
    strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_FLOAT_EQ(strip->sizeDelta.y, 300 - 720);
    Layout();
    EXPECT_NEAR(strip->screenRect().height, 300, 0.01f);
}

TEST_F(RectTransformTest, AnObjectWithoutARectangleFillsItsParent) {
    GameObject* root = MakeCanvas("c")->gameObject();
    RectTransform* panel = MakeRect(root, "panel", {0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject* plain = Make("plain");
    plain->transform().SetParent(&panel->transform());
    RectTransform* inner = MakeStretch(plain, "inner");
    Layout();
    ExpectRect(inner->screenRect(), panel->screenRect());
}

TEST_F(RectTransformTest, ASafeAreaOutsideTheScreenIsCutToIt) {
    UiScreen::SetSize(800, 600);
    UiScreen::SetSafeArea({-50, 10, 1000, 1000});
    EXPECT_EQ(UiScreen::safeArea(), Rect(0, 10, 800, 590));
}

}  // namespace
