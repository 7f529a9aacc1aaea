// The interface drawn by the GL renderer over the 3D view: rectangles where the layout puts them,
// sprites upright with their borders unstretched, fills cut to their amount, glyphs from the atlas
// (uploaded again when new glyphs arrive), scroll content kept inside its viewport, and a resized
// window laying the interface out on its new size.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiDrawList.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "support/ScreenTest.h"
#include "support/TestMenu.h"

namespace {

constexpr int kW = 640, kH = 360;
const Color kBackground{0.5f, 0.5f, 0.5f, 1};

class UiRenderTest : public ScreenTest {
protected:
    UiRenderTest() : ScreenTest(kW, kH) {}
    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* camera = Make("camera");
        camera->tag = "MainCamera";
        Camera* c = camera->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
    }

    // A canvas whose units are screen pixels.
    GameObject* PixelCanvas() {
        GameObject* go = Make("canvas");
        go->AddComponent<Canvas>()->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        return go;
    }
    // A rectangle of `size` pixels whose top-left corner is at `topLeft` on the screen.
    RectTransform* Place(GameObject* parent, Vector2 topLeft, Vector2 size) {
        GameObject* go = Make("rect");
        go->transform().SetParent(&parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = {topLeft.x, -topLeft.y};
        rt->sizeDelta = size;
        return rt;
    }
    // Where the layout put a graphic this frame (screen pixels, y down).
    Rect RectOf(const Graphic* g) {
        for (const UiDrawList::Quad& q : UiDrawList::Build(engine().scenes()).quads)
            if (q.image == g || q.text == g) return q.rect;
        ADD_FAILURE() << "the graphic is not drawn";
        return {};
    }
    // Pixels of the last frame passing `test`, inside the rectangle (or, with outside, not in it).
    int Count(const Rect& r, const std::function<bool(const Color&)>& test, bool outside = false) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool in = r.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                if (in != outside && test(screen().PixelAt(x, y))) ++n;
            }
        return n;
    }
    Color At(float x, float y) { return screen().PixelAt(static_cast<int>(x), static_cast<int>(y)); }
    static bool Bright(const Color& c) { return Luma(c) > 0.75f; }
};

TEST_F(UiRenderTest, TheMenuPanelButtonsAndTitleAreDrawnWhereTheLayoutPutsThem) {
    TestMenu menu = TestMenu::Build(scene());
    Step();
    Rect panel = RectOf(menu.panel), title = RectOf(menu.title);
    Rect play = RectOf(menu.play->gameObject()->GetComponent<Image>());
    Rect settings = RectOf(menu.settings->gameObject()->GetComponent<Image>());
    // 640 x 360 is half the menu's reference size.
    EXPECT_NEAR(panel.width, TestMenu::kPanelWidth / 2, 0.01f);
    EXPECT_NEAR(panel.x, (kW - panel.width) / 2, 0.01f);

    // Outside the panel the grey room shows through the dimming; inside, the panel darkens it further.
    float dimmed = Luma(At(panel.x - 8, panel.y + 40));
    float inside = Luma(At(panel.x + 20, panel.yMax() - 12));
    EXPECT_NEAR(dimmed, 0.5f * 0.65f, 0.02f);
    EXPECT_LT(inside, dimmed * 0.5f);
    // Its thin light border runs along its edge, between its rounded corners.
    EXPECT_GT(Luma(At(panel.x + 0.5f, panel.y + panel.height / 2)), dimmed + 0.1f);
    // Rounded: the very corner pixel is not the panel's.
    EXPECT_NEAR(Luma(At(panel.x + 0.5f, panel.y + 0.5f)), dimmed, 0.03f);

    // The accent button is dim red, the other grey.
    Color red = At(play.x + 10, play.y + play.height / 2), grey = At(settings.x + 10, settings.y + settings.height / 2);
    EXPECT_GT(red.r, 2.5f * red.g);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_GT(grey.r, inside);

    // The title's glyphs are drawn inside its rectangle, and nothing as bright outside the labels.
    EXPECT_GT(Count(title, Bright), 100);
    Rect labels[] = {title, RectOf(menu.play->gameObject()->GetComponentInChildren<Text>()),
                     RectOf(menu.settings->gameObject()->GetComponentInChildren<Text>()), RectOf(menu.coins)};
    int strays = Count({0, 0, 0, 0}, [&](const Color& c) { return Bright(c); }, true);
    for (const Rect& r : labels) strays -= Count(Rect(r.x - 1, r.y - 1, r.width + 2, r.height + 2), Bright);
    EXPECT_EQ(strays, 0);
}

