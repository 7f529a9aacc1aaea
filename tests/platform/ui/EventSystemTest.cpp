// The event system sends pointer events to the topmost receiver under the pointer.
#include "platform/ui/EventSystem.h"

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"

namespace {

// Writes down what it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> got;
    Vector2 lastPosition;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, PointerEventData& e) {
        if (got.empty() || got.back() != what) got.push_back(what);  // runs of drags count once
        lastPosition = e.position;
    }
};

using Events = std::vector<std::string>;

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() { root = MakeCanvas("menu")->gameObject(); }
    // A 200 x 100 button centred on the screen's (640, 360), counting its clicks.
    Button* MakeButton(GameObject* parent, const std::string& name, int* clicks) {
        RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {}, {200, 100});
        Add<Image>(rt);
        Button* b = Add<Button>(rt);
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    GameObject* root;
    const Vector2 centre{640, 360};
};

TEST_F(EventSystemTest, APressGoesToTheTopmostReceiver) {
    int below = 0, above = 0, overlay = 0;
    MakeButton(root, "below", &below);
    Button* top = MakeButton(root, "above", &above);  // later in the hierarchy: drawn over
    Click(centre);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    // A canvas made later but of a lower sorting order stays below; one of a higher order covers.
    GameObject* low = MakeCanvas("low", -5)->gameObject();
    MakeButton(low, "low button", &overlay);
    Click(centre);
    EXPECT_EQ(above, 2);
    EXPECT_EQ(overlay, 0);
    GameObject* high = MakeCanvas("high", 5)->gameObject();
    int popup = 0;
    MakeButton(high, "popup button", &popup);
    Click(centre);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(above, 2);

    // A graphic that does not block touches lets the press through to what is below it.
    high->SetActive(false);
    top->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Click(centre);
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, APressIsRoutedUpToTheNearestReceiverAndMissesElsewhere) {
    RectTransform* panel = MakeRect(root, "panel", {0.5f, 0.5f}, {}, {300, 300});
    auto* rec = Add<Recorder>(panel);
    RectTransform* icon = MakeRect(panel->gameObject(), "icon", {0.5f, 0.5f}, {}, {50, 50});
    Add<Image>(icon);  // the panel itself has no graphic: only its icon catches presses
    Click(centre);
    EXPECT_EQ(rec->got, (Events{"down", "up", "click"}));
    rec->got.clear();
    Click(centre + Vector2(100, 0));  // inside the panel, outside the icon
    EXPECT_TRUE(rec->got.empty());
}

TEST_F(EventSystemTest, ADragThatLeavesAButtonIsNoClick) {
    int clicks = 0;
    Button* b = MakeButton(root, "play", &clicks);
    Drag(centre, centre + Vector2(300, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPressed());
    // Wandering inside it still clicks.
    Drag(centre, centre + Vector2(40, 20));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndEndOnRelease) {
    RectTransform* area = MakeRect(root, "look area", {0.5f, 0.5f}, {}, {600, 400});
    Add<Image>(area);
    auto* rec = Add<Recorder>(area);
    driver().PressMouse(MouseButton::Left, centre);
    Step();
    driver().MoveMouse(centre + Vector2(5, 0));  // under the threshold of 10 pixels
    Step();
    EXPECT_EQ(rec->got, (Events{"down"}));
    driver().MoveMouse(centre + Vector2(30, 0));
    Step();
    driver().MoveMouse(centre + Vector2(60, 10));
    Step();
    driver().ReleaseMouse(MouseButton::Left, centre + Vector2(60, 10));
    Step();
    // The press and drag are the same object's: its click still comes.
    EXPECT_EQ(rec->got, (Events{"down", "begin", "drag", "up", "click", "end"}));
    EXPECT_EQ(rec->lastPosition, centre + Vector2(60, 10));
}

TEST_F(EventSystemTest, ADragTakenByAScrollViewCancelsTheButtonsClick) {
    RectTransform* view = MakeRect(root, "list", {0.5f, 0.5f}, {}, {400, 400});
    Add<Image>(view);
    auto* scroll = Add<ScrollRect>(view);
    RectTransform* content = MakeRect(view->gameObject(), "content", {0.5f, 1}, {}, {400, 1000}, {0.5f, 1});
    scroll->content = content;
    int clicks = 0;
    Button* b = MakeButton(content->gameObject(), "row", &clicks);
    b->gameObject()->GetComponent<RectTransform>()->anchorMin = {0.5f, 1};
    b->gameObject()->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    b->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, -200};  // at the view's centre
    Click(centre);
    EXPECT_EQ(clicks, 1);
    Drag(centre, centre + Vector2(0, -60));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(EventSystemTest, ADisabledGroupBlocksNothingBelowIt) {
    int below = 0, inGroup = 0;
    MakeButton(root, "below", &below);
    RectTransform* window = MakeStretch(root, "window");
    Add<Image>(window);  // a full-screen backdrop
    auto* group = Add<CanvasGroup>(window);
    MakeButton(window->gameObject(), "window button", &inGroup);

    // Showing, the window takes the press.
    Click(centre);
    EXPECT_EQ(inGroup, 1);
    EXPECT_EQ(below, 0);

    // Not interactable but still blocking: nothing is clicked, nothing below either.
    group->interactable = false;
    Click(centre);
    EXPECT_EQ(inGroup, 1);
    EXPECT_EQ(below, 0);

    // Faded out and switched off: presses reach the button below.
    group->alpha = 0;
    group->blocksRaycasts = false;
    Click(centre);
    EXPECT_EQ(inGroup, 1);
    EXPECT_EQ(below, 1);

    // Hidden altogether: the same.
    group->blocksRaycasts = true;
    window->gameObject()->SetActive(false);
    Click(centre);
    EXPECT_EQ(below, 2);
}

TEST_F(EventSystemTest, AReceiverDestroyedDuringAPressGetsNothingMore) {
    int clicks = 0;
    Button* b = MakeButton(root, "b", &clicks);
    driver().PressMouse(MouseButton::Left, centre);
    Step();
    Object::Destroy(b->gameObject());
    Step();
    driver().ReleaseMouse(MouseButton::Left, centre);
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, FingersArePointersToo) {
    int clicks = 0;
    MakeButton(root, "b", &clicks);
    // A tap within one frame, and a press held over two.
    driver().TouchDown(1, centre);
    driver().TouchUp(1, centre);
    Step();
    driver().TouchDown(2, centre);
    Step();
    EXPECT_EQ(clicks, 1);
    driver().TouchUp(2, centre + Vector2(3, 3));
    Step();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
