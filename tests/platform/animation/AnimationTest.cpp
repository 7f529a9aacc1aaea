#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace {

// A clip that moves "Body" along x from `from` to `to` over its length, with events at the times given.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float length, WrapMode wrap, float from = 0,
                                     float to = 1, std::vector<AnimationEvent> events = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    TransformTrack t;
    t.path = "Body";
    t.position = {{0, {from, 0, 0}}, {length, {to, 0, 0}}};
    c->tracks.push_back(t);
    c->events = std::move(events);
    return c;
}

AnimationEvent At(float time, const std::string& method) {
    AnimationEvent e;
    e.time = time;
    e.functionName = method;
    return e;
}

// Counts the events it receives, by method name.
class Listener : public Behaviour {
public:
    std::vector<std::string> heard;
    std::vector<float> arguments;
};

// A figure: "Figure" with the clip player, its child "Body" and grandchild "Body/Head".
class AnimationFixture : public TestWorld {
protected:
    AnimationFixture() {
        figure = Make("Figure");
        body = Make("Body");
        body->transform().SetParent(&figure->transform(), false);
        head = Make("Head");
        head->transform().SetParent(&body->transform(), false);
        anim = figure->AddComponent<Animation>();
        listener = figure->AddComponent<Listener>();
    }
    float x() const { return body->transform().localPosition.x; }
    void Listen(const std::string& method) {
        anim->RegisterAnimationEvent(listener, method, [this, method] { listener->heard.push_back(method); });
    }
    int Heard(const std::string& method) const {
        return static_cast<int>(std::count(listener->heard.begin(), listener->heard.end(), method));
    }

    GameObject* figure;
    GameObject* body;
    GameObject* head;
    Animation* anim;
    Listener* listener;
};

}  // namespace

