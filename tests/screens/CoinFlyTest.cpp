// The coin fly's schedule: one coin each emission step of game time, tinted and small in the dark,
// each gone within its life; no counter on screen, no coins.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/PlexwynCollectingController.h"
#include "support/ProgressWorld.h"

namespace {

// Sets up a reward in the middle of the screen and a coin counter in its top right corner, then
// starts bursts between them. The tests move the clock by chosen amounts and read the controller's
// list of coins to see how many have started.
class CoinFlyTest : public ProgressWorld {
protected:
    void SetUp() override {
        StartManagers();
        Make("EventSystem")->AddComponent<EventSystem>();  // lays the screen out each frame
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        origin = UiBuild::Place(scene(), canvas, "reward", {0.5f, 0.5f}, {0, 0}, {200, 60})->gameObject();
        RectTransform* counter = UiBuild::Place(scene(), canvas, "coins", {1, 1}, {1, 1}, {-20, -20}, {120, 50});
        // The shop's label is the target the coins fly to, and hiding it is how the last test
        // takes the counter away.
        shop().coinsLabel = UiBuild::Label(counter, "0", FontFace::Sans, 30, Color::white(), TextAnchor::MiddleRight);
        GameObject* holder = Make("CoinFly");
        fly = holder->AddComponent<PlexwynCollectingController>();
        fly->MakeTemplate();
        Step();
    }
    int Flying() {
        int n = 0;
        for (auto& coin : fly->_itemList)
            if (coin && coin->_animationRunning) ++n;
        return n;
    }

    GameObject* origin = nullptr;
    PlexwynCollectingController* fly = nullptr;
};

// The first coin starts at once and the others 0.2 s apart, so the twentieth comes at 19 x 0.2 =
// 3.8 s. At 3.75 s 18 steps have passed, which makes 19 coins.
TEST_F(CoinFlyTest, ABurstOfTwentyStartsItsLastCoinNineteenStepsAfterItsFirst) {
    fly->CollectItemAtPosition(20, origin, false);
    EXPECT_EQ(fly->_itemList.size(), 1u);
    Advance(3.75f);
    EXPECT_EQ(fly->_itemList.size(), 19u);
    Advance(0.1f);  // 3.85 s: the twentieth at 3.8 s
    EXPECT_EQ(fly->_itemList.size(), 20u);
    Advance(1.0f);
    // A further second adds nothing: the burst stops at the number asked for.
    EXPECT_EQ(fly->_itemList.size(), 20u);
}

TEST_F(CoinFlyTest, TheStepsAreGameTimeSoAStoppedClockHoldsTheBurst) {
    fly->CollectItemAtPosition(5, origin, false);
    Time::SetTimeScale(0);
    // Two seconds of real time would be enough for the whole burst of five if the steps ignored
    // the time scale.
    Advance(2.0f);
    EXPECT_EQ(fly->_itemList.size(), 1u);
    Time::SetTimeScale(1);
    // Steps at 0.2, 0.4, 0.6 and 0.8 s add four coins to the first.
    Advance(0.85f);
    EXPECT_EQ(fly->_itemList.size(), 5u);
}

TEST_F(CoinFlyTest, EachCoinFliesToTheCounterAndIsGoneWithinItsLife) {
    fly->CollectItemAtPosition(1, origin, false);
    // The Ref turns null once the coin is destroyed, which the last check relies on.
    Ref<PlexwynCollectingAnimation> coin = fly->_itemList[0];
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->transform().parent(), &origin->transform());
    EXPECT_TRUE(coin->_animationRunning);
    Advance(1.1f);  // burst 0.5 s, rest 0.2 s, most of the 0.5 s flight
    ASSERT_TRUE(coin);
    // The coin is a child of the origin, so the counter's place is worked out in the origin's
    // space to be comparable with the coin's anchored position.
    Vector2 towards = PlexwynCollectingAnimation::OffsetInParent(*origin->GetComponent<RectTransform>(),
                                                                 *shop().coinsLabel->gameObject()->GetComponent<RectTransform>());
    Vector2 at = coin->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
    // At 1.1 s the flight has run 0.4 of its 0.5 s; up to 35% of the way may remain, so the motion
    // need not be even.
    EXPECT_LT((at - towards).magnitude(), towards.magnitude() * 0.35f);
    // Brings the total to the coin's life plus 0.05 s, just past its end.
    Advance(PlexwynCollectingController::kCoinLife - 1.1f + 0.05f);
    EXPECT_FALSE(coin);
}

TEST_F(CoinFlyTest, ADarkBurstShowsTintedCoinsThirtyFiveUnitsSquare) {
    fly->CollectItemAtPosition(2, origin, true);
    Step();
    for (auto& coin : fly->_itemList) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->_image->color, coin->darkColor);
        EXPECT_EQ(coin->gameObject()->GetComponent<RectTransform>()->sizeDelta, PlexwynCollectingAnimation::kDarkSize);
    }
}

TEST_F(CoinFlyTest, WithNoCounterOnScreenNoCoinIsMade) {
    shop().coinsLabel->gameObject()->SetActive(false);
    fly->CollectItemAtPosition(3, origin, false);
    // Long enough for all three coins, due at 0, 0.2 and 0.4 s, so an empty list means none was
    // merely late.
    Advance(1.0f);
    EXPECT_TRUE(fly->_itemList.empty());
}

}  // namespace
