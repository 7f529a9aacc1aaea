// Burning, blackening, burning out, spreading by flame hits and being put out, in a room with the level's
// flame template; and what a flame does to whatever it touches.
#include <gtest/gtest.h>

#include <string>

#include "ai/ChildBehaviour.h"
#include "ai/ChickenBehaviour.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/NunDriverController.h"
#include "chapters/BalloonBehaviour.h"
#include "level/FireBehaviourBalloon.h"
#include "level/FireBehaviourChicken.h"
#include "level/FireBehaviourCloth.h"
#include "level/FireBehaviourHide.h"
#include "level/FireBehaviourTakeable.h"
#include "level/FireBehaviourTorch.h"
#include "level/FireBehaviourTouchable.h"
#include "level/FireEmitter.h"
#include "level/TorchesBoxBehaviour.h"
#include "level/FireWorld.h"
#include "platform/render/ParticleSystem.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/TorchTakeable.h"

namespace {

// These tests set fire components alight directly, let simulated time run in measured steps, and
// read the result from the flags, the renderer's material and the flame object. With plain flames
// the order is fixed: the flames come out 1.5 s after StartBurn, the darkening runs for burnTime,
// and then the burnt material is put on and the flame is gone. Restore leads back the other way
// over two seconds. Checks sit just before and just after such a moment, so the steps of a test
// add up and changing one shifts the later ones. Some tests swap in subclasses that count the
// calls the fire makes on other components.
class FireModel : public FireWorld {};

TEST_F(FireModel, TheBurnSequenceByHowTheFireStarted) {
    enum Start { FLAMES, BLAST, BURN_OUT };
    struct Case {
        const char* what;
        Start start;
        bool metallic, destroyOnBurnt;
        float flamesAfter;  // s; below 0: no flames ever
        bool darkens;       // the meshes go from white to black over burnTime
        bool burnt;         // burnt at the end, with the burnt material
        bool activeAtEnd;
    };
    const float burnTime = 4.0f;
    const Case cases[] = {
        {"set alight by flames", FLAMES, false, false, 1.5f, true, true, true},
        {"set alight by a blast", BLAST, false, false, 0.2f, true, true, true},
        {"burnt out by a blast", BURN_OUT, false, false, -1, false, true, true},
        {"metallic, under flames", FLAMES, true, false, -1, false, false, true},
        {"metallic, in a blast", BLAST, true, false, -1, true, true, true},
        {"switched off when burnt", FLAMES, false, true, 1.5f, true, true, false},
    };
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The objects stand 2 apart, from x = -4 to x = 6, and stay in the room when their case is
        // over. A case starts only after the one before has been checked to have no flame left, so
        // an earlier object cannot set the next one alight.
        auto* fire = Burnable<FireBehaviourCloth>(c.what, {x += 2, 0, 0});
        fire->burnTime = burnTime;
        fire->metallicBehaviour = c.metallic;
        fire->destroyOnBurnt = c.destroyOnBurnt;
        // Kept before anything burns, because the renderer shows other materials later. It serves
        // both as the reference colour for the darkening and as the pointer an unburnt object must
        // still have at the end.
        const std::shared_ptr<Material> own = RendererOf(fire)->material();
        switch (c.start) {
            case FLAMES: fire->StartBurn(); break;
            case BLAST: fire->StartBurnByExplosion(); break;
            case BURN_OUT: fire->BurnInmediate(); break;
        }
        float t = 0;
        // Takes a time counted from the start of the case and advances by the difference. For the
        // first row the steps are 1.45, 0.1, 0.45 and 2.1 s, which end at 4.1 s. The times must
        // rise, so a row's flamesAfter + 0.05 may not pass burnTime / 2, which is 2 s here.
        auto until = [&](float at) {
            Advance(at - t);
            t = at;
        };
        if (c.flamesAfter >= 0) {
            until(c.flamesAfter - 0.05f);
            EXPECT_FALSE(HasFlame(fire));
            until(c.flamesAfter + 0.05f);
            ASSERT_TRUE(HasFlame(fire));
            auto* flames = fire->FlameOf(0)->GetComponent<ParticleSystem>();
            EXPECT_TRUE(flames->isPlaying());
            // The duration is the whole burnTime although the flames start late. Lit at 1.5 s they
            // would last until 5.5 s by that figure, yet none may be left at 4.1 s: the end of the
            // burn takes them away, not their own duration.
            EXPECT_EQ(flames->main.duration, burnTime);
            EXPECT_EQ(fire->FlameOf(0)->GetComponent<FireEmitter>()->fireBehaviour.get(), fire);
        }
        until(burnTime / 2);
        if (c.darkens) {
            EXPECT_TRUE(fire->startedBurn);
            EXPECT_FALSE(fire->burnt);
            // Its own colour, darkened alike in every channel.
            const Color half = Look(fire);
            // The share of its own brightness the object still has halfway through. The limits are
            // wide on purpose of the check: they ask for a look between white and black and leave
            // the exact curve open. The division needs an own colour whose red and blue are not
            // zero.
            const float k = half.r / own->color.r;
            EXPECT_GT(k, 0.02f);
            EXPECT_LT(k, 0.9f);
            EXPECT_NEAR(half.b / own->color.b, k, 0.01f);
        }
        until(burnTime + 0.1f);
        EXPECT_EQ(fire->burnt, c.burnt);
        EXPECT_FALSE(HasFlame(fire));
        EXPECT_EQ(fire->gameObject()->activeSelf(), c.activeAtEnd);
        if (c.burnt)
            EXPECT_EQ(RendererOf(fire)->material(), settings->burntMaterial);
        else
            EXPECT_EQ(RendererOf(fire)->material(), own);
    }
}

