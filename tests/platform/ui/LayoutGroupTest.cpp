// Layout groups place their children; a content-size fitter sizes an object to its content.
#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

// Checks where layout groups put their children and how a content-size fitter resizes its own
// object. The fixture makes a fixed 400 x 200 panel; a test adds a group to it, fills it with
// Children, runs Layout and compares rectangles through InPanel. Screen rectangles are results of
// the layout pass, so Layout has to run again after each change to a setting, a size or a child's
// active state.
class LayoutGroupTest : public UiFixture {
protected:
    LayoutGroupTest() {
        root = MakeCanvas("c")->gameObject();
        // A 400 x 200 panel whose top-left corner is at the screen's (100, 100).
        panel = MakeRect(root, "panel", {0, 1}, {100, -100}, {400, 200}, {0, 1});
    }
    // The children all start stacked on the panel's centre, so any spread between them afterwards
    // is the group's work.
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) out.push_back(MakeRect(panel->gameObject(), "child", {0.5f, 0.5f}, {}, size));
        return out;
    }
    void Layout() { UiLayout::Run(engine().scenes()); }
    // Rectangles relative to the panel's top-left corner, in pixels (the canvas is 1:1).
    Rect InPanel(const RectTransform* rt) const {
        const Rect& r = rt->screenRect();
        return {r.x - 100, r.y - 100, r.width, r.height};
    }
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.width, want.width, 0.01f);
        EXPECT_NEAR(got.height, want.height, 0.01f);
    }
    GameObject* root;
    RectTransform* panel;
};

TEST_F(LayoutGroupTest, AHorizontalRowKeepsSizesAndSitsByItsAlignment) {
    auto* row = Add<HorizontalLayoutGroup>(panel);
    // The order is left, right, top, bottom: 10 + 10 leaves 380 of the width, 20 + 0 leaves 180 of
    // the height.
    row->padding = {10, 10, 20, 0};
    row->spacing = 5;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    auto kids = Children(3, {50, 40});
    // An inactive child must take no room. If it were counted, the row would be 215 wide and start
    // at x 92.5 instead of 120.
    MakeRect(panel->gameObject(), "hidden", {0.5f, 0.5f}, {}, {50, 40})->gameObject()->SetActive(false);
    Layout();
    // Three of 50 and two gaps of 5: 160 wide, centred in the inner 380 from x 10; inner height
    // 180 from y 20.
    float x0 = 10 + (380 - 160) / 2.0f, y = 20 + (180 - 40) / 2.0f;
    // Each step is a width of 50 plus a gap of 5, giving x 120, 175 and 230, all at y 90.
    for (int i = 0; i < 3; ++i) ExpectRect(InPanel(kids[static_cast<size_t>(i)]), {x0 + 55.0f * static_cast<float>(i), y, 50, 40});
}

TEST_F(LayoutGroupTest, ControlledAndExpandedChildrenShareTheSpace) {
    // Force-expand is not set here: the test relies on its being on by default, which is what
    // stretches the children from 50 to 195.
    auto* row = Add<HorizontalLayoutGroup>(panel);
    row->spacing = 10;
    row->childControlWidth = row->childControlHeight = true;
    auto kids = Children(2, {50, 40});
    Layout();
    // 400 less one gap, in two; full height.
    ExpectRect(InPanel(kids[0]), {0, 0, 195, 200});
    ExpectRect(InPanel(kids[1]), {205, 0, 195, 200});

    // Not controlled but expanded: each child keeps its size, in a slot of its share.
    row->childControlWidth = row->childControlHeight = false;
    row->childAlignment = TextAnchor::UpperLeft;
    for (RectTransform* k : kids) k->sizeDelta = {50, 40};  // a controlled size stays until changed
    Layout();
    ExpectRect(InPanel(kids[0]), {0, 0, 50, 40});
    // The slots are still 195 wide, so the second starts at 195 + 10 = 205 although the first
    // child fills only 50 of its own.
    ExpectRect(InPanel(kids[1]), {205, 0, 50, 40});
}

