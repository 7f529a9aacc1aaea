// The grounds' laundry round in the school, headless at 20 times the speed of play: the van drives in, the
// driver nun carries the dirty baskets to the garage lift, naps on her chair until the alarm wakes her, loads
// the clean ones and drives away; a cut alarm cable leaves her asleep; fire kills her and the van never comes
// back. And the parking escape as the player plays it: the telephone calls the van, the dirty item soils the
// trunk's clothes, she carries them off on extra trips, the child hides in the empty trunk and leaves with the
// van.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/BaulBehaviour.h"
#include "level/LevelRules.h"
#include "level/GarageDoorButtonBehaviour.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/LaundryCarController.h"
#include "level/SchoolLevelRules.h"
#include "level/TelephoneBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/PlayingSound.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/navigation/NavMesh.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CinematicsManager.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"
#include "support/LevelFixture.h"
#include "support/TempFolder.h"

namespace {

using D = NunDriverController::NunDriverState;

class SchoolGrounds : public PlayerWorld {
protected:
    static constexpr float kSpeed = 20.0f;
    static constexpr float kFrame = 0.16f;  // game seconds a frame at that speed: the engine's 8 fixed steps

    void SetUp() override {
        GameObject* managers = Make("Managers");
        managers->AddComponent<VirtualCurrency>();
        managers->AddComponent<ShopManager>();
        managers->AddComponent<DataSyncController>();
        Step();
        ShopManager::instance->escapeRewards = {{EscapeOption::PARKING, {{Difficulty::NORMAL, 90}}}};
        VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
        managers->AddComponent<AnalyticsController>();
        GameObject* run = Make("run");
        run->AddComponent<ProgressManager>();
        run->AddComponent<CinematicsManager>();
        OnLevel("school");
        // The hunting nun keeps to her rounds elsewhere; this is the driver's test.
        if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->BlockNun();
        driver = NunDriverController::instance.get();
        van = LaundryCarController::instance.get();
        alarm = GarageElevatorAlarmBehaviour::instance.get();
        lift = GarageElevatorBehaviour::instance.get();
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(van, nullptr);
        ASSERT_NE(alarm, nullptr);
        ASSERT_NE(lift, nullptr);
        trunk = van->baul.get();
        ASSERT_NE(trunk, nullptr);
        // The child waits in the dormitory, out of her sight.
        engine().SetTimeScale(kSpeed);
    }
    void TearDown() override { engine().SetTimeScale(1); }

    float Now() const { return Time::time(); }
    void Frame() { Step(1, kFrame / kSpeed); }
    // Runs until `done` holds or `seconds` of game time have passed; whether it held.
    template <class F>
    bool RunUntil(F done, float seconds) {
        const float until = Now() + seconds;
        while (Now() < until) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    Vector3 Spot(const Ref<GameObject>& o) const { return o->transform().position(); }
    float Flat(const Vector3& a, const Vector3& b) const { return std::hypot(a.x - b.x, a.z - b.z); }
    bool At(const Ref<GameObject>& spot, float within = 0.6f) const {
        return Flat(driver->transform().position(), Spot(spot)) < within;
    }
    int Shown(const std::vector<Ref<GameObject>>& list) const {
        int n = 0;
        for (const Ref<GameObject>& o : list) n += o && o->activeSelf();
        return n;
    }
    std::string Where() const {
        const Vector3 p = driver->transform().position();
        return "driver at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ") state " +
               std::to_string(static_cast<int>(driver->state)) + " dirty " + std::to_string(driver->dirtyBaskets) +
               " clean " + std::to_string(driver->cleanBaskets) + " home " +
               (driver->currentHome ? driver->currentHome->name : std::string("none")) +
               (driver->isWayHome ? " way" : " no way") + (driver->sleeping ? " asleep" : "");
    }
    // The van's arrival at the end of its first wait (200 s) and its drive in.
    void AwaitArrival() {
        ASSERT_TRUE(RunUntil([&] { return van->carOnSchool; }, LaundryCarController::kWaitOutside + 5)) << "the van never came";
        // Out of the driver door and on her feet.
        ASSERT_TRUE(RunUntil([&] { return driver->state != D::NONE; }, 30)) << "she never got out";
        EXPECT_LT(Flat(driver->transform().position(), Spot(driver->carDoorPosition)), 1.5f) << Where();
    }

