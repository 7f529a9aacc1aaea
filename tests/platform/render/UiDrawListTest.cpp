// What the window draws of the interface: images of enabled canvases, by sorting order, with the
// opacity of their canvas groups.
#include "platform/render/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "support/TestWorld.h"

namespace {

// Builds small object trees in a test world and checks the draw list made from them: which images
// and labels appear, in what order, and with what colour, rectangle and clip. The helpers hang
// objects under a parent and reduce the collected quads to image pointers, so that order can be
// compared as a plain list. Collect and Build read the scenes at each call, so a test changes a
// component and asks again without running a frame. Labels come out as quads that point into a
// glyph list shared by the whole draw list.
class UiDrawListTest : public TestWorld {
protected:
    // Children made one after another become siblings in that order, which the hierarchy order
    // test relies on.
    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = Make(name);
        go->transform().SetParent(&parent->transform());
        return go;
    }
    Image* MakeImage(GameObject* parent, const std::string& name, Color c) {
        Image* img = Child(parent, name)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    std::vector<const Image*> Drawn() {
        std::vector<const Image*> out;
        for (auto& q : UiDrawList::Collect(engine().scenes())) out.push_back(q.image);
        return out;
    }
};

TEST_F(UiDrawListTest, CanvasesDrawBySortingOrderAndImagesInHierarchyOrder) {
    GameObject* top = Make("fade");
    // Made first yet expected last: its order of 10 outweighs creation, as the other canvas keeps
    // the lower default.
    top->AddComponent<Canvas>()->sortingOrder = 10;
    Image* fade = MakeImage(top, "background", Color::black());
    GameObject* hud = Make("hud");
    hud->AddComponent<Canvas>();
    Image* bar = MakeImage(hud, "bar", Color::white());
    // A child of bar, so it comes right after bar and before bar's next sibling: the walk goes
    // down before it goes on.
    Image* icon = MakeImage(bar->gameObject(), "icon", Color::white());
    Image* label = MakeImage(hud, "label", Color::white());

    EXPECT_EQ(Drawn(), (std::vector<const Image*>{bar, icon, label, fade}));
}

TEST_F(UiDrawListTest, DisabledOrHiddenCanvasesAndImagesAreNotDrawn) {
    GameObject* off = Make("off");
    // The image below this canvas is itself enabled and opaque, so only the canvas can keep it
    // out.
    off->AddComponent<Canvas>()->SetEnabled(false);
    MakeImage(off, "a", Color::white());
    GameObject* on = Make("on");
    on->AddComponent<Canvas>();
    Image* shown = MakeImage(on, "shown", Color::white());
    MakeImage(on, "disabled", Color::white())->SetEnabled(false);
    MakeImage(on, "hidden", Color::white())->gameObject()->SetActive(false);
    // With an alpha of zero no quad is made at all, rather than an invisible one.
    MakeImage(on, "transparent", Color(1, 1, 1, 0));

    EXPECT_EQ(Drawn(), (std::vector<const Image*>{shown}));
}

TEST_F(UiDrawListTest, ImagesOfANestedCanvasBelongToItOnly) {
    GameObject* outer = Make("outer");
    outer->AddComponent<Canvas>();
    GameObject* inner = Child(outer, "inner");
    Canvas* innerCanvas = inner->AddComponent<Canvas>();
    innerCanvas->sortingOrder = 5;
    Image* a = MakeImage(outer, "a", Color::white());
    Image* b = MakeImage(inner, "b", Color::white());
    // The inner object was attached before a, so hierarchy order alone would give b first; its
    // canvas's order of 5 puts b last. Each image appears once, not again under the outer canvas.
    EXPECT_EQ(Drawn(), (std::vector<const Image*>{a, b}));
    // With its own canvas off, b does not fall back to the outer one.
    innerCanvas->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<const Image*>{a}));
}

