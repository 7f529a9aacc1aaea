// The play state of a particle system over time, as the effect scripts drive it.
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using ParticleSystemTest = TestWorld;

ParticleSystem* MakeSystem(GameObject* go, bool playOnAwake, bool loop = true, float duration = 1, float lifetime = 0.5f) {
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = playOnAwake;
    ps->main.loop = loop;
    ps->main.duration = duration;
    ps->main.startLifetime = lifetime;
    go->SetActive(true);
    return ps;
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeTheObjectBecomesActive) {
    GameObject* go = Make("fire");
    auto* ps = MakeSystem(go, true);
    EXPECT_TRUE(ps->isPlaying());
    go->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());

    auto* quiet = MakeSystem(Make("spray"), false);
    EXPECT_TRUE(quiet->isStopped());
}

TEST_F(ParticleSystemTest, StopLetsTheLastParticlesLiveTheirLifetime) {
    auto* ps = MakeSystem(Make("spray"), false, true, 1, 0.5f);
    ps->Play();
    Advance(3);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Advance(0.4f, 0.1f);
    EXPECT_TRUE(ps->isPlaying());
    Advance(0.2f, 0.1f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopAndClearStopsAtOnce) {
    auto* ps = MakeSystem(Make("spray"), true);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, AOneShotStopsAfterItsDurationAndLifetime) {
    auto* ps = MakeSystem(Make("explosion"), true, false, 1, 0.5f);
    Advance(0.9f, 0.1f);
    EXPECT_TRUE(ps->isEmitting());
    Advance(0.3f, 0.1f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Advance(0.5f, 0.1f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheActiveSystemsBelow) {
    GameObject* root = Make("fireBody");
    GameObject* child = Make("sparks");
    GameObject* hidden = Make("smoke");
    child->transform().SetParent(&root->transform());
    hidden->transform().SetParent(&root->transform());
    auto* a = MakeSystem(root, false);
    auto* b = MakeSystem(child, false);
    auto* c = MakeSystem(hidden, false);
    hidden->SetActive(false);

    a->Play(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    a->Play();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    a->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(a->isStopped());
    EXPECT_TRUE(b->isStopped());
}

TEST_F(ParticleSystemTest, EmissionOffKeepsItPlayingWithoutNewParticles) {
    auto* ps = MakeSystem(Make("steps"), true);
    ps->emission.enabled = false;
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, PauseHoldsTheStateAndPlayResumesIt) {
    auto* ps = MakeSystem(Make("fire"), true, true, 10);
    Advance(1, 0.25f);
    ps->Pause();
    float t = ps->time();
    Advance(1, 0.25f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FLOAT_EQ(ps->time(), t);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Advance(1, 0.25f);
    EXPECT_GT(ps->time(), t);
}

TEST_F(ParticleSystemTest, PlayOnAnInactiveObjectDoesNothing) {
    GameObject* go = Make("fire");
    auto* ps = MakeSystem(go, false);
    go->SetActive(false);
    ps->Play();
    EXPECT_TRUE(ps->isStopped());
}

}  // namespace
