// What the window draws of the interface: images of enabled canvases, by sorting order, with the
// opacity of their canvas groups.
#include "platform/render/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {

class UiDrawListTest : public TestWorld {
protected:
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
    top->AddComponent<Canvas>()->sortingOrder = 10;
    Image* fade = MakeImage(top, "background", Color::black());
    GameObject* hud = Make("hud");
    hud->AddComponent<Canvas>();
    Image* bar = MakeImage(hud, "bar", Color::white());
    Image* icon = MakeImage(bar->gameObject(), "icon", Color::white());
    Image* label = MakeImage(hud, "label", Color::white());

    EXPECT_EQ(Drawn(), (std::vector<const Image*>{bar, icon, label, fade}));
}

TEST_F(UiDrawListTest, DisabledOrHiddenCanvasesAndImagesAreNotDrawn) {
    GameObject* off = Make("off");
    off->AddComponent<Canvas>()->SetEnabled(false);
    MakeImage(off, "a", Color::white());
    GameObject* on = Make("on");
    on->AddComponent<Canvas>();
    Image* shown = MakeImage(on, "shown", Color::white());
    MakeImage(on, "disabled", Color::white())->SetEnabled(false);
    MakeImage(on, "hidden", Color::white())->gameObject()->SetActive(false);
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
    EXPECT_EQ(Drawn(), (std::vector<const Image*>{a, b}));
    innerCanvas->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<const Image*>{a}));
}

TEST_F(UiDrawListTest, AlphaIsTheImageAlphaTimesEveryCanvasGroupAbove) {
    GameObject* root = Make("root");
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
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.1f);
    EXPECT_FLOAT_EQ(quads[0].color.r, 1.0f);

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
    engine().scenes().DontDestroyOnLoad(fade);
    GameObject* menu = Make("menu");
    menu->AddComponent<Canvas>();
    Image* button = MakeImage(menu, "button", Color::white());
    EXPECT_EQ(Drawn(), (std::vector<const Image*>{button, img}));
}

}  // namespace