TEST_F(LayoutGroupTest, AVerticalColumnStacksDownward) {
    auto* column = Add<VerticalLayoutGroup>(panel);
    column->padding = {0, 0, 10, 0};
    column->spacing = 4;
    column->childForceExpandHeight = false;
    column->childControlWidth = true;
    auto kids = Children(3, {50, 30});
    Layout();
    // Rows step by 30 + 4, giving y 10, 44 and 78. The width of 400 comes from the controlled,
    // expanded width, not from the children's 50.
    for (int i = 0; i < 3; ++i) ExpectRect(InPanel(kids[static_cast<size_t>(i)]), {0, 10 + 34.0f * static_cast<float>(i), 400, 30});
}

TEST_F(LayoutGroupTest, AStepCalledAloneSeesChildrenAddedSinceThePass) {
    auto* column = Add<VerticalLayoutGroup>(panel);
    column->childForceExpandHeight = false;
    Children(1, {50, 30});
    Layout();
    RectTransform* late = MakeRect(panel->gameObject(), "late", {0.5f, 0.5f}, {}, {50, 30});
    column->SetLayoutVertical();
    // The offset is measured from the panel's top edge, so the group must have re-anchored the
    // child: from the centre anchor it was made with, the same spot would be 100 - 45 = 55.
    EXPECT_EQ(late->anchoredPosition.y, -30 - 15);  // below the first, its centre 45 down
}

TEST_F(LayoutGroupTest, AGridFillsRowsByWidthOrByAFixedColumnCount) {
    auto* grid = Add<GridLayoutGroup>(panel);
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    // Their own 10 x 10 size is given up for the cell size.
    auto kids = Children(5, {10, 10});
    Layout();
    // 400 wide takes three columns of 100 with gaps of 20 (340).
    EXPECT_EQ(grid->Columns(5), 3);
    // A fourth column would need 460, so the third child ends the first row at x 2 * 120 and the
    // fourth starts the next at y 50 + 10.
    ExpectRect(InPanel(kids[2]), {240, 0, 100, 50});
    ExpectRect(InPanel(kids[3]), {0, 60, 100, 50});

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    Layout();
    // Two columns (220 wide) centred: from x 90.
    ExpectRect(InPanel(kids[1]), {210, 0, 100, 50});
    // The fifth child is alone in the third row, yet starts at x 90 like the full rows: the block
    // of columns is centred, not each row.
    ExpectRect(InPanel(kids[4]), {90, 120, 100, 50});
    // Five children in two columns make three rows: 2 * 100 + 20 wide, 3 * 50 + 2 * 10 high.
    EXPECT_EQ(grid->PreferredSize(), Vector2(220, 170));
}

TEST_F(LayoutGroupTest, AFitterSizesAColumnToItsChildren) {
    auto* column = Add<VerticalLayoutGroup>(panel);
    column->padding = {5, 5, 5, 5};
    column->spacing = 10;
    column->childForceExpandHeight = false;
    auto* fitter = Add<ContentSizeFitter>(panel);
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto kids = Children(3, {80, 30});
    Layout();
    EXPECT_NEAR(panel->screenRect().height, 5 + 30 * 3 + 10 * 2 + 5, 0.01f);
    EXPECT_NEAR(panel->screenRect().width, 400, 0.01f);  // the width is not fitted
    kids[2]->gameObject()->SetActive(false);
    Layout();
    // Hiding a child takes away its 30 and one gap of 10, so the height drops from 120 to 80.
    EXPECT_NEAR(panel->screenRect().height, 5 + 30 * 2 + 10 + 5, 0.01f);
}

TEST_F(LayoutGroupTest, AFitterSizesALabelToItsText) {
    RectTransform* label = MakeRect(root, "label", {0, 1}, {0, 0}, {10, 10}, {0, 1});
    Text* text = Add<Text>(label);
    text->text = "Play";
    text->fontSize = 20;
    auto* fitter = Add<ContentSizeFitter>(label);
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Layout();
    float oneWord = label->size().x;
    // The label was made 10 x 10, so a larger size can only come from its text.
    EXPECT_GT(oneWord, 20);
    EXPECT_GT(label->size().y, 20);
    text->text = "Play again";
    Layout();
    EXPECT_GT(label->size().x, oneWord * 2);
}

}  // namespace
