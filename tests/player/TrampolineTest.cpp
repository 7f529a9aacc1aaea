/*
 * Checks the trampoline by letting physics carry the child through real flights, and the timing
 * bar by advancing time and stopping its mark. A bounce distance links the flights: it starts at
 * 0.25, grows by 0.15 with each chained launch, sets the launch speed and breaks the spring once
 * it passes 0.45. Landing off the bed puts it back. The bar shares the child with it through
 * preJumpEnabled, which is set when the mark is stopped inside the zone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/TrampolineBehaviour.h"
#include "level/TrampolineMinigameBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerWorld.h"

namespace {

// The child standing on a trampoline's bed on an open floor, with the loose spring hidden beside it.
class TrampolineWorld : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        GameObject* frame = Make("trampoline");
        // Kept inactive while the bed and both springs are assigned, so that the component comes
        // to life with its fields already filled in.
        frame->SetActive(false);
        trampoline = frame->AddComponent<TrampolineBehaviour>();
        BoxCollider* bed = Box("bed", {0, 0.1f, 4}, {2, 0.2f, 2});
        bed->gameObject()->tag = "trampolin";
        bed->transform().SetParent(&frame->transform(), true);
        trampoline->collisionObject = bed->gameObject();
        trampoline->spring_item = Make("spring item");
        trampoline->spring_disable = Make("spring");
        frame->SetActive(true);
        StepPhysics(1);
    }
    // Puts him on the bed and runs until `bounces` flights have ended (at most `seconds`); the highest his
    // feet rose.
    float Bounce(int bounces, float seconds = 12) {
        float top = 0;
        int ended = 0;
        bool was = false;
        for (int i = 0; i < static_cast<int>(seconds / kStep) && ended < bounces; ++i) {
            StepPhysics(1);
            top = std::max(top, Feet().y);
            // A flight is counted at its end, when jumping() was true in the step before and is
            // false now. The wait on the bed before the first launch therefore does not count.
            if (was && !trampoline->jumping()) ++ended;
            was = trampoline->jumping();
        }
        return top;
    }
    TrampolineBehaviour* trampoline = nullptr;
};

TEST_F(TrampolineWorld, EachChainedBounceRisesHigherAndTheSecondBreaksTheSpringOnce) {
    EXPECT_FALSE(trampoline->spring_item->activeSelf()) << "hidden at start";
    EXPECT_FLOAT_EQ(trampoline->calculatedDistance, 0.25f);
    PutAt({0, 0.2f, 4}, 0);
    const float first = Bounce(1);
    EXPECT_FLOAT_EQ(trampoline->calculatedDistance, 0.4f);
    EXPECT_TRUE(trampoline->tutorial2) << "0.4 is above 0.2: the tip";
    EXPECT_FALSE(trampoline->springBroken) << "0.4 is not above 0.45";
    const float second = Bounce(1);
    // Compared with a tolerance because 0.55 is reached by adding 0.15 twice to 0.25 in floats.
    EXPECT_NEAR(trampoline->calculatedDistance, 0.55f, 1e-5f);
    EXPECT_TRUE(trampoline->springBroken);
    EXPECT_TRUE(trampoline->spring_item->activeSelf());
    EXPECT_FALSE(trampoline->spring_disable->activeSelf());
    EXPECT_GT(first, 0.4f);
    EXPECT_GT(second, first);
    // Flying changes how the child moves, so gravity and the slope limit must be back at their
    // walking values after landing.
    EXPECT_TRUE(movement->applyGravity);
    EXPECT_FLOAT_EQ(child->controller->slopeLimit, 45.0f);
    EXPECT_GT(child->lastJumpTime, 0.0f);
}

TEST_F(TrampolineWorld, LandingOffTheBedPutsTheBounceBackToRest) {
    PutAt({0, 0.2f, 4}, 0);
    Bounce(1);
    ASSERT_FLOAT_EQ(trampoline->calculatedDistance, 0.4f);
    // Thrown sideways in the next flight, he comes down on the floor beside the bed.
    for (int i = 0; i < 40 && !trampoline->jumping(); ++i) StepPhysics(1);
    ASSERT_TRUE(trampoline->jumping());
    // The bed reaches only 1 to each side of its centre, so a shift of 4 along x brings him down
    // on the floor, which extends to 20.
    child->controller->Teleport(child->transform().position() + Vector3(4, 0, 0));
    Bounce(1);
    StepPhysics(3);
    EXPECT_FLOAT_EQ(trampoline->calculatedDistance, 0.25f);
}

TEST_F(TrampolineWorld, AFastFallLaunchesHigherThanASlowOneAndLandingsDuringAFlightAreIgnored) {
    trampoline->calculatedDistance = 0.55f;
    struct Case {
        float fall, speed;
    } cases[] = {{0, 6.1492f}, {-5, 6.1492f}, {-2, 6.1492f}, {-10, 8.6963f}};  // sqrt(d² 2000 max(5,|v|) / 80)
    // With d = 0.55 and a fall of 10, 0.3025 * 2000 * 10 / 80 is 75.6 and its root 8.696. Falls
    // slower than 5 count as 5, which gives 37.8 and 6.149 for the first three rows.
    for (const Case& c : cases) EXPECT_NEAR(trampoline->LaunchSpeed(c.fall), c.speed, 1e-3f) << c.fall;
    EXPECT_GT(trampoline->LaunchSpeed(-8), trampoline->LaunchSpeed(-4));

    trampoline->calculatedDistance = 0.25f;
    PutAt({0, 0.2f, 4}, 0);
    for (int i = 0; i < 40 && !trampoline->jumping(); ++i) StepPhysics(1);
    ASSERT_TRUE(trampoline->jumping());
    // The launch has already raised the distance from 0.25 to 0.4. If this landing in mid-flight
    // counted, it would be 0.55.
    trampoline->OnFallInTrampoline(true);
    EXPECT_FLOAT_EQ(trampoline->calculatedDistance, 0.4f);
}

}  // namespace


namespace {

// The timing bar: a background 400 wide, a target zone 80 wide in its middle and the mark.
class TrampolineBarWorld : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        GameObject* holder = Make("bar");
        holder->SetActive(false);
        bar = holder->AddComponent<TrampolineMinigameBehaviour>();
        bar->speedValue = 1.0f;
        bar->background = Widget("background", 400);
        bar->targetZone = Widget("zone", 80);
        bar->mark = Widget("mark", 4);
        holder->SetActive(true);
    }
    Image* Widget(const char* name, float width) {
        GameObject* g = Make(name);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        return g->AddComponent<Image>();
    }
    float MarkX() const { return bar->mark->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x; }
    TrampolineMinigameBehaviour* bar = nullptr;
};

TEST_F(TrampolineBarWorld, TheMarkSweepsToAndFroAndStoppingItInTheZoneReadiesThePreJump) {
    EXPECT_NEAR(MarkX(), -200, 0.01f) << "it starts at the left end when shown";
    // At speed 1 the mark crosses the 400 wide background in one second, so half a second takes it
    // from -200 to the middle.
    Advance(0.5f, 0.02f);
    EXPECT_NEAR(MarkX(), 0, 5);
    Advance(0.5f, 0.02f);
    EXPECT_NEAR(MarkX(), 200, 5);
    Advance(0.5f, 0.02f);
    EXPECT_NEAR(MarkX(), 0, 5) << "and back";
    // The zone covers -40 to 40 and the mark is near 0, so this stop succeeds.
    bar->StopPlaying();
    EXPECT_TRUE(child->preJumpEnabled);
    const float stopped = MarkX();
    Advance(0.3f, 0.02f);
    EXPECT_FLOAT_EQ(MarkX(), stopped);

    // Cleared so that the earlier success cannot pass for this one. After 0.1 seconds the mark is
    // near -160, well short of the zone's edge at -40.
    child->preJumpEnabled = false;
    bar->StartPlaying();
    Advance(0.1f, 0.02f);  // near the left end, outside the zone
    bar->StopPlaying();
    EXPECT_FALSE(child->preJumpEnabled);
}

}  // namespace
