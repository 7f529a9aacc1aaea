/*
 * Follows a carried item from the level into the child's hand and back: taking, throwing,
 * dropping, deactivating and destroying it, and what its impacts set off. The tests call the
 * item's own hooks, mostly Touched to take and OnReleaseItem to let go, then read the result from
 * the child's hand, the release button, the physics body, the noise list or the gallery's points.
 * A frame is run after most takes so that the hand settles before the release. LoggingItem adds a
 * record of the release hooks, which shows their order when one item replaces another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/NunsManager.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/MinigameTargetComponent.h"
#include "chapters/DreamModeManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "player/PlayerWorld.h"
#include "services/AnalyticsController.h"
#include "support/ScriptedAnalytics.h"

namespace {

// An item that writes down the hooks run on it.
class LoggingItem : public TakeableObject {
public:
    std::vector<std::string> calls;
    // The name is written down before the base runs, so a hook that is called from inside another
    // one appears after it in the list.
    void Release() override {
        calls.push_back("Release");
        TakeableObject::Release();
    }
    void OnReleaseItem() override {
        calls.push_back("OnReleaseItem");
        TakeableObject::OnReleaseItem();
    }
};

class TakeableObjectTest : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }

    // Hides the Item template of PlayerWorld, so tests here get a LoggingItem. The width of 0.4 is
    // what the table test expects back after a release, and `body` set to false leaves the item
    // without a Rigidbody.
    LoggingItem* Item(const std::string& name, const Vector3& at, bool body = true) {
        GameObject* g = Make(name);
        g->tag = "Takeable";
        g->transform().SetPosition(at);
        g->transform().localScale = Vector3(0.4f, 0.1f, 0.3f);
        g->AddComponent<BoxCollider>();
        if (body) g->AddComponent<Rigidbody>()->mass = 0.5f;
        auto* item = g->AddComponent<LoggingItem>();
        item->fallSound = "fall_wood";
        Step();
        return item;
    }
    bool Holds(TakeableObject* item) const { return child->hasObjectOnHand && child->objectOnHand == item; }
};

// Every row starts with a touch on the first item and then does one more thing, so a row states
// what that second action changes. Acting on the item that is not held must leave hand, button and
// first item just as a plain take does.
TEST_F(TakeableObjectTest, TakeThrowAndDropMoveTheItemBetweenHandAndLevel) {
    enum class Act { Take, TakeOther, Throw, DeactivateHeld, DeactivateOther, DestroyHeld, DestroyOther, TakeByOther };
    struct Case {
        Act act;
        bool heldAfter;     // the first item is in the hand
        bool otherHeld;     // the second item is in the hand
        bool releaseShown;
        bool firstActive;   // the first item's object still there and active
        bool kinematic;     // the first item's body
    };
    // In the rows where the first item ends inactive or destroyed, the last column is not checked,
    // since its body is read only while the object is alive.
    const Case cases[] = {
        {Act::Take, true, false, true, true, true},
        {Act::TakeOther, false, true, true, true, false},
        {Act::Throw, false, false, false, true, false},
        {Act::DeactivateHeld, false, false, false, false, true},
        {Act::DeactivateOther, true, false, true, true, true},
        {Act::DestroyHeld, false, false, false, false, true},
        {Act::DestroyOther, true, false, true, true, true},
        {Act::TakeByOther, true, false, true, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        LoggingItem* first = Item("first " + std::to_string(n), {1, 0.1f, 2});
        LoggingItem* second = Item("second " + std::to_string(n), {-1, 0.1f, 2});
        // Taken before the action because two of the acts destroy an object; from then on the raw
        // pointers may be used only after the matching Ref has been found alive.
        Ref<GameObject> firstObject = first->gameObject();
        Ref<GameObject> secondObject = second->gameObject();
        // TakeByOther differs from Take only in this first argument being false, and its row
        // expects the same outcome: the item is in the hand and the button is up.
        first->Touched(c.act != Act::TakeByOther, false, nullptr);
        switch (c.act) {
        case Act::TakeOther: second->Touched(true, false, nullptr); break;
        case Act::Throw: first->OnReleaseItem(); break;
        case Act::DeactivateHeld: first->DeActivateItem(); break;
        case Act::DeactivateOther: second->DeActivateItem(); break;
        case Act::DestroyHeld: first->OnDestroyItem(); break;
        case Act::DestroyOther: second->OnDestroyItem(); break;
        default: break;
        }
        Step();
        bool alive = firstObject && firstObject->activeSelf();
        // `alive` comes first so that a destroyed item is not counted as held, even if the child's
        // flag is still set.
        EXPECT_EQ(alive && Holds(first), c.heldAfter);
        EXPECT_EQ(Holds(second), c.otherHeld);
        EXPECT_EQ(Shown(&GameUIController::releaseButton), c.releaseShown);
        EXPECT_EQ(alive, c.firstActive);
        if (alive) {
            EXPECT_EQ(first->rb->isKinematic, c.kinematic);
            // In the hand the collider is off and the body kinematic, so the carried item neither
            // pushes nor falls; both are undone when it returns to the level.
            EXPECT_EQ(first->col->enabled(), !c.heldAfter);
            if (c.heldAfter) {
                EXPECT_NEAR(first->transform().localScale.x, TakeableObject::kHandScale, 1e-5f);
                EXPECT_EQ(first->transform().parent(), &child->objectPosition->transform());
            } else {
                EXPECT_NEAR(first->transform().localScale.x, 0.4f, 1e-5f);
                EXPECT_EQ(first->transform().parent(), nullptr);
            }
        }
        // Taking a second item with a full hand has to release the first through the normal hooks,
        // not just swap the reference, or the first would keep its hand scale and parent.
        if (c.act == Act::TakeOther) {
            EXPECT_EQ(first->calls, (std::vector<std::string>{"OnReleaseItem", "Release"}));
            EXPECT_EQ(first->rb->collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
        }
        // Clear the hand for the next case.
        if (child->Holds()) child->objectOnHand->OnReleaseItem();
        // The held item was released above, so neither object is destroyed while the child still
        // refers to it. A Ref that an act has already emptied is skipped.
        for (const Ref<GameObject>& g : {firstObject, secondObject})
            if (g) Destroy(g.get());
        Step();
        ++n;
    }
}

// The open-space rows fit twice the body's speed kept between 0.5 and 8: 0.2 gives 0.4 and is
// raised to 0.5, 3 gives 6, and 10 gives 20 and is cut to 8. The cage replaces that by a fixed 5,
// and a ceiling wins over both with 0.
TEST_F(TakeableObjectTest, ThrowSpeedFollowsTheBodyWithinLimits) {
    struct Case {
        float bodySpeed;
        bool ceiling, cage;
        float speed;
    } cases[] = {
        {0, false, false, 0.5f}, {0.2f, false, false, 0.5f}, {3, false, false, 6}, {4, false, false, 8},
        {10, false, false, 8},   {3, true, false, 0},        {3, false, true, 5}, {0, false, true, 5},
        {3, true, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TakeableObject::ThrowSpeed(c.bodySpeed, c.ceiling, c.cage), c.speed)
            << c.bodySpeed << " " << c.ceiling << " " << c.cage;
}

TEST_F(TakeableObjectTest, ThrownItemGoesAheadAtHalfAMetreASecondWhenStandingStill) {
    LoggingItem* item = Item("book", {1, 0.1f, 2});
    item->Touched(true, false, nullptr);
    Step();
    item->OnReleaseItem();
    // Child and item ignore each other from the moment of release, because the item starts 0.3
    // ahead of the eyes, close enough to bump into the child's own controller.
    EXPECT_TRUE(Physics::GetIgnoreCollision(item->col.get(), child->controller.get()));
    Vector3 ahead = look->transform().position() + look->transform().forward() * 0.3f;
    EXPECT_NEAR(Vector3::Distance(item->transform().position(), ahead), 0, 1e-3f);
    // The starting point is checked before this step and the speed after it. The child faces +z,
    // so the throw shows in v.z while gravity acts on y alone.
    StepPhysics(1);
    Vector3 v = item->rb->velocity;
    EXPECT_NEAR(v.z, 0.5f, 0.05f);
}

TEST_F(TakeableObjectTest, FirstImpactAfterATakeMakesOneNoiseAndPlayerCollisionsReturn) {
    LoggingItem* item = Item("book", {1, 0.1f, 2});
    item->noiseDistance = 7;
    item->Touched(true, false, nullptr);
    Step();
    item->OnReleaseItem();
    // Long enough for the book to come down on the floor, which uses up its one noise and ends the
    // ignoring of the child's controller.
    StepPhysics(60);
    ASSERT_EQ(NunsManager::noises().size(), 1u);
    EXPECT_FLOAT_EQ(NunsManager::noises()[0].distance, 7);
    EXPECT_FALSE(item->canDoNoise);
    EXPECT_FALSE(Physics::GetIgnoreCollision(item->col.get(), child->controller.get()));
    // Knocked again without a take: no new noise.
    item->rb->velocity = Vector3(0, 3, 0);
    StepPhysics(60);
    EXPECT_EQ(NunsManager::noises().size(), 1u);
}

TEST_F(TakeableObjectTest, ACeilingRightAheadDropsTheItemAndTheCageDrawsAFirmThrow) {
    constexpr int kCageLayer = 11;
    // This field is a mask of layers, while Box takes a layer's index, hence the shift here and
    // the plain number in the cases.
    child->elevatorLayer = 1 << kCageLayer;
    struct Case {
        float distance;
        int layer;
        float speed;
    } cases[] = {{0.45f, LevelLayers::kCeiling, 0.0f}, {2.0f, kCageLayer, 5.0f}, {2.0f, LevelLayers::kCeiling, 0.5f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The obstacle is 0.1 thick, so its centre lies 0.05 beyond the wanted distance: for 0.45
        // it is placed at 0.5 and its near face stands at 0.45. The last case puts a ceiling at
        // 2.0, too far to matter, and expects the ordinary 0.5.
        Vector3 ahead = look->transform().position() + look->transform().forward() * (c.distance + 0.05f);
        BoxCollider* wall = Box("obstacle", ahead, {2, 2, 0.1f}, c.layer);
        if (c.layer == kCageLayer) wall->isTrigger = true;  // the cage is a volume the item falls into
        LoggingItem* item = Item("item " + std::to_string(n++), {1, 0.1f, 2});
        item->Touched(true, false, nullptr);
        Step();
        item->OnReleaseItem();
        StepPhysics(1);
        // Only the horizontal part is measured, since gravity has already changed y during the
        // step.
        float horizontal = std::sqrt(item->rb->velocity.x * item->rb->velocity.x + item->rb->velocity.z * item->rb->velocity.z);
        EXPECT_NEAR(horizontal, c.speed, 0.1f);
        // The obstacle must go before the next case, or it would still stand ahead of the eyes and
        // decide that throw too.
        Destroy(wall->gameObject());
        Destroy(item->gameObject());
        Step();
    }
}

TEST_F(TakeableObjectTest, FallSoundOnHardImpactsButNeverOnANun) {
    struct Case {
        const char* tag;
        float speed;
        bool sound;
    } cases[] = {{"Untagged", 3, true}, {"Untagged", 0.5f, false}, {"Nun", 3, false}};
    int n = 0;
    for (const Case& c : cases) {
        runtime().sound().StopAllSounds();
        LoggingItem* item = Item("item " + std::to_string(n), {3 + 2.0f * n, 0.5f, 5});
        GameObject* other = Make("other " + std::to_string(n++));
        other->tag = c.tag;
        // The impact is built by hand and passed straight to the hook, so the relative speed is
        // exactly the one in the table. Speeds of 3 and 0.5 lie on either side of the limit for a
        // sound, and a nun silences even the hard hit.
        Collision hit;
        hit.collider = other->AddComponent<BoxCollider>();
        hit.gameObject = other;
        hit.relativeVelocity = Vector3(0, c.speed, 0);
        item->OnCollisionEnter(hit);
        EXPECT_EQ(Playing("fall_wood"), c.sound) << c.tag << " " << c.speed;
    }
}

TEST_F(TakeableObjectTest, AnItemScoresOneGalleryTargetInItsLife) {
    LoggingItem* item = Item("ball", {1, 0.5f, 2});
    auto* gallery = Make("gallery")->AddComponent<MiniGameLogicBehaviour>();
    // Targets that stand up on a rail far below them, worth 10 points each.
    GameObject* rail = Make("rail");
    rail->transform().SetPosition({0, -10, 0});
    // The scores keep raw pointers to this data. Holding each entry through a unique_ptr keeps its
    // address unchanged when the vector grows.
    std::vector<std::unique_ptr<TargetData>> data;
    MovementData move;
    move.start = rail;
    auto hitTarget = [&](const std::string& name, bool onParent) {
        GameObject* target = Make(name);
        target->tag = "MinigameTarget";
        // With onParent the score sits on a board above the object that is hit, so the item has to
        // look up the hierarchy to find it; otherwise it is on the hit object itself.
        auto* score = (onParent ? Make(name + " board") : target)->AddComponent<MinigameTargetComponent>();
        if (onParent) target->transform().SetParent(&score->transform(), false);
        data.push_back(std::make_unique<TargetData>());
        data.back()->points = 10;
        score->data = data.back().get();
        score->mData = &move;
        Collision hit;
        hit.collider = target->AddComponent<BoxCollider>();
        hit.gameObject = target;
        item->OnCollisionEnter(hit);
        return score;
    };
    EXPECT_TRUE(hitTarget("first", true)->hit);
    EXPECT_TRUE(item->minigameShootDone());
    // The same ball strikes a fresh target, which must stay unhit. The total of 10 instead of 20
    // confirms that nothing was added.
    EXPECT_FALSE(hitTarget("second", false)->hit);
    EXPECT_EQ(gallery->currentPoints, 10);
}

TEST_F(TakeableObjectTest, ReleaseButtonRefusesADropIntoAWall) {
    // The wall is 0.2 thick and centred 0.45 ahead, so its face is 0.35 from the eyes and leaves
    // only 0.05 behind the point where a released item appears.
    Box("wall", look->transform().position() + Vector3(0, 0, 0.45f), {4, 3, 0.2f}, LevelLayers::kWall);
    GameObject* box = Make("messages");
    box->AddComponent<MessagesManager>();
    LoggingItem* item = Item("book", {1, 0.1f, 2});
    item->Touched(true, false, nullptr);
    Step();
    ui->OnClickRelease();
    EXPECT_TRUE(Holds(item));
    EXPECT_EQ(MessagesManager::instance->shownTerm, "drop_item_no_space_message");
}

// Entering a hiding place takes the button away and leaving brings it back, but only while
// something is held. A repeated exit changes nothing.
TEST_F(TakeableObjectTest, HideHooksSwitchTheReleaseButtonAndTolerateRepeats) {
    LoggingItem* item = Item("book", {1, 0.1f, 2});
    item->Touched(true, false, nullptr);
    item->OnEnterHide();
    EXPECT_FALSE(Shown(&GameUIController::releaseButton));
    item->OnExitHide();
    item->OnExitHide();
    EXPECT_TRUE(Shown(&GameUIController::releaseButton));
    item->OnReleaseItem();
    item->OnExitHide();  // nothing held: nothing shown
    EXPECT_FALSE(Shown(&GameUIController::releaseButton));
}

TEST_F(TakeableObjectTest, ItemsDeactivateThemselvesInDreamMode) {
    // Dream mode has to be on before the item is made, because the item looks at it in the frame
    // that Item runs.
    Make("dream")->AddComponent<DreamModeManager>()->modeEnabled = true;
    LoggingItem* item = Item("book", {1, 0.1f, 2});
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(TakeableObjectTest, HasObjectIsFalseOnceTheHeldItemIsDestroyed) {
    LoggingItem* item = Item("key", {1, 0.1f, 2}, false);
    item->id = 12;
    item->Touched(true, false, nullptr);
    EXPECT_TRUE(rig.players->HasObject(12));
    EXPECT_FALSE(rig.players->HasObject(11));
    // Destroyed directly and not through OnDestroyItem, so nothing clears the child's flag. It
    // stays true, and HasObject must therefore check that the item still exists before comparing
    // ids.
    Destroy(item->gameObject());
    Step();
    EXPECT_TRUE(child->hasObjectOnHand);
    EXPECT_FALSE(rig.players->HasObject(12));
}

// The first take of an item is reported under its name; taking it again, or after a throw, is not.
TEST_F(TakeableObjectTest, OnlyTheFirstTakeOfEachItemIsReportedToAnalyticsByItsName) {
    ScriptedAnalytics service;
    runtime().services().analytics = &service;
    runtime().services().customEvents = &service;
    Make("Managers")->AddComponent<AnalyticsController>();
    Step();
    service.Answer(AnalyticsService::DependencyStatus::Available);
    LoggingItem* key = Item("key", {1, 0.1f, 2}, false);
    key->labelName = "item_key";
    LoggingItem* book = Item("book", {-1, 0.1f, 2}, false);
    book->labelName = "item_book";

    // The key is taken three times and the book once, with a throw and a swap in between. Only the
    // first take of each counts, so the list is the key followed by the book.
    key->Touched(true, false, nullptr);
    key->OnReleaseItem();
    key->Touched(true, false, nullptr);
    book->Touched(true, false, nullptr);
    key->Touched(true, false, nullptr);
    std::vector<std::string> taken;
    for (const auto& r : service.Find("event", "TakeItem"))
        taken.push_back(std::get<std::string>(r.parameters.at(1).value));
    EXPECT_EQ(taken, (std::vector<std::string>{"item_key", "item_book"}));
    // The service is a local of this test, so the ports are cleared before it goes out of scope;
    // the runtime would otherwise hold a dangling pointer during tear-down.
    runtime().services() = ServicePorts();
}

}  // namespace
