// Sliders follow the pointer along their track and hold a value inside their range.
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>
#include <vector>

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

// The interface's opacity slider runs from 0.001 to 1: whatever it is given, or before it is given
// anything, it reads a value of its range, and a value that clamps to the one it holds changes nothing.
TEST_F(SliderTest, TheValueStaysInsideTheRangeOnBothSidesOfItsEnds) {
    slider->minValue = 0.001f;
    slider->maxValue = 1.0f;
    EXPECT_FLOAT_EQ(slider->value(), 0.001f) << "a new slider reads a value of its range";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float given, read;
    } cases[] = {
        {0.5f, 0.5f},   {-1.0f, 0.001f}, {0.0f, 0.001f},   {0.0009f, 0.001f}, {0.001f, 0.001f}, {0.0011f, 0.0011f},
        {0.999f, 0.999f}, {1.0f, 1.0f},  {1.001f, 1.0f},   {5.0f, 1.0f},      {0.5f, 0.5f},     {nan, 0.5f},
        {-std::numeric_limits<float>::infinity(), 0.001f}, {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (bool notify : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (notify ? "SetValue " : "SetValueWithoutNotify ") << c.given);
            std::vector<float> changes;
            auto sub = slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
            const float before = slider->value();
            if (notify) slider->SetValue(c.given);
            else slider->SetValueWithoutNotify(c.given);
            slider->onValueChanged.Unsubscribe(sub);
            EXPECT_FLOAT_EQ(slider->value(), c.read);
            EXPECT_GE(slider->normalizedValue(), 0.0f);
            EXPECT_LE(slider->normalizedValue(), 1.0f);
            if (notify && c.read != before) EXPECT_EQ(changes, std::vector<float>{c.read});
            else EXPECT_TRUE(changes.empty());
        }
    }
    // A range moved under a value: the value follows into it.
    slider->SetValue(0.2f);
    slider->minValue = 0.3f;
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

}  // namespace
