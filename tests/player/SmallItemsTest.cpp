// The coin, the message element and the small carried items, touched in a small world with the child.
#include <gtest/gtest.h>

#include <string>

#include "chapters/TvBehaviour.h"
#include "support/ChapterHub.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/GrialBehaviour.h"
#include "player/PinkKeyBehaviour.h"
#include "player/PlayerWorld.h"
#include "player/TakeableCoinBehaviour.h"
#include "player/TouchableMessage.h"
#include "player/UnderWearBehaviour.h"
#include "progress/DataSyncController.h"
#include "progress/ShopCatalogue.h"
#include "progress/ShopManager.h"
#include "progress/TakeCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "screens/MessagesManager.h"

namespace {

class SmallItems : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }

    // Both halves are needed: the flag alone would accept a different item in the hand, and it can
    // stay true after the held object has been destroyed.
    bool Holds(TakeableObject* item) const { return child->hasObjectOnHand && child->objectOnHand == item; }
};

// The wallet, the shop and the save queue, with a catalogue that sells the starter pack.
class Coins : public SmallItems {
protected:
    // The catalogue with the pack is made current before ShopManager is added, and the managers
    // exist before SmallItems::SetUp builds the child and runs the first frame.
    void SetUp() override {
        ShopCatalogue c;
        ShopItemData pack;
        pack.id = TakeableCoinBehaviour::kStarterPackID;
        pack.name = "starter_pack";
        pack.section = ShopSectionType::PLAYER;
        c.shopItems.push_back(pack);
        ShopCatalogue::SetCurrent(c);
        GameObject* m = Make("Managers");
        m->AddComponent<VirtualCurrency>();
        m->AddComponent<ShopManager>();
        m->AddComponent<DataSyncController>();
        SmallItems::SetUp();
    }
    // The frame run here lets the component start before a test touches it.
    // ACoinWhoseEventCannotBeStoredStaysInTheLevel relies on that, since it takes the save
    // controller away only afterwards.
    TakeableCoinBehaviour* Coin() {
        GameObject* g = Make("coin");
        g->tag = "Touchable";
        auto* coin = g->AddComponent<TakeableCoinBehaviour>();
        Step();
        return coin;
    }
    int Wallet() const { return VirtualCurrency::instance->coins(); }
    static size_t Queued() { return DataSyncController::StoredQueue().events.size(); }
};

// The order of the cases matters: the pack bought in the second one stays bought, so the plain
// reward of 5 has to be checked first. With the pack a coin pays 10 and shows 8 images.
TEST_F(Coins, ACoinPaysOnceIntoTheStoredQueueAndGoes) {
    struct Case {
        bool starterPack;
        int coins, images;
    };
    const Case cases[] = {{false, 5, 5}, {true, 10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starterPack ? "with the starter pack" : "without the starter pack");
        // Bought before the wallet and the queue are read, so whatever the purchase itself changes
        // in them is not counted as the coin's doing.
        if (c.starterPack) ASSERT_TRUE(ShopManager::instance->BuyItemByID(TakeableCoinBehaviour::kStarterPackID, true));
        EXPECT_EQ(TakeableCoinBehaviour::RewardFor(c.starterPack).images, c.images);
        TakeableCoinBehaviour* coin = Coin();
        // The Ref turns false once the object is destroyed, so it can still be asked after the
        // frame below, when the raw coin pointer must no longer be used.
        Ref<GameObject> object = coin->gameObject();
        int before = Wallet();
        size_t queued = Queued();

        coin->Touched(true, false, nullptr);
        // No frame runs between the two touches, so the coin's object still exists and the coin
        // itself has to refuse the second one. Paying twice would show as +10 instead of +5, and
        // as two queued events.
        coin->Touched(true, false, nullptr);  // a second touch in the same frame
        EXPECT_EQ(Wallet(), before + c.coins);
        ASSERT_EQ(Queued(), queued + 1);
        const LocalSaveDataEvent last = DataSyncController::StoredQueue().events.back();
        EXPECT_EQ(last.type, DataEventType::TAKE_COIN);
        EXPECT_EQ(TakeCoinSaveEvent::FromJSON(last.properties).amount, c.coins);
        // Taking the coin only switches the object off at first; it is destroyed by the end of the
        // next frame, which is why the Ref is checked again after Step.
        EXPECT_FALSE(object->activeSelf());
        EXPECT_TRUE(Playing("coin_pickup"));
        Step();
        EXPECT_FALSE(object) << "the coin's object is gone";
    }
}

