/*
 * Describes the AI components to the component registry, so that their members can be matched by
 * text name. Each chain starts with a component's name, ties field names to member pointers, and
 * may add tables from text to enum values and rules that a filled-in component has to meet. A rule
 * pairs a sentence saying what is needed with a test that returns true when it is there.
 * AiComponents::Register runs three groups in turn: the nun with her places, the animals, then the
 * children. The children's group registers ChildBehaviour ahead of the three components that
 * extend it, which add their own fields and rules.
 */
#include "ai/AiComponents.h"
#include "ai/BlueChildBehaviour.h"
#include "ai/BlueChildDoorTrigger.h"
#include "ai/BlueChildTouchableTrigger.h"
#include "ai/CrafterChildBehaviour.h"
#include "ai/CrafterTouchableTrigger.h"
#include "ai/LaundryTrigger.h"
#include "ai/NearCarTriggersManager.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "chapters/BalloonRecipeTakeable.h"
#include "chapters/RoomCodeBehaviour.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"

#include <algorithm>

#include "ai/ChickenBehaviour.h"
#include "ai/ChickenTakeable.h"
#include "ai/CestaChildBehaviour.h"
#include "ai/ChildBehaviour.h"
#include "ai/ChildFigure.h"
#include "ai/ChildsManager.h"
#include "ai/CruzBehaviour.h"
#include "ai/EasyModeColliderBehaviour.h"
#include "ai/NavMeshJumpBehaviour.h"
#include "ai/NoiseBehaviour.h"
#include "ai/NunAnimation.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/NunFigure.h"
#include "ai/PositionBehaviour.h"
#include "ai/PositionsController.h"
#include "ai/RatBehaviour.h"
#include "ai/RatPath.h"
#include "ai/RatPathManager.h"
#include "ai/RatPathPoint.h"
#include "ai/TendereteBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PlanchaBehaviour.h"
#include "platform/animation/Animation.h"
#include "level/TrapDoorBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace {

