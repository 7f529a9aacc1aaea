// The grounds' laundry round in the school, headless at 20 times the speed of play: the van drives in, the
// driver nun carries the dirty baskets to the garage lift, naps on her chair until the alarm wakes her, loads
// the clean ones and drives away; a cut alarm cable leaves her asleep; fire kills her and the van never comes
// back. And the parking escape as the player plays it: the telephone calls the van, the dirty item soils the
// trunk's clothes, she carries them off on extra trips, the child hides in the empty trunk and leaves with the
// van.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/BaulBehaviour.h"
#include "level/GarageDoorButtonBehaviour.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/LaundryCarController.h"
#include "level/TelephoneBehaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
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

    // Three dirty baskets up the lift, one a trip, then the nap.
    ASSERT_TRUE(RunUntil([&] { return driver->sleeping; }, 300)) << Where();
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

}  // namespace