TEST_F(FireModel, FlamesSpreadToANeighbourThroughTheirParticlesHits) {
    auto* first = Burnable<FireBehaviourCloth>("first", {0, 0, 0});
    auto* neighbour = Burnable<FireBehaviourCloth>("neighbour", {0.75f, 0, 0});
    auto* far = Burnable<FireBehaviourCloth>("far", {4, 0, 0});
    first->StartBurn();
    // At 1.4 s the first object's flames are still 0.1 s away, so nothing can have hit the
    // neighbour yet.
    Advance(1.4f);
    EXPECT_FALSE(neighbour->startedBurn) << "no flames yet";
    Advance(2.0f);
    EXPECT_TRUE(neighbour->startedBurn);
    EXPECT_FALSE(far->startedBurn);
    // Its own flames came 1.5 s after the first hit: it burns on by itself.
    Advance(1.6f);
    // The neighbour was alight by 3.4 s at the latest, so its flames are due by 4.9 s. This check
    // falls at 5.0 s, which leaves only 0.1 s to spare if a step above is changed.
    EXPECT_TRUE(HasFlame(neighbour));
}

TEST_F(FireModel, RestoringPutsTheFireOutAndBringsTheOwnLookBackOverTwoSeconds) {
    auto* fire = Burnable<FireBehaviourTouchable>("chest", {0, 0, 0});
    auto* element = fire->gameObject()->AddComponent<TouchableElement>();
    fire->touchable = element;
    fire->burnTime = 2.0f;
    Step();
    const std::shared_ptr<Material> own = RendererOf(fire)->material();
    fire->StartBurn();
    EXPECT_FALSE(element->interactuable);
    // The time has to fall between 1.5 s, when the flames come, and 2.0 s, when the burn ends: the
    // restore must meet an object that is flaming but not yet burnt.
    Advance(1.7f);
    ASSERT_TRUE(HasFlame(fire));

    fire->Restore();
    EXPECT_FALSE(fire->startedBurn);
    EXPECT_FALSE(fire->burnt);
    // Restore clears the flags at once, but the flame is looked for only after one more step.
    Step();
    EXPECT_FALSE(HasFlame(fire));
    // About halfway through the two seconds of restoring. The object is lighter than half its own
    // colour but not fully back, and it still wears a material other than its own; the own one
    // returns only when the time is up.
    Advance(1.0f);
    const float lighter = Look(fire).r / own->color.r;
    EXPECT_GT(lighter, 0.5f);
    EXPECT_LT(lighter, 1.0f);
    EXPECT_NE(RendererOf(fire)->material(), own);
    Advance(1.1f);
    EXPECT_EQ(RendererOf(fire)->material(), own);
    EXPECT_TRUE(element->interactuable);
    EXPECT_FALSE(fire->burnt) << "the darkening it interrupted never finished it";

    // Restored, it can burn again.
    fire->StartBurn();
    Advance(1.6f);
    EXPECT_TRUE(HasFlame(fire));
}

// The restore comes at 1.0 s, inside the 1.5 s wait for the flames. By 3.0 s they would long have
// come out, so no flame, no starting sound and no CreateParticles call left waiting show that the
// wait itself was cancelled.
TEST_F(FireModel, ARestoreBeforeTheFlamesCancelsThem) {
    auto* fire = Burnable<FireBehaviourCloth>("sheet", {0, 0, 0});
    fire->StartBurn();
    Advance(1.0f);
    fire->Restore();
    Advance(2.0f);
    EXPECT_FALSE(HasFlame(fire));
    EXPECT_FALSE(Playing("start_fire"));
    EXPECT_FALSE(fire->IsInvoking("CreateParticles"));
}

