#include "ai/AiComponents.h"

#include "ai/CruzBehaviour.h"
#include "ai/EasyModeColliderBehaviour.h"
#include "ai/NavMeshJumpBehaviour.h"
#include "ai/NoiseBehaviour.h"
#include "ai/NunAnimation.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/NunFigure.h"
#include "ai/PositionBehaviour.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/TrapDoorBehaviour.h"
#include "platform/physics/Collider.h"

namespace {

// The noise makers, the nun's figure and parts, and her places.
void Ai(ComponentRegistry& r) {
    r.Register<NoiseBehaviour>("NoiseBehaviour")
        .Field("noiseDistance", &NoiseBehaviour::noiseDistance)
        .Field("fallSound", &NoiseBehaviour::fallSound)
        .Field("triggerCol", &NoiseBehaviour::triggerCol);
    r.Register<EasyModeColliderBehaviour>("EasyModeColliderBehaviour")
        .Field("automatic", &EasyModeColliderBehaviour::automatic);
    r.Register<NunAnimation>("NunAnimation")
        .Field("stepSound", &NunAnimation::stepSound)
        .Field("climbSound", &NunAnimation::climbSound)
        .Field("smashSound", &NunAnimation::smashSound)
        .Field("crawlStep", &NunAnimation::crawlStep)
        .Field("crawlStepGround", &NunAnimation::crawlStepGround)
        .Field("nun", &NunAnimation::nun);
    r.Register<NunBodyPartBehaviour>("NunBodyPartBehaviour")
        .Field("nun", &NunBodyPartBehaviour::nun)
        .Field("bodyPart", &NunBodyPartBehaviour::bodyPart,
               {{"HEAD", BodyPart::HEAD}, {"LEG", BodyPart::LEG}, {"ARM", BodyPart::ARM}, {"BODY", BodyPart::BODY}});
    r.Register<CruzBehaviour>("CruzBehaviour")
        .Field("coin", &CruzBehaviour::coin)
        .Field("minSeconds", &CruzBehaviour::minSeconds)
        .Field("maxSeconds", &CruzBehaviour::maxSeconds)
        .Field("coinsSpawnPoint", &CruzBehaviour::coinsSpawnPoint)
        .Field("count", &CruzBehaviour::count);
    r.Register<NavMeshJumpBehaviour>("NavMeshJumpBehaviour")
        .Field("from", &NavMeshJumpBehaviour::from)
        .Field("to", &NavMeshJumpBehaviour::to);
    r.Register<NunFigure>("NunFigure")
        .Field("startPrayPosition", &NunFigure::startPrayPosition)
        .Field("laundrydoor", &NunFigure::laundrydoor)
        .Field("initialTrapDoor", &NunFigure::initialTrapDoor);
    r.Register<PositionsController>("PositionsController");
    r.Register<PositionBehaviour>("PositionBehaviour")
        .Field("place", &PositionBehaviour::place,
               {
                {"START_ROOM", PositionPlace::START_ROOM},
                {"MAIN_ENTRANCE_ROOM", PositionPlace::MAIN_ENTRANCE_ROOM},
                {"STAIRS_ZONE_FLOOR1", PositionPlace::STAIRS_ZONE_FLOOR1},
                {"STAIRS_ZONE_FLOOR2", PositionPlace::STAIRS_ZONE_FLOOR2},
                {"HEADS_ROOM", PositionPlace::HEADS_ROOM},
                {"SKELETON_ZONE", PositionPlace::SKELETON_ZONE},
                {"GYM", PositionPlace::GYM},
                {"BATHS", PositionPlace::BATHS},
                {"CLASSROOM1", PositionPlace::CLASSROOM1},
                {"CLASSROOM2", PositionPlace::CLASSROOM2},
                {"KITCHEN_BIG", PositionPlace::KITCHEN_BIG},
                {"KITCHEN_SMALL", PositionPlace::KITCHEN_SMALL},
                {"FLOOR1_PASS1", PositionPlace::FLOOR1_PASS1},
                {"FLOOR1_PASS2", PositionPlace::FLOOR1_PASS2},
                {"FLOOR1_PASS3", PositionPlace::FLOOR1_PASS3},
                {"FLOOR1_PASS4", PositionPlace::FLOOR1_PASS4},
                {"BATH1", PositionPlace::BATH1},
                {"BATH2", PositionPlace::BATH2},
                {"BATH3", PositionPlace::BATH3},
                {"SWITCH_ZONE", PositionPlace::SWITCH_ZONE},
                {"HOLE_ROOM", PositionPlace::HOLE_ROOM},
                {"CLASSROOM3", PositionPlace::CLASSROOM3},
                {"NUN_ROOM1", PositionPlace::NUN_ROOM1},
                {"NUNS_ROOMS_PASILLO", PositionPlace::NUNS_ROOMS_PASILLO},
                {"RITUAL_ROOM", PositionPlace::RITUAL_ROOM},
                {"START_ROOM_PASILLO", PositionPlace::START_ROOM_PASILLO},
                {"PINK_ROOM", PositionPlace::PINK_ROOM},
                {"BALCONY", PositionPlace::BALCONY},
                {"SMALL_ROOM", PositionPlace::SMALL_ROOM},
                {"SECRETARY", PositionPlace::SECRETARY},
                {"NUN_BATHROOM", PositionPlace::NUN_BATHROOM},
                {"LABYRINTH_DOWNSTAIRS1", PositionPlace::LABYRINTH_DOWNSTAIRS1},
                {"LABYRINTH_DOWNSTAIRS2", PositionPlace::LABYRINTH_DOWNSTAIRS2},
                {"LABYRINTH_DOWNSTAIRS3", PositionPlace::LABYRINTH_DOWNSTAIRS3},
                {"LABYRINTH_DOWNSTAIRS4", PositionPlace::LABYRINTH_DOWNSTAIRS4},
                {"SEWERS_1", PositionPlace::SEWERS_1},
                {"SEWERS_2", PositionPlace::SEWERS_2},
                {"LABYRINTH_DOWNSTAIRS5", PositionPlace::LABYRINTH_DOWNSTAIRS5},
                {"PARK", PositionPlace::PARK},
                {"CEMENTERY", PositionPlace::CEMENTERY},
                {"PARKING", PositionPlace::PARKING},
                {"GARAGE", PositionPlace::GARAGE},
                {"GALLINERO", PositionPlace::GALLINERO},
                {"NUN_CLOSED_ROOM", PositionPlace::NUN_CLOSED_ROOM},
               })
        .Field("type", &PositionBehaviour::type,
               {{"COMUN", PositionType::COMUN}, {"LOOK_ROOM", PositionType::LOOK_ROOM}, {"ACTION", PositionType::ACTION}})
        .Field("isCenter", &PositionBehaviour::isCenter)
        .Field("canStartNun", &PositionBehaviour::canStartNun)
        .Field("onlyIfFollowingPlayer", &PositionBehaviour::onlyIfFollowingPlayer);
}

}  // namespace

void AiComponents::Register(ComponentRegistry& r) {
    Ai(r);
}
