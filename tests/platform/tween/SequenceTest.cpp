// Sequences: entries laid out on one timeline, calls at their times, loops of the whole.
#include <string>
#include <vector>

#include "TweenWorld.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace {

using SequenceTest = TweenWorld;

// Builds sequences from tweens, intervals and callbacks, then steps the world in frames of 0.1 s
// and compares values with the point the timeline should have reached. An entry handed to a
// sequence is driven by it and no longer counted by the manager, so looping, killing or completing
// the sequence acts on its entries too. Entries have to be added before the first step.
constexpr float kStep = 0.1f;

// Replaces the default ease, so that expected values are plain fractions of the duration. It hands
// the tween back and can be nested inside Append or Join.
TweenPtr linear(TweenPtr t) { return t->SetEase(Ease::Linear); }

// The second entry takes its start value when the timeline reaches it. At 0.7 s it has run 0.2 of
// 0.5 s from 0, giving 0.8; a start read at creation, when z was 1, would give 1.4.
TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherEachFromWhereTheLastEnded) {
    Transform* button = MakeTransform("button");
    button->localPosition.z = 1.0f;
    int completed = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(linear(Tweens::DOLocalMoveZ(button, 0.0f, 0.5f)))
        ->Append(linear(Tweens::DOLocalMoveZ(button, 2.0f, 0.5f)))
        ->OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    EXPECT_EQ(tweens.activeCount(), 1);  // the entries belong to the sequence
    Step(3, kStep);
    EXPECT_NEAR(button->localPosition.z, 0.4f, 1e-4f);
    Step(4, kStep);
    EXPECT_NEAR(button->localPosition.z, 0.8f, 1e-4f);  // 0.2 s into the second, from 0 to 2
    Step(3, kStep);
    EXPECT_FLOAT_EQ(button->localPosition.z, 2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s->IsActive());
}