    // The telephone brings the van at once; the tests that need not wait 200 s for it call it.
    void CallVan() {
        van->CallCar();
        AwaitArrival();
    }
    // An object of the level by its path, "top/child/...".
    GameObject* Part(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* top = level().Placed(path.substr(0, slash));
        if (!top || slash == std::string::npos) return top;
        Transform* t = top->transform().Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    std::string Message() const { return MessagesManager::instance ? MessagesManager::instance->shownTerm : ""; }
    void Take(const std::string& item) { TakeFromLevel(item); }
    // At the speed of play: stands the child at `feet` looking at the element and presses the action key once
    // the element is the one in view.
    void ActOn(TouchableElement* element, const Vector3& feet) {
        ASSERT_NE(element, nullptr);
        engine().SetTimeScale(1);
        PutAt(feet, 0);
        const Vector3 target = element->transform().position();
        const Vector3 d = target - look->transform().position();
        Face(std::atan2(d.x, d.z) * 57.29578f, -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f);
        StepPhysics(30);
        ASSERT_EQ(child->current.get(), element) << element->gameObject()->name << " is not the element in view";
        Tap(KeyCode::E);
        StepPhysics(30);
        engine().SetTimeScale(kSpeed);
    }

    NunDriverController* driver = nullptr;
    LaundryCarController* van = nullptr;
    GarageElevatorAlarmBehaviour* alarm = nullptr;
    GarageElevatorBehaviour* lift = nullptr;
    BaulBehaviour* trunk = nullptr;
};

TEST_F(SchoolGrounds, TheDriverNunsWholeRound) {
    EXPECT_FALSE(van->carOnSchool);
    EXPECT_TRUE(driver->inCar());
    AwaitArrival();
    EXPECT_EQ(driver->dirtyBaskets, 3);
    EXPECT_EQ(Shown(van->baskets), 3);

    // Three dirty baskets up the lift, one a trip, then the nap. The garage door was shut: she opened it
    // from its button on her way.
    auto* garage = level().Placed("garage button outside")->GetComponent<GarageDoorButtonBehaviour>();
    EXPECT_FALSE(garage->opened);
    ASSERT_TRUE(RunUntil([&] { return driver->sleeping; }, 300)) << Where();
    EXPECT_TRUE(garage->opened);
    EXPECT_EQ(Shown(lift->cestasArribaSucias), 3);
    EXPECT_EQ(Shown(van->baskets), 0);
    EXPECT_TRUE(At(driver->sleepPosition)) << Where();
    EXPECT_FALSE(driver->elevatorOpened);
    // The alarm rings 20 s after she lies down and wakes her 3 s later.
    const float asleep = Now();
    ASSERT_TRUE(RunUntil([&] { return !driver->sleeping; }, 30)) << Where();
    EXPECT_NEAR(Now() - asleep, GarageElevatorAlarmBehaviour::kRingAfter + GarageElevatorAlarmBehaviour::kWakeAfter, 0.5f);

    // Three clean baskets into the van, then the back doors shut and she drives away.
    ASSERT_TRUE(RunUntil([&] { return driver->inCar(); }, 300)) << Where();
    EXPECT_EQ(Shown(van->cleanBaskets), 3);
    EXPECT_EQ(Shown(lift->cestasArribaLimpias), 0);
    EXPECT_FALSE(van->doorOpened);
    ASSERT_TRUE(RunUntil([&] { return !van->carOnSchool; }, 40));
    // The next visit is 200 s later.
    EXPECT_FALSE(RunUntil([&] { return van->carOnSchool; }, LaundryCarController::kWaitOutside - 5));
    EXPECT_TRUE(RunUntil([&] { return van->carOnSchool; }, 15));
}

// The cut cable: nothing wakes her, and the round stops on her chair; the empty trunk hides nobody then,
// since nobody will shut the back doors on him.
TEST_F(SchoolGrounds, ACutAlarmCableLeavesHerAsleep) {
    alarm->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "message_cut_cable_info");
    EXPECT_FALSE(alarm->broken);
    Take("cutter");
    alarm->Touched(true, false, nullptr);
    EXPECT_TRUE(alarm->broken);
    EXPECT_EQ(Message(), "message_cut_cabe_done");
    EXPECT_TRUE(child->Holds());  // the cutter stays in the hand
    EXPECT_FALSE(Part("garage alarm/cable")->activeSelf());
    EXPECT_TRUE(Part("garage alarm/cut cable")->activeSelf());

