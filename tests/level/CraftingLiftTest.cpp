// The crafting lift in the loaded school: repaired by a load of weight 2 or by the oil can, it rides its cage
// down and back at the button, and a cage holding a known recipe's ingredients comes up with the doll, the
// gum gun or the boots in their place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/ElevatorBehaviour.h"
#include "level/ElevatorButtonBehaviour.h"
#include "level/ElevatorCageTrigger.h"
#include "level/ElevatorMechanicSystemBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/PersianaElevatorBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/Rigidbody.h"
#include "player/BabyController.h"
#include "player/GumgunTakeable.h"
#include "player/PlayerWorld.h"
#include "player/TakeableBootsOfHaste.h"
#include "screens/MessagesManager.h"

namespace {

class CraftingLift : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        Make("run")->AddComponent<ProgressManager>();
        SendTheNunsOff();
        StepPhysics(2);
        lift = ElevatorBehaviour::instance;
        cage = ElevatorCageTrigger::instance;
        ASSERT_TRUE(lift && cage);
        button = PlacedComponent<ElevatorButtonBehaviour>("lift button");
        machinery = PlacedComponent<ElevatorMechanicSystemBehaviour>("lift machinery");
        ASSERT_TRUE(button && machinery);
    }

    TakeableObject* Item(const std::string& name) { return PlacedComponent<TakeableObject>(name); }
    // Lays the level's item in the cage, as a throw into it does, and lets it settle.
    void Lay(const std::string& name) {
        TakeableObject* item = Item(name);
        ASSERT_NE(item, nullptr);
        item->gameObject()->SetActive(true);
        item->transform().SetParent(nullptr);
        const Vector3 cageAt = cage->transform().position();
        const float dx = -0.45f + 0.3f * static_cast<float>(laid_ % 4), dz = -0.4f + 0.35f * static_cast<float>(laid_ / 4);
        ++laid_;
        item->transform().SetPosition(cageAt + Vector3(dx, 0.3f, dz));
        if (item->rb) item->rb->velocity = Vector3();
        StepPhysics(30);
    }
    // Presses the call button with the action key, the child standing in front of it.
    void PressButton() {
        PutAt({9.8f, 0, 1.3f}, 180);
        const Vector3 d = button->transform().position() - look->transform().position();
        Face(180, -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f);
        StepPhysics(30);
        ASSERT_EQ(child->current.get(), button) << "the button is not the element in view";
        Tap(KeyCode::E);
    }
    // A whole ride: down for the clip's 4 s, 20 s below, up for 4 s.
    void Ride() { StepPhysics(60 * 29); }
    bool InCage(TakeableObject* item) const {
        return item->gameObject()->activeInHierarchy() && item->transform().parent() == &cage->transform();
    }
    const std::string& Message() const { return MessagesManager::instance->shownTerm; }
    void Repair() {
        lift->works = true;
    }

    ElevatorBehaviour* lift = nullptr;
    ElevatorCageTrigger* cage = nullptr;
    ElevatorButtonBehaviour* button = nullptr;
    ElevatorMechanicSystemBehaviour* machinery = nullptr;
    int laid_ = 0;
};

}  // namespace

