// Buttons: clicks, handlers added and removed at run time, and their looks.
#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        GameObject* root = MakeCanvas("c")->gameObject();
        RectTransform* rt = MakeRect(root, "play", {0.5f, 0.5f}, {}, {200, 100});
        image = Add<Image>(rt);
        button = Add<Button>(rt);
    }
    Image* image;
    Button* button;
    const Vector2 centre{640, 360};
};

TEST_F(ButtonTest, HandlersAddedAndRemovedAtRunTime) {
    std::vector<std::string> calls;
    int first = button->onClick.Subscribe([&] { calls.push_back("first"); });
    int second = 0;
    // The second handler takes itself off and adds a third during the click; the third first
    // runs at the next click.
    second = button->onClick.Subscribe([&] {
        calls.push_back("second");
        button->onClick.Unsubscribe(second);
        button->onClick.Subscribe([&] { calls.push_back("third"); });
    });
    Click(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    button->onClick.Unsubscribe(first);
    Click(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST_F(ButtonTest, NormalPressedAndDisabledLooks) {
    button->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->disabledColor = Color(1, 1, 1, 0.5f);
    Step();
    EXPECT_EQ(image->lookTint, Color::white());
    driver().PressMouse(MouseButton::Left, centre);
    Step();
    EXPECT_EQ(image->lookTint, Color(0.5f, 0.5f, 0.5f, 1));
    driver().ReleaseMouse(MouseButton::Left, centre);
    Step();
    EXPECT_EQ(image->lookTint, Color::white());

    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    button->interactable = false;
    Click(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->lookTint, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(image->color, Color::white());  // the game's own colour is untouched

    // A canvas group that turns controls off does the same.
    button->interactable = true;
    button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Click(centre);
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->lookTint, Color(1, 1, 1, 0.5f));
}

TEST_F(ButtonTest, SpriteSwapShowsThePressedPictureAndGivesTheOwnBack) {
    button->transition = Selectable::Transition::SpriteSwap;
    button->pressedSprite = "ui/play_pressed.svg";
    image->sprite = "ui/play.svg";
    driver().PressMouse(MouseButton::Left, centre);
    Step();
    EXPECT_EQ(image->sprite, "ui/play_pressed.svg");
    driver().ReleaseMouse(MouseButton::Left, centre);
    Step();
    EXPECT_EQ(image->sprite, "ui/play.svg");
}

}  // namespace