    CallVan();
    ASSERT_TRUE(RunUntil([&] { return driver->sleeping; }, 300)) << Where();
    Run(120);
    EXPECT_TRUE(driver->sleeping) << Where();
    EXPECT_TRUE(At(driver->sleepPosition)) << Where();
    EXPECT_TRUE(van->carOnSchool);
    EXPECT_EQ(Shown(van->cleanBaskets), 0);

    trunk->tapaAbierta = true;
    trunk->clothInside = false;  // as though she had carried the clothes off
    trunk->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "canthide_message");
    EXPECT_FALSE(trunk->hidden);
}

// The alarm rings while she sleeps; cutting the cable then stops the ring and she sleeps on.
TEST_F(SchoolGrounds, CuttingTheCableWhileTheAlarmRingsKeepsHerAsleep) {
    CallVan();
    ASSERT_TRUE(RunUntil([&] { return driver->sleeping; }, 300)) << Where();
    ASSERT_TRUE(RunUntil([&] { return alarm->anim->IsPlaying("ring"); }, GarageElevatorAlarmBehaviour::kRingAfter + 1));
    Take("cutter");
    alarm->Touched(true, false, nullptr);
    EXPECT_FALSE(alarm->anim->IsPlaying("ring"));
    Run(30);
    EXPECT_TRUE(driver->sleeping);
}

// Fire sends her running for the parking; 5 s after it caught her she dies, and nobody drives the van away
// or brings it back.
TEST_F(SchoolGrounds, FireKillsHerAndTheVanNeverComesBack) {
    CallVan();
    ASSERT_TRUE(RunUntil([&] { return driver->wearingBasket; }, 60)) << Where();
    const float caught = Now();
    driver->OnBurnt();
    EXPECT_TRUE(driver->burning);
    EXPECT_TRUE(driver->fireBody->activeSelf());
    EXPECT_FALSE(driver->wearingBasket);
    EXPECT_FALSE(driver->cesta->activeSelf());
    EXPECT_EQ(driver->currentHome.get(), driver->parkingPosition.get());
    Run(1);
    EXPECT_GT(driver->maxSpeed, NunDriverController::kWalkSpeed);  // she runs
    ASSERT_TRUE(RunUntil([&] { return driver->state == D::DEAD; }, 10));
    EXPECT_NEAR(Now() - caught, NunDriverController::kDieAfterFire, 0.4f);
    driver->OnBurnt();  // a dead nun burns no more
    Run(6);
    EXPECT_FALSE(driver->fireBody->activeSelf());  // the flames go out 5 s after her death
    const Vector3 body = Part("laundry van/Body")->transform().position();
    Run(LaundryCarController::kWaitOutside + 60);
    EXPECT_EQ(driver->state, D::DEAD);
    EXPECT_FALSE(driver->inCar());
    EXPECT_TRUE(van->carOnSchool);
    EXPECT_LT((Part("laundry van/Body")->transform().position() - body).magnitude(), 0.01f);
    van->OnArrive();  // even were the van to arrive again, she would not stir
    Run(5);
    EXPECT_EQ(driver->state, D::DEAD);
}