TEST_F(FireModel, ABurntObjectIsRestoredFromItsBurntLook) {
    auto* fire = Burnable<FireBehaviourCloth>("sheet", {0, 0, 0});
    const std::shared_ptr<Material> own = RendererOf(fire)->material();
    // The burnt material is there without any time passing, so the restore starts from fully burnt
    // and not from a half-darkened look.
    fire->BurnInmediate();
    ASSERT_EQ(RendererOf(fire)->material(), settings->burntMaterial);
    fire->Restore();
    Advance(2.1f);
    EXPECT_EQ(RendererOf(fire)->material(), own);
    EXPECT_FALSE(fire->startedBurn);
}

// Doubles for creatures whose own code comes later: they count what the flames tell them.
class CountingChild : public ChildBehaviour {
public:
    int burns = 0;
    void OnBurnt() override { ++burns; }
};
class CountingDriver : public NunDriverController {
public:
    int burns = 0;
    void OnBurnt() override { ++burns; }
};

// The hits are handed straight to OnParticleCollision and no time is advanced, so where the
// objects stand plays no part and no flames come out. What decides is the tag, the component
// behind it, and whether the object owns the flame.
TEST_F(FireModel, WhatAFlameDoesToWhatItTouches) {
    auto* owner = Burnable<FireBehaviourCloth>("owner", {0, 0, 0});
    auto* other = Burnable<FireBehaviourCloth>("other", {3, 0, 0});
    auto* metal = Burnable<FireBehaviourCloth>("metal", {5, 0, 0});
    metal->metallicBehaviour = true;
    GameObject* flame = Make("flame");
    auto* emitter = flame->AddComponent<FireEmitter>();
    emitter->fireBehaviour = owner;
    GameObject* childBody = Make("child");
    childBody->tag = "Child";
    auto* kid = childBody->AddComponent<CountingChild>();
    GameObject* driverBody = Make("driver");
    driverBody->tag = "Nun";
    auto* driver = driverBody->AddComponent<CountingDriver>();
    GameObject* untaggedKid = Make("untagged child");
    auto* quiet = untaggedKid->AddComponent<CountingChild>();
    // The player's own object, from the fixture. It is tagged "Player" and takes another path than
    // childBody above, which is tagged "Child".
    GameObject* me = child->gameObject();
    ASSERT_EQ(me->tag, "Player");

    emitter->OnParticleCollision(owner->gameObject());
    EXPECT_FALSE(owner->startedBurn) << "its own flame never sets it alight again";
    emitter->OnParticleCollision(other->gameObject());
    EXPECT_TRUE(other->startedBurn);
    emitter->OnParticleCollision(metal->gameObject());
    EXPECT_FALSE(metal->startedBurn);
    emitter->OnParticleCollision(childBody);
    emitter->OnParticleCollision(untaggedKid);
    EXPECT_EQ(kid->burns, 1);
    EXPECT_EQ(quiet->burns, 0) << "only what is tagged \"Child\"";
    emitter->OnParticleCollision(driverBody);
    EXPECT_EQ(driver->burns, 1);

    // The child's fire meter rises by 2 a hit; a frozen child gets nothing; while the doll is driven the
    // doll burns instead.
    emitter->OnParticleCollision(me);
    EXPECT_EQ(child->fireCOllisionAmount, 2);
    child->blocked = true;
    emitter->OnParticleCollision(me);
    EXPECT_EQ(child->fireCOllisionAmount, 2);
    // Unfrozen first, so that the meter staying at 2 below is due to the doll taking the hit and
    // not to the child being blocked.
    child->blocked = false;
    struct Doll : BabyController {
        int burns = 0;
        void OnTouchFire() override { ++burns; }
    };
    auto* doll = Make("doll")->AddComponent<Doll>();
    rig.players->doll = doll;
    rig.players->isBaby = true;
    emitter->OnParticleCollision(me);
    EXPECT_EQ(doll->burns, 1);
    EXPECT_EQ(child->fireCOllisionAmount, 2);
    rig.players->isBaby = false;

    // A flame without an owner (the flame gun's) sets even the first object alight.
    emitter->fireBehaviour = nullptr;
    // The owner has not burnt so far, since its own flame was refused at the start. That is why
    // this hit can show the difference a missing owner makes.
    emitter->OnParticleCollision(owner->gameObject());
    EXPECT_TRUE(owner->startedBurn);
}

