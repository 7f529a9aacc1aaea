/*
 * Drives a nun, built by hand in a small physics world, through gum, fire, blasts, prayer and shop
 * cosmetics, and checks her state after set spans of game time. The fixture gives each test a
 * fresh idle nun; a test then sets fields directly, calls one of her handlers and lets Advance run
 * the timers. Many time limits are checked from both sides, just before and just after the
 * expected moment. Blindness is held in secondaryState beside the main state, so a test that
 * reuses her for several cases has to reset both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/CruzBehaviour.h"
#include "ai/NunDamageRules.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/SkeletonBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "player/TakeableObject.h"
#include "progress/ShopManager.h"
#include "screens/MessagesManager.h"
#include "support/PhysicsWorldFixture.h"

namespace {

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;
// The bones stand in the middle of her capsule, so the two need separate layers for their
// collisions to be switched off.
constexpr int kBoneLayer = 15, kWalkingLayer = 29;

// A nun standing on an open floor with her capsule, model and clips, her gum blobs and flames (hidden), a
// ragdoll of eleven bones on her model and glasses on her head.
class NunDamageWorld : public PhysicsWorldFixture {
protected:
    NunDamageWorld() {
        Floor();
        messages = Make("messages")->AddComponent<MessagesManager>();
        CharacterController* capsule = Controller("nun", {0, 0, 0});
        capsule->gameObject()->layer = kWalkingLayer;
        Physics::IgnoreLayerCollision(kBoneLayer, kWalkingLayer, true);  // as while she walks
        nun = capsule->gameObject()->AddComponent<ZombieBehaviour>();
        nun->controller = capsule;
        GameObject* model = Child("model", nun->gameObject(), {0, -0.81f, 0});
        nun->nunModel = model;
        nun->anim = model->AddComponent<Animation>();
        nun->anim->AddClips("nun");
        nun->gumHead = Hidden("gumHead");
        nun->gumFeet = Hidden("gumFeet");
        nun->gumBody = Hidden("gumBody");
        nun->fireBody = Hidden("fire");
        nun->fireBody->AddComponent<ParticleSystem>();
        nun->recoverNunEffect = Hidden("recover");
        for (int i = 0; i < 11; ++i) {
            // Each bone gets its own height, from 0.5 for bone 0 to 1.5 for bone 10, so a recovery
            // test can tell that a bone went back to its own place and not to a neighbour's.
            GameObject* bone = Child("bone" + std::to_string(i), model, {0, 0.5f + 0.1f * static_cast<float>(i), 0});
            bone->layer = kBoneLayer;
            bone->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
            Rigidbody* rb = bone->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            nun->ragdollJoints.push_back({rb, {}, {}});
        }
        // Worn glasses have their collider off and a kinematic body; the blast test expects both
        // to flip when they are knocked off.
        GameObject* glassesObject = Child("glasses", model, {0, 1.7f, 0.1f});
        glasses = glassesObject->AddComponent<TakeableObject>();
        glasses->col = glassesObject->AddComponent<BoxCollider>();
        glasses->col->SetEnabled(false);
        glasses->rb = glassesObject->AddComponent<Rigidbody>();
        glasses->rb->isKinematic = true;
        nun->glasses = glasses;
        // Runs once the bones are in the list and before any test throws them, as the recovery
        // tests expect them back at exactly these local positions.
        nun->UpdateRagDollInfo();
        // Set directly because the tests count on an idle nun: in START, for example, a head hit
        // would show the gum without blinding her.
        nun->state = S::IDLE;
        StepPhysics();
    }
    GameObject* Child(const std::string& name, GameObject* parent, const Vector3& local) {
        GameObject* g = Make(name);
        g->transform().SetParent(&parent->transform(), false);
        g->transform().localPosition = local;
        return g;
    }
    // Parents the object to the nun, so it can be used only after `nun` has been assigned in the
    // constructor.
    GameObject* Hidden(const std::string& name) {
        GameObject* g = Child(name, nun->gameObject(), {});
        g->SetActive(false);
        return g;
    }
    // Looks at the object's own switch and not at its parents', and an empty reference counts as
    // not shown.
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    float Heading() const { return nun->transform().eulerAngles().y; }

    MessagesManager* messages = nullptr;
    ZombieBehaviour* nun = nullptr;
    TakeableObject* glasses = nullptr;
};

// ---- gum ----------------------------------------------------------------------------------------------

TEST_F(NunDamageWorld, AHeadHitBlindsHerUnlessSheIsFrozenOrDownButAlwaysShowsTheGum) {
    struct Case {
        S state;
        bool dizzy;
    } cases[] = {{S::START, false}, {S::DEAD, false}, {S::NONE, false}, {S::PRAYING, true}, {S::IDLE, true}};
    for (const Case& c : cases) {
        // The same nun serves each case, so the blob, the blindness and its routine are cleared
        // first; otherwise the dizziness from the PRAYING case would still be there in the IDLE
        // one.
        nun->gumHead->SetActive(false);
        nun->secondaryState = S::NONE;
        nun->StopCoroutine("DoingDizzy");
        nun->state = c.state;
        nun->OnHeadShot();
        EXPECT_TRUE(Shown(nun->gumHead)) << static_cast<int>(c.state);
        EXPECT_EQ(nun->secondaryState == S::ON_DIZZY, c.dizzy) << static_cast<int>(c.state);
        EXPECT_EQ(nun->IsRoutineRunning("DoingDizzy"), c.dizzy) << static_cast<int>(c.state);
    }
}

TEST_F(NunDamageWorld, TheBlindRunGoesStraightAheadAndASecondHitOnlyRenewsTheTime) {
    nun->OnHeadShot();
    Advance(1.0f);
    EXPECT_EQ(nun->animState, A::RUN_GUM);
    EXPECT_FALSE(nun->canMove);
    // She starts at the origin facing +z, so a straight run grows z and leaves x near 0. She
    // covers this ground although canMove is false.
    EXPECT_GT(nun->transform().position().z, 1.5f);
    EXPECT_NEAR(nun->transform().position().x, 0.0f, 0.05f);
    Advance(4.0f);
    nun->OnHeadShot();
    // The second hit comes 5 s after the first and sets the timer back to 20 instead of adding to
    // what was left. Another 19.5 s is 24.5 s after the first hit, past its own end, and she is
    // still blind; at 25.5 s it is over.
    EXPECT_NEAR(nun->timerToRemoveGum, 20.0f, 0.01f);
    Advance(19.5f);
    EXPECT_EQ(nun->secondaryState, S::ON_DIZZY);
    Advance(1.0f);
    EXPECT_EQ(nun->secondaryState, S::NONE);
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_FALSE(Shown(nun->gumHead));
    EXPECT_FALSE(nun->IsRoutineRunning("DoingDizzy"));
}

TEST_F(NunDamageWorld, AtAWallTheBlindRunStopsAndTurnsAtLeastSixtyDegrees) {
    // The wall is 0.2 thick and centred on z = 1.2, so its near face crosses her path at z = 1.1.
    Box("wall", {0, 1, 1.2f}, {6, 2, 0.2f});
    StepPhysics();
    const float before = Heading();
    nun->OnHeadShot();
    Advance(0.4f);
    EXPECT_TRUE(nun->anim->IsPlaying("hit_wall"));
    EXPECT_EQ(nun->animState, A::IDLE);
    // Waits out the clip and then the half-second turn, with 0.1 s to spare, so the heading is
    // read when the turn is complete.
    Advance(nun->anim->GetClip("hit_wall")->length + 0.6f);
    // Headings wrap at 360, so the difference is taken the short way round: from 0 to 300 counts
    // as 60 degrees, not 300.
    const float turned = std::fabs(Mathf::DeltaAngle(before, Heading()));
    EXPECT_GE(turned, 59.0f);
    // This is an upper bound of 19.15 s: 0.4 s of running and 0.5 s of turning must have come off
    // the 20, and anything else that runs the timer down only lowers it.
    EXPECT_LT(nun->timerToRemoveGum, 20.0f - 0.4f - 0.5f + 0.05f);  // the turn used up half a second
}

TEST_F(NunDamageWorld, GumOnHerFeetHoldsHerThenSheIdlesOrStaysBlind) {
    struct Case {
        bool dizzy;
        S after;
    } cases[] = {{false, S::IDLE}, {true, S::ON_DIZZY}};
    for (const Case& c : cases) {
        nun->state = S::ON_GUM_FEET;
        // Only the flag is set, without the blind run's routine, because the flag is what decides
        // the state she takes when the gum comes off.
        nun->secondaryState = c.dizzy ? S::ON_DIZZY : S::NONE;
        // Cleared so that GUM_FEET below can only come from EnterGumFeet and not be left from an
        // earlier case.
        nun->animState = A::NONE;
        nun->EnterGumFeet();
        EXPECT_TRUE(Shown(nun->gumFeet));
        EXPECT_NEAR(nun->gumFeet->transform().position().y, nun->Feet().y - 0.03f, 1e-4f);
        EXPECT_NEAR(nun->Feet().y, 0.0f, 0.02f);  // on the floor
        EXPECT_EQ(nun->animState, A::GUM_FEET);
        Advance(19.9f);
        EXPECT_EQ(nun->state, S::ON_GUM_FEET);
        Advance(0.2f);
        EXPECT_FALSE(Shown(nun->gumFeet));
        // A nun who is still blind gets ON_DIZZY as her main state here, whereas a head hit puts
        // it in secondaryState.
        EXPECT_EQ(nun->state, c.after);
    }
}

TEST_F(NunDamageWorld, ABallOnHerBodyOnlyMarksItForAWhile) {
    nun->state = S::FOLLOWING_PLAYER;
    // Goes in through the rule and not straight to a handler, so the choice of reaction and its
    // effect are tested together. The chase must go on, as a body hit changes no state.
    NunDamageRules::ApplyGumBall(*nun, BodyPart::BODY);
    EXPECT_TRUE(Shown(nun->gumBody));
    EXPECT_EQ(nun->state, S::FOLLOWING_PLAYER);
    Advance(20.1f);
    EXPECT_FALSE(Shown(nun->gumBody));
}

// ---- fire and the ragdoll -----------------------------------------------------------------------------

TEST_F(NunDamageWorld, FireOnGluedFeetFlamesForThreeSecondsThenSheCollapses) {
    nun->state = S::ON_GUM_FEET;
    nun->EnterGumFeet();
    nun->OnBurnt();
    EXPECT_TRUE(Shown(nun->fireBody));
    EXPECT_TRUE(nun->fireBody->GetComponent<ParticleSystem>()->isPlaying());
    // The looks at 2.9 s and 3.1 s bracket the three seconds; until then she counts as glued and
    // not as burning.
    Advance(2.9f);
    EXPECT_EQ(nun->state, S::ON_GUM_FEET);
    Advance(0.2f);
    EXPECT_EQ(nun->state, S::DEAD);
    // The bones are handed to physics while the capsule is switched off, so the fall is moved by
    // the bodies and no longer by her controller.
    for (const RagDollElement& b : nun->ragdollJoints) EXPECT_FALSE(b.rb->isKinematic);
    EXPECT_FALSE(nun->controller->enabled());
    EXPECT_TRUE(messages->shownTerm.empty());  // a fall, not a blast: no message
}

TEST_F(NunDamageWorld, FireWhileSheBurnsStartsANewEightToTwelveSeconds) {
    // Switched on by hand because the BURNING state is set directly, without the step that would
    // have lit the flames.
    nun->fireBody->SetActive(true);
    nun->state = S::BURNING;
    // This fire would end 8 to 12 s in. The next one, at 7 s, comes before the earliest of those
    // ends and moves the window to 15 to 19 s, which the looks at 14.9 s and 19.1 s enclose.
    nun->OnBurnt();
    Advance(7.0f);
    nun->OnBurnt();
    Advance(7.9f);  // 14.9 s in: past the first end, before the second's earliest
    EXPECT_EQ(nun->state, S::BURNING);
    Advance(4.2f);  // 19.1 s in: past the second's latest
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_FALSE(Shown(nun->fireBody));
}

TEST_F(NunDamageWorld, ABlastThrowsHerForNinetySecondsAndKnocksHerGlassesOffOnce) {
    // The blast lies behind her, at z = -1, so being thrown away from it means a positive z
    // velocity.
    const Vector3 blast{0, 0.5f, -1};
    nun->StartRagDoll(blast);
    EXPECT_EQ(nun->state, S::DEAD);
    EXPECT_EQ(messages->shownTerm, "nun_exploded");
    EXPECT_EQ(messages->shownValue, "90");
    EXPECT_FALSE(nun->wearingGlasses);
    EXPECT_EQ(glasses->transform().parent(), nullptr);
    EXPECT_FALSE(glasses->rb->isKinematic);
    EXPECT_TRUE(glasses->interactuable);
    EXPECT_TRUE(glasses->col->enabled());
    // The velocity is read after a physics step, once the push has had a chance to act on the
    // bones.
    StepPhysics();
    EXPECT_GT(nun->ragdollJoints[5].rb->velocity.z, 0.1f);  // thrown away from the blast

    // The van comes 50 s in. Had it restarted the count, she could not recover at 90 s; the looks
    // at 89.8 s and 90.2 s show that the first fall's time still holds.
    Advance(50.0f);
    nun->StartRagDollByCar();  // the van while she lies: ignored
    Advance(39.8f);
    EXPECT_EQ(nun->state, S::DEAD);
    EXPECT_FALSE(Shown(nun->recoverNunEffect));
    Advance(0.4f);
    EXPECT_TRUE(Shown(nun->recoverNunEffect));
    Advance(3.0f);
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_TRUE(nun->controller->enabled());
    for (size_t i = 0; i < nun->ragdollJoints.size(); ++i) {
        EXPECT_TRUE(nun->ragdollJoints[i].rb->isKinematic);
        // Compares with the heights the fixture gave the bones, so a bone left where it fell, or
        // put in another's place, fails here.
        EXPECT_EQ(nun->ragdollJoints[i].rb->transform().localPosition,
                  Vector3(0, 0.5f + 0.1f * static_cast<float>(i), 0));
    }
    Advance(1.2f);
    EXPECT_FALSE(Shown(nun->recoverNunEffect));

    glasses->interactuable = false;  // the player took them
    // wearingGlasses is still false from the first blast, so this one must leave the glasses
    // alone; making them interactable again would offer the player something already taken.
    nun->StartRagDoll(blast);
    EXPECT_FALSE(glasses->interactuable);
}

// She rises on her feet where her body lies, in the stance she fell in; the dog (who always crawls) a
// little above her body.
TEST_F(NunDamageWorld, HowSheRisesDependsOnHowSheFellAndOnTheDogCosmetic) {
    struct Case {
        SpecialBehaviour cosmetic;
        bool crawling;  // when she fell
        A rises;
        float centreAboveBody;  // m; negative: her feet on the body joint
    } cases[] = {{SpecialBehaviour::NONE, false, A::IDLE, -1},
                 {SpecialBehaviour::NONE, true, A::CRAWL, -1},
                 {SpecialBehaviour::DOG, true, A::IDLE_CRAWL, 0.5f}};
    for (const Case& c : cases) {
        // One nun falls three times, so the cosmetic, state and stance are set anew for each fall.
        nun->specialBehaviour = c.cosmetic;
        nun->state = S::IDLE;
        if (c.crawling) nun->ForceStartCrawl();
        else nun->SetAnimation(A::RUN, "", true);
        // Confirms the stance before the fall, since the checks after it compare with the stance
        // she fell in.
        ASSERT_EQ(nun->standup, !c.crawling);
        nun->StartRagDollByCar();
        // She rises about 92 s after the fall, between this look and the one 0.2 s later. The
        // joint has to be read while she still lies there, because recovery puts the bones back on
        // the model and the resting place is lost.
        Advance(91.9f);
        const Vector3 body = nun->ragdollJoints[ZombieBehaviour::kBodyJoint].rb->transform().position();
        Advance(0.2f);
        EXPECT_EQ(nun->animState, c.rises) << c.crawling;
        EXPECT_EQ(nun->standup, !c.crawling) << c.crawling;
        // A negative entry is a marker and not a distance: it selects the check on her feet, while
        // the dog's 0.5 is measured from the body joint up to her own origin.
        if (c.centreAboveBody < 0) EXPECT_NEAR(nun->Feet().y, body.y, 0.05f) << c.crawling;
        else EXPECT_NEAR(nun->transform().position().y, body.y + c.centreAboveBody, 0.05f) << c.crawling;
        Advance(2.0f);
        EXPECT_EQ(nun->state, S::IDLE);
    }
}

TEST_F(NunDamageWorld, RecoveringAtOnceRestoresTheBonesAndTheModelsHeight) {
    nun->StartRagDollByCar();
    // Twenty steps let the bones drop away from their places, so the recovery has something to
    // undo.
    StepPhysics(20);
    // Shifted on three axes to show that only the height is restored: x and z stay at 0.2 and 0.1.
    nun->nunModel->transform().localPosition = {0.2f, 0.3f, 0.1f};
    nun->RecoverFromRagDollNow();
    EXPECT_EQ(nun->nunModel->transform().localPosition, Vector3(0.2f, ZombieBehaviour::kModelStanding, 0.1f));
    EXPECT_TRUE(nun->controller->enabled());
    for (const RagDollElement& b : nun->ragdollJoints) EXPECT_TRUE(b.rb->isKinematic);
    // Bone 3 started at 0.5 + 3 × 0.1 = 0.8 above the model's origin.
    EXPECT_EQ(nun->ragdollJoints[3].rb->transform().localPosition, Vector3(0, 0.8f, 0));
}

TEST_F(NunDamageWorld, ANewDayTakesOffHerGumAndFlamesAndTheRecoveryEffect) {
    for (const Ref<GameObject>& g : {nun->gumFeet, nun->gumHead, nun->gumBody, nun->fireBody, nun->recoverNunEffect})
        g->SetActive(true);
    auto* flames = nun->fireBody->GetComponent<ParticleSystem>();
    // Started apart from the activation, so the last check can tell that the reset stops the
    // particles and does not merely hide their object.
    flames->Play(true);
    nun->ResetNun();
    for (const Ref<GameObject>& g : {nun->gumFeet, nun->gumHead, nun->gumBody, nun->fireBody, nun->recoverNunEffect})
        EXPECT_FALSE(Shown(g)) << g->name;
    EXPECT_FALSE(flames->isPlaying());
}

// ---- praying ------------------------------------------------------------------------------------------

TEST_F(NunDamageWorld, APrayerZoneSendsHerToPrayOnlyOnceWhenTheSkeletonIsCompleteAndSheSeesNobody) {
    auto* skeleton = Make("skeleton")->AddComponent<SkeletonBehaviour>();
    BoxCollider* zone = Box("zone", {0, 1, 0}, {1, 1, 1}, 0, true);
    zone->gameObject()->tag = "PrayZone";
    // Has the same place and size as the prayer zone and lacks only the tag, so the second case
    // shows that the tag decides.
    BoxCollider* other = Box("other", {0, 1, 0}, {1, 1, 1}, 0, true);
    GameObject* pray = Make("prayHere");
    pray->transform().SetPosition({2, 0, 2});
    nun->prayPosition = pray;
    struct Case {
        Collider* collider;
        int missing;
        bool sees, prayed;
        bool goes;
    } cases[] = {{zone, 0, false, false, true}, {other, 0, false, false, false}, {zone, 1, false, false, false},
                 {zone, 0, true, false, false},  {zone, 0, false, true, false}};
    // The first case meets the four conditions, and each later one breaks exactly one: the tag,
    // the complete skeleton, seeing nobody, not having prayed.
    for (const Case& c : cases) {
        // Requests pile up in this list, so one left from the first case would make a later case
        // look as if she had gone.
        nun->moveRequests.clear();
        skeleton->pieces.assign(1, SkeletonPiece{});
        skeleton->pieces[0].isSet = c.missing == 0;
        nun->canSeePlayer = c.sees;
        nun->prayed = c.prayed;
        // Called directly, with no time passing after the flags are set, so her own senses cannot
        // change canSeePlayer first.
        nun->OnTriggerEnter(c.collider);
        const bool goes = !nun->moveRequests.empty() && nun->moveRequests.back().state == S::GO_TO_PRAY &&
                          nun->moveRequests.back().position == Vector3(2, 0, 2);
        EXPECT_EQ(goes, c.goes) << c.missing << c.sees << c.prayed;
    }
}

TEST_F(NunDamageWorld, HerPrayerSetsTheLockAndTheNoteAndEndsAfterThirtySeconds) {
    auto* code = Make("lock")->AddComponent<RoomCodeBehaviour>();
    nun->codeBehaviour = code;
    nun->devilNote = Hidden("note");
    nun->devilNoteTxt = nun->devilNote->AddComponent<TextLabel>();
    nun->StartPraying();
    EXPECT_EQ(nun->state, S::PRAYING);
    // Set when the prayer begins and not when it ends, so a prayer zone entered from now on no
    // longer sends her.
    EXPECT_TRUE(nun->prayed);
    EXPECT_EQ(code->currentCode.size(), 4u);
    EXPECT_EQ(code->currentCode.find('9'), std::string::npos);
    // The note and the lock must carry the same code, or the player would read digits that do not
    // open it.
    EXPECT_EQ(nun->devilNoteTxt->text, code->currentCode);
    EXPECT_TRUE(Shown(nun->devilNote));
    EXPECT_EQ(messages->shownTerm, "nun_start_pray");
    EXPECT_EQ(messages->shownValue, "30");
    EXPECT_TRUE(nun->anim->IsPlaying("start_pray"));
    Advance(29.9f);
    EXPECT_EQ(nun->state, S::PRAYING);
    Advance(0.2f);
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_TRUE(Shown(nun->devilNote));  // the note and the code stay
}

// ---- cosmetics ----------------------------------------------------------------------------------------

TEST_F(NunDamageWorld, TheShopsCosmeticSetsHerBehaviourAndWhichGraphicsShow) {
    // UpdateWeapon takes its choice from the shop's selectedWeapon, so a shop has to exist before
    // the first case.
    auto* shop = Make("shop")->AddComponent<ShopManager>();
    struct Case {
        int selected;
        SpecialBehaviour behaviour;
        bool plainShown, wornShown;
        float attackDistance;
        bool passagesOn;
    } cases[] = {
        {0, SpecialBehaviour::NONE, true, true, 1.5f, true},
        {300, SpecialBehaviour::ATTACK_VERY_NEAR, false, true, 0.8f, true},  // a weapon replaces the plain one
        {301, SpecialBehaviour::NO_CRAWL, true, true, 1.5f, false},          // an accessory is worn beside it
        {999, SpecialBehaviour::NONE, false, false, 1.5f, true},             // nothing the list has
    };
    for (const Case& c : cases) {
        nun->weapons.clear();
        nun->noCrawlColliders.clear();
        // Put back for each case, because the near attack lowers it to 0.8 and later cases expect
        // 1.5.
        nun->distanceToAttackPlayer = 1.5f;
        GameObject* plain = Hidden("plain");
        GameObject* near = Hidden("near");
        GameObject* hat = Hidden("hat");
        GameObject* passage = Make("passage");
        nun->noCrawlColliders.push_back(passage);
        // The second field tells a weapon (true) from an accessory (false): selecting 300 hides
        // the plain weapon, while selecting 301 shows the hat and the plain weapon together.
        nun->weapons = {{0, true, SpecialBehaviour::NONE, plain},
                        {300, true, SpecialBehaviour::ATTACK_VERY_NEAR, near},
                        {301, false, SpecialBehaviour::NO_CRAWL, hat}};
        shop->selectedWeapon = c.selected;
        nun->UpdateWeapon();
        EXPECT_EQ(nun->specialBehaviour, c.behaviour) << c.selected;
        EXPECT_EQ(nun->currentWeapon.has_value(), c.selected != 999) << c.selected;
        EXPECT_EQ(plain->activeSelf(), c.plainShown) << c.selected;
        // With 999 nothing matches and currentWeapon is empty, so there is no graphic to look at.
        if (nun->currentWeapon) EXPECT_EQ(nun->currentWeapon->graphic->activeSelf(), c.wornShown) << c.selected;
        EXPECT_EQ(nun->distanceToAttackPlayer, c.attackDistance) << c.selected;
        EXPECT_EQ(passage->activeSelf(), c.passagesOn) << c.selected;
    }
}

TEST_F(NunDamageWorld, AWeaponWithABodyFallsWithHerAsBoneEleven) {
    Make("shop")->AddComponent<ShopManager>()->selectedWeapon = 302;
    GameObject* axe = Hidden("axe");
    Rigidbody* body = axe->AddComponent<Rigidbody>();
    nun->weapons = {{302, true, SpecialBehaviour::DROP_COINS, axe}};
    // The routine runs on this component, so it must be on the axe before UpdateWeapon applies
    // DROP_COINS.
    axe->AddComponent<CruzBehaviour>();
    nun->UpdateWeapon();
    // The fixture's bones fill indices 0 to 10, so the weapon's body becomes the twelfth entry. An
    // assertion, because the next line indexes that entry.
    ASSERT_EQ(nun->ragdollJoints.size(), 12u);
    EXPECT_EQ(nun->ragdollJoints[ZombieBehaviour::kWeaponJoint].rb.get(), body);
    EXPECT_TRUE(axe->GetComponent<CruzBehaviour>()->IsRoutineRunning("DropCoins"));
}

}  // namespace