// Join shares the start of the entry appended before it, and Insert takes an absolute time without
// moving the end: 0.5 + 0.5 stays 1.0 s. At 0.3 s the inserted move has run 0.1 of its 0.2 s,
// hence 0.5. The call at time 0 runs in the first frame, the one at 1.0 s in the tenth.
TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    std::vector<std::string> calls;
    SequencePtr s = Tweens::Sequence();
    s->AppendCallback([&] { calls.push_back("start@" + std::to_string(engine().frameCount())); })
        ->Append(linear(Tweens::DOMoveX(a, 1.0f, 0.5f)))
        ->Join(linear(Tweens::DOMoveY(b, 1.0f, 0.5f)))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { calls.push_back("after@" + std::to_string(engine().frameCount())); })
        ->Insert(0.2f, linear(Tweens::DOMoveZ(b, 1.0f, 0.2f)));
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    Step(3, kStep);
    EXPECT_NEAR(a->position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(b->position().y, 0.6f, 1e-4f);
    EXPECT_NEAR(b->position().z, 0.5f, 1e-4f);
    Step(7, kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@1", "after@10"}));
}

// The callback belongs to the entry, so it runs at 0.3 s, while the sequence still has its
// interval to play, and later steps do not repeat it.
TEST_F(SequenceTest, AnEntrysCompletionRunsWhenTheSequenceReachesItsEnd) {
    Transform* a = MakeTransform("a");
    int first = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(Tweens::DOMoveX(a, 1.0f, 0.3f)->OnComplete([&] { ++first; }))->AppendInterval(1.0f);
    Step(2, kStep);
    EXPECT_EQ(first, 0);
    Step(1, kStep);
    EXPECT_EQ(first, 1);
    Step(5, kStep);
    EXPECT_EQ(first, 1);
}

// The second loop plays the first entry from 0 again: 0.3 of 0.5 s gives 0.6. Reading the start
// anew from the 3 left by the first loop would give 1.8.
TEST_F(SequenceTest, RestartLoopsReplayTheEntriesAndTheirCalls) {
    Transform* t = MakeTransform("needle");
    int calls = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(linear(Tweens::DOLocalMoveX(t, 1.0f, 0.5f)))
        ->Append(linear(Tweens::DOLocalMoveX(t, 3.0f, 0.5f)))
        ->AppendCallback([&] { ++calls; })
        ->SetLoops(2);
    Step(13, kStep);  // 0.3 s into the second loop
    EXPECT_NEAR(t->localPosition.x, 0.6f, 1e-4f);
    EXPECT_EQ(calls, 1);
    Step(7, kStep);
    EXPECT_FLOAT_EQ(t->localPosition.x, 3.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, AYoyoSequenceComesBackToTheStart) {
    Transform* t = MakeTransform("shutter");
    SequencePtr s = Tweens::Sequence();
    s->Append(linear(Tweens::DOLocalMoveY(t, 1.0f, 0.5f)))
        ->Append(linear(Tweens::DOLocalMoveY(t, 3.0f, 0.5f)))
        ->SetLoops(2, LoopType::Yoyo);
    Step(12, kStep);  // on the way back, at 0.8 s of the timeline
    EXPECT_NEAR(t->localPosition.y, 2.2f, 1e-4f);
    Step(6, kStep);
    EXPECT_NEAR(t->localPosition.y, 0.4f, 1e-4f);
    Step(2, kStep);
    EXPECT_EQ(t->localPosition.y, 0.0f);
}

TEST_F(SequenceTest, KillingASequenceEndsItsEntriesAndCompletingItRunsTheRest) {
    Transform* t = MakeTransform("crank");
    TweenPtr first = Tweens::DOLocalMoveX(t, 1.0f, 1.0f);
    SequencePtr killed = Tweens::Sequence();
    killed->Append(first);
    Step(2, kStep);
    killed->Kill();
    EXPECT_FALSE(first->IsActive());

    Transform* u = MakeTransform("lever");
    int calls = 0, done = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(Tweens::DOLocalMoveX(u, 1.0f, 1.0f))
        ->AppendCallback([&] { ++calls; })
        ->Append(Tweens::DOLocalMoveY(u, 2.0f, 1.0f))
        ->OnComplete([&] { ++done; });
    Step(2, kStep);
    // At 0.2 s the callback and the second move are still ahead. Completing has to pass through
    // them in order, which is why both axes reach their ends and both counters read 1.
    s->Kill(true);
    EXPECT_EQ(u->localPosition, Vector3(1, 2, 0));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(done, 1);
}

// The sequence has no target of its own, so losing one entry's target does not end it. The 12
// steps make 1.2 s, enough for the joined move and the completion.
TEST_F(SequenceTest, AnEntryWhoseTargetIsDestroyedIsSkippedAndTheSequenceGoesOn) {
    GameObject* coin = Make("coin");
    Transform* other = MakeTransform("other");
    int done = 0;
    SequencePtr s = Tweens::Sequence();
    TweenPtr coinMove = Tweens::DOMoveX(&coin->transform(), 1.0f, 1.0f);
    s->Append(coinMove)->Join(Tweens::DOMoveX(other, 1.0f, 1.0f))->OnComplete([&] { ++done; });
    Step(2, kStep);
    engine().Destroy(coin);
    Step(10, kStep);
    EXPECT_FALSE(coinMove->IsActive());
    EXPECT_FLOAT_EQ(other->position().x, 1.0f);
    EXPECT_EQ(done, 1);
}

// Here the sequence itself is tied to an object. Its entry stops short although t still exists,
// and no completion is reported; 1.4 s would otherwise have been enough to finish.
TEST_F(SequenceTest, ASequenceWithATargetEndsWithItsTarget) {
    GameObject* owner = Make("owner");
    Transform* t = MakeTransform("t");
    int done = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(Tweens::DOMoveX(t, 1.0f, 1.0f))->SetTarget(owner)->OnComplete([&] { ++done; });
    Step(2, kStep);
    engine().Destroy(owner);
    Step(12, kStep);
    EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_LT(t->position().x, 1.0f);
}

TEST_F(SequenceTest, EntriesAfterTheStartAreRefused) {
    Transform* t = MakeTransform("t");
    SequencePtr s = Tweens::Sequence();
    s->AppendInterval(1.0f);
    Step(1, kStep);
    // The refused tween stays with the manager: the duration remains 1.0 instead of growing to
    // 2.0, and ten steps carry the tween to its end.
    TweenPtr late = Tweens::DOMoveX(t, 1.0f, 1.0f);
    s->Append(late);
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    Step(10, kStep);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);  // it ran on its own
}

}  // namespace