TEST_F(UiRenderTest, FillsCutTheImageToTheirAmount) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 lit, dark;  // points of the unit rectangle (0, 0 top-left) inside and outside the fill
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {"radial from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {"radial from the right, anticlockwise", Image::FillMethod::Radial360, 1, false, 0.25f, {0.75f, 0.25f}, {0.75f, 0.75f}},
        {"radial three quarters from the left", Image::FillMethod::Radial360, 3, true, 0.75f, {0.75f, 0.75f}, {0.25f, 0.75f}},
    };
    GameObject* canvas = PixelCanvas();
    const Rect r(200, 80, 240, 160);
    Image* image = Place(canvas, {r.x, r.y}, {r.width, r.height})->gameObject()->AddComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Step();
        float covered = static_cast<float>(Count(r, Bright)) / (r.width * r.height);
        EXPECT_NEAR(covered, c.amount, 0.01f);
        EXPECT_TRUE(Bright(At(r.x + c.lit.x * r.width, r.y + c.lit.y * r.height)));
        EXPECT_FALSE(Bright(At(r.x + c.dark.x * r.width, r.y + c.dark.y * r.height)));
        EXPECT_EQ(Count(r, Bright, true), 0);
    }
}

TEST_F(UiRenderTest, SpritesAreUprightTintedAndKeepTheirBordersUnstretched) {
    // 2 x 2: a red top row over a blue bottom row.
    TextureLibrary::Register("test_upright", 2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    // 8 x 8 with a 2-texel white frame around a black middle, sliced at the frame.
    std::vector<uint8_t> framed(8 * 8 * 4, 255);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) framed[(y * 8 + x) * 4] = framed[(y * 8 + x) * 4 + 1] = framed[(y * 8 + x) * 4 + 2] = 0;
    TextureLibrary::Register("test_framed", 8, 8, framed, false, 2);

    GameObject* canvas = PixelCanvas();
    Image* upright = Place(canvas, {20, 20}, {100, 100})->gameObject()->AddComponent<Image>();
    upright->sprite = "test_upright";
    upright->color = Color(1, 1, 1, 1);
    Image* tinted = Place(canvas, {140, 20}, {100, 100})->gameObject()->AddComponent<Image>();
    tinted->sprite = "test_upright";
    tinted->color = Color(0.5f, 1, 1, 1);
    Image* framedImage = Place(canvas, {300, 20}, {300, 200})->gameObject()->AddComponent<Image>();
    framedImage->sprite = "test_framed";
    Step();

    Color top = At(70, 30), bottom = At(70, 110);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
    EXPECT_NEAR(At(190, 30).r, 0.5f, 0.02f);

    // The frame stays two pixels wide on a rectangle many times the picture's size (stretched, it
    // would be a quarter of it: 75 and 50 pixels).
    EXPECT_GT(Luma(At(300.5f, 120)), 0.9f);
    EXPECT_GT(Luma(At(450, 20.5f)), 0.9f);
    EXPECT_LT(Luma(At(345, 120)), 0.1f);
    EXPECT_LT(Luma(At(450, 62)), 0.1f);
    EXPECT_GT(Luma(At(599.5f, 219.5f)), 0.9f);
}

