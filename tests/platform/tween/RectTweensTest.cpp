// Tweens of interface rectangles and fills.
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using RectTweensTest = TestWorld;

// Runs position, size and fill tweens side by side on one object. The linear move covers 700 units
// in 35 s, so at 17.5 s y is -100 + 350 = 250, while the one-second tweens already hold their end
// values.
TEST_F(RectTweensTest, AnchoredPositionSizeAndFillReachTheirEnds) {
    GameObject* go = Make("credits");
    auto* rt = go->AddComponent<RectTransform>();
    auto* bar = go->AddComponent<Image>();
    bar->fillMethod = Image::FillMethod::Horizontal;
    rt->anchoredPosition = {5, -100};
    Tweens::DOAnchorPosY(rt, 600, 35)->SetEase(Ease::Linear);
    Tweens::DOSizeDelta(rt, {300, 50}, 1);
    Tweens::DOFillAmount(bar, 0.25f, 1);
    Advance(17.5f);
    EXPECT_NEAR(rt->anchoredPosition.y, 250, 1.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 5);
    EXPECT_EQ(rt->sizeDelta, Vector2(300, 50));
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // 17.5 + 18 = 35.5 s, just past the end of the move.
    Advance(18);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 600);

    Tweens::DOAnchorPos(rt, {0, 0}, 1);
    Advance(1.1f);
    EXPECT_EQ(rt->anchoredPosition, Vector2(0, 0));
}

}  // namespace
