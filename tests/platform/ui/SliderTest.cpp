// Sliders follow the pointer along their track.
#include "platform/ui/Slider.h"

#include "UiFixture.h"

namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        GameObject* root = MakeCanvas("c")->gameObject();
        // A track 400 wide from x 440 to 840, centred vertically.
        RectTransform* rt = MakeRect(root, "music", {0.5f, 0.5f}, {}, {400, 40});
        Add<Image>(rt);
        slider = Add<Slider>(rt);
        fill = MakeStretch(rt->gameObject(), "fill");
        slider->fillRect = fill;
    }
    Slider* slider;
    RectTransform* fill;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    slider->minValue = 0;
    slider->maxValue = 20;
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    Click({540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 5);
    Drag({540, 360}, {1000, 360});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    Drag({830, 360}, {640, 380});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(changes.back(), 10);

    slider->interactable = false;
    Click({440, 360});
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(SliderTest, AVerticalSliderRunsFromTheBottom) {
    slider->direction = Slider::Direction::BottomToTop;
    slider->gameObject()->GetComponent<RectTransform>()->sizeDelta = {40, 400};
    Step();
    Click({640, 460});  // a quarter of the way up from 560
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

}  // namespace
