/*
 * Describes to the component registry the player-side types a level can name and the members its
 * data can fill. Each registration ties a type name to a class, binds text keys to member
 * pointers, and may add bounds or rules whose text says what is required. Register runs four
 * groups in turn, and the carried items end by adding the tools. The order puts each base before
 * the types that name it in Extends. The keys are strings apart from the C++ names, so renaming a
 * member does not rename its key.
 */
#include "player/PlayerComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/physics/CharacterController.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/GrialBehaviour.h"
#include "player/HiddenTrigger.h"
#include "player/LadderBehaviour.h"
#include "player/LockerCodeBehaviour.h"
#include "player/PlayerMovement.h"
#include "player/MasterKeyBehaviour.h"
#include "player/PinkKeyBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/VolumetricLightBeam.h"
#include "player/GumBallFields.h"
#include "player/GumgunTakeable.h"
#include "player/MaskPowerBehaviour.h"
#include "player/ShootBehaviour.h"
#include "player/TakeableBootsOfHaste.h"
#include "player/TakeableCoinBehaviour.h"
#include "player/TakeableColliders.h"
#include "player/TakeableObject.h"
#include "player/TouchableElement.h"
#include "player/TouchableMessage.h"
#include "player/UnderWearBehaviour.h"
#include "player/VhsBehaviour.h"

