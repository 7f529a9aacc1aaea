// Tweens as the game uses them: completion callbacks, delays, loops, killing, time scale, targets.
#include <memory>

#include "TweenWorld.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace {

using TweenTest = TweenWorld;

// Creates single tweens, steps the world in frames of 0.1 s and checks the value, the callbacks
// and the state of the handle. A TweenPtr kept by a test can still be asked after its tween has
// ended, while the manager has already dropped it from its count. Tweens are ended by running out,
// through the handle, or by target or key. Whether the completion callback runs depends on which
// of these happened and on the flag given to Kill.
constexpr float kStep = 0.1f;

TEST_F(TweenTest, AMoveReachesItsEndAtItsDurationAndCompletesOnce) {
    Transform* t = MakeTransform("box");
    int completed = 0;
    TweenPtr tw = Tweens::DOMove(t, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Step(5, kStep);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(tw->IsActive());
    EXPECT_EQ(completed, 0);
    Step(5, kStep);
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw->IsActive());
    // Ended and completed are separate answers: a tween killed early is inactive too, but not
    // complete.
    EXPECT_TRUE(tw->IsComplete());
    Step(10, kStep);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

// OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75.
TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    Transform* t = MakeTransform("box");
    TweenPtr tw = Tweens::DOLocalMoveY(t, 4.0f, 1.0f);
    EXPECT_EQ(tw->ease(), Ease::OutQuad);
    Step(5, kStep);
    EXPECT_NEAR(t->localPosition.y, 3.0f, 1e-4f);  // 4 x 0.75
}

// The end of the delay fixes the start at -1. After 0.2 of 0.5 s the value is -1 + 2 x 0.4 = -0.2;
// a start read at creation would give 0.4.
TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform* t = MakeTransform("button");
    int completed = 0;
    Tweens::DOLocalMoveZ(t, 1.0f, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Step(2, kStep);
    t->localPosition.z = -1.0f;  // moved by something else during the delay
    Step(3, kStep);
    EXPECT_NEAR(t->localPosition.z, -1.0f, 1e-4f);
    Step(2, kStep);  // 0.2 s into the move: a fifth of the way from -1 to 1
    EXPECT_NEAR(t->localPosition.z, -0.2f, 1e-4f);
    Step(3, kStep);
    EXPECT_FLOAT_EQ(t->localPosition.z, 1.0f);
    EXPECT_EQ(completed, 1);
}

// The duration is that of one loop, so three loops take 3 s. The steps stop in the middle of the
// second and third loops, where the value is 0.5 again, and the callback waits for the last end.
TEST_F(TweenTest, RestartLoopsPlayAgainFromTheStartAndCompleteAfterTheLast) {
    float v = 0;
    int completed = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(3)
        ->OnComplete([&] { ++completed; });
    Step(15, kStep);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    Step(10, kStep);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_EQ(completed, 0);
    Step(5, kStep);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completed, 1);
}

// A curve that is not symmetric is needed here. Running it backwards gives 2.5 at 1.5 s, while
// easing anew from 10 down to 0 would give 7.5. At 1.9 s it gives 10 x 0.1^2 = 0.1.
TEST_F(TweenTest, YoyoLoopsComeBackTheWayTheyWent) {
    float v = 0;
    TweenPtr tw = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                      ->SetEase(Ease::InQuad)
                      ->SetLoops(2, LoopType::Yoyo);
    Step(5, kStep);
    EXPECT_NEAR(v, 2.5f, 1e-3f);  // 10 x 0.5^2 on the way out
    Step(10, kStep);
    EXPECT_NEAR(v, 2.5f, 1e-3f);  // the same point of the curve on the way back
    Step(4, kStep);
    EXPECT_NEAR(v, 0.1f, 1e-3f);
    Step(1, kStep);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(tw->IsActive());
}

// Each loop starts where the last one ended: 2, 4, then 6. The second ten steps go past the end at
// 1.5 s, and the value stays at 6.
TEST_F(TweenTest, IncrementalLoopsAddTheChangeEachLoop) {
    Transform* t = MakeTransform("crank");
    Tweens::DOLocalMoveX(t, 2.0f, 0.5f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
    Step(10, kStep);
    EXPECT_NEAR(t->localPosition.x, 4.0f, 1e-4f);
    Step(10, kStep);
    EXPECT_NEAR(t->localPosition.x, 6.0f, 1e-4f);
}

// Without a last loop there is no end value to jump to. Duration reports -1, Complete leaves the
// tween running, and even a completing Kill ends it without the callback.
TEST_F(TweenTest, ATweenLoopingForEverNeverCompletesAndOnlyAKillEndsIt) {
    Transform* t = MakeTransform("hands");
    int completed = 0;
    TweenPtr pulse = Tweens::DOLocalMoveX(t, 1.0f, 0.5f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completed; });
    Advance(30.0f, 0.25f);
    EXPECT_TRUE(pulse->IsActive());
    EXPECT_EQ(pulse->Duration(), -1.0f);
    pulse->Complete();
    EXPECT_TRUE(pulse->IsActive());
    pulse->Kill(true);
    EXPECT_FALSE(pulse->IsActive());
    EXPECT_EQ(completed, 0);
}