// Where one clip is after some time, by wrap mode, speed, start point and time scale.
TEST_F(AnimationFixture, PlaybackByWrapModeAndSpeed) {
    struct Case {
        const char* what;
        WrapMode wrap;
        float speed, startNormalized, seconds, timeScale;
        bool playing;
        float normalized, bodyX;
    };
    const Case cases[] = {
        {"once, halfway", WrapMode::Once, 1, 0, 0.5f, 1, true, 0.5f, 0.5f},
        {"once, past its end: stopped at its start, last pose kept", WrapMode::Once, 1, 0, 1.2f, 1, false, 0, 1},
        {"loop counts its passes", WrapMode::Loop, 1, 0, 1.25f, 1, true, 1.25f, 0.25f},
        {"clamp holds the end", WrapMode::ClampForever, 1, 0, 2, 1, true, 1, 1},
        {"speed 0 freezes where it is", WrapMode::Once, 0, 0.3f, 1, 1, true, 0.3f, 0.3f},
        {"double speed", WrapMode::Once, 2, 0, 0.25f, 1, true, 0.5f, 0.5f},
        {"backwards from its end", WrapMode::Once, -1, 1, 0.25f, 1, true, 0.75f, 0.75f},
        {"backwards past its start: stopped", WrapMode::Once, -1, 1, 1.5f, 1, false, 0, 0},
        {"loop backwards wraps to its end", WrapMode::Loop, -1, 0.25f, 0.5f, 1, true, 0.75f, 0.75f},
        {"time scale 0 freezes every clip", WrapMode::Loop, 1, 0.4f, 1, 0, true, 0.4f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        anim->AddClip(Slide("slide", 1, c.wrap));
        AnimationState& s = (*anim)["slide"];
        s.speed = c.speed;
        s.SetNormalizedTime(c.startNormalized);
        engine().SetTimeScale(c.timeScale);
        ASSERT_TRUE(anim->Play("slide"));
        Advance(c.seconds, 1.0f / 64);
        EXPECT_EQ(anim->IsPlaying("slide"), c.playing);
        EXPECT_NEAR(s.normalizedTime(), c.normalized, 1e-3f);
        EXPECT_NEAR(x(), c.bodyX, 1e-3f);
        anim->Stop();
        engine().SetTimeScale(1);
    }
}

TEST_F(AnimationFixture, PlayStopAndRewind) {
    anim->AddClip(Slide("a", 1, WrapMode::Loop));
    anim->AddClip(Slide("b", 1, WrapMode::Loop, 5, 6));
    EXPECT_FALSE(anim->isPlaying());
    anim->Play("a");
    Advance(0.5f, 1.0f / 64);
    // Playing a clip that plays does not rewind it.
    anim->Play("a");
    EXPECT_NEAR((*anim)["a"].time, 0.5f, 1e-3f);
    // Another clip stops the first, which goes back to its start.
    anim->Play("b");
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_EQ((*anim)["a"].time, 0);
    Step();
    EXPECT_NEAR(x(), 5, 0.05f);
    // Rewind keeps it playing, from its start; Stop ends every clip but keeps its speed.
    Advance(0.5f, 1.0f / 64);
    (*anim)["b"].speed = 0.5f;
    anim->Rewind("b");
    EXPECT_TRUE(anim->IsPlaying("b"));
    EXPECT_EQ((*anim)["b"].time, 0);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ((*anim)["b"].speed, 0.5f);
}

TEST_F(AnimationFixture, CrossFadeMovesTheWeightOverItsLength) {
    anim->AddClip(Slide("from", 1, WrapMode::Loop, 0, 0));
    anim->AddClip(Slide("to", 1, WrapMode::Loop, 2, 2));
    anim->Play("from");
    Step();
    anim->CrossFade("to", 0.5f);
    Advance(0.25f, 1.0f / 64);
    EXPECT_NEAR((*anim)["from"].weight(), 0.5f, 0.02f);
    EXPECT_NEAR((*anim)["to"].weight(), 0.5f, 0.02f);
    EXPECT_NEAR(x(), 1, 0.05f);
    EXPECT_TRUE(anim->IsPlaying("from"));  // fading still counts as playing
    Advance(0.3f, 1.0f / 64);
    EXPECT_FALSE(anim->IsPlaying("from"));
    EXPECT_EQ((*anim)["to"].weight(), 1);
    EXPECT_NEAR(x(), 2, 1e-4f);
    // A fade of no length is a plain play.
    anim->CrossFade("from", 0);
    EXPECT_FALSE(anim->IsPlaying("to"));
    EXPECT_EQ((*anim)["from"].weight(), 1);
}

TEST_F(AnimationFixture, QueuedClipsFollowTheCurrentPass) {
    anim->AddClip(Slide("start", 0.5f, WrapMode::Once));
    anim->AddClip(Slide("loop", 1, WrapMode::Loop, 3, 4));
    anim->AddClip(Slide("end", 1, WrapMode::Once));

    // Nothing playing: at once.
    anim->PlayQueued("start");
    EXPECT_TRUE(anim->IsPlaying("start"));
    anim->PlayQueued("loop");
    Advance(0.4f, 1.0f / 64);
    EXPECT_FALSE(anim->IsPlaying("loop"));
    Advance(0.2f, 1.0f / 64);
    EXPECT_TRUE(anim->IsPlaying("loop"));
    EXPECT_FALSE(anim->IsPlaying("start"));

    // After a looping clip, at the end of its current loop.
    Advance(0.3f, 1.0f / 64);
    anim->PlayQueued("end");
    Advance(0.5f, 1.0f / 64);
    EXPECT_TRUE(anim->IsPlaying("loop"));
    Advance(0.4f, 1.0f / 64);
    EXPECT_TRUE(anim->IsPlaying("end"));
    EXPECT_FALSE(anim->IsPlaying("loop"));

    // The cross-fading form starts its fade before the end; Play clears the queue.
    anim->Play("start");
    anim->CrossFadeQueued("loop", 0.2f);
    Advance(0.35f, 1.0f / 64);
    EXPECT_TRUE(anim->IsPlaying("loop"));
    EXPECT_TRUE(anim->IsPlaying("start"));
    anim->Play("start");
    anim->PlayQueued("end");
    anim->Play("loop");
    Advance(2, 1.0f / 64);
    EXPECT_FALSE(anim->IsPlaying("end"));

    // Played backwards from its end, a clip's pass ends at its start.
    (*anim)["end"].speed = -1;
    (*anim)["end"].SetNormalizedTime(1);
    anim->Play("end");
    anim->CrossFadeQueued("start", 0.2f);
    Advance(0.5f, 1.0f / 64);
    EXPECT_FALSE(anim->IsPlaying("start"));
    Advance(0.4f, 1.0f / 64);
    EXPECT_TRUE(anim->IsPlaying("start"));
}

// An event at 0.5 s of a 1 s clip fires once for each pass the playhead makes over it.
TEST_F(AnimationFixture, EventsFireOncePerPass) {
    struct Case {
        const char* what;
        WrapMode wrap;
        float speed, startNormalized, seconds, dt;
        int expected;
    };
    const Case cases[] = {
        {"once, small steps", WrapMode::Once, 1, 0, 2, 1.0f / 60, 1},
        {"once, one frame steps over it", WrapMode::Once, 1, 0, 2, 2, 1},
        {"loop, three passes", WrapMode::Loop, 1, 0, 3.2f, 1.0f / 60, 3},
        {"loop, one long frame", WrapMode::Loop, 1, 0, 2.7f, 2.7f, 3},
        {"backwards", WrapMode::Once, -1, 1, 2, 1.0f / 60, 1},
        {"loop backwards", WrapMode::Loop, -1, 1, 2.2f, 1.0f / 60, 2},
        {"clamp at its end does not fire again", WrapMode::ClampForever, 1, 0, 5, 1.0f / 60, 1},
        {"started past it", WrapMode::Once, 1, 0.6f, 2, 1.0f / 60, 0},
        {"speed 0", WrapMode::Loop, 0, 0, 2, 1.0f / 60, 0},
    };
    Listen("Mid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener->heard.clear();
        anim->AddClip(Slide("clip", 1, c.wrap, 0, 1, {At(0.5f, "Mid")}));
        (*anim)["clip"].speed = c.speed;
        (*anim)["clip"].SetNormalizedTime(c.startNormalized);
        anim->Play("clip");
        Advance(c.seconds, c.dt);
        EXPECT_EQ(Heard("Mid"), c.expected);
        anim->Stop();
    }
}

TEST_F(AnimationFixture, EventsAtTheEdgesOfALoopFireOncePerPass) {
    Listen("First");
    Listen("Last");
    anim->AddClip(Slide("loop", 1, WrapMode::Loop, 0, 1, {At(0, "First"), At(1, "Last")}));
    anim->Play("loop");
    Advance(2.5f, 1.0f / 60);
    EXPECT_EQ(Heard("First"), 3);  // passes starting at 0, 1 and 2
    EXPECT_EQ(Heard("Last"), 2);
}

// A very short loop after a long frame: a bounded number of passes call their events, and the clip
// still moves on by the whole frame, forwards or backwards.
TEST_F(AnimationFixture, AShortLoopAfterALongFrameIsBounded) {
    Listen("Tick");
    anim->AddClip(Slide("buzz", 1e-6f, WrapMode::Loop, 0, 1, {At(0, "Tick")}));
    anim->Play("buzz");
    Step(1, 1);
    EXPECT_EQ(Heard("Tick"), 8);
    EXPECT_NEAR((*anim)["buzz"].time, 1, 1e-3f);
    (*anim)["buzz"].speed = -1;
    Step(1, 1);
    EXPECT_EQ(Heard("Tick"), 16);
    EXPECT_GE((*anim)["buzz"].time, 0);
    EXPECT_LE((*anim)["buzz"].time, 1e-6f);
}

TEST_F(AnimationFixture, EventsReachTheirHandlerWithTheirArgument) {
    AnimationEvent e = At(0.2f, "Dilate");
    e.floatParameter = 2.5f;
    anim->AddClip(Slide("clip", 1, WrapMode::Once, 0, 1, {e, At(0.4f, "Nobody")}));
    anim->RegisterAnimationEvent(listener, "Dilate", Animation::EventHandler([this](const AnimationEvent& ev) {
                                     listener->arguments.push_back(ev.floatParameter.value_or(-1));
                                 }));
    anim->Play("clip");
    Advance(1);
    EXPECT_EQ(listener->arguments, std::vector<float>{2.5f});
    // A method that no component offers is a debug line, nothing more.
    EXPECT_TRUE(Logged("[Animation] no method \"Nobody\" for the event of clip \"clip\" on 'Figure'"));
}

TEST_F(AnimationFixture, AnEventWhoseReceiverIsGoneDoesNothing) {
    GameObject* other = Make("Other");
    auto* gone = other->AddComponent<Listener>();
    int calls = 0;
    anim->RegisterAnimationEvent(gone, "Hit", [&calls] { ++calls; });
    anim->AddClip(Slide("clip", 1, WrapMode::Loop, 0, 1, {At(0.5f, "Hit")}));
    anim->Play("clip");
    Destroy(other);
    Advance(0.6f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Logged("no method \"Hit\""));

    // A handler that destroys the figure: the events after it in the same frame do not run. The
    // listener goes with the figure, so the count is kept here.
    auto c = Slide("two", 1, WrapMode::Once, 0, 1, {At(0.1f, "Kill"), At(0.2f, "After")});
    anim->AddClip(c);
    anim->RegisterAnimationEvent(listener, "Kill", [this] { Destroy(figure); });
    int after = 0;
    anim->RegisterAnimationEvent(listener, "After", [&after] { ++after; });
    anim->Play("two");
    Step(1, 0.5f);
    EXPECT_EQ(after, 0);
    Step(2);
}

// The frame: fixed steps, then the pose and its events, then LateUpdate, which sees this frame's pose.
TEST_F(AnimationFixture, TheAnimationPhaseRunsBetweenTheFixedStepsAndLateUpdate) {
    struct Probe : Behaviour {
        std::vector<std::string>* log;
        Transform* body;
        void FixedUpdate() override { log->push_back("fixed"); }
        void LateUpdate() override { log->push_back("late " + std::to_string(body->localPosition.x).substr(0, 4)); }
    };
    std::vector<std::string> order;
    auto* probe = Make("Probe")->AddComponent<Probe>();
    probe->log = &order;
    probe->body = &body->transform();
    anim->AddClip(Slide("clip", 1, WrapMode::Loop, 0, 1, {At(0.01f, "Tick")}));
    anim->RegisterAnimationEvent(listener, "Tick", [&order] { order.push_back("event"); });
    anim->Play("clip");
    Step(1, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "event", "late 0.02"}));
}

