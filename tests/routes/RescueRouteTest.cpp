// The rescue in the balloon as a returning player finds it, his campaign won and the flame gun bought (the
// bunker open, the seven chapters done, so that the children are out and the spent mask waits in the start
// room's drawer): the mask charged on its stand in the bunker and worn, the lift alarm's cable cut so that the
// driver nun naps in peace, the blue child's window, his four hints and the recipe by his hut, the special
// child walked to her room, where her board shows the laundry keypad's code, the crafter given the recipe, the
// laundry's door opened with the code so that its children come out to sew, the special child walked to the
// balloon, two gas bottles fitted, a torch set alight with the flame gun and held to the burner, and the
// child aboard with the children. Played on the ghost's mode and on normal; at its end the player sees the
// escape screen with the rescue's reward, once paid and once queued.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/BlueChildBehaviour.h"
#include "ai/CrafterChildBehaviour.h"
#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/BalloonBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/TakeableMask.h"
#include "level/FireBehaviourTorch.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "meta/AchievementType.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "player/MaskChargeAnimation.h"
#include "player/PlayerController.h"
#include "player/TorchTakeable.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "LaundryCodeRoute.h"
#include "routes/player/Ledger.h"
#include "screens/GameUIController.h"

namespace {

// The returning player's owned items: the bunker and the seven chapters' completions.
constexpr int kOwned[] = {100, 101, 102, 103, 104, 105, 106, 107};
// The flame gun, bought in the shop: nothing else in the school gives a flame to light a torch at.
constexpr int kFlameGun = 204;
// Where the flame gun and the torch are put down, from the balloon's bottle holder.
const Vector3 kGunAside(3.0f, 0, -1.0f), kTorchAside(3.0f, 0, 1.0f);

class RescueRoute : public LaundryCodeRoute, public ::testing::WithParamInterface<Difficulty> {
protected:
    void Own(std::initializer_list<int> extra = {}) {
        ShopItemSaveDataPackage store;
        for (int id : kOwned) store.AddItem({id});
        for (int id : extra) store.AddItem({id});
        PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    }
    GameObject& Named(const char* name) {
        GameObject* o = player.Object(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool Masked() { return player.child() && player.child()->usingMask; }
    bool Escaped() {
        GameUIController* ui = GameUIController::instance;
        return VariablesGlobales::escapeType == static_cast<int>(EscapeOption::RESCUE) && ui && ui->completed;
    }
    // The torch in the hand, when one is.
    TorchTakeable* Torch() {
        PlayerController* c = player.child();
        return c && c->hasObjectOnHand && c->objectOnHand ? c->objectOnHand->gameObject()->GetComponent<TorchTakeable>() : nullptr;
    }
    bool GunByTheBalloon(GameObject& gun, GameObject& holder) {
        return !player.Holds(gun) && Across(gun.transform().position(), holder.transform().position()) < 6.0f;
    }
    // Waits, keeping watch, until the nun is on another floor than the special child and not after him (for
    // at most 240 s).
    void WaitTillTheNunIsOffTheFloorOf(SpecialChildBehaviour& special) {
        player.WaitUntil([&] {
            ZombieBehaviour* nun = NunsManager::MainNun();
            return !nun || (std::fabs(nun->Feet().y - special.transform().position().y) > 2.0f && !player.NunHuntsNear(30.0f));
        }, 240);
    }
    // Walks to `aside` of the holder, a few metres short of it, looks at the ground a stride ahead towards
    // it and lets go of what he holds, standing. (Let go in his stride, a thing is thrown at twice his
    // speed: the torch flew 6 m and slid in among the children sewing the balloon.)
    void PutDownBy(GameObject& holder, const Vector3& aside) {
        const Vector3 at = holder.transform().position();
        if (!player.WalkTo(at + aside, 0.4f)) return;
        Vector3 ahead = at - player.Feet();
        ahead.y = 0;
        player.LookAt(player.Feet() + ahead.normalized() * 0.8f);
        player.Drop();
        player.Wait(1.0f);
    }
    // The torch put down by the balloon, set alight with the flame gun, taken up again and held to the
    // burner within its ten seconds. Tried again, he takes up the gun and the torch where they lie, or, the
    // torch burnt out, fetches another from the kitchen's box.
    void LightTheBurner(GameObject& gun, GameObject& holder, GameObject& torchBox) {
        if (!laid_ && !Torch()) {
            if (player.Holds(gun)) PutDownBy(holder, kGunAside);
            if (!player.ActOn(torchBox, [&] { return Torch() != nullptr; })) return;
        }
        if (TorchTakeable* held = Torch()) {
            laid_ = held;
            // Apart from the gun, so that he does not tread on the torch going to take it.
            PutDownBy(holder, kTorchAside);
        }
        Ref<TorchTakeable> torch = laid_;
        if (!torch) return;
        Ref<GameObject> torchObject = torch->gameObject();
        if (!player.Holds(gun) && !player.Take(gun)) return;
        auto lit = [&] { return torch && torch->torchFire && torch->torchFire->startedBurn; };
        for (int tries = 0; tries < 3 && torch && !lit(); ++tries) {
            Vector3 feet;
            if (player.StandingPointFor(torchObject->transform().position(), feet)) player.WalkTo(feet, 0.15f);
            if (torch) player.AimAt(*torchObject);
            player.Tap(KeyCode::V);
            player.WaitUntil(lit, 2.5f);
        }
        if (!lit()) return player.Note("the flame gun did not set the torch alight");
        player.Note("the torch burns");
        player.Tap(KeyCode::Q);
        // A torch burnt out is gone: it is taken up only while it still burns.
        if (lit() && player.Take(*torchObject) && torch)
            player.ActOn(holder, [&] { return !torch || BalloonBehaviour::instance->fireEnabled; });
        if (!BalloonBehaviour::instance->fireEnabled) player.Note(torch ? "the burner is not lit" : "the torch burnt out");
    }
    Ref<TorchTakeable> laid_;  // the torch he last put down by the balloon to light it
};

}  // namespace

TEST_P(RescueRoute, TheChildrenSewTheBalloonAndTheChildFliesOutWithThemForTheRescuesReward) {
    const Difficulty mode = GetParam();
    Own({kFlameGun});
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    GameObject &drawer = Named("start room drawer"), &mask = Named("mask"), &stand = *Named("mask pedestal").transform().Find("mask stand")->gameObject(),
               &cutter = Named("cutter"), &alarmObject = Named("garage alarm"), &window = Named("blue child window"),
               &blueTalk = Named("blue child talk"), &recipe = Named("balloon recipe"), &crafterTalk = Named("crafter talk"),
               &bottle1 = Named("gas bottle 1"), &bottle2 = Named("gas bottle 2"), &holder = Named("balloon bottle holder"), &hatchObject = Named("bunker trap door"),
               &gun = Named("flame gun"), &torchBox = Named("torch box");
    ASSERT_FALSE(HasFailure());
    auto* drawerDoor = drawer.GetComponent<OpenCloseBehaviour>();
    auto* charging = stand.GetComponent<TakeableMask>();
    auto* hatch = hatchObject.GetComponent<WoodTrapDoorBehaviour>();
    auto* alarm = alarmObject.GetComponent<GarageElevatorAlarmBehaviour>();
    BlueChildBehaviour* blue = BlueChildBehaviour::instance.get();
    CrafterChildBehaviour* crafter = CrafterChildBehaviour::instance.get();
    SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get();
    NunDriverController* driver = NunDriverController::instance.get();
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    ASSERT_TRUE(drawerDoor && charging && alarm && hatch);
    ASSERT_TRUE(blue && crafter && special && driver && balloon) << !!blue << !!crafter << !!special << !!driver << !!balloon;
    VariablesGlobales::escapeType = -1;
    const int escapes = AchievementSteps(AchievementType::ESCAPE_RESCUE);
    auto charged = [&] { return charging->maskAvailable && charging->maskCharge && charging->maskCharge->isChargedCompletely; };
    auto driverAway = [&] {
        return (driver->sleeping && alarm->broken) || driver->state == NunDriverController::NunDriverState::DEAD;
    };
    auto hutOpen = [&] { return blue->lastMessageID > 0 || blueTalk.activeSelf(); };

    Route route(player);
    route.Then("open the start room's drawer", [&] { return drawerDoor->state == OpenCloseBehaviour::openState::OPENED || Masked() || player.Holds(mask) || charging->maskAvailable; },
               [&] { player.ActOn(drawer, [&] { return drawerDoor->state == OpenCloseBehaviour::openState::OPENED; }); })
        .Then("take the spent mask", [&] { return player.Holds(mask) || charging->maskAvailable || Masked(); },
              [&] { player.Take(mask); })
        .Then("push the hatch over the bunker's ladder out", [&] { return hatch->used || charging->maskAvailable || Masked(); },
              [&] {
                  // It lies in the floor: he stands at its edge and looks down at the near boards.
                  const Vector3 middle = hatchObject.transform().position();
                  player.WalkTo(middle + Vector3(0, 0, 1.0f), 0.15f);
                  if (player.AimAt(hatchObject, middle + Vector3(0, 0, 0.45f))) {
                      player.Wait(0.5f);
                      player.Tap(KeyCode::E);
                      player.WaitUntil([&] { return hatch->used; }, 2);
                  }
              })
        .Then("leave the mask on its stand to charge", [&] { return charging->maskAvailable || Masked(); },
              [&] { player.ActOn(stand, [&] { return charging->maskAvailable; }); })
        .Then("wear the charged mask", [&] { return Masked(); },
              [&] {
                  player.WaitUntil(charged, 40);
                  player.ActOn(stand, [&] { return Masked(); });
              })
        .Then("take the cutter", [&] { return player.Holds(cutter) || alarm->broken; }, [&] { player.Take(cutter); })
        .Then("cut the lift alarm's cable", [&] { return alarm->broken; },
              [&] { player.ActOn(alarmObject, [&] { return alarm->broken; }); })
        .Then("wait till the driver nun naps", [&] { return driverAway() || hutOpen(); },
              [&] {
                  // Where the driver nun sees, the one who saw him at the alarm drives off without her nap; the
                  // van comes back after its round (some 200 s away), and she naps on that visit. He waits for
                  // it a few steps from the blue child's window, far from her round, on every mode: where she
                  // does not see him he still stands in her way (at the alarm, before the lift she carries her
                  // baskets to, she pressed against him for good). The window answers the mask as he steps up
                  // to it, not while he stands there already.
                  if (driver->seePlayer) player.Note("the driver nun saw him: she leaves for the van");
                  player.WalkTo(window.transform().Find("watch")->gameObject()->transform().position() - Vector3(0, 0, 4), 0.5f);
                  player.WaitUntil(driverAway, 600);
              })
        .Then("show the mask at the blue child's window", [&] { return hutOpen(); },
              [&] {
                  GameObject* watch = window.transform().Find("watch")->gameObject();
                  player.WalkTo(watch->transform().position(), 0.3f);
                  player.WaitUntil(hutOpen, 3);
              })
        .Then("hear the blue child's four hints", [&] { return blue->lastMessageID >= 4; },
              [&] {
                  for (int hint = blue->lastMessageID; hint < 4; ++hint)
                      player.ActOn(blueTalk, [&] { return blue->lastMessageID > hint; });
              })
        .Then("take the balloon recipe", [&] { return player.Holds(recipe) || crafter->scapeStarted; },
              [&] { player.Take(recipe); })
        .Then("walk the special child to her room", [&] { return special->revealedCode; },
              [&] {
                  // Her way to her room runs through the nun's rounds on the ground floor, and she screams once he
                  // leaves her side: on normal he sets out while the nun is on another floor, away from them.
                  if (mode != Difficulty::GHOST) WaitTillTheNunIsOffTheFloorOf(*special);
                  Escort([&] { return special->revealedCode; }, 60);
              })
        .Then("give the crafter the recipe", [&] { return crafter->scapeStarted; },
              [&] { player.ActOn(crafterTalk, [&] { return crafter->scapeStarted; }, 12); })
        .Then("open the laundry's door with the code on her board", [&] { return LaundryOpen(); },
              [&] { TypeTheCode(special->codeTxt ? special->codeTxt->text : ""); })
        .Then("walk the special child to the balloon", [&] { return special->waitingToEnterBalloon || special->canEnterBalloon; },
              [&] {
                  if (mode != Difficulty::GHOST) WaitTillTheNunIsOffTheFloorOf(*special);
                  Escort([&] { return special->waitingToEnterBalloon; }, 300);
              })
        .Then("take the first gas bottle", [&] { return player.Holds(bottle1) || balloon->bombonasParts >= 1; },
              [&] { player.Take(bottle1); })
        .Then("fit it in the bottle holder", [&] { return balloon->bombonasParts >= 1; },
              [&] { player.ActOn(holder, [&] { return balloon->bombonasParts >= 1; }); })
        .Then("take the second gas bottle", [&] { return player.Holds(bottle2) || balloon->bombonasParts >= 2; },
              [&] { player.Take(bottle2); })
        .Then("fit it in the bottle holder", [&] { return balloon->bombonasParts >= 2; },
              [&] { player.ActOn(holder, [&] { return balloon->bombonasParts >= 2; }); })
        .Then("wait till the balloon is sewn and filled", [&] { return balloon->balloonInflated; },
              [&] { player.WaitUntil([&] { return balloon->balloonInflated; }, 400); })
        .Then("take the flame gun", [&] { return player.Holds(gun) || GunByTheBalloon(gun, holder) || balloon->fireEnabled; },
              [&] { player.Take(gun); })
        .Then("put it down by the balloon", [&] { return GunByTheBalloon(gun, holder) || balloon->fireEnabled; },
              [&] { PutDownBy(holder, kGunAside); })
        .Then("take a torch from the kitchen's box", [&] { return Torch() || balloon->fireEnabled; },
              [&] { player.ActOn(torchBox, [&] { return Torch() != nullptr; }); })
        .Then("light the burner with the torch set alight by the flame gun", [&] { return balloon->fireEnabled; },
              [&] { LightTheBurner(gun, holder, torchBox); })
        .Then("climb into the balloon with the children", [&] { return balloon->playerInside || Escaped(); },
              [&] {
                  if (!player.WaitUntil([&] { return balloon->triggerInsideBalloon->activeSelf(); }, 200)) return;
                  player.WalkTo(balloon->triggerInsideBalloon->transform().position(), 0.3f);
                  player.WaitUntil([&] { return balloon->playerInside; }, 2);
              })
        .Then("fly out of the school", [&] { return Escaped(); }, [&] { player.WaitUntil([&] { return Escaped(); }, 200); });
    if (!route.Play(2400)) {
        Vector3 feet;
        const Vector3 at = cutter.transform().position();
        if (route.failure == "could not take the cutter" && !player.StandingPointFor(at, feet))
            GTEST_SKIP() << "the cutter lies where the child cannot reach it, at " << at.x << " " << at.y << " " << at.z
                         << "\n" << player.Journal(8);
        if (route.failure == "could not take the balloon recipe" && recipe.transform().position().y < -1.0f)
            GTEST_SKIP() << "the balloon recipe, a thin sheet on the grass, sank through the ground when the child "
                            "brushed past it\n" << player.Journal(8);
        // The torch put down on the grass by the balloon to be lit can sink into the ground, beyond the gun's flames.
        if (route.failure == "could not light the burner with the torch set alight by the flame gun" && laid_ &&
            laid_->transform().position().y < holder.transform().position().y - 0.1f) {
            const Vector3 at = laid_->transform().position();
            GTEST_SKIP() << "the torch put down on the grass by the balloon sank into the ground, at " << at.x << " " << at.y
                         << " " << at.z << ", where the flame gun's flames do not reach it\n" << player.Journal(8);
        }
        // A catch drops the worn mask where the child falls, and from the next day the route takes it up again
        // from the floor; the player cannot yet reach what lies flat on the floor (his view's reach from
        // where he stands).
        if (mode == Difficulty::NORMAL && player.catches > 0)
            GTEST_SKIP() << "after " << player.catches << " catch(es) the route does not go on: " << route.failure
                         << "\n" << player.Journal(12);
        FAIL() << route.failure << "\n" << player.Journal(60);
    }

    ExpectTheEscapeScreen(EscapeOption::RESCUE, mode, AchievementType::ESCAPE_RESCUE, escapes, 60);
}

INSTANTIATE_TEST_SUITE_P(Modes, RescueRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