// At 0.3 s the linear move has reached 3.0, and it stays there however many frames follow.
TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndRunsNoCallback) {
    Transform* t = MakeTransform("door");
    int completed = 0;
    TweenPtr tw = Tweens::DOMoveX(t, 10.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Step(3, kStep);
    tw->Kill();
    Step(10, kStep);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_FALSE(tw->IsComplete());
}

// The kill comes at 0.3 s, inside the 2 s delay, so the move has not begun; it still jumps to its
// end and reports completion. A second Kill(true) on the ended tween must not report it again.
TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheCallback) {
    Transform* t = MakeTransform("door");
    int completed = 0;
    TweenPtr tw = Tweens::DOMoveX(t, 10.0f, 1.0f)->SetDelay(2.0f)->OnComplete([&] { ++completed; });
    Step(3, kStep);
    tw->Kill(true);
    EXPECT_FLOAT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw->IsActive());
    tw->Kill(true);
    EXPECT_EQ(completed, 1);
}

// Tweens of different kinds on one transform share that transform as target, so one call ends both
// and returns 2. The single number given to DOScale applies to all three axes.
TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform* door = MakeTransform("door");
    Transform* other = MakeTransform("other");
    int completed = 0;
    Tweens::DOMoveX(door, 1.0f, 1.0f)->OnComplete([&] { ++completed; });
    Tweens::DOScale(door, 2.0f, 1.0f)->OnComplete([&] { ++completed; });
    TweenPtr kept = Tweens::DOMoveX(other, 1.0f, 1.0f);
    Step(1, kStep);
    EXPECT_TRUE(Tweens::IsTweening(door));

    EXPECT_EQ(Tweens::Kill(door, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(door->position().x, 1.0f);
    EXPECT_EQ(door->localScale, Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweening(door));
    EXPECT_TRUE(kept->IsActive());
    EXPECT_EQ(Tweens::Kill(door), 0);
}

// The delay counts scaled time as well: 0.1 s of delay and 0.1 s of move would fit into the first
// five frames, yet the tween is still active after them. It ends once the scale is back at 1.
TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform* scaled = MakeTransform("scaled");
    Transform* real = MakeTransform("real");
    Tweens::DOMoveX(scaled, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::DOMoveX(real, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    TweenPtr delayed = Tweens::DOMoveY(scaled, 1.0f, 0.1f)->SetDelay(0.1f);
    engine().SetTimeScale(0.0f);
    Step(5, kStep);
    EXPECT_EQ(scaled->position(), Vector3(0, 0, 0));
    EXPECT_NEAR(real->position().x, 0.5f, 1e-4f);
    EXPECT_TRUE(delayed->IsActive());
    engine().SetTimeScale(1.0f);
    Step(5, kStep);
    EXPECT_NEAR(scaled->position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(real->position().x, 1.0f);
    EXPECT_FALSE(delayed->IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject* go = Make("letter");
    Transform* t = &go->transform();
    int completed = 0, updates = 0;
    TweenPtr tw = Tweens::DOMoveX(t, 1.0f, 1.0f)->OnComplete([&] { ++completed; })->OnUpdate([&] { ++updates; });
    Step(2, kStep);
    EXPECT_EQ(updates, 2);
    engine().Destroy(go);
    Step(20, kStep);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, 3);  // the frame of the Destroy still ran; the object went at its end
    // A completing kill on a tween that lost its target changes nothing, so a handle kept past the
    // object's life can still be used this way.
    tw->Kill(true);
    EXPECT_EQ(completed, 0);
}

// A value tween knows just its getter and setter; SetTarget is what lets Kill(cam) find it. The
// kill leaves the value where the first step put it.
TEST_F(TweenTest, AValueTweenWithATargetObjectEndsWithIt) {
    GameObject* cam = Make("camera");
    float fieldOfView = 60.0f;
    TweenPtr tw = Tweens::To([&] { return fieldOfView; }, [&](float v) { fieldOfView = v; }, 30.0f, 1.0f)
                      ->SetTarget(cam);
    Step(1, kStep);
    float seen = fieldOfView;
    EXPECT_LT(seen, 60.0f);
    EXPECT_EQ(Tweens::Kill(cam), 1);
    Step(3, kStep);
    EXPECT_EQ(fieldOfView, seen);
    EXPECT_FALSE(tw->IsActive());
}

// The key is a plain address, so something that is not a game object can stand for a tween as
// well. KillKey with true drives alpha to its end, long before the 2 s are over.
TEST_F(TweenTest, AMaterialLikeKeyFindsItsTweens) {
    struct Material {
        float alpha = 1;
    } material;
    Tweens::To([&] { return material.alpha; }, [&](float a) { material.alpha = a; }, 0.0f, 2.0f)
        ->SetTargetKey(&material);
    Step(1, kStep);
    EXPECT_EQ(Tweens::KillKey(&material, true), 1);
    EXPECT_EQ(material.alpha, 0.0f);
}

// The given value is an offset here: 1 + (-0.03) = 0.97. The second frame passes the 0.15 s
// duration, and the value stops at the end instead of overshooting.
TEST_F(TweenTest, RelativeTweensAddTheirValueToTheStart) {
    Transform* t = MakeTransform("button");
    t->localPosition = {0, 1, 0};
    Tweens::DOLocalMove(t, {0, -0.03f, 0}, 0.15f)->SetRelative();
    Advance(0.2f, kStep);
    EXPECT_NEAR(t->localPosition.y, 0.97f, 1e-5f);
}

// 0.5 s make five steps, the one that ends the tween included; the five frames after it add no
// calls.
TEST_F(TweenTest, OnUpdateRunsAtEveryStepThatMovedTheValue) {
    float v = 0;
    int updates = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)->OnUpdate([&] { ++updates; });
    Step(10, kStep);
    EXPECT_EQ(updates, 5);
}

// A paused tween remains active, and frames spent paused do not count: 0.2 s before and 0.3 s
// after give 0.5.
TEST_F(TweenTest, APausedTweenWaitsUntilPlayedAgain) {
    float v = 0;
    TweenPtr tw = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Step(2, kStep);
    tw->Pause();
    EXPECT_FALSE(tw->IsPlaying());
    EXPECT_TRUE(tw->IsActive());
    Step(5, kStep);
    EXPECT_NEAR(v, 0.2f, 1e-4f);
    tw->Play();
    Step(3, kStep);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

// The straight curve gives 8 x 0.5 = 4 at half time, where the default ease would give 6.
TEST_F(TweenTest, ACurveReplacesTheEase) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8.0f, 1.0f)->SetEase(AnimationCurve::Linear(0, 0, 1, 1));
    Step(5, kStep);
    EXPECT_NEAR(v, 4.0f, 1e-4f);
}

// The callback runs while tweens are being stepped, and it both ends another tween and starts a
// new one. After two steps a still stands at 1, since the new move has not been stepped yet; two
// more frames bring it back to 0.
TEST_F(TweenTest, CompletingAnotherTweenFromACallbackIsSafe) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    TweenPtr second = Tweens::DOMoveX(b, 5.0f, 3.0f);
    Tweens::DOMoveX(a, 1.0f, 0.2f)->OnComplete([&] {
        Tweens::Kill(b, true);
        Tweens::DOMoveX(a, 0.0f, 0.2f);  // a new tween from a callback runs from the next frame
    });
    Step(2, kStep);
    EXPECT_FLOAT_EQ(b->position().x, 5.0f);
    EXPECT_FLOAT_EQ(a->position().x, 1.0f);
    Step(2, kStep);
    EXPECT_FLOAT_EQ(a->position().x, 0.0f);
}