TEST_F(AnimationFixture, MissingClipsAndObjectsAreDebugLines) {
    EXPECT_FALSE(anim->Play("nothing"));
    EXPECT_TRUE(Logged("[Animation] 'Figure' has no clip \"nothing\" to play"));
    (*anim)["nothing"].speed = 3;  // lands on a spare state
    EXPECT_EQ(anim->GetState("nothing"), nullptr);
    EXPECT_FALSE(anim->Play());
    // A track for an object the figure lacks is skipped; the others still move.
    auto c = Slide("clip", 1, WrapMode::Loop);
    TransformTrack arm;
    arm.path = "Body/ArmL";
    arm.rotation = {{0, Quaternion::Euler(0, 0, 30)}};
    c->tracks.insert(c->tracks.begin(), arm);
    anim->AddClip(c);
    anim->Play("clip");
    Advance(0.5f, 1.0f / 64);
    EXPECT_TRUE(Logged("clip \"clip\" moves \"Body/ArmL\", which 'Figure' does not have"));
    EXPECT_NEAR(x(), 0.5f, 1e-3f);
}

TEST_F(AnimationFixture, TheDefaultClipStartsByItselfAndADisabledPlayerHolds) {
    GameObject* door = Make("Door");
    Make("Body")->transform().SetParent(&door->transform(), false);
    auto* a = door->AddComponent<Animation>();
    a->AddClip(Slide("open", 1, WrapMode::Once));
    a->clip = "open";
    Step();
    EXPECT_TRUE(a->IsPlaying("open"));
    a->SetEnabled(false);
    const float t = (*a)["open"].time;
    Advance(0.5f);
    EXPECT_EQ((*a)["open"].time, t);
    EXPECT_EQ(runtime().animation().playerCount(), 1);  // the figure's; the door's left
}