TEST_F(UiRenderTest, NewGlyphsReachTheScreenWhenTheAtlasGrows) {
    GameObject* canvas = PixelCanvas();
    RectTransform* rt = Place(canvas, {20, 20}, {600, 80});
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "i";
    Step();
    Rect box = RectOf(label);
    int before = Count(box, Bright);
    EXPECT_GT(before, 0);

    // Letters never drawn before go into the atlas after its first upload.
    label->text = "WMQ&%@";
    Step();
    EXPECT_GT(Count(box, Bright), 10 * before);
    label->color = Color(1, 0, 0, 1);
    Step();
    EXPECT_EQ(Count(box, Bright), 0);
    EXPECT_GT(Count(box, [](const Color& c) { return c.r > 0.9f && c.g < 0.1f; }), 10 * before);
}

TEST_F(UiRenderTest, ScrollContentIsNotDrawnOutsideItsViewport) {
    GameObject* canvas = PixelCanvas();
    const Rect view(100, 100, 200, 100);
    RectTransform* viewport = Place(canvas, {view.x, view.y}, {view.width, view.height});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    // Content taller and wider than the viewport, above its top-left corner.
    RectTransform* content = Place(viewport->gameObject(), {-50, -60}, {400, 400});
    content->gameObject()->AddComponent<Image>();
    RectTransform* row = Place(content->gameObject(), {0, 0}, {400, 30});
    Text* words = row->gameObject()->AddComponent<Text>();
    words->fontSize = 28;
    words->text = "Sister Agatha keeps the keys";
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Step();

    EXPECT_EQ(Count(view, Bright), static_cast<int>(view.width * view.height));
    EXPECT_EQ(Count(view, Bright, true), 0);
    EXPECT_NEAR(Luma(At(view.x - 1, view.y - 1)), kBackground.r, 0.01f);
    EXPECT_NEAR(Luma(At(view.xMax(), view.yMax())), kBackground.r, 0.01f);
}

TEST_F(UiRenderTest, AResizedWindowLaysTheInterfaceOutOnItsNewSize) {
    UiScreen::SetSafeArea({0, 20, kW, kH - 20});
    SDL_SetWindowSize(runtime().window()->sdlWindow(), 400, 300);
    Step();
    if (screen().width() == kW) GTEST_SKIP() << "this video driver keeps the drawing area's size";
    EXPECT_EQ(UiScreen::width(), static_cast<float>(screen().width()));
    EXPECT_EQ(UiScreen::height(), static_cast<float>(screen().height()));
    EXPECT_EQ(UiScreen::safeArea(), Rect(0, 0, UiScreen::width(), UiScreen::height()));

    GameObject* canvas = PixelCanvas();
    RectTransform* full = Place(canvas, {0, 0}, {0, 0});
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    Image* image = full->gameObject()->AddComponent<Image>();
    Step();
    EXPECT_EQ(RectOf(image), Rect(0, 0, UiScreen::width(), UiScreen::height()));
    EXPECT_GT(Luma(screen().PixelAt(screen().width() - 1, screen().height() - 1)), 0.99f);
}

// Presses go over the layout the last frame drew, unless objects were freed since: then over a fresh
// one, so that a button destroyed at once between two frames is not pressed through a stale entry.
TEST_F(UiRenderTest, APressAfterAnObjectWasFreedGoesToWhatIsThereNow) {
    GameObject* canvas = PixelCanvas();
    canvas->AddComponent<EventSystem>();
    int under = 0, over = 0;
    RectTransform* below = Place(canvas, {100, 100}, {200, 100});
    below->gameObject()->AddComponent<Image>();
    below->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++under; });
    RectTransform* above = Place(canvas, {100, 100}, {200, 100});
    above->gameObject()->AddComponent<Image>();
    above->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++over; });
    InputDriver driver(runtime().input());
    auto click = [&] {
        const Vector2 at{200, 150};
        driver.PressMouse(MouseButton::Left, at);
        Step();
        driver.ReleaseMouse(MouseButton::Left, at);
        Step();
    };
    Step();
    click();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    engine().DestroyImmediate(above->gameObject());
    click();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
}

}  // namespace