// The noise makers, the nun's figure and parts, and her places.
void Ai(ComponentRegistry& r) {
    // The quoted names are separate from the C++ members. Renaming a member changes only the
    // pointer beside it, while changing the text changes the name that data has to use.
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
    // An enum field carries its own table of accepted words. A value added to BodyPart needs a row
    // here before it can be given by name.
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
    // Like the others in this group, this entry has no Rule, so a reference left empty is not
    // reported from here. Code that uses these fields has to allow for that.
    r.Register<NunFigure>("NunFigure")
        .Field("startPrayPosition", &NunFigure::startPrayPosition)
        .Field("laundrydoor", &NunFigure::laundrydoor)
        .Field("initialTrapDoor", &NunFigure::initialTrapDoor)
        .Field("prayPosition", &NunFigure::prayPosition)
        .Field("codeBehaviour", &NunFigure::codeBehaviour)
        .Field("devilNote", &NunFigure::devilNote)
        .Field("devilNoteTxt", &NunFigure::devilNoteTxt);
    // Has no fields to fill in. Registering the name is still what makes the component known to
    // the registry, as with ChildFigure and LaundryTrigger below.
    r.Register<PositionsController>("PositionsController");
    // Each row gives the text and the enumerator explicitly, so the order of the rows carries no
    // meaning: LABYRINTH_DOWNSTAIRS5 can stand after the SEWERS rows. A new place needs its own
    // row, and the spelling in quotes is the one that data must use.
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

// The hen and the cellar rat with its paths.
void Creatures(ComponentRegistry& r) {
    // The rule on this component looks at foodPositions alone. The other references may be empty
    // as far as registration is concerned.
    r.Register<ChickenBehaviour>("ChickenBehaviour")
        .Field("anim", &ChickenBehaviour::anim)
        .Field("layersToCheckWay", &ChickenBehaviour::layersToCheckWay)
        .Field("homePosition", &ChickenBehaviour::homePosition)
        .Field("gumObject", &ChickenBehaviour::gumObject)
        .Field("blood", &ChickenBehaviour::blood)
        .Field("wall", &ChickenBehaviour::wall)
        .Field("particles", &ChickenBehaviour::particles)
        .Field("grilled_chicken", &ChickenBehaviour::grilled_chicken)
        .Field("foodPositions", &ChickenBehaviour::foodPositions)
        .Rule("at least one food spot in foodPositions", [](const ChickenBehaviour& c) {
            // Looks for a spot that is set, not just for a list with entries. An empty list fails
            // because any_of is false over nothing, and a list of two empty references fails too.
            // One empty and one set reference pass, so code walking foodPositions can still meet
            // an empty one.
            return std::any_of(c.foodPositions.begin(), c.foodPositions.end(),
                               [](const Ref<GameObject>& g) { return static_cast<bool>(g); });
        });
    // Extends the entry for TakeableObject, so only the one field this class adds is listed.
    r.Register<ChickenTakeable>("ChickenTakeable").Extends(r, "TakeableObject").Field("ia", &ChickenTakeable::ia);
    r.Register<RatPathPoint>("RatPathPoint").Field("paths", &RatPathPoint::paths);
    // Two points are the fewest that give a path a stretch to move along. The rule counts entries
    // and doesn't look at whether each one is set: a list of two empty references would pass.
    r.Register<RatPath>("RatPath")
        .Field("pathPoints", &RatPath::pathPoints)
        .Field("centerRef", &RatPath::centerRef)
        .Field("pathColor", &RatPath::pathColor)
        .Rule("at least two points in pathPoints", [](const RatPath& p) { return p.pathPoints.size() >= 2; });
    // As with the path points, this counts entries only. A manager with one path passes, and one
    // with an empty list doesn't.
    r.Register<RatPathManager>("RatPathManager")
        .Field("paths", &RatPathManager::paths)
        .Field("mRat", &RatPathManager::mRat)
        .Rule("at least one path in paths", [](const RatPathManager& m) { return !m.paths.empty(); });
    // Only the list of idle clips is required, so that there is a first entry to choose. The rule
    // doesn't test the names inside it, nor the run and trapped clip names.
    r.Register<RatBehaviour>("RatBehaviour")
        .Field("distanceToCheckWaypoint", &RatBehaviour::distanceToCheckWaypoint)
        .Field("moveSpeed", &RatBehaviour::moveSpeed)
        .Field("rotateSpeed", &RatBehaviour::rotateSpeed)
        .Field("alertDistance", &RatBehaviour::alertDistance)
        .Field("idleAnimationNames", &RatBehaviour::idleAnimationNames)
        .Field("runAnimationName", &RatBehaviour::runAnimationName)
        .Field("trappedAnimationName", &RatBehaviour::trappedAnimationName)
        .Field("anim", &RatBehaviour::anim)
        .Field("gumObject", &RatBehaviour::gumObject)
        .Field("maskPiece", &RatBehaviour::maskPiece)
        .Rule("at least one idle clip in idleAnimationNames",
              [](const RatBehaviour& b) { return !b.idleAnimationNames.empty(); });
}

// A child's task needs its places: where it walks to and works at.
bool HasPlaces(const ChildBehaviour& c) {
    using T = ChildBehaviour::ChildTask;
    // Serves as the rule for ChildBehaviour. It reads the task the child has when the rule is run
    // and tests the places for that task alone, so a child given another task later has not been
    // checked for it.
    switch (c.task) {
        case T::SLEEP: return static_cast<bool>(c.sleepingPosition);
        // A washer needs the dirty basket and a sink, and the sink can come as a position or as an
        // assigned one. With cestoSucioPosition and fregaderoAsignado set and fregaderoPosition
        // empty this is true. With both sink fields empty it is false, whatever the basket.
        case T::LAVAR: return c.cestoSucioPosition && (c.fregaderoPosition || c.fregaderoAsignado);
        // The same shape for ironing: the clean basket is a must, and either iron field will do.
        case T::PLANCHAR: return c.cestoLimpioPosition && (c.planchaPosition || c.planchaAsignada);
        // Here there is no alternative: the elevator and both baskets must all be set.
        case T::ELEVATOR: return c.elevatorPosition && c.cestoSucioPosition && c.cestoLimpioPosition;
        // Only the seat is tested here. SpecialChildBehaviour has a rule of its own for the
        // further places she walks to.
        case T::SECRET: return static_cast<bool>(c.vaterSitPosition);
        // Likewise only the seat; the walk to the balloon is covered by the rule on
        // CrafterChildBehaviour.
        case T::CRAFT: return static_cast<bool>(c.crafterSitPosition);
        // Of the tasks that can be named in data, NONE, GO_TO_BALLOON, MOVE_CAR, SUPERVISE_BALLOON
        // and HOME end up here and ask for no place. A task added to the enum would pass here too
        // until it gets its own case.
        default: return true;
    }
}

// The children, their registry and the laundry props they handle.
void Children(ComponentRegistry& r) {
    using C = ChildBehaviour;
    using T = C::ChildTask;
    // Above(0) belongs to the field named just before it. The two speeds and the arrival distance
    // carry it because a child with no speed would never get anywhere, and an arrival distance of
    // zero would ask for an exact hit on the target. The places are left optional one by one,
    // since which of them matter depends on the task; HasPlaces decides that at the end of the
    // chain.
    r.Register<C>("ChildBehaviour")
        .Field("task", &C::task,
               {{"NONE", T::NONE}, {"SLEEP", T::SLEEP}, {"LAVAR", T::LAVAR}, {"PLANCHAR", T::PLANCHAR},
                {"ELEVATOR", T::ELEVATOR}, {"GO_TO_BALLOON", T::GO_TO_BALLOON}, {"MOVE_CAR", T::MOVE_CAR},
                {"SUPERVISE_BALLOON", T::SUPERVISE_BALLOON}, {"SECRET", T::SECRET}, {"HOME", T::HOME}, {"CRAFT", T::CRAFT}})
        .Field("walkSpeed", &C::walkSpeed).Above(0)
        .Field("walkSpeedSlow", &C::walkSpeedSlow).Above(0)
        .Field("endReachedDistance", &C::endReachedDistance).Above(0)
        .Field("currentHome", &C::currentHome)
        .Field("planchaAsignada", &C::planchaAsignada)
        .Field("planchaPosition", &C::planchaPosition)
        .Field("fregaderoAsignado", &C::fregaderoAsignado)
        .Field("fregaderoPosition", &C::fregaderoPosition)
        .Field("cestoLimpioPosition", &C::cestoLimpioPosition)
        .Field("cestoSucioPosition", &C::cestoSucioPosition)
        .Field("elevatorPosition", &C::elevatorPosition)
        .Field("sleepingPosition", &C::sleepingPosition)
        .Field("vaterSitPosition", &C::vaterSitPosition)
        .Field("sleepingRoom", &C::sleepingRoom)
        .Field("esconditeSitPosition", &C::esconditeSitPosition)
        .Field("crafterSitPosition", &C::crafterSitPosition)
        .Field("awakePosition", &C::awakePosition)
        .Field("balloonPosition", &C::balloonPosition)
        .Field("crafterBalloonPosition", &C::crafterBalloonPosition)
        .Field("crafterBalloonCompletedPosition", &C::crafterBalloonCompletedPosition)
        .Field("debug", &C::debug)
        .Field("specialChild", &C::specialChild)
        .Field("blueChild", &C::blueChild)
        .Field("walk_animation", &C::walk_animation)
        .Field("idle_animation", &C::idle_animation)
        .Field("idle_animations", &C::idle_animations)
        .Field("moveToSide", &C::moveToSide)
        .Field("insideBalloonPosition", &C::insideBalloonPosition)
        .Field("drawLine", &C::drawLine)
        .Rule("the places its task walks to (sleepingPosition; cestoSucioPosition and a sink; cestoLimpioPosition and "
              "an iron; elevatorPosition and both baskets)",
              HasPlaces);
    r.Register<ChildFigure>("ChildFigure");
    // Four messages mean that indices 0 to 3 exist. The rule sets a minimum, so a fifth does no
    // harm, and it tests the count, not whether a message has any words in it.
    r.Register<BlueChildBehaviour>("BlueChildBehaviour")
        .Extends(r, "ChildBehaviour")
        .Field("carSitPosition", &BlueChildBehaviour::carSitPosition)
        .Field("balloonRecipe", &BlueChildBehaviour::balloonRecipe)
        .Field("casetaDoor", &BlueChildBehaviour::casetaDoor)
        .Field("trigger", &BlueChildBehaviour::trigger)
        .Field("messages", &BlueChildBehaviour::messages)
        .Field("tapa_negra", &BlueChildBehaviour::tapa_negra)
        .Rule("four hints (messages)", [](const BlueChildBehaviour& b) { return b.messages.size() >= 4; });
    // Extends a different base from the child it points to: this is the thing touched, and the
    // child field links it to the behaviour.
    r.Register<BlueChildTouchableTrigger>("BlueChildTouchableTrigger")
        .Extends(r, "TouchableElement")
        .Field("child", &BlueChildTouchableTrigger::child);
    r.Register<BlueChildDoorTrigger>("BlueChildDoorTrigger")
        .Field("window", &BlueChildDoorTrigger::window)
        .Field("openedHeight", &BlueChildDoorTrigger::openedHeight)
        .Field("openCurve", &BlueChildDoorTrigger::openCurve)
        .Field("closeCurve", &BlueChildDoorTrigger::closeCurve);
    r.Register<CrafterChildBehaviour>("CrafterChildBehaviour")
        .Extends(r, "ChildBehaviour")
        .Field("trigger", &CrafterChildBehaviour::trigger)
        .Field("tableRecipe", &CrafterChildBehaviour::tableRecipe)
        .Field("stairsPosition", &CrafterChildBehaviour::stairsPosition)
        .Field("cam_cinematic_pos", &CrafterChildBehaviour::cam_cinematic_pos)
        .Field("childs", &CrafterChildBehaviour::childs)
        .Rule("the places of his walk to the balloon (stairsPosition, crafterBalloonPosition, "
              "crafterBalloonCompletedPosition)",
              [](const CrafterChildBehaviour& c) {
                  // Only stairsPosition is this class's own field. The other two come from
                  // ChildBehaviour, where an ordinary child may leave them empty; here they are
                  // required whatever the task is.
                  return c.stairsPosition && c.crafterBalloonPosition && c.crafterBalloonCompletedPosition;
              });
    r.Register<CrafterTouchableTrigger>("CrafterTouchableTrigger")
        .Extends(r, "TouchableElement")
        .Field("child", &CrafterTouchableTrigger::child);
    r.Register<SpecialChildBehaviour>("SpecialChildBehaviour")
        .Extends(r, "ChildBehaviour")
        .Field("trigger", &SpecialChildBehaviour::trigger)
        .Field("standupVaterPosition", &SpecialChildBehaviour::standupVaterPosition)
        .Field("standupEsconditePosition", &SpecialChildBehaviour::standupEsconditePosition)
        .Field("manta_new", &SpecialChildBehaviour::manta_new)
        .Field("manta_old", &SpecialChildBehaviour::manta_old)
        .Field("code", &SpecialChildBehaviour::code)
        .Field("codeTxt", &SpecialChildBehaviour::codeTxt)
        .Field("roomCode", &SpecialChildBehaviour::roomCode)
        .Rule("the places of her walks (sleepingRoom, esconditeSitPosition, balloonPosition, insideBalloonPosition)",
              [](const SpecialChildBehaviour& c) {
                  // All four are fields of ChildBehaviour, filled in through the base entry and
                  // made compulsory only for this child. The two standup positions that this class
                  // adds are not part of the test.
                  return c.sleepingRoom && c.esconditeSitPosition && c.balloonPosition && c.insideBalloonPosition;
              });
    r.Register<NearCarTriggersManager>("NearCarTriggersManager").Field("blueChild", &NearCarTriggersManager::blueChild);
    r.Register<LaundryTrigger>("LaundryTrigger");
    // The sewing and waiting places are separate types with the same field name, so each needs its
    // own entry and its own test of taskPosition.
    r.Register<SewPositionBehaviour>("SewPositionBehaviour")
        .Field("taskPosition", &SewPositionBehaviour::taskPosition)
        .Rule("where the child sews (taskPosition)", [](const SewPositionBehaviour& s) { return static_cast<bool>(s.taskPosition); });
    r.Register<WaitingToSewPositionBehaviour>("WaitingToSewPositionBehaviour")
        .Field("taskPosition", &WaitingToSewPositionBehaviour::taskPosition)
        .Rule("where the child waits (taskPosition)",
              [](const WaitingToSewPositionBehaviour& s) { return static_cast<bool>(s.taskPosition); });
    r.Register<ChildsManager>("ChildsManager")
        .Field("childs", &ChildsManager::childs)
        .Field("blueChild", &ChildsManager::blueChild)
        .Field("crafterChild", &ChildsManager::crafterChild)
        .Rule("every listed child named (childs)", [](const ChildsManager& m) {
            // One empty entry is enough to fail: with a set reference, an empty one and another
            // set one, the loop stops at the second. This is stricter than the hen's food spots,
            // where one good entry is enough. An empty list passes, since the loop never runs, and
            // blueChild and crafterChild are not looked at.
            for (const auto& c : m.childs)
                if (!c) return false;
            return true;
        });
    // The clothes are held in two parallel lists, so entry i of clothObjects goes with entry i of
    // clothTypes. The dotted names present them as two parts of one clothes item. Code that adds,
    // removes or sorts entries must do the same to both lists.
    r.Register<TenderetePositionBehaviour>("TenderetePositionBehaviour")
        .Field("taskPosition", &TenderetePositionBehaviour::taskPosition)
        .Field("clothes.cloth", &TenderetePositionBehaviour::clothObjects)
        .Field("clothes.type", &TenderetePositionBehaviour::clothTypes,
               {{"NONE", clothType::NONE}, {"CUADROS", clothType::CUADROS}, {"ROJA", clothType::ROJA},
                {"AMARILLA", clothType::AMARILLA}, {"AMARILLA_FLORES", clothType::AMARILLA_FLORES},
                {"AZUL_FLORES", clothType::AZUL_FLORES}, {"BLANCA", clothType::BLANCA}, {"SUCIA", clothType::SUCIA}})
        .Rule("where the child stands (taskPosition)", [](const TenderetePositionBehaviour& t) { return static_cast<bool>(t.taskPosition); })
        .Rule("a cloth of every kind a washer hangs, 1 to 5 (clothes)", [](const TenderetePositionBehaviour& t) {
            // The kinds are taken by number, so this depends on the values in clothType.
            // Reordering that enum would change which cloths are demanded without any error here.
            for (int k = 1; k <= 5; ++k) {
                // Starts afresh for each kind, so a cloth found for kind 1 can't stand in for kind
                // 2.
                bool found = false;
                // Stops at the end of the shorter list: with six types and four objects only
                // entries 0 to 3 count. An entry with the right type but no object isn't a match,
                // though a later entry of the same type can still supply one. The order of the
                // clothes doesn't matter.
                for (size_t i = 0; i < t.clothTypes.size() && i < t.clothObjects.size(); ++i)
                    found = found || (t.clothTypes[i] == static_cast<clothType>(k) && t.clothObjects[i]);
                // The first kind without a cloth settles it. Kinds 1 to 4 present and 5 absent
                // still give false.
                if (!found) return false;
            }
            return true;
        });
    // Asks only that the list has an entry. What each slot must contain is the business of the
    // rules on TenderetePositionBehaviour.
    r.Register<TendereteBehaviour>("TendereteBehaviour")
        .Field("tenderetePositions", &TendereteBehaviour::tenderetePositions)
        .Rule("at least one slot (tenderetePositions)", [](const TendereteBehaviour& t) { return !t.tenderetePositions.empty(); });
}

}  // namespace

// The only way into the registrations above, since the functions holding them are local to this
// source file. A new group has to be called from here, or its components stay unknown to the
// registry.
void AiComponents::Register(ComponentRegistry& r) {
    Ai(r);
    Creatures(r);
    Children(r);
}
