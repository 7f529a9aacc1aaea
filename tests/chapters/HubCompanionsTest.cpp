// The hub's companions beside the child: the drawer items that shut their drawer, the ghost hands, the final
// mask's reach round the pedestal and the start room's drawer.
#include <gtest/gtest.h>

#include <memory>

#include "chapters/CraftingRecipeBehaviour.h"
#include "chapters/HandBehaviour.h"
#include "chapters/MaskPuzleBehaviour.h"
#include "chapters/NunKeyBehaviour.h"
#include "chapters/PlayerDrawerBehaviour.h"
#include "chapters/TriggerFinalMask.h"
#include "chapters/TvBehaviour.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerWorld.h"
#include "screens/MessagesManager.h"
#include "support/ChapterHub.h"

namespace {

// Puts hub objects into a small world with the child and one television, and drives them by direct
// calls or by placing the child. The television carries what they share: which chapter is current,
// whether one is playing, which are completed and which drawer belongs to a chapter. The tests
// write that state first, then touch, look, load or step, and read back positions, materials and
// active flags. In the tables a row makes its own objects, destroys them and steps before the next
// row begins.
const Vector3 kSheet{0.2f, 0.02f, 0.3f};

class HubCompanions : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        tv = Make("television")->AddComponent<TvBehaviour>();
        chapterhub::Records(*tv);
        Step();
    }
    std::string Message() const { return MessagesManager::instance ? MessagesManager::instance->shownTerm : ""; }

    TvBehaviour* tv = nullptr;
};

}  // namespace

