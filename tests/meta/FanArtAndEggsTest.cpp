// What comes into the level from outside the run: the fan-art frames filled from the game server's
// list, the name eggs and their item, the decorations of the shop, and the special egg pieces.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "meta/CorvaneBehaviour.h"
#include "meta/DecorationInGameBehaviour.h"
#include "meta/EasterEggsManager.h"
#include "meta/FanArtBehaviour.h"
#include "meta/FanArtsManager.h"
#include "meta/PirrolatItemBehaviour.h"
#include "platform/core/Random.h"
#include "platform/device/Reachability.h"
#include "platform/physics/Rigidbody.h"
#include "player/SimpleSmoothMouseLook.h"
#include "progress/ServerWorld.h"
#include "progress/ShopLoader.h"
#include "services/AnalyticsController.h"

namespace {

// A 40 x 60 picture.
const std::string kPicture(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x28\x00\x00\x00\x3c"
    "\x08\x02\x00\x00\x00\x9b\xdb\x6f\xb7\x00\x00\x00\x38\x49\x44\x41\x54\x78\x9c\xed\xcd\x41\x09\x00"
    "\x00\x08\x04\xb0\xcb\x64\x26\xc3\x1a\xcb\x18\x22\x0c\xf6\x5f\xa6\xeb\x44\xc4\x62\xb1\x58\x2c\x16"
    "\x8b\xc5\x62\xb1\x58\x2c\x16\x8b\xc5\x62\xb1\x58\x2c\x16\x8b\xc5\x62\xf1\xa7\x78\x01\x5b\x3d\xd1"
    "\xf5\x3d\x04\xe3\x15\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    113);

// Holds what the fan-art tests share: Frames builds a manager over bare frames and Picture gives
// the reply for an image request. The egg, decoration and lid tests use just the set-up.
class FanArtAndEggsTest : public ServerWorld {
protected:
    void SetUp() override {
        // The fan-art requests still reach the test's local server with this off.
        Reachability::SetInternetReachable(false);
        // A fixed seed repeats the same random draws on each run.
        Random::InitState(20261227);
        MakeManagers(true);
    }
    // Frames, each with its picture child, and the manager over them (its start asks for the list).
    FanArtsManager* Frames(int count) {
        GameObject* holder = Make("fan arts");
        // Kept inactive until fanArts is filled, so the manager starts with its frames in place.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<FanArtsManager>();
        for (int i = 0; i < count; ++i) {
            GameObject* frame = Make("frame " + std::to_string(i));
            GameObject* picture = Make("picture " + std::to_string(i));
            picture->transform().SetParent(&frame->transform(), false);
            auto* f = frame->AddComponent<FanArtBehaviour>();
            f->cuadro = picture;
            manager->fanArts.push_back(f);
        }
        holder->SetActive(true);
        Step();  // its start asks for the list
        return manager;
    }
    // The same 40 x 60 image serves for each name, so one expected scale fits whichever picture a
    // frame gets.
    Reply Picture() {
        Reply r;
        r.body = kPicture;
        r.contentType = "image/png";
        return r;
    }
};

TEST_F(FanArtAndEggsTest, ThreeNamesForFiveFramesFillThreeFramesWithDistinctPictures) {
    // The answers have to be set before Frames, because the step inside it already asks for the
    // list.
    server.Answer("/api/v2/getfanarts", Json(R"({"fanarts":["a.png","b.png","c.png"]})"));
    for (const char* name : {"a.png", "b.png", "c.png"}) server.Answer(std::string("/assets/fanarts/") + name, Picture());
    FanArtsManager* manager = Frames(5);
    Settle();
    std::set<std::string> shown;
    int untouched = 0;
    for (const Ref<FanArtBehaviour>& frame : manager->fanArts) {
        // An empty loadedName marks a frame that was given no picture.
        if (frame->loadedName.empty()) {
            ++untouched;
            EXPECT_EQ(frame->cuadro->transform().localScale, Vector3::one()) << "a frame left over keeps what it had";
            continue;
        }
        shown.insert(frame->loadedName);
        EXPECT_EQ(frame->mat, nullptr) << "no renderer on this picture: only its scale";
        const Vector3 s = frame->cuadro->transform().localScale;
        // The thickness is fixed, while the other two axes follow the pixel size: height 60 gives
        // y = 0.03 and width 40 gives z = 0.02.
        EXPECT_FLOAT_EQ(s.x, 0.3f);
        EXPECT_FLOAT_EQ(s.y, 0.0005f * 60);
        EXPECT_FLOAT_EQ(s.z, 0.0005f * 40);
    }
    // With two frames untouched, three were filled; a name used twice would leave fewer than three
    // entries in this set.
    EXPECT_EQ(shown, (std::set<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(untouched, 2);
    EXPECT_TRUE(manager->imagesNames.empty());

}

// The three stages share one manager and their order matters: the failed list hides the frames, so
// it has to come last.
TEST_F(FanArtAndEggsTest, AnEmptyListChangesNoFrameAndAFailedListHidesThemAll) {
    server.Answer("/api/v2/getfanarts", Json(R"({"fanarts":[]})"));
    FanArtsManager* manager = Frames(2);
    Settle();
    for (const Ref<FanArtBehaviour>& frame : manager->fanArts) {
        EXPECT_TRUE(frame->loadedName.empty());
        EXPECT_TRUE(frame->gameObject()->activeSelf());
    }
    // The picture itself missing: the frame stays as it was.
    server.Answer("/api/v2/getfanarts", Json(R"({"fanarts":["gone.png"]})"));
    // No answer is set for the picture gone.png, so the list arrives and just the image request
    // fails.
    manager->LoadNewImages();
    Settle();
    int hidden = 0;
    for (const Ref<FanArtBehaviour>& frame : manager->fanArts) hidden += !frame->gameObject()->activeSelf();
    EXPECT_EQ(hidden, 0);
    // The list cannot be had: every frame goes.
    UseServerAt("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
    // Nothing listens on the closed port, so the list request itself fails, unlike the empty list
    // above, which is a valid reply.
    manager->LoadNewImages();
    Settle();
    for (const Ref<FanArtBehaviour>& frame : manager->fanArts) EXPECT_FALSE(frame->gameObject()->activeSelf());
}

TEST_F(FanArtAndEggsTest, ANameEggShowsItsItemAndItsTakenItemFallsAgainAtADeath) {
    auto* eggs = Make("eggs")->AddComponent<EasterEggsManager>();
    GameObject* hat = Make("hat");
    auto* body = hat->AddComponent<Rigidbody>();
    // Starts kinematic so that the switch to false later shows the item was let go.
    body->isKinematic = true;
    hat->SetActive(false);
    EasterEggData egg;
    egg.name = "marta";
    egg.item = hat;
    egg.releaseOnDead = true;
    eggs->easterEggs.push_back(egg);
    GameObject* camera = Make("camera");
    camera->AddComponent<SimpleSmoothMouseLook>();
    camera->transform().SetPosition({1, 1.5f, 2});
    Step();

    EXPECT_FALSE(eggs->IsEasterEgg("Marta")) << "the caller lowers the case; the look-up is exact";
    EXPECT_FALSE(eggs->usingEasterEgg);
    eggs->ReleaseItemOnDead();
    EXPECT_FALSE(hat->activeSelf()) << "no egg in use: nothing falls";
    // More than a query: a match also activates the egg's item and makes it the current egg, which
    // ReleaseItemOnDead then works on.
    ASSERT_TRUE(eggs->IsEasterEgg("marta"));
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_EQ(eggs->currentData->name, "marta");

    eggs->ReleaseItemOnDead();
    EXPECT_TRUE(body->isKinematic) << "still in its place: the player did not take it";
    // An inactive item is what counts as taken; while it is still active, a death leaves it alone.
    hat->SetActive(false);  // taken
    eggs->ReleaseItemOnDead();
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    // The drop point is 1.2 above the camera and 0.2 ahead of it: from (1, 1.5, 2) with an
    // unturned camera, (1, 2.7, 2.2). No step runs between the release and this check, so gravity
    // has not moved the body yet.
    const Vector3 expected = camera->transform().position() + Vector3::up() * 1.2f + camera->transform().forward().normalized() * 0.2f;
    EXPECT_NEAR((hat->transform().position() - expected).magnitude(), 0, 1e-4f);
}

TEST_F(FanArtAndEggsTest, ADecorationShowsOnlyWhileOwnedAndItsStandInOtherwise) {
    GameObject* marks = Make("marks");
    GameObject* posters = Make("posters");
    auto* decoration = posters->AddComponent<DecorationInGameBehaviour>();
    // The id ties the decoration to the shop item bought below under the same number.
    decoration->id = 300;
    decoration->replaceObject = marks;
    auto* loader = Make("Level")->AddComponent<ShopLoader>();
    Step();
    EXPECT_FALSE(posters->activeSelf());
    EXPECT_TRUE(marks->activeSelf());
    // The coins come first, since the purchase needs them.
    ASSERT_TRUE(wallet->OnGetCurrencyFromServer(1000));
    ASSERT_TRUE(shop->BuyItemByID(300, false));
    // The posters are inactive by now, so this refresh has to reach a decoration whose object is
    // switched off.
    loader->InitializeDecorationItems();  // as after every purchase
    EXPECT_TRUE(posters->activeSelf());
    EXPECT_FALSE(marks->activeSelf());
}

TEST_F(FanArtAndEggsTest, TheLidFlipsOneWayAtATimeAndTheNamedItemShowsOnlyToItsName) {
    auto* lid = Make("lid")->AddComponent<CorvaneBehaviour>();
    Step();
    ASSERT_TRUE(lid->interactuable);
    lid->Touched(true, false, nullptr);
    // If this touch counted, the lid would not end up opened after the wait.
    lid->Touched(true, false, nullptr);  // during the flip: nothing
    Advance(0.6f);
    EXPECT_TRUE(lid->opened);
    // Angle compares whole rotations, so the result does not depend on how the Euler angles read
    // back.
    EXPECT_LT(Quaternion::Angle(lid->transform().localRotation, Quaternion::Euler(179, 0, 0)), 0.5f);
    lid->Touched(true, false, nullptr);
    Advance(0.6f);
    EXPECT_FALSE(lid->opened);
    EXPECT_TRUE(lid->interactuable);

    struct Case {
        bool ownName;
        const char* name;
        bool shown;
    };
    // Both conditions are needed: the name matches whatever its case, but "pirrolat" without
    // ownName stays hidden.
    for (const Case& c : {Case{true, "Pirrolat", true}, Case{true, "Marta", false}, Case{false, "pirrolat", false}}) {
        SCOPED_TRACE(c.name);
        // Both globals are set before the item exists, because it decides whether to show once the
        // step below runs; each case therefore makes a new item.
        VariablesGlobales::ownName = c.ownName;
        VariablesGlobales::playerOwnName = c.name;
        GameObject* item = Make("item");
        item->AddComponent<PirrolatItemBehaviour>();
        Step();
        EXPECT_EQ(item->activeSelf(), c.shown);
    }
}

}  // namespace