// Each recipe sheet laid in the cage teaches its recipe; the ride brings the tool up, charged, in place of the
// ingredients it consumes.
TEST_F(CraftingLift, EachSheetAndItsIngredientsComeUpAsTheirTool) {
    struct Case {
        const char* sheet;
        std::vector<const char*> ingredients;
        const char* tool;
        int toolId;
    } cases[] = {
        {"recipe explosive doll", {"doll body", "doll fuse", "doll battery"}, "explosive doll", 1000},
        {"recipe gum gun", {"gum box", "gun barrel", "gun handle"}, "gum gun", 333},
        {"recipe boots", {"boot sole", "boot laces", "boot spring"}, "boots of haste", 4011},
    };
    Repair();
    auto* doll = PlacedComponent<ExplosiveDollTakeable>("explosive doll");
    auto* gun = PlacedComponent<GumgunTakeable>("gum gun");
    auto* boots = PlacedComponent<TakeableBootsOfHaste>("boots of haste");
    ASSERT_TRUE(doll && gun && boots);
    gun->hasAmmunition = false;
    boots->hasAmmunition = false;
    boots->currentStepAmount = 50;
    for (const Case& c : cases) {
        laid_ = 0;
        TakeableObject* tool = Item(c.tool);
        const float toolScale = tool->transform().localScale.y;
        Lay(c.sheet);
        EXPECT_FALSE(Item(c.sheet)->gameObject()->activeSelf()) << c.sheet << " is put away";
        for (const char* i : c.ingredients) Lay(i);
        ASSERT_EQ(cage->ItemIds().size(), c.ingredients.size()) << c.tool;
        EXPECT_EQ(Message(), "elevator_items_amount");
        EXPECT_EQ(MessagesManager::instance->shownValue, "3");

        PressButton();
        EXPECT_TRUE(lift->busy);
        StepPhysics(60);
        EXPECT_TRUE(SoundManager::Instance()->IsSoundGroupPlaying("lever_movement_7s")) << "the lift runs";
        Ride();
        EXPECT_FALSE(lift->busy) << c.tool;
        EXPECT_TRUE(InCage(tool)) << c.tool << " comes up in the cage";
        EXPECT_NEAR(tool->transform().localScale.y, toolScale, 1e-4f) << c.tool << " keeps its size";
        for (const char* i : c.ingredients) EXPECT_FALSE(Item(i)->gameObject()->activeSelf()) << i << " is used up";
        EXPECT_EQ(cage->ItemIds(), std::vector<int>{c.toolId}) << c.tool;
        // Taken out of the cage by hand, the tool leaves the cage's list and its load.
        tool->Touched(true, false, nullptr);
        EXPECT_TRUE(cage->ItemIds().empty()) << c.tool;
        EXPECT_FLOAT_EQ(lift->currentWeight, 0.0f);
        child->objectOnHand->DeActivateItem();
        StepPhysics(5);
    }
    EXPECT_TRUE(doll->hasAmmunition);
    EXPECT_TRUE(gun->hasAmmunition);
    EXPECT_TRUE(boots->hasAmmunition);
    EXPECT_EQ(boots->currentStepAmount, 0);
    EXPECT_EQ(PlayersManager::instance->doll->dynamite.get(), Item("doll fuse")->gameObject())
        << "the doll's body carries the fuse as its stick";
}

// A sheet teaches only its own recipe, and a sheet the lift knows no recipe for is a plain load: the ride
// brings the ingredients back up unchanged. (At the open lift door the same sheet is held like any item.)
TEST_F(CraftingLift, AWrongSheetCraftsNothing) {
    Repair();
    auto* sheet = Item("recipe boots");
    sheet->id = 104;  // a sheet of no recipe of the lift
    Lay("recipe boots");
    Lay("recipe gum gun");
    for (const char* i : {"doll body", "doll fuse", "doll battery"}) Lay(i);
    EXPECT_TRUE(cage->gunRecipeSet);
    EXPECT_FALSE(cage->dollRecipeSet);
    EXPECT_FALSE(cage->bootsRecipeSet);
    EXPECT_TRUE(InCage(sheet)) << "the unknown sheet rides as a load";
    PressButton();
    Ride();
    EXPECT_FALSE(Item("explosive doll")->gameObject()->activeSelf());
    EXPECT_EQ(cage->ItemIds(), (std::vector<int>{104, 500, 501, 502}));
    for (const char* i : {"doll body", "doll fuse", "doll battery"}) EXPECT_TRUE(InCage(Item(i))) << i;
}