TEST_F(UiDrawListTest, AlphaIsTheImageAlphaTimesEveryCanvasGroupAbove) {
    GameObject* root = Make("root");
    // Sits above the canvas object and still counts, as does the group on the image's own object
    // further down.
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* canvasObject = Child(root, "canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* content = Child(canvasObject, "content");
    CanvasGroup* contentGroup = content->AddComponent<CanvasGroup>();
    contentGroup->alpha = 0.5f;
    Image* img = MakeImage(content, "img", Color(1, 0, 0, 0.8f));
    img->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    auto quads = UiDrawList::Collect(engine().scenes());
    ASSERT_EQ(quads.size(), 1u);
    // 0.8 * 0.5 * 0.5 * 0.5 = 0.1. Red stays at 1, so the colour is not multiplied by the alpha.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.1f);
    EXPECT_FLOAT_EQ(quads[0].color.r, 1.0f);

    // A disabled group drops out of the product instead of hiding its content: 0.8 * 0.5 * 0.5 =
    // 0.2.
    contentGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(UiDrawList::Collect(engine().scenes())[0].color.a, 0.2f);
    contentGroup->SetEnabled(true);
    contentGroup->alpha = 0;
    EXPECT_TRUE(UiDrawList::Collect(engine().scenes()).empty());
}

TEST_F(UiDrawListTest, PersistentCanvasesAreDrawnToo) {
    GameObject* fade = Make("TransitionManager");
    fade->AddComponent<Canvas>()->sortingOrder = 100;
    Image* img = MakeImage(fade, "background", Color::black());
    // From here the canvas is persistent, yet it is sorted together with the scene's canvases: 100
    // puts it after the menu, although it was made first.
    engine().scenes().DontDestroyOnLoad(fade);
    GameObject* menu = Make("menu");
    menu->AddComponent<Canvas>();
    Image* button = MakeImage(menu, "button", Color::white());
    EXPECT_EQ(Drawn(), (std::vector<const Image*>{button, img}));
}

TEST_F(UiDrawListTest, QuadsCarryTheirScreenRectangleFillAndSprite) {
    UiScreen::SetSize(1920, 1080);  // 1.5 pixels a unit
    GameObject* hud = Make("hud");
    hud->AddComponent<Canvas>();
    Image* bar = MakeImage(hud, "timer", Color(1, 0, 0, 1));
    auto* rt = bar->gameObject()->AddComponent<RectTransform>();
    // Anchor and pivot are both the top-left corner with y pointing up, so the position (10, -20)
    // means 10 units right and 20 down.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {10, -20};
    rt->sizeDelta = {200, 30};
    bar->sprite = "ui/bar.svg";
    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillAmount = 0.25f;
    bar->fillOrigin = 2;
    // Multiplied into the colour channel by channel, alpha included: (1, 0, 0, 1) becomes (0.5, 0,
    // 0, 0.5).
    bar->lookTint = Color(0.5f, 0.5f, 0.5f, 0.5f);

    UiDrawList list = UiDrawList::Build(engine().scenes());
    ASSERT_EQ(list.quads.size(), 1u);
    const UiDrawList::Quad& q = list.quads[0];
    EXPECT_EQ(q.kind, UiDrawList::Kind::Image);
    // Units times 1.5, with y now counted down from the top: 10, 20, 200 and 30 become 15, 30, 300
    // and 45.
    EXPECT_EQ(q.rect, Rect(15, 30, 300, 45));
    EXPECT_EQ(q.sprite, "ui/bar.svg");
    EXPECT_EQ(q.fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(q.fillAmount, 0.25f);
    EXPECT_EQ(q.fillOrigin, 2);
    EXPECT_EQ(q.color, Color(0.5f, 0, 0, 0.5f));
    EXPECT_FALSE(q.clipped);

    bar->fillAmount = 0;  // an empty bar draws nothing
    EXPECT_TRUE(UiDrawList::Build(engine().scenes()).quads.empty());
}

TEST_F(UiDrawListTest, LabelsAreRunsOfGlyphsFromTheAtlas) {
    GameObject* hud = Make("hud");
    hud->AddComponent<Canvas>();
    Image* panel = MakeImage(hud, "panel", Color::black());
    GameObject* labelObject = Child(panel->gameObject(), "label");
    Text* label = labelObject->AddComponent<Text>();
    label->text = "<color=#FFD700>12</color> coins";
    label->fontSize = 24;
    label->color = Color(1, 1, 1, 0.5f);

    UiDrawList list = UiDrawList::Build(engine().scenes());
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].image, panel);  // the panel under its label
    const UiDrawList::Quad& q = list.quads[1];
    ASSERT_EQ(q.kind, UiDrawList::Kind::Text);
    EXPECT_EQ(q.text, label);
    EXPECT_EQ(q.glyphCount, 7);  // "12coins": spaces draw nothing
    ASSERT_EQ(list.atlas, &GlyphAtlas::Shared());
    // Starts below zero so that a first glyph at x = 0 passes; after it, each glyph must begin
    // further right than the one before.
    float lastX = -1;
    for (int i = q.firstGlyph; i < q.firstGlyph + q.glyphCount; ++i) {
        const UiDrawList::Glyph& g = list.glyphs[static_cast<size_t>(i)];
        EXPECT_GT(g.rect.x, lastX);
        lastX = g.rect.x;
        // One atlas texel covers one screen pixel across, so the glyph is not stretched.
        EXPECT_EQ(g.rect.width, static_cast<float>(g.atlasWidth));
        // These two bounds are asserted because the loop below reads the atlas by raw index, one
        // value per texel.
        ASSERT_LE(g.atlasX + g.atlasWidth, list.atlas->width());
        ASSERT_LE(g.atlasY + g.atlasHeight, list.atlas->height());
        // The glyph's bitmap is in the atlas: some of its texels are covered.
        int covered = 0;
        for (int y = 0; y < g.atlasHeight; ++y)
            for (int x = 0; x < g.atlasWidth; ++x)
                covered += list.atlas->pixels()[static_cast<size_t>((g.atlasY + y) * list.atlas->width() + g.atlasX + x)] > 0;
        EXPECT_GT(covered, 0);
    }
    const UiDrawList::Glyph& digit = list.glyphs[static_cast<size_t>(q.firstGlyph)];
    EXPECT_NEAR(digit.color.r, 1, 1e-4f);
    // The tag's green is hex D7, which is 215. The tag replaces the label's colour but not its
    // opacity, so alpha stays at 0.5.
    EXPECT_NEAR(digit.color.g, 215.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(digit.color.a, 0.5f, 1e-4f);
    // Two glyphs on is the "c" of "coins", the first after the closing tag, back in the label's
    // own colour.
    EXPECT_EQ(list.glyphs[static_cast<size_t>(q.firstGlyph + 2)].color, Color(1, 1, 1, 0.5f));
}

TEST_F(UiDrawListTest, AScrollViewsContentIsClippedToItsViewport) {
    GameObject* menu = Make("menu");
    menu->AddComponent<Canvas>();
    GameObject* view = Child(menu, "view");
    auto* viewRect = view->AddComponent<RectTransform>();
    viewRect->sizeDelta = {400, 300};
    // No viewport or content is assigned, so the clip comes from the scroll view's own rectangle
    // and applies to the row as its child.
    view->AddComponent<ScrollRect>();
    Image* row = MakeImage(view, "row", Color::white());
    row->gameObject()->AddComponent<RectTransform>()->sizeDelta = {400, 1000};

    auto quads = UiDrawList::Build(engine().scenes()).quads;
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0].clipped);
    // The view is centred on a 1280 x 720 screen at one pixel a unit: (1280 - 400) / 2 = 440 and
    // (720 - 300) / 2 = 210.
    EXPECT_EQ(quads[0].clip, Rect(440, 210, 400, 300));
    // The rectangle keeps its full height; the clip travels beside it and the quad is not cut
    // here.
    EXPECT_EQ(quads[0].rect.height, 1000);
}

}  // namespace