// Goes the whole way a player does: DoUpdate finds the coin 0.8 ahead of the eyes and makes it the
// current element, then the action button touches whatever is current.
TEST_F(Coins, TheChildTakesACoinInFrontWithTheActionButton) {
    auto* coin = ElementAhead<TakeableCoinBehaviour>("Touchable", 0.8f, "coin");
    Ref<GameObject> object = coin->gameObject();
    Step();
    child->DoUpdate();
    ASSERT_EQ(child->current, coin);
    int before = Wallet();
    ui->OnClickAction();
    EXPECT_EQ(Wallet(), before + 5);
    Step();
    // A second look is needed after the coin has gone, to show that the child does not keep a
    // destroyed element as its current one.
    child->DoUpdate();
    EXPECT_FALSE(object);
    EXPECT_FALSE(child->current);
}

TEST_F(Coins, ACoinWhoseEventCannotBeStoredStaysInTheLevel) {
    TakeableCoinBehaviour* coin = Coin();
    // Without the controller there is no queue to take the event. The coin must then pay nothing,
    // play nothing and stay active, so that wallet and stored events never disagree.
    Object::Destroy(DataSyncController::instance.get());
    Step();
    int before = Wallet();
    coin->Touched(true, false, nullptr);
    Step();
    EXPECT_EQ(Wallet(), before);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_FALSE(Playing("coin_pickup"));
    EXPECT_TRUE(Logged("stays in the level"));
}

TEST_F(SmallItems, AMessageShowsItsTermForItsSecondsAndPlaysItsSound) {
    GameObject* box = Make("messages");
    auto* messages = box->AddComponent<MessagesManager>();
    messages->msgContent = Make("message box");
    struct Case {
        const char* key;
        bool playSound;
        float seconds;
    };
    const Case cases[] = {{"sign_message", false, 5.0f}, {"sign_message", true, 2.0f}, {"", true, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("term \"") + c.key + "\", " + std::to_string(c.seconds) + " s");
        // Box, term and sounds are cleared for each case; otherwise what the previous sign left
        // behind could satisfy the checks of this one.
        messages->Hide();
        messages->shownTerm.clear();
        runtime().sound().StopAllSounds();
        GameObject* g = Make("sign");
        g->transform().SetPosition({1, 1, 1});
        auto* sign = g->AddComponent<TouchableMessage>();
        sign->key = c.key;
        sign->playSound = c.playSound;
        sign->sound = "fall_padlock";
        sign->seconds = c.seconds;
        Step();
        // Read twice: the element stays interactable and shows its message again.
        for (int read = 0; read < 2; ++read) {
            sign->Touched(true, false, nullptr);
            EXPECT_EQ(Playing("fall_padlock"), c.playSound);
            EXPECT_EQ(messages->shownTerm, c.key);
            // A key with no characters keeps the box hidden, while the sound still follows
            // playSound alone.
            EXPECT_EQ(messages->IsShown(), *c.key != '\0');
            // The two advances bracket the closing time: for 2 seconds the box is looked at after
            // 1.9, when it must still be up, and after 2.1, when it must be gone.
            Advance(c.seconds - 0.1f);
            EXPECT_EQ(messages->IsShown(), *c.key != '\0');
            Advance(0.2f);
            EXPECT_FALSE(messages->IsShown());
            EXPECT_TRUE(sign->interactuable);
        }
    }
}

TEST_F(SmallItems, UnderwearHandsOverWhatItHidesAndGoes) {
    for (bool hides : {true, false}) {
        SCOPED_TRACE(hides ? "an item under it" : "nothing under it");
        auto* hidden = Item<TakeableObject>(hides ? "hidden key" : "loose key", {0.5f, 0.1f, 1.5f});
        GameObject* g = Make("underwear");
        g->tag = "Touchable";
        auto* cover = g->AddComponent<UnderWearBehaviour>();
        if (hides) cover->totakeItem = hidden;
        Step();
        cover->Touched(true, false, nullptr);
        // One comparison serves both cases: the item linked to the cover must land in the hand,
        // and an item merely lying in the level must stay out of it. The cover disappears either
        // way.
        EXPECT_EQ(Holds(hidden), hides);
        EXPECT_FALSE(g->activeSelf());
        // The hand is emptied before the next round, or the key from this one would still be held
        // there.
        if (hides) hidden->OnReleaseItem();
        StepPhysics(10);
    }
}