// Seen, she drops her load, shuts the lift if it stands open and runs for the van, which she drives off
// sounding the horn, a noise the hunting nun hears.
TEST_F(SchoolGrounds, SeeingThePlayerSheDropsEverythingAndDrivesOffHonking) {
    CallVan();
    ASSERT_TRUE(RunUntil([&] { return driver->wearingBasket && driver->state == D::RUNNING; }, 60)) << Where();
    const Vector3 ahead = driver->transform().position() + driver->transform().forward() * 3.0f;
    engine().SetTimeScale(1);
    PutAt({ahead.x, 0, ahead.z}, 0);
    Step(1);
    engine().SetTimeScale(kSpeed);
    ASSERT_TRUE(RunUntil([&] { return driver->seePlayer; }, 5)) << Where();
    EXPECT_FALSE(driver->wearingBasket);
    EXPECT_FALSE(driver->cesta->activeSelf());
    PutAt({53.0f, 0, 6.0f}, 0);  // off into the laundry
    Run(1);
    EXPECT_NEAR(driver->maxSpeed, NunDriverController::kRunSpeed, 0.01f);
    bool horn = false;
    ASSERT_TRUE(RunUntil([&] {
        for (const PlayingSound& v : runtime().sound().PlayingVoices()) horn |= v.group() == "car_horn";
        return !van->carOnSchool;
    }, 120)) << Where();
    EXPECT_TRUE(horn);
    EXPECT_FALSE(driver->elevatorOpened);  // she shut the lift before she left
    // None of the dirty baskets went up.
    EXPECT_EQ(Shown(lift->cestasArribaSucias), 0);
}