namespace {

// The interaction bases: elements with the ids the level's puzzles test, and ladders (carried items
// are with the items).
void Player(ComponentRegistry& r) {
    // Registered first because the coins, messages and carried items name it as their base.
    r.Register<TouchableElement>("TouchableElement")
        .Field("id", &TouchableElement::id)
        .Field("labelName", &TouchableElement::labelName)
        .Field("actionName", &TouchableElement::actionName)
        .Field("startInteractuable", &TouchableElement::startInteractuable)
        .Field("specialLocalization", &TouchableElement::specialLocalization);
    r.Register<LadderBehaviour>("LadderBehaviour").Field("nodelink", &LadderBehaviour::nodelink);
}

// The rechargeable tools and the gum ball they fire.
void Tools(ComponentRegistry& r) {
    // The registration is kept in a variable because GumBallFields adds the gum ball's own
    // settings to it further down.
    auto gun = r.Register<GumgunTakeable>("GumgunTakeable");
    // The dotted key "gumBalls.ball" fills gumBallObjects, a member of the gun itself, not one
    // inside gumBalls. The rule asks for shootPoint and a non-empty shootTemplate; shootPoint2 may
    // be left out.
    gun.Extends(r, "TakeableObject")
        .Field("shootTemplate", &GumgunTakeable::shootTemplate)
        .Field("shootPoint", &GumgunTakeable::shootPoint)
        .Field("shootPoint2", &GumgunTakeable::shootPoint2)
        .Field("gumBalls.ball", &GumgunTakeable::gumBallObjects)
        .Field("dev", &GumgunTakeable::dev)
        .Field("ammunitionGraphics", &GumgunTakeable::ammunitionGraphics)
        .Field("hasAmmunition", &GumgunTakeable::hasAmmunition)
        .Rule("a shoot point and a projectile template",
              [](const GumgunTakeable& g) { return g.shootPoint && !g.shootTemplate.empty(); });
    GumBallFields(gun, &GumgunTakeable::gumBalls);
    // Adds no keys of its own; what a level can set comes through its base.
    r.Register<ShootBehaviour>("ShootBehaviour").Extends(r, "TakeableObject");
    // A step total of zero or less is refused, while the graphics and the ammunition flag have no
    // bound.
    r.Register<TakeableBootsOfHaste>("TakeableBootsOfHaste")
        .Extends(r, "TakeableObject")
        .Field("totalStepAmount", &TakeableBootsOfHaste::totalStepAmount).Above(0)
        .Field("ammunitionGraphics", &TakeableBootsOfHaste::ammunitionGraphics)
        .Field("hasAmmunition", &TakeableBootsOfHaste::hasAmmunition);
    using M = MaskPowerBehaviour;
    // maxUseAmount and maxDistance must be above zero because the power divides by them, for the
    // energy bar and for the jump's view kick. The use button and both bars have no key here:
    // MaskPowerBehaviour::Start takes them from the interface. Run-time values such as arcHeight
    // and currentUseAmount are left out too, so a level cannot preset them.
    r.Register<MaskPowerBehaviour>("MaskPowerBehaviour")
        .Field("hitDistance", &M::hitDistance)
        .Field("DecalOffset", &M::DecalOffset)
        .Field("targetDecal", &M::targetDecal)
        .Field("StartColor", &M::StartColor)
        .Field("EndColor", &M::EndColor)
        .Field("sectionDetail", &M::sectionDetail)
        .Field("StartSize", &M::StartSize)
        .Field("EndSize", &M::EndSize)
        .Field("lineRenderer1", &M::lineRenderer1)
        .Field("maxPowerDistance", &M::maxPowerDistance)
        .Field("checkDistanceLayer", &M::checkDistanceLayer)
        .Field("checkPowerLayer", &M::checkPowerLayer)
        .Field("maxHeight", &M::maxHeight)
        .Field("minHeight", &M::minHeight)
        .Field("heightMultiplier", &M::heightMultiplier)
        .Field("distanceVal", &M::distanceVal)
        .Field("smoothHeight", &M::smoothHeight)
        .Field("maxUseAmount", &M::maxUseAmount).Above(0)
        .Field("minFOV", &M::minFOV)
        .Field("maxFOV", &M::maxFOV)
        .Field("maxDistance", &M::maxDistance).Above(0)
        .Field("fovCurveByDistance", &M::fovCurveByDistance)
        .Field("timePerMeter", &M::timePerMeter)
        .Field("hitNormalOffset", &M::hitNormalOffset)
        .Field("activatedEffect", &M::activatedEffect)
        .Field("startPointOffset", &M::startPointOffset)
        .Field("canUsePowerDelayTime", &M::canUsePowerDelayTime);
}

// The coins, the message elements and the small carried items.
void Carried(ComponentRegistry& r) {
    // A coin has no settings beyond those of a touchable element.
    r.Register<TakeableCoinBehaviour>("TakeableCoinBehaviour").Extends(r, "TouchableElement");
    r.Register<TouchableMessage>("TouchableMessage").Extends(r, "TouchableElement")
        .Field("key", &TouchableMessage::key)
        .Field("playSound", &TouchableMessage::playSound)
        .Field("sound", &TouchableMessage::sound)
        .Field("seconds", &TouchableMessage::seconds);
    // The cast makes the rule return a plain bool; without it the lambda would return the
    // reference itself.
    r.Register<UnderWearBehaviour>("UnderWearBehaviour").Extends(r, "TouchableElement")
        .Field("totakeItem", &UnderWearBehaviour::totakeItem)
        .Rule("totakeItem set", [](const UnderWearBehaviour& u) { return static_cast<bool>(u.totakeItem); });

    // Has to come before the items below and before Tools, which all name it as their base. Some
    // keys work in pairs when the item is held: rotationOffset counts only with addRotation set,
    // forwardAxis only without it, and positionOffset only with addPosition set.
    r.Register<TakeableObject>("TakeableObject").Extends(r, "TouchableElement")
        .Field("noiseDistance", &TakeableObject::noiseDistance)
        .Field("weight", &TakeableObject::weight)
        .Field("collideWithPlayer", &TakeableObject::collideWithPlayer)
        .Field("size", &TakeableObject::size)
        .Field("addRotation", &TakeableObject::addRotation)
        .Field("rotationOffset", &TakeableObject::rotationOffset)
        .Field("addPosition", &TakeableObject::addPosition)
        .Field("positionOffset", &TakeableObject::positionOffset)
        .Field("shineEffect", &TakeableObject::shineEffect)
        .Field("minForceForPlayingSound", &TakeableObject::minForceForPlayingSound)
        .Field("forwardAxis", &TakeableObject::forwardAxis)
        .Field("takenHeightOffset", &TakeableObject::takenHeightOffset)
        .Field("fallSound", &TakeableObject::fallSound);
    // An item's extra colliders, which collide with it again at its first impact.
    r.Register<TakeableColliders>("TakeableColliders").Field("colliders", &TakeableColliders::colliders);
    // This and the next three types add no keys. They are registered so that a level can place
    // them under their own names, which keeps the class behind each distinct.
    r.Register<LockerCodeBehaviour>("LockerCodeBehaviour").Extends(r, "TakeableObject");
    r.Register<MasterKeyBehaviour>("MasterKeyBehaviour").Extends(r, "TakeableObject");
    r.Register<VhsBehaviour>("VhsBehaviour").Extends(r, "TakeableObject");
    r.Register<PinkKeyBehaviour>("PinkKeyBehaviour").Extends(r, "TakeableObject");
    // The one item of this group with a setting of its own, setRotation.
    r.Register<GrialBehaviour>("GrialBehaviour")
        .Extends(r, "TakeableObject")
        .Field("setRotation", &GrialBehaviour::setRotation);
    // Called last, when TakeableObject is already known to the registry.
    Tools(r);
}

// Hiding places (lockers, wardrobes and the quick spots).
void Hiding(ComponentRegistry& r) {
    // The door has to be set, and the volume has to be on the same object as the component.
    r.Register<HiddenTrigger>("HiddenTrigger")
        .Field("door", &HiddenTrigger::door)
        .Rule("a door", [](const HiddenTrigger& h) { return static_cast<bool>(h.door); })
        .Rule("a trigger collider for its volume", [](const HiddenTrigger& h) {
            const auto* c = h.gameObject()->GetComponent<Collider>();
            // A missing collider fails, and so does a solid one: the volume must be a trigger for
            // a body to enter it.
            return c && c->isTrigger;
        });
    // Stricter about shape than HiddenTrigger, which takes a collider of another kind: here it
    // must be a box, though it need not be a trigger. Both positions are needed, so setting
    // camPosition alone still fails.
    r.Register<FastHide>("FastHide")
        .Field("camPosition", &FastHide::camPosition)
        .Field("nunPositionDiscover", &FastHide::nunPositionDiscover)
        .Rule("a box collider for its volume", [](const FastHide& f) { return f.gameObject()->GetComponent<BoxCollider>() != nullptr; })
        .Rule("camPosition and nunPositionDiscover", [](const FastHide& f) { return f.camPosition && f.nunPositionDiscover; });
}

// The remote-driven doll's body: its capsule, its mover and its links to the level.
void Doll(ComponentRegistry& r) {
    // A capsule needs a real radius and height, so zero is refused for both; a stepOffset of zero
    // is allowed.
    r.Register<CharacterController>("CharacterController")
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius).Above(0)
        .Field("height", &CharacterController::height).Above(0)
        .Field("stepOffset", &CharacterController::stepOffset).AtLeast(0);
    r.Register<PlayerMovement>("PlayerMovement");
    // The capsule must be on the doll's own object, which is where MyController::Awake looks for
    // it; without one CapsuleSpeed would report 0. A maxDollSpeed of zero passes. The doll and its
    // two variants are required together, while rope, dynamite, tablePinatas and eyesTrans are not
    // checked.
    r.Register<BabyController>("BabyController")
        .Field("dollSpeed", &BabyController::dollSpeed)
        .Field("maxDollSpeed", &BabyController::maxDollSpeed).AtLeast(0)
        .Field("doll", &BabyController::doll)
        .Field("rope", &BabyController::rope)
        .Field("dynamite", &BabyController::dynamite)
        .Field("tablePinatas", &BabyController::tablePinatas)
        .Field("doll_pro", &BabyController::doll_pro)
        .Field("doll_normal", &BabyController::doll_normal)
        .Field("eyesTrans", &BabyController::eyesTrans)
        .Rule("a capsule", [](const BabyController& b) { return b.gameObject()->GetComponent<CharacterController>() != nullptr; })
        .Rule("doll, doll_pro and doll_normal", [](const BabyController& b) { return b.doll && b.doll_pro && b.doll_normal; });
}

}  // namespace

// Player has to stay ahead of Carried, whose types extend the TouchableElement it registers.
// Hiding and Doll name no base, so their place in the order is free.
void PlayerComponents::Register(ComponentRegistry& r) {
    Player(r);
    Carried(r);
    Hiding(r);
    Doll(r);
}