// Waits for a tween inside a coroutine and notes the time at which it was resumed.
class Waiter : public Behaviour {
public:
    // The handle is taken by value, so the coroutine's own copy keeps it alive after the caller's
    // temporary is gone.
    Routine WaitFor(TweenPtr tween) {
        co_await tween;
        doneAt = Time::time();
    }
    // -1 means still waiting; the test compares against it before the tween ends.
    float doneAt = -1;
};

TEST_F(TweenTest, ARoutineCanWaitForATween) {
    Transform* t = MakeTransform("camera");
    auto* w = Make("runner")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitFor(Tweens::DOLocalRotate(t, {0, 90, 0}, 0.5f)));
    Advance(0.4f, kStep);
    EXPECT_EQ(w->doneAt, -1.0f);
    Advance(0.3f, kStep);
    EXPECT_NEAR(w->doneAt, 0.6f, 1e-4f);  // the tween ended in the late phase of 0.5 s; the routine saw it next frame
}

// The handle is still a real object, so SetEase can be chained onto it. The tween ends without
// jumping to its end value: x stays 0 however many frames follow.
TEST_F(TweenTest, WithoutAManagerATweenEndsAtOnceAndSaysWhy) {
    runtime().Detach(Runtime::Facility::Tweens);
    Transform* t = MakeTransform("box");
    TweenPtr tw = Tweens::DOMoveX(t, 1.0f, 0.1f)->SetEase(Ease::Linear);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(Logged("no tween manager"));
    Step(3, kStep);
    EXPECT_EQ(t->position().x, 0.0f);
}

// Game code may chain its settings without testing the target first: the factory returns a usable
// handle even for a null transform, and the tween has ended already.
TEST_F(TweenTest, AMissingTargetGivesAnEndedTween) {
    TweenPtr tw = Tweens::DOMove(nullptr, {1, 0, 0}, 1.0f)->SetDelay(1)->OnComplete([] {});
    EXPECT_FALSE(tw->IsActive());
}

}  // namespace