TEST_F(FireModel, AnObjectHitTwiceBurnsOnce) {
    auto* fire = Burnable<FireBehaviourCloth>("sheet", {0, 0, 0});
    fire->burnTime = 3.0f;
    fire->StartBurn();
    Advance(1.0f);
    fire->StartBurn();  // a later hit neither restarts the darkening nor arms more flames
    // Now 3.1 s after the first hit. Had the second hit restarted the darkening, it would end only
    // at 4.0 s and burnt would still be false.
    Advance(2.1f);
    EXPECT_TRUE(fire->burnt) << "3 s after the first hit";
    // Flames armed by the second hit would have come out at 2.5 s, so at 3.6 s a leftover one
    // would be seen.
    Advance(0.5f);
    EXPECT_FALSE(HasFlame(fire));
}

TEST_F(FireModel, ABurningItemCannotBeTakenUntilItIsRestored) {
    struct Item : TakeableObject {
        int starts = 0, overs = 0;
        void OnStartFire() override { ++starts; }
        // Called at two moments: when the burn ends and again when a restore is complete, which is
        // why the count goes to 1 and then 2. The call alone does not mean that the item can be
        // taken again.
        void OnRestoreFromFire() override { ++overs; }
    };
    auto* fire = Burnable<FireBehaviourTakeable>("item", {0, 0, 0});
    auto* item = fire->gameObject()->AddComponent<Item>();
    fire->burnTime = 2.0f;
    Step();
    fire->takeable = item;
    ASSERT_TRUE(item->interactuable);
    fire->StartBurn();
    EXPECT_FALSE(item->interactuable);
    EXPECT_EQ(item->starts, 1);
    Advance(2.1f);
    EXPECT_TRUE(fire->burnt);
    EXPECT_FALSE(item->interactuable) << "burnt, it stays out of reach";
    EXPECT_EQ(item->overs, 1);
    fire->Restore();
    Advance(2.1f);
    EXPECT_TRUE(item->interactuable);
    EXPECT_EQ(item->overs, 2);

    // With this set the fire leaves the item alone at the start: it stays within reach and
    // OnStartFire is not called, so starts remains 1.
    fire->alwaysInteractuable = true;
    fire->StartBurn();
    EXPECT_TRUE(item->interactuable);
    EXPECT_EQ(item->starts, 1);
}

TEST_F(FireModel, ABurningHidingSpotTakesItsTriggerAwayUntilItIsOver) {
    GameObject* spot = Make("spot");
    spot->transform().SetPosition({3, 0.5f, 3});
    spot->AddComponent<BoxCollider>()->isTrigger = true;
    auto* hide = spot->AddComponent<FastHide>();
    auto* fire = Burnable<FireBehaviourHide>("bed", {3, 0, 3});
    // The trigger belongs to a separate object that the fire reaches through this pointer. Unlike
    // a takeable item, the spot gets it back as soon as the burn ends, burnt or not, with no
    // restore needed.
    fire->hide = hide;
    fire->burnTime = 2.0f;
    BoxCollider* trigger = spot->GetComponent<BoxCollider>();
    ASSERT_TRUE(trigger->enabled());
    fire->StartBurn();
    EXPECT_FALSE(trigger->enabled());
    Advance(2.1f);
    EXPECT_TRUE(trigger->enabled());
}

TEST_F(FireModel, TheChickenAndTheBalloonOnlyPassTheFireOn) {
    struct Chicken : ChickenBehaviour {
        int grilled = 0;
        void BurnChicken() override { ++grilled; }
    };
    struct Balloon : BalloonBehaviour {
        int lit = 0, out = 0;
        void StartBurn() override { ++lit; }
        void StopBurn() override { ++out; }
    };
    auto* chicken = Make("chicken")->AddComponent<Chicken>();
    auto* balloon = Make("balloon")->AddComponent<Balloon>();
    auto* chickenFire = Burnable<FireBehaviourChicken>("chicken fire", {0, 0, 0});
    chickenFire->chicken = chicken;
    auto* balloonFire = Burnable<FireBehaviourBalloon>("balloon fire", {2, 0, 0});
    // The three ways of starting a fire all end in the same BurnChicken call, one each, hence the
    // count of 3.
    chickenFire->StartBurn();
    chickenFire->StartBurnByExplosion();
    chickenFire->BurnInmediate();
    EXPECT_EQ(chicken->grilled, 3);
    balloonFire->StartBurn();
    balloonFire->Restore();
    // Longer than the two seconds a restore takes, so a StopBurn sent at its end would have been
    // counted by now. It is also past the 1.5 s after which ordinary flames come out.
    Advance(2.5f);
    EXPECT_EQ(balloon->lit, 1);
    EXPECT_EQ(balloon->out, 0) << "it never counts as started, so a restore never reaches it";
    Advance(1.0f);
    EXPECT_FALSE(HasFlame(chickenFire));
    EXPECT_FALSE(HasFlame(balloonFire));
}

