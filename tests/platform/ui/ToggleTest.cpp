// Check boxes as toggles, radio items and tabs.
#include "platform/ui/Toggle.h"

#include "UiFixture.h"
#include "platform/ui/ToggleGroup.h"

namespace {

class ToggleTest : public UiFixture {
protected:
    ToggleTest() { root = MakeCanvas("c")->gameObject(); }
    // A 100 x 100 box at x = 100 + 150 i, with a tick inside it.
    Toggle* MakeBox(int i) {
        RectTransform* rt = MakeRect(root, "box", {0, 1}, {100 + 150.0f * static_cast<float>(i), -100}, {100, 100}, {0, 1});
        Add<Image>(rt);
        Toggle* t = Add<Toggle>(rt);
        RectTransform* tick = MakeRect(rt->gameObject(), "tick", {0.5f, 0.5f}, {}, {50, 50});
        tick->gameObject()->AddComponent<Image>()->raycastTarget = false;
        t->graphic = tick->gameObject()->GetComponent<Image>();
        return t;
    }
    Vector2 CentreOf(int i) const { return {150 + 150.0f * static_cast<float>(i), 150}; }
    GameObject* root;
};

TEST_F(ToggleTest, AClickFlipsABoxAndShowsItsTick) {
    Toggle* box = MakeBox(0);
    std::vector<bool> changes;
    box->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    Click(CentreOf(0));
    EXPECT_TRUE(box->isOn());
    EXPECT_TRUE(box->graphic->enabled());
    Click(CentreOf(0));
    EXPECT_FALSE(box->isOn());
    EXPECT_FALSE(box->graphic->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    box->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, RadioItemsAndTabsKeepOneOn) {
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> boxes{MakeBox(0), MakeBox(1), MakeBox(2)};
    for (Toggle* b : boxes) b->SetGroup(group);
    boxes[0]->SetIsOn(true);
    Click(CentreOf(2));
    EXPECT_EQ(group->ActiveToggle(), boxes[2]);
    EXPECT_FALSE(boxes[0]->isOn());
    // The one that is on stays on when clicked again: a row of tabs always shows one.
    Click(CentreOf(2));
    EXPECT_TRUE(boxes[2]->isOn());
    group->allowSwitchOff = true;
    Click(CentreOf(2));
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