TEST_F(SmallItems, ThePinkKeyClosesItsChapterDrawerAtItsFirstTakeOnly) {
    GameObject* drawer = Make("pink drawer");
    drawer->transform().SetPosition({2, 0.8f, 2});
    drawer->transform().SetEulerAngles({0, 90, 0});
    auto* tv = Make("tv")->AddComponent<TvBehaviour>();
    // Chapters count from 1 here and the array from 0, so chapter 3 owns chapters[2]. The drawer
    // in chapters[0] is a decoy that catches a lookup fixed on the first entry.
    chapterhub::SetCurrent(*tv, 3);
    tv->chapters[0].drawer = Make("other drawer");
    tv->chapters[2].drawer = drawer;
    tv->playingChapter = true;
    // Both positions are worked out before the key is touched. With the drawer turned by 90
    // degrees its right axis is not the world's x axis, so a slide along world x would miss the
    // expected place.
    const Vector3 start = drawer->transform().position();
    // Shut, it stands 0.01 along its right axis from where it stood open.
    const Vector3 closed = start + drawer->transform().right() * 0.01f;

    auto* key = Item<PinkKeyBehaviour>("pink key", {0.5f, 0.1f, 1.5f});
    EXPECT_TRUE(key->inDrawer);
    key->Touched(true, false, nullptr);
    EXPECT_TRUE(Holds(key));
    EXPECT_TRUE(Playing("close_drawer_01"));
    EXPECT_FALSE(key->inDrawer);
    Advance(1.1f);
    EXPECT_LT((drawer->transform().position() - closed).magnitude(), 1e-4f);

    key->OnReleaseItem();
    Advance(1.0f);
    // Silences the first closing sound, so that hearing it after the second take could only mean
    // that the drawer was closed again.
    runtime().sound().StopAllSounds();
    key->Touched(true, false, nullptr);
    EXPECT_TRUE(Holds(key));
    EXPECT_FALSE(Playing("close_drawer_01"));
    Advance(1.1f);
    // Another slide would leave the drawer 0.01 further on, a hundred times the tolerance.
    EXPECT_LT((drawer->transform().position() - closed).magnitude(), 1e-4f) << "the drawer moved again";
}

// The hum follows the cup's state through every change: on while it lies in the level, off in the
// hand, on again when dropped and off when deactivated.
TEST_F(SmallItems, TheCupHumsInTheLevelAndIsSilentInTheHand) {
    auto* cup = Item<GrialBehaviour>("cup", {0.3f, 0.2f, 1.5f});
    EXPECT_TRUE(Playing(GrialBehaviour::kHum)) << "lying at start";
    cup->Touched(true, false, nullptr);
    EXPECT_TRUE(Holds(cup));
    EXPECT_FALSE(Playing(GrialBehaviour::kHum)) << "taken";
    cup->OnReleaseItem();
    EXPECT_TRUE(Playing(GrialBehaviour::kHum)) << "dropped";
    StepPhysics(30);
    cup->DeActivateItem();
    EXPECT_FALSE(Playing(GrialBehaviour::kHum)) << "put away";
}

TEST_F(SmallItems, TheCupFallsUprightAndFasterThanOtherItems) {
    struct Case {
        bool setRotation;
        bool upright;
    };
    const Case cases[] = {{true, true}, {false, false}};
    // Each case gets its own strip: cup and plain item stand at -2 and -1, then at 1 and 2, so no
    // two of them meet while falling.
    float x = -2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setRotation ? "kept upright" : "animated by the hub");
        auto* cup = Item<GrialBehaviour>("cup", {x, 3, 3});
        auto* plain = Item<TakeableObject>("plain", {x + 1, 3, 3});
        // Creating an item runs a frame, so the cup has already begun to fall when the plain one
        // appears. Both are frozen, stopped and put back to height 3 for a fair race.
        for (TakeableObject* held : {static_cast<TakeableObject*>(cup), plain}) {
            held->rb->isKinematic = true;
            held->rb->velocity = Vector3::zero();
        }
        cup->transform().SetPosition({x, 3, 3});
        plain->transform().SetPosition({x + 1, 3, 3});
        x += 3;
        EXPECT_TRUE(cup->setRotation) << "set when the cup is set up";
        // Overridden only after the item has started, because its set-up turns the flag on.
        cup->setRotation = c.setRotation;
        // The two turns together make about 29 degrees from upright, so the free cup has ample
        // room above the 10 degree check and the upright one must really be straightened to come
        // under 0.5.
        const Quaternion tilt = Quaternion::Euler(25, 0, 15);
        cup->transform().SetRotation(tilt);
        // Both let go in the same frame, from the same height.
        cup->rb->isKinematic = false;
        plain->rb->isKinematic = false;
        StepPhysics(30);
        EXPECT_LT(cup->transform().position().y, plain->transform().position().y - 0.02f);
        float fromUpright = Quaternion::Angle(cup->transform().rotation(), Quaternion::identity());
        if (c.upright)
            EXPECT_LT(fromUpright, 0.5f);
        else
            EXPECT_GT(fromUpright, 10.0f);
    }
}

}  // namespace