TEST_F(FireModel, ALitTorchBurnsTenSecondsOnceAndIsUsedUpAlsoFromTheHand) {
    struct Box : TorchesBoxBehaviour {
        int wasted = 0;
        void OnWastedTorch() override { ++wasted; }
    };
    auto* box = Make("torch box")->AddComponent<Box>();
    auto* torchFire = Burnable<FireBehaviourTorch>("torch", {-7, 0, -7.6f}, {0.05f, 0.5f, 0.05f});
    // With both lists empty the burn has no listed mesh to blacken, and the test is left with the
    // flame and the using up.
    torchFire->meshObjects.clear();
    torchFire->meshes.clear();
    auto* torch = torchFire->gameObject()->AddComponent<TorchTakeable>();
    torchFire->gameObject()->tag = "Takeable";
    Step();
    torch->Touched(true, false, nullptr);
    Step();
    ASSERT_EQ(child->objectOnHand.get(), torch);

    torchFire->StartBurn();
    // Checked with no time in between: a torch has its flame at once, without the 1.5 s wait of
    // the other objects.
    ASSERT_NE(torchFire->fireEmitter, nullptr);
    auto* flame = torchFire->fireEmitter->GetComponent<ParticleSystem>();
    EXPECT_EQ(flame->main.startSize.max, FireBehaviourTorch::kFlameSize);
    EXPECT_EQ(flame->emission.rateOverTime, FireBehaviourTorch::kFlameRate);
    Advance(5.0f);
    torchFire->StartBurn();  // a further hit changes nothing
    // Now 9.9 s after lighting, and the next step makes it 10.1 s. Had the hit at 5 s started the
    // time anew, the torch would last until 15 s.
    Advance(4.9f);
    EXPECT_EQ(box->wasted, 0);
    Advance(0.2f);
    EXPECT_EQ(box->wasted, 1);
    EXPECT_FALSE(child->Holds());
    // The hand is already empty before this step, but the torch object is looked for only after
    // it.
    Step();
    EXPECT_EQ(GameObject::Find("torch"), nullptr);
}

TEST_F(FireModel, AHeldTorchsFlameMissesItsHolderAndAThrownOnesDoesNot) {
    settings->collisionPlayer = ~0;
    // Every layer but layer 3, against every layer in the mask above. The two must differ, or the
    // checks could not tell which one the flame was given.
    settings->noCollisionPlayer = ~(1 << 3);
    auto* torchFire = Burnable<FireBehaviourTorch>("torch", {5, 0, 5}, {0.05f, 0.5f, 0.05f});
    torchFire->StartBurn();
    auto* flame = torchFire->fireEmitter->GetComponent<ParticleSystem>();
    torchFire->DisableCollisionPlayer();
    EXPECT_EQ(flame->collision.collidesWith, settings->noCollisionPlayer);
    torchFire->EnableCollisionPlayer();
    EXPECT_EQ(flame->collision.collidesWith, settings->collisionPlayer);
}

TEST_F(FireModel, ThePreparationToolTakesTheObjectsOwnRendererOrSaysItHasNone) {
    auto* drawn = Burnable<FireBehaviourCloth>("drawn", {0, 0, 0});
    drawn->meshes.clear();
    GameObject* bare = Make("bare");
    auto* undrawn = bare->AddComponent<FireBehaviourCloth>();
    auto* manual = Burnable<FireBehaviourCloth>("manual", {2, 0, 0});
    manual->manualConfiguration = true;
    // This object has a renderer too, so its list staying empty shows that manualConfiguration
    // keeps the tool away from it, and not that there was nothing to find.
    manual->meshes.clear();
    FireSettings::GetOriginalMeshes();
    ASSERT_EQ(drawn->meshes.size(), 1u);
    EXPECT_EQ(drawn->meshes[0].mesh.get(), RendererOf(drawn));
    EXPECT_TRUE(undrawn->meshes.empty());
    EXPECT_TRUE(manual->meshes.empty());
    EXPECT_TRUE(Logged("Un objeto no tiene MeshFilter o MeshRenderer y está en configuracion automatica.Nombre: bare"));
    // Has to come after the lists are filled: drawn can turn black through the entry the tool has
    // just put back.
    FireSettings::BurnAll();
    EXPECT_EQ(RendererOf(drawn)->material(), settings->burntMaterial);
}

}  // namespace