// The parking escape, played: the telephone calls the van, the dirty item soils the trunk's clothes while she
// works in the garage, she carries the three packs up the lift on extra trips and naps; the child hides in
// the empty trunk, she shuts the back doors on him and drives out, and the run ends with the parking escape,
// its reward and its save event.
TEST_F(SchoolGrounds, TheParkingEscapeThroughTheTrunk) {
    GameObject* handset = Part("telephone/handset");
    ASSERT_NE(handset, nullptr);
    auto* phone = handset->GetComponent<TelephoneBehaviour>();
    ActOn(phone, {57.0f, 0, 4.0f});
    EXPECT_FALSE(phone->interactuable);
    Run(1.5f);
    EXPECT_EQ(Message(), "phone_need_number_message");  // no number in the hand
    EXPECT_FALSE(van->carOnSchool);
    Take("van phone number");
    ActOn(phone, {57.0f, 0, 4.0f});
    Run(4.5f);
    EXPECT_EQ(Message(), "laundry_car_called_message");
    EXPECT_TRUE(child->Holds());  // the number stays in the hand
    AwaitArrival();

    // While she works in the garage the child soils the clothes: a first touch opens the lid.
    ASSERT_TRUE(RunUntil([&] {
        const Vector3 p = driver->transform().position();
        return driver->wearingBasket && p.x > 68.5f && p.z < 13.0f;
    }, 120)) << Where();
    const Vector3 atTrunk(61.1f, 0, 10.3f);
    Take("dirty cloth");
    ActOn(trunk, atTrunk);
    EXPECT_TRUE(trunk->tapaAbierta);
    EXPECT_FALSE(trunk->clothDirty);
    ActOn(trunk, atTrunk);
    EXPECT_TRUE(trunk->clothDirty);
    EXPECT_EQ(Message(), "clothes_dirt_message");
    EXPECT_FALSE(child->Holds());
    EXPECT_TRUE(trunk->nunDirtyClothes->activeSelf());
    EXPECT_FALSE(trunk->nunCleanClothes->activeSelf());
    // The clothes are in the trunk still: it hides nobody yet.
    ActOn(trunk, atTrunk);
    EXPECT_EQ(Message(), "clothes_aredirty_message");
    EXPECT_FALSE(trunk->hidden);
    PutAt({57.0f, 0, 4.0f}, 0);  // back in the laundry, out of her sight

    // With the clean baskets in, she takes the three packs up the lift and naps again.
    ASSERT_TRUE(RunUntil([&] { return driver->takingDirtyClothes; }, 400)) << Where();
    EXPECT_EQ(Shown(van->cleanBaskets), 3);
    ASSERT_TRUE(RunUntil([&] { return !trunk->clothInside; }, 200)) << Where();
    ASSERT_TRUE(RunUntil([&] { return driver->sleeping; }, 120)) << Where();
    EXPECT_EQ(Shown(lift->ropaMonjasArriba), 3);
    EXPECT_EQ(Shown(trunk->dirtyClothPacks), 0);

    ActOn(trunk, atTrunk);
    ASSERT_TRUE(trunk->hidden) << Message();
    EXPECT_TRUE(child->blocked);
    EXPECT_FALSE(trunk->interactuable);

    ASSERT_TRUE(RunUntil([&] { return VariablesGlobales::escapeType == static_cast<int>(EscapeOption::PARKING); }, 120))
        << Where();
    EXPECT_FALSE(van->doorOpened);
    ASSERT_TRUE(RunUntil([&] { return GameUIController::instance->completed; }, 60)) << Where();
    EXPECT_EQ(child->transform().parent(), &trunk->transform());  // he left with the van
    EXPECT_GT(trunk->transform().position().x, 80.0f);            // through the east gate
    // The escape screen fades in (and, the first time, the bunker lights up behind it), then pays.
    std::vector<LocalSaveDataEvent> escapes;
    RunUntil([&] {
        escapes.clear();
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            if (e.type == DataEventType::COMPLETE_ESCAPE) escapes.push_back(e);
        return !escapes.empty();
    }, 10);
    ASSERT_EQ(escapes.size(), 1u);
    const CompleteEscapeSaveEvent paid = CompleteEscapeSaveEvent::FromJSON(escapes[0].properties);
    EXPECT_EQ(paid.id, static_cast<int>(EscapeOption::PARKING));
    EXPECT_EQ(paid.reward, 90);
    EXPECT_EQ(VirtualCurrency::instance->coins(), 90);
    // The van's trip ends outside, and it does not come back for another visit.
    EXPECT_TRUE(RunUntil([&] { return !van->carOnSchool; }, 20));
    EXPECT_FALSE(RunUntil([&] { return van->carOnSchool; }, LaundryCarController::kWaitOutside + 20));
}

// The school refuses to start when the van's round is missing a piece it stops at, naming the object.
class GroundsLevelRules : public SchoolLevelRules {};

TEST_F(GroundsLevelRules, EachMissingStopIsNamed) {
    struct Case {
        const char* what;
        std::string from, to;
        std::string object, rule;
    } cases[] = {
        {"a dirty basket less", R"("baskets":["laundry van/Body/dirty basket 1",)", R"("baskets":[)", "laundry van",
         "three dirty baskets"},
        {"no chair", R"("sleepPosition":"driver spots/chair",)", "", "driver nun", "her stops"},
        {"no van for her", R"("car":"laundry van",)", "", "driver nun", "her van"},
        {"a clothes pack less", R"("dirtyClothPacks":["laundry van/Body/trunk/dirty clothes/pack 1",)",
         R"("dirtyClothPacks":[)", "laundry van/Body/trunk", "three clothes packs"},
        {"a button without its spot", R"("position":"garage button inside/spot",)", "", "garage button inside",
         "where a nun presses it"},
        {"a lift short of a clean basket", R"("cestasArribaLimpias":["garage lift/clean top 1",)",
         R"("cestasArribaLimpias":[)", "garage lift", "three of each load"},
    };
    for (const Case& c : cases) {
        const std::string errors = Errors(c.from, c.to);
        EXPECT_NE(errors.find("\"" + c.object + "\""), std::string::npos) << c.what << ":\n" << errors;
        EXPECT_NE(errors.find(c.rule), std::string::npos) << c.what << ":\n" << errors;
    }
}

}  // namespace
