// A laundry clip's events: at EnableMask the cut-scene's mask comes on and its nun's mask goes off; at
// HitGround the fall is heard, once, at full volume.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/LaundryAnimationEvents.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/PlayingSound.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "screens/CinematicsManager.h"
#include "support/TestWorld.h"

namespace {

// Plays a one-second clip on a figure that carries the animation events component, and looks at
// the world on both sides of each event's time. The clip names its events' methods by string, so
// the test covers the path from the clip's clock to the cut-scene's masks and the playing voices.
class LaundryClip : public TestWorld {
protected:
    LaundryClip() { runtime().sound().LoadLibrary(SoundLibrary::DefaultPath()); }
    static AnimationEvent At(float time, const std::string& method) {
        AnimationEvent e;
        e.time = time;
        e.functionName = method;
        return e;
    }
    // Group and exact volume must both match: a fall at another volume counts as none, and a fall
    // played twice gives 2.
    int Falls() {
        int n = 0;
        for (const PlayingSound& v : runtime().sound().PlayingVoices())
            if (v.group() == "fallbody1" && v.volume() == LaundryAnimationEvents::kHitVolume) ++n;
        return n;
    }
};

}  // namespace

TEST_F(LaundryClip, TheMaskGoesOnAtItsEventAndTheFallIsHeardAtItsOwn) {
    auto* cinematics = Make("cinematics")->AddComponent<CinematicsManager>();
    cinematics->mask = Make("mask");
    cinematics->nunMask = Make("nun's mask");
    cinematics->mask->SetActive(false);
    GameObject* figure = Make("laundry");
    auto* clips = figure->AddComponent<Animation>();
    clips->playAutomatically = false;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "laundry";
    clip->length = 1.0f;
    clip->wrapMode = WrapMode::Once;
    clip->events = {At(0.2f, "EnableMask"), At(0.6f, "HitGround")};
    clips->AddClip(clip);
    auto* events = figure->AddComponent<LaundryAnimationEvents>();
    events->camPosition = Make("camera point");
    Step();
    clips->Play("laundry");
    Advance(0.1f);
    EXPECT_FALSE(cinematics->mask->activeSelf());
    EXPECT_TRUE(cinematics->nunMask->activeSelf());
    // The clip now stands near 0.3 s, past EnableMask at 0.2 but short of HitGround at 0.6; the
    // last advance takes it to about 0.7, still inside its one second.
    Advance(0.2f);
    EXPECT_TRUE(cinematics->mask->activeSelf());
    EXPECT_FALSE(cinematics->nunMask->activeSelf());
    EXPECT_EQ(Falls(), 0);
    Advance(0.4f);
    EXPECT_EQ(Falls(), 1);
}