TEST_F(AnimationFixture, RotationsBlendTheShortWayAndScalesAreKeyed) {
    auto c = std::make_shared<AnimationClip>();
    c->name = "turn";
    c->length = 1;
    TransformTrack t;
    t.path = "Body/Head";
    t.rotation = {{0, Quaternion::Euler(0, 350, 0)}, {1, Quaternion::Euler(0, 10, 0)}};
    t.scale = {{0, {1, 1, 1}}, {1, {3, 3, 3}}};
    c->tracks.push_back(t);
    anim->AddClip(c);
    anim->Play("turn");
    Advance(0.5f, 1.0f / 64);
    EXPECT_LT(Quaternion::Angle(head->transform().localRotation, Quaternion::identity()), 0.5f);
    EXPECT_NEAR(head->transform().localScale.y, 2, 1e-3f);
}

// The nun's own clips on a figure built to the people's layout: her standing attack swings the arm and
// calls the blow once, at its time.
TEST_F(AnimationFixture, TheNunsAttackPlaysOnHerFigure) {
    GameObject* model = Make("NunModel");
    auto part = [this](const char* name, GameObject* parent) {
        GameObject* g = Make(name);
        g->transform().SetParent(&parent->transform(), false);
        return g;
    };
    GameObject* hips = part("Hips", model);
    GameObject* spine = part("Spine", hips);
    part("Head", spine);
    part("ArmL", spine);
    GameObject* armR = part("ArmR", spine);
    part("LegL", hips);
    part("LegR", hips);
    auto* nun = model->AddComponent<Animation>();
    ASSERT_TRUE(nun->AddClips("nun"));
    int blows = 0;
    nun->RegisterAnimationEvent(listener, "CameraSmash", [&blows] { ++blows; });
    nun->RegisterAnimationEvent(listener, "Smash", [] {});
    nun->Play("attack");
    Advance(0.5f);
    EXPECT_GT(Quaternion::Angle(armR->transform().localRotation, Quaternion::identity()), 30);
    EXPECT_EQ(blows, 0);
    Advance(nun->GetClip("attack")->length);
    EXPECT_EQ(blows, 1);
    EXPECT_FALSE(nun->isPlaying());
    EXPECT_FALSE(Logged("does not have"));
    EXPECT_FALSE(Logged("no method"));
}