// Taken from its drawer, an item shuts the drawer once; a recipe says what it is at every take.
TEST_F(HubCompanions, ADrawerItemShutsItsDrawerAtItsFirstTakeOnly) {
    // A callable makes the item inside the loop, once its drawer is on the television's record. An
    // empty message means that the take shows none.
    struct Case {
        const char* what;
        std::function<TakeableObject*()> make;
        const char* message;
    } cases[] = {
        {"recipe sheet", [this] { return Item<CraftingRecipeBehaviour>("recipe", {0.5f, 0.1f, 1.5f}, kSheet); }, "item_recipe_message"},
        {"nun key", [this] { return Item<NunKeyBehaviour>("key", {0.5f, 0.1f, 1.5f}, kSheet); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* drawer = Make("drawer");
        drawer->transform().SetPosition({2, 0.8f, 2});
        // Turned by 90 degrees, the drawer has its own right along world -Z, so a slide along
        // world X would miss the expected place.
        drawer->transform().SetEulerAngles({0, 90, 0});
        tv->chapters[1].drawer = drawer;
        chapterhub::SetCurrent(*tv, 2);
        // Worked out before a take moves anything: from (2, 0.8, 2) the shut place is (2, 0.8,
        // 1.99). Both takes are measured against it, so a second slide of 0.01 would fail.
        const Vector3 shut = drawer->transform().position() + drawer->transform().right() * 0.01f;
        TakeableObject* item = c.make();
        for (int take = 1; take <= 2; ++take) {
            // Sound and message are wiped first, so what is found afterwards belongs to this take
            // and not to the one before.
            runtime().sound().StopAllSounds();
            MessagesManager::instance->shownTerm.clear();
            item->Touched(true, false, nullptr);
            EXPECT_TRUE(child->hasObjectOnHand && child->objectOnHand == item) << take;
            EXPECT_EQ(Playing("close_drawer_01"), take == 1) << take;
            EXPECT_EQ(Message(), c.message) << take;
            Advance(1.1f);
            EXPECT_LT((drawer->transform().position() - shut).magnitude(), 1e-4f) << take;
            item->OnReleaseItem();
            Advance(1.0f);
        }
        Object::Destroy(item->gameObject());
        Object::Destroy(drawer);
        Step();
    }
}

// A chapter's hand shows only to the player of its chapter, once; any other hand to everybody, once.
TEST_F(HubCompanions, AGhostHandAppearsOnceAndOnlyDuringItsChapter) {
    // The hand's chapterID is 3 in all rows, so 2 is the wrong chapter. In the last row the id is
    // still 3, but with isChapterHand off it must not count.
    struct Case {
        const char* what;
        bool chapterHand;
        int running;  // the chapter playing, 0 none
        bool reacts;
    } cases[] = {
        {"its chapter plays", true, 3, true},
        {"another chapter plays", true, 2, false},
        {"no chapter plays", true, 0, false},
        {"a hand of no chapter", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = Make("hand");
        g->tag = "Touchable";
        auto* box = g->AddComponent<BoxCollider>();
        GameObject* picture = Make("picture");
        picture->transform().SetParent(&g->transform());
        picture->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("hand"));
        auto* hand = g->AddComponent<HandBehaviour>();
        hand->id = 10000;
        hand->isChapterHand = c.chapterHand;
        hand->chapterID = 3;
        hand->maxAlpha = 0.8f;
        hand->sheet = {"hand_1", "hand_2", "hand_3", "hand_4", "hand_5"};
        Step();
        auto material = picture->GetComponent<MeshRenderer>()->material();
        EXPECT_EQ(material->color.a, 0.0f) << "invisible until seen";
        chapterhub::SetCurrent(*tv, c.running);
        tv->playingChapter = c.running != 0;

        hand->OnJustSee();
        // A hand that reacts loses its collider at the first sight, before its pictures have run.
        EXPECT_EQ(box->enabled(), !c.reacts);
        // After 0.25 s the third of the five pictures is up; after 0.65 s in all it is the fifth.
        Advance(0.25f);
        EXPECT_EQ(material->color.a > 0.0f, c.reacts);
        if (c.reacts) EXPECT_EQ(material->mainTexture, "hand_3");
        Advance(0.4f);
        if (c.reacts) EXPECT_EQ(material->mainTexture, "hand_5");
        Advance(4.0f);
        EXPECT_EQ(g->activeSelf(), !c.reacts) << "gone for the rest of the level";
        Object::Destroy(g);
        Step();
    }
}

// The final mask's reach fires once the player is within 2.5 m of the pedestal, and only once.
TEST_F(HubCompanions, TheFinalMaskFiresOnceWithinReachOfThePedestal) {
    auto* pedestal = Make("pedestal")->AddComponent<MaskPuzleBehaviour>();
    pedestal->transform().SetPosition({0, 0, 6});
    Step();
    ASSERT_TRUE(pedestal->interactuable);
    GameObject* reach = Make("reach");
    reach->transform().SetPosition({0, 0, 6});
    auto* volume = reach->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    // Centred on z 6 and 8 m deep, the volume spans z 2 to 10. That is wider than the 2.5 m reach,
    // so being inside it is not enough to fire.
    volume->center = {0, 1, 0};
    volume->size = {8, 2, 8};
    auto* trigger = reach->AddComponent<TriggerFinalMask>();
    trigger->pedestal = pedestal->gameObject();
    trigger->maskPuzzle = pedestal;
    StepPhysics(2);

    PutAt({0, 0, 3.2f}, 0);  // inside the volume, 2.8 m away
    StepPhysics(10);
    EXPECT_TRUE(reach->activeSelf());
    EXPECT_TRUE(pedestal->interactuable);
    // From z 3.2 to 4.0 the child does not leave the volume, so the distance has to be looked at
    // during the stay and not just on entry.
    PutAt({0, 0, 4.0f}, 0);  // 2 m away
    StepPhysics(5);
    EXPECT_FALSE(reach->activeSelf());
    EXPECT_FALSE(pedestal->interactuable) << "the pedestal takes no more pieces";
}

// The start room's drawer holds the rewards of the completed chapters.
TEST_F(HubCompanions, TheStartRoomDrawerHoldsTheRewardsOfTheCompletedChapters) {
    // The parts flags tell what stays visible: completing a chapter hides its own parts, while the
    // last chapter hides none and brings out the mask.
    struct Case {
        const char* what;
        int completed;  // a chapter id, 7 the last
        bool mask, bootsParts, gunParts, dollParts;  // shown after loading
    } cases[] = {
        {"nothing completed", 0, false, true, true, true},
        {"the boots' chapter", 5, false, false, true, true},
        {"the gum gun's chapter", 4, false, true, false, true},
        {"the doll's chapter", 2, false, true, true, false},
        {"the last chapter", 7, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = Make("start room");
        auto in = [root, this](const char* name) {
            GameObject* g = Make(name);
            g->transform().SetParent(&root->transform());
            return g;
        };
        auto* drawer = in("drawer")->AddComponent<PlayerDrawerBehaviour>();
        drawer->maskPosition = in("mask slot");
        drawer->maskPosition->transform().SetPosition({1, 0.5f, 1});
        GameObject* mask = in("mask");
        // Hidden and not interactuable beforehand, so that the checks below show what LoadItems
        // did to the mask.
        mask->SetActive(false);
        auto* wearable = mask->AddComponent<TakeableObject>();
        wearable->startInteractuable = false;
        drawer->maskTakeable = wearable;
        GameObject* boots = in("boot parts");
        GameObject* gun = in("gun parts");
        GameObject* doll = in("doll parts");
        // The empty reference is an unfilled slot in the list; loading has to pass over it and
        // still hide the boots.
        drawer->bootsItemsToDisable = {boots, Ref<GameObject>()};
        drawer->gunItemsToDisable = {gun};
        drawer->dollItemsToDisable = {doll};
        Step();
        // Overwrites the flags left by the row before, with at most one chapter completed. The
        // last chapter has a record outside this list, so it is set separately.
        for (ChapterData& ch : tv->chapters) ch.completed = ch.chapterID == c.completed;
        tv->lastChapter.completed = c.completed == 7;

        drawer->LoadItems();
        EXPECT_EQ(mask->activeSelf(), c.mask);
        if (c.mask) {
            EXPECT_EQ(mask->transform().parent(), &drawer->maskPosition->transform());
            EXPECT_LT((mask->transform().position() - Vector3(1, 0.5f, 1)).magnitude(), 1e-4f);
            EXPECT_TRUE(wearable->interactuable);
        }
        EXPECT_EQ(boots->activeSelf(), c.bootsParts);
        EXPECT_EQ(gun->activeSelf(), c.gunParts);
        EXPECT_EQ(doll->activeSelf(), c.dollParts);
        Object::Destroy(root);
        Step();
    }
}