// The tool parts stand for two ingredients and are not consumed; two fuses cost one; two recipes complete in
// the cage come up in the same ride.
TEST_F(CraftingLift, PartsStayAndTwoRecipesComeUpTogether) {
    Repair();
    cage->EnableDollRecipe();
    cage->EnableGunRecipe();
    auto* doll = Item("explosive doll");
    auto* gun = Item("gum gun");
    Lay("explosive doll");
    Lay("doll fuse");
    Lay("gum gun");
    Lay("gun handle");
    // A second fuse: the gun barrel, given the fuse's id.
    auto* second = Item("gun barrel");
    second->id = ElevatorCageTrigger::kDollFuse;
    Lay("gun barrel");
    PressButton();
    Ride();
    EXPECT_TRUE(InCage(doll));
    EXPECT_TRUE(InCage(gun));
    EXPECT_FALSE(Item("gun handle")->gameObject()->activeSelf());
    const int fusesLeft = (Item("doll fuse")->gameObject()->activeSelf() ? 1 : 0) + (second->gameObject()->activeSelf() ? 1 : 0);
    EXPECT_EQ(fusesLeft, 1) << "one fuse is used";
    EXPECT_EQ(cage->ItemIds().size(), 3u) << "the doll, the gun and one fuse";
}

// Broken, the lift answers its button so; a load of weight 2 repairs it and sends it off at once, and while
// it rides the button says it is busy.
TEST_F(CraftingLift, ALoadOfWeightTwoRepairsIt) {
    PressButton();
    EXPECT_EQ(Message(), "elevator_broken");
    EXPECT_FALSE(lift->busy);
    struct Step {
        const char* item;
        float needle;  // degrees about z
        bool works;
    } steps[] = {{"doll body", 15, false}, {"doll fuse", 0, false}, {"doll battery", -15, false}, {"gun barrel", -30, true}};
    for (const Step& s : steps) {
        Lay(s.item);
        StepPhysics(30);
        float z = lift->aguja->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, s.needle, 0.5f) << s.item;
        EXPECT_EQ(lift->works, s.works) << s.item;
    }
    EXPECT_TRUE(lift->busy) << "the repair sends the lift off";
    EXPECT_EQ(Message(), "elevator_fix_weight");
    PressButton();
    EXPECT_EQ(Message(), "elevator_on_using");
    Ride();
    EXPECT_FALSE(lift->busy);
    PressButton();
    EXPECT_TRUE(lift->busy) << "the repaired lift rides at the button";
}

TEST_F(CraftingLift, TheOilCanRepairsItOnceItsShutterMayBeWorked) {
    TvBehaviour* tv = TvBehaviour::instance;
    ASSERT_TRUE(tv && tv->persianaElevador);
    struct Case {
        bool shutterUsable;
        bool oil;
        const char* message;
        bool works;
    } cases[] = {{false, true, "need_other_chapter_message", false},
                 {true, false, "elevator_broken", false},
                 {true, true, "elevator_fix_oil", true},
                 {true, false, "elevator_works", true}};
    for (const Case& c : cases) {
        tv->persianaElevador->canUse = c.shutterUsable;
        if (c.oil && !child->Holds()) TakeFromLevel("oil can");
        if (!c.oil && child->Holds()) child->objectOnHand->DeActivateItem();
        machinery->Touched(true, false, nullptr);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(lift->works, c.works);
        if (c.works && c.oil) {
            EXPECT_FALSE(child->Holds()) << "the can is poured out";
            EXPECT_TRUE(lift->busy) << "the oiled lift rides at once";
        }
    }
}

// Standing before the raised shutter and looking into the cage, the child throws what he holds into it with
// the release key: the cage's throw carries it over the lift's sill.
TEST_F(CraftingLift, AThingThrownFromBeforeTheLiftLandsInItsCage) {
    PlacedComponent<OpenCloseBehaviour>("lift shutter")->state = OpenCloseBehaviour::openState::OPENED;
    PlacedComponent<OpenCloseBehaviour>("lift shutter")->transform().SetPosition({11.0f, 1.62f, 2.08f});
    PlacedComponent<Rigidbody>("lift board")->gameObject()->SetActive(false);
    TakeFromLevel("doll fuse");
    PutAt({11.0f, 0, 2.7f}, 180);
    const Vector3 d = cage->transform().position() + Vector3(0, 0.4f, 0) - look->transform().position();
    Face(180, -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f);
    StepPhysics(30);
    Tap(KeyCode::Q);
    StepPhysics(90);
    EXPECT_EQ(cage->ItemIds(), std::vector<int>{ElevatorCageTrigger::kDollFuse}) << "the fuse lies at "
        << Item("doll fuse")->transform().position().z;
}
