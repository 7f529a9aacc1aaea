/*
 * Binds the names a level uses for components and their values to C++ types and members. Register
 * hands one registry to a function per group, and each function adds its types with Field for a
 * plain member, Setter where a value must be converted or sits in a nested struct, limits on
 * numbers, and Rule for conditions a whole component must meet. Extends names the kind whose
 * bindings a type builds on, so a base registered here comes before its subclasses:
 * OpenCloseBehaviour before the school doors, FireBehaviourBase before the other burnables.
 * Nothing is created or run here beyond these bindings and the checks they carry.
 */
#include "level/LevelComponents.h"

#include "level/TrampolineBehaviour.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VolumetricLightBeam.h"

#include <algorithm>

#include "ai/EasyModeColliderBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "level/ClavoBehaviour.h"
#include "level/ContainerBehaviour.h"
#include "level/DoorsManager.h"
#include "level/DoorTrigger.h"
#include "level/DynamiteBoxBehaviour.h"
#include "level/DynamiteTakeable.h"
#include "level/EffectReferences.h"
#include "level/ElevatorBlockerBehaviour.h"
#include "level/ElevatorDoorBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "level/FallBehaviour.h"
#include "level/FireBehaviourBalloon.h"
#include "level/FireBehaviourChicken.h"
#include "level/FireBehaviourCloth.h"
#include "level/FireBehaviourHide.h"
#include "level/FireBehaviourTakeable.h"
#include "level/FireBehaviourTorch.h"
#include "level/FireBehaviourTouchable.h"
#include "level/FireEmitter.h"
#include "level/FireSettings.h"
#include "level/FireTrigger.h"
#include "level/GhostModeWall.h"
#include "level/itemName.h"
#include "level/ItemPositionBehaviour.h"
#include "level/ItemsContainerBehaviour.h"
#include "level/ItemsManager.h"
#include "level/LaundryTrapDoor.h"
#include "level/LevelAtmosphere.h"
#include "level/LevelShape.h"
#include "level/LevelStartText.h"
#include "level/LightSwitchBehaviour.h"
#include "level/OllaDetectorTrigger.h"
#include "level/OllaTakeable.h"
#include "level/OllasBoxBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/OpenPositionBehaviour.h"
#include "level/PaintPotClosetBehaviour.h"
#include "level/PersianaCustomAnimationBehaviour.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/PersianaEntranceBehaviour.h"
#include "level/PictureBehaviour.h"
#include "level/CarboardController.h"
#include "level/TouchExitBehaviour.h"
#include "level/CharlieBehaviour.h"
#include "level/CokeMachineBehaviour.h"
#include "level/HeliceBehaviour.h"
#include "level/ManivelaBalconyBehaviour.h"
#include "level/ManivelaFaucetBehaviour.h"
#include "level/PushBehaviour.h"
#include "level/RadioBehaviour.h"
#include "level/RoofHoleBehaviour.h"
#include "player/TakeableObject.h"
#include "level/PinkDoorBehaviour.h"
#include "level/PlayerMessageTrigger.h"
#include "level/PrayTrigger.h"
#include "level/RememberBunkerMessage.h"
#include "level/RiverBehaviour.h"
#include "level/SecretDoorBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "level/StairsBehaviour.h"
#include "level/StrongBoxBehaviour.h"
#include "level/TrapDoorBehaviour.h"
#include "level/TrapDoorBlockerBehaviour.h"
#include "level/TriggerCrafterDoor.h"
#include "level/TriggerHitTubeBehaviour.h"
#include "level/WindowBehaviour.h"
#include "level/WindowHoleBehaviour.h"
#include "level/WoodBlockerBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "level/ExtintorParticlesBehaviour.h"
#include "level/ExtintorTakeable.h"
#include "level/FireGunTakeable.h"
#include "level/TorchesBoxBehaviour.h"
#include "player/JumpAction.h"
#include "player/FastHide.h"
#include "player/LadderBehaviour.h"
#include "player/TorchTakeable.h"
#include "ai/ChickenBehaviour.h"

namespace {

// A value drawn per particle: one number, or [min, max].
ParticleSystem::MinMax Drawn(const std::vector<float>& v) {
    // [0.5, 1.5] gives a range from 0.5 to 1.5, and values after the second are ignored. The two
    // are taken in the order given, without sorting. A single [2] gives the constant 2, and an
    // empty list gives 0 instead of reading an element that isn't there.
    if (v.size() >= 2) return {v[0], v[1]};
    return v.empty() ? 0.0f : v[0];
}

// Makes the material on first use, named after the particle system's object, so a setter can write
// to it whether or not one was assigned before. An existing material is changed in place, so
// anything else that shares it changes too. The reference stays good only while the renderer, or
// another owner, holds that material.
Material& ParticleMaterial(ParticleSystem& ps) {
    if (!ps.renderer.material) ps.renderer.material = std::make_shared<Material>(ps.gameObject()->name);
    return *ps.renderer.material;
}

// The level's effects: flames, smoke, the explosion's flash and sparks.
void ParticleFields(ComponentRegistry& r) {
    using P = ParticleSystem;
    using V = std::vector<float>;
    // These are setters because the values sit in nested parts such as main, emission and shape,
    // which a plain pointer to a member of ParticleSystem can't reach. Each lambda captures
    // nothing and writes only to the system it is handed, so one registration serves every
    // particle system.
    r.Register<ParticleSystem>("ParticleSystem")
        .Setter<float>("duration", [](P& p, const float& v) { p.main.duration = v; })
        .Setter<bool>("loop", [](P& p, const bool& v) { p.main.loop = v; })
        .Setter<V>("startLifetime", [](P& p, const V& v) { p.main.startLifetime = Drawn(v); })
        .Setter<V>("startSpeed", [](P& p, const V& v) { p.main.startSpeed = Drawn(v); })
        .Setter<V>("startSize", [](P& p, const V& v) { p.main.startSize = Drawn(v); })
        .Setter<Color>("startColor", [](P& p, const Color& v) { p.main.startColor = v; })
        .Setter<float>("gravityModifier", [](P& p, const float& v) { p.main.gravityModifier = v; })
        .Setter<bool>("worldSpace", [](P& p, const bool& v) {
            // In world space, particles already in the air stay where they are when the emitter
            // moves; in local space they move along with it.
            p.main.simulationSpace = v ? P::SimulationSpace::World : P::SimulationSpace::Local;
        })
        .Setter<int>("maxParticles", [](P& p, const int& v) { p.main.maxParticles = v; })
        .Setter<bool>("playOnAwake", [](P& p, const bool& v) { p.main.playOnAwake = v; })
        .Setter<float>("rateOverTime", [](P& p, const float& v) { p.emission.rateOverTime = v; })
        // Bursts as [time, count, ...].
        .Setter<V>("bursts", [](P& p, const V& v) {
            // Cleared first, so that setting the bursts again replaces the old list instead of
            // adding to it.
            p.emission.bursts.clear();
            // Reads whole pairs only: [0, 30, 0.5, 10, 2] gives 30 particles at time 0 and 10 at
            // 0.5, and the lone 2 is dropped. Writing the bound as i + 1 < size also keeps an
            // empty list from wrapping round below zero. The count arrives as a float and is cut
            // towards zero, so 12.9 becomes 12.
            for (size_t i = 0; i + 1 < v.size(); i += 2) p.emission.bursts.push_back({v[i], static_cast<int>(v[i + 1])});
        })
        .Setter<std::string>("shape", [](P& p, const std::string& v) {
            // Only the exact spellings "Box" and "Sphere" are recognised. Any other text, a
            // misspelling included, gives a Cone without complaint.
            p.shape.shapeType = v == "Box" ? P::ShapeType::Box : v == "Sphere" ? P::ShapeType::Sphere : P::ShapeType::Cone;
        })
        .Setter<Vector3>("shapeScale", [](P& p, const Vector3& v) { p.shape.scale = v; })
        .Setter<float>("shapeRadius", [](P& p, const float& v) { p.shape.radius = v; })
        .Setter<float>("shapeAngle", [](P& p, const float& v) { p.shape.angle = v; })
        .Setter<float>("randomDirection", [](P& p, const float& v) { p.shape.randomDirectionAmount = v; })
        .Setter<bool>("collision", [](P& p, const bool& v) { p.collision.enabled = v; })
        .Setter<int>("collidesWith", [](P& p, const int& v) { p.collision.collidesWith = v; })
        .Setter<float>("lifetimeLoss", [](P& p, const float& v) { p.collision.lifetimeLoss = v; })
        // Keys as [time, r, g, b, a, ...], times the start colour.
        .Setter<V>("colorOverLifetime", [](P& p, const V& v) {
            // The list is rebuilt from nothing, as with the bursts, so old keys can't mix with new
            // ones.
            p.colorOverLifetime.keys.clear();
            // Each key takes five numbers, and an incomplete last group is dropped: with 12
            // values, keys start at 0 and 5, while a third at 10 would need index 14. Keys are
            // stored in the order given, not sorted by time.
            for (size_t i = 0; i + 4 < v.size(); i += 5)
                p.colorOverLifetime.keys.push_back({v[i], Color(v[i + 1], v[i + 2], v[i + 3], v[i + 4])});
            // The switch follows the keys, so a level has no separate flag to set. An empty list,
            // or one with fewer than five numbers, turns the colour change off and leaves the
            // start colour alone.
            p.colorOverLifetime.enabled = !p.colorOverLifetime.keys.empty();
        })
        // Keys as [time, size, ...], times the start size.
        .Setter<V>("sizeOverLifetime", [](P& p, const V& v) {
            // Works as the colour keys do, but in pairs.
            p.sizeOverLifetime.keys.clear();
            // [0, 0.2, 1, 1] gives two keys, so a particle is born at a fifth of its start size
            // and reaches the full size at time 1. A value left without a partner is dropped.
            for (size_t i = 0; i + 1 < v.size(); i += 2) p.sizeOverLifetime.keys.push_back({v[i], v[i + 1]});
            // With no complete pair the module is off, so particles keep their start size.
            p.sizeOverLifetime.enabled = !p.sizeOverLifetime.keys.empty();
        })
        // "Particles/Additive" adds light; anything else blends by its alpha.
        .Setter<std::string>("shader", [](P& p, const std::string& v) { ParticleMaterial(p).shader = v; });
}

// What the game's components stand on.
void Engine(ComponentRegistry& r) {
    // The tables hold the words a level may use for an enum value; a new light type or shadow kind
    // needs an entry here before a level can name it. Intensity and range may be zero, which
    // leaves a light that is present but gives nothing.
    r.Register<Light>("Light")
        .Field("type", &Light::type,
               {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}})
        .Field("intensity", &Light::intensity).AtLeast(0)
        .Field("color", &Light::color)
        .Field("range", &Light::range).AtLeast(0)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows,
               {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    r.Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    // Mass has to be above zero, not merely non-negative, because a force turns into acceleration
    // by dividing by it. A maximum angular velocity of zero would keep the body from turning at
    // all, so that is ruled out too.
    r.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass).Above(0)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity).Above(0);
    ParticleFields(r);
    // Registered by name alone: a level can put the component on an object, but no value of it is
    // bound here. The same goes for the other registrations below that have neither fields nor a
    // base.
    r.Register<LineRenderer>("LineRenderer");
    r.Register<VolumetricLightBeam>("VolumetricLightBeam")
        .Field("color", &VolumetricLightBeam::color)
        .Field("spotAngle", &VolumetricLightBeam::spotAngle)
        .Field("length", &VolumetricLightBeam::length)
        .Field("startRadius", &VolumetricLightBeam::startRadius);
    using A = TextAnchor;
    // Font size, width, height and the smallest font size must all be above zero, while chalk and
    // glow may be zero. The alignment table lists the nine anchors, three heights by three sides.
    // The lower limit of 16 on pixelsPerMetre keeps the text from being drawn from almost no
    // pixels.
    r.Register<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text)
        .Field("font", &TextLabel::font, {{"Sans", FontFace::Sans}, {"Serif", FontFace::Serif}})
        .Field("fontSize", &TextLabel::fontSize).Above(0)
        .Field("width", &TextLabel::width).Above(0)
        .Field("height", &TextLabel::height).Above(0)
        .Field("alignment", &TextLabel::alignment,
               {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
                {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}})
        .Field("wrap", &TextLabel::wrap)
        .Field("bestFit", &TextLabel::bestFit)
        .Field("minFontSize", &TextLabel::minFontSize).Above(0)
        .Field("color", &TextLabel::color)
        .Field("chalk", &TextLabel::chalk).AtLeast(0)
        .Field("glow", &TextLabel::glow).AtLeast(0)
        .Field("pixelsPerMetre", &TextLabel::pixelsPerMetre).AtLeast(16);
    r.Register<NavMeshLink>("NavMeshLink").Field("end", &NavMeshLink::end).Field("radius", &NavMeshLink::radius);
    // The clip planes are bound without a limit or a rule that compares them. A perspective view
    // needs a near plane above zero and a far plane beyond it, so the level's values have to keep
    // to that themselves.
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth);
}

// The level's fittings and its night.
void Look(ComponentRegistry& r) {
    // Besides the look of an object, this component matters to fire: the meshes rule of
    // FireBehaviourBase takes an object with a LevelShape as one that can be drawn.
    r.Register<LevelShape>("LevelShape")
        .Field("shape", &LevelShape::shape,
               {{"Cube", PrimitiveShape::Cube},
                {"Sphere", PrimitiveShape::Sphere},
                {"Capsule", PrimitiveShape::Capsule},
                {"Cylinder", PrimitiveShape::Cylinder},
                {"Plane", PrimitiveShape::Plane},
                {"Quad", PrimitiveShape::Quad}})
        .Field("surface", &LevelShape::surface)
        .Field("color", &LevelShape::color)
        .Field("emission", &LevelShape::emission);
    // The component copies these values into the render settings once, when it wakes, and uses
    // fogColor again in Start. They have to be set before then; a later change to fogStart, for
    // example, would not reach the scene by itself.
    r.Register<LevelAtmosphere>("LevelAtmosphere")
        .Field("fogColor", &LevelAtmosphere::fogColor)
        .Field("fogStart", &LevelAtmosphere::fogStart)
        .Field("fogEnd", &LevelAtmosphere::fogEnd)
        .Field("ambientLight", &LevelAtmosphere::ambientLight);
}

// Where the level's loose items and coin packs go at each load.
void Items(ComponentRegistry& r) {
    // One table serves both the items in ItemsManager and the places in ItemPositionBehaviour, so
    // the two can't drift apart in spelling. A new kind of item has to be added here before either
    // can name it. The entries live only as long as this local list, and copying an
    // initializer_list doesn't copy them, so the list must not be kept after Items returns.
    const std::initializer_list<std::pair<const char*, itemName>> kinds = {
        {"CABLE", itemName::CABLE},         {"LOCKER_CODE", itemName::LOCKER_CODE},
        {"GOAT_HEAD", itemName::GOAT_HEAD}, {"MANTA", itemName::MANTA},
        {"CROWBAR", itemName::CROWBAR},     {"SCISSORS", itemName::SCISSORS},
        {"BIBLE", itemName::BIBLE},         {"DOLL", itemName::DOLL},
        {"CRANK", itemName::CRANK},         {"OIL_BOTTLE", itemName::OIL_BOTTLE},
        {"GUN", itemName::GUN},             {"GUMS_BOTTLE", itemName::GUMS_BOTTLE},
        {"COIN", itemName::COIN},           {"CORN_SACK", itemName::CORN_SACK},
        {"BROOM", itemName::BROOM},         {"CUP", itemName::CUP},
        {"YELLOW_KEY", itemName::YELLOW_KEY}, {"PHONE_CODE", itemName::PHONE_CODE},
        {"BOOTS", itemName::BOOTS},         {"TENNIS_BALLS", itemName::TENNIS_BALLS},
        {"SHOVEL", itemName::SHOVEL},
    };
    // The items come as two parallel lists, where type number i describes object number i. The
    // first rule guards that pairing: types [CUP, GUN] with a single object fail, since GUN would
    // have nothing to point at. The dotted names are only the keys used by a level; both lists are
    // plain members of the manager.
    r.Register<ItemsManager>("ItemsManager")
        .Field("reorderableItems.type", &ItemsManager::reorderableTypes, kinds)
        .Field("reorderableItems.item", &ItemsManager::reorderableObjects)
        .Field("pinkDoor", &ItemsManager::pinkDoor)
        .Field("cojin", &ItemsManager::cojin)
        .Field("cupStartPosition", &ItemsManager::cupStartPosition)
        .Field("coinPacks", &ItemsManager::coinPacks)
        .Rule("reorderableItems.type and reorderableItems.item of the same length",
              [](const ItemsManager& m) { return m.reorderableTypes.size() == m.reorderableObjects.size(); })
        .Rule("every entry of reorderableItems.item names an object",
              [](const ItemsManager& m) {
                  // An empty list passes this test, as all_of is true when there is nothing to
                  // check. The rule for the CUP entry is what turns down a manager with no items
                  // at all.
                  return std::all_of(m.reorderableObjects.begin(), m.reorderableObjects.end(),
                                     [](const Ref<GameObject>& g) { return static_cast<bool>(g); });
              })
        .Rule("a CUP entry in reorderableItems",
              [](const ItemsManager& m) {
                  // Asks for at least one CUP and doesn't count them, so a second one passes.
                  // Together with the other two rules, this means that a valid manager has a real
                  // object for its cup.
                  return std::find(m.reorderableTypes.begin(), m.reorderableTypes.end(), itemName::CUP) !=
                         m.reorderableTypes.end();
              });
    r.Register<ItemsContainerBehaviour>("ItemsContainerBehaviour")
        .Field("notAvailableInLastChapter", &ItemsContainerBehaviour::notAvailableInLastChapter);
    r.Register<ItemPositionBehaviour>("ItemPositionBehaviour").Field("type", &ItemPositionBehaviour::type, kinds);
    r.Register<PictureBehaviour>("PictureBehaviour").Field("cuadroID", &PictureBehaviour::cuadroID);
    // Only the drink itself is demanded by a rule; cokesDoor is bound without one.
    r.Register<CokeMachineBehaviour>("CokeMachineBehaviour")
        .Extends(r, "TouchableElement")
        .Field("coke", &CokeMachineBehaviour::coke)
        .Field("cokesDoor", &CokeMachineBehaviour::cokesDoor)
        .Rule("the drink machine has its drink", [](const CokeMachineBehaviour& m) { return static_cast<bool>(m.coke); });
    r.Register<RadioBehaviour>("RadioBehaviour").Extends(r, "TouchableElement").Field("noisePosition", &RadioBehaviour::noisePosition);
    r.Register<PushBehaviour>("PushBehaviour").Field("pushSound", &PushBehaviour::pushSound).Field("fallSound", &PushBehaviour::fallSound);
    // The broom must be set for the component to be valid, while the cookies box and the curve
    // carry no such rule.
    r.Register<RoofHoleBehaviour>("RoofHoleBehaviour")
        .Extends(r, "TouchableElement")
        .Field("rotationCurve", &RoofHoleBehaviour::rotationCurve)
        .Field("cookiesBox", &RoofHoleBehaviour::cookiesBox)
        .Field("broom", &RoofHoleBehaviour::broom)
        .Rule("the roof hole has its broom", [](const RoofHoleBehaviour& h) { return static_cast<bool>(h.broom); });
    // The number of positions is exact: four or six fail just as an empty list does. Code that
    // indexes them can rely on 0 to 4 once the rule has passed. The rule counts the entries but
    // doesn't look at what they hold.
    r.Register<ManivelaBalconyBehaviour>("ManivelaBalconyBehaviour")
        .Extends(r, "TouchableElement")
        .Field("positions", &ManivelaBalconyBehaviour::positions)
        .Field("platform", &ManivelaBalconyBehaviour::platform)
        .Field("manivela", &ManivelaBalconyBehaviour::manivela)
        .Field("moveDuration", &ManivelaBalconyBehaviour::moveDuration).Above(0)
        .Field("moveCurve", &ManivelaBalconyBehaviour::moveCurve)
        .Rule("five positions", [](const ManivelaBalconyBehaviour& m) { return m.positions.size() == 5; });
    r.Register<ManivelaFaucetBehaviour>("ManivelaFaucetBehaviour")
        .Extends(r, "TouchableElement")
        .Field("working", &ManivelaFaucetBehaviour::working)
        .Field("manivela", &ManivelaFaucetBehaviour::manivela)
        .Field("paint_pot", &ManivelaFaucetBehaviour::paint_pot)
        .Field("paintPotPosition", &ManivelaFaucetBehaviour::paintPotPosition)
        .Field("waterFalling", &ManivelaFaucetBehaviour::waterFalling)
        .Field("waterInsidePot", &ManivelaFaucetBehaviour::waterInsidePot);
    r.Register<CharlieBehaviour>("CharlieBehaviour")
        .Extends(r, "TouchableElement")
        .Field("lapiz", &CharlieBehaviour::lapiz)
        .Field("possibleRotations", &CharlieBehaviour::possibleRotations)
        .Field("possibleCurves", &CharlieBehaviour::possibleCurves);
    r.Register<HeliceBehaviour>("HeliceBehaviour").Field("rotation", &HeliceBehaviour::rotation);
    r.Register<TouchExitBehaviour>("TouchExitBehaviour").Extends(r, "TouchableElement").Field("anim", &TouchExitBehaviour::anim);
    using B = CarboardController;
    // The lines of all days lie in one flat list, with a second list saying how many belong to
    // each day, once for the centre and once for the left side. SplitByDay brings each pair
    // together into one list per day, and the rule uses it to check that the counts and lines fit
    // before the game relies on them.
    r.Register<CarboardController>("CarboardController")
        .Field("labelsByDay.centerCount", &B::centerCountByDay)
        .Field("labelsByDay.centerTxts", &B::centerLines)
        .Field("labelsByDay.leftCount", &B::leftCountByDay)
        .Field("labelsByDay.leftTexts", &B::leftLines)
        .Field("cuadroBellam", &B::cuadroBellam)
        .Field("bigoteBellam", &B::bigoteBellam)
        .Field("crank", &B::crank)
        // Every reachable day has its lines, the two extra days included.
        .Rule("a record of lines for each of up to five days, the third centre line written at each new day",
              [](const B& b) {
                  // Scratch space for the check; the component is const here and isn't changed.
                  std::vector<std::vector<Ref<TextLabel>>> days;
                  // The split is tried first, and the number of days is looked at only if it
                  // succeeded. Four days fail, and five or more go on to the check of each day's
                  // lines.
                  if (!B::SplitByDay(b.centerCountByDay, b.centerLines, days) || days.size() < 5) return false;
                  // kWrittenLine is an index, so a day needs at least one line more than its
                  // value. If the index were 2, a day with two lines would fail and one with three
                  // would pass. The cast avoids comparing a signed number with an unsigned size.
                  for (const auto& day : days)
                      if (day.size() <= static_cast<size_t>(B::kWrittenLine)) return false;
                  // The left side only has to split cleanly. Unlike the centre, it has no least
                  // number of days or of lines in a day.
                  std::vector<std::vector<Ref<TextLabel>>> left;
                  return B::SplitByDay(b.leftCountByDay, b.leftLines, left);
              });
}

// What every openable's lists must hold; the touch relies on it.
template <class T>
void OpenableRules(ComponentRegistry::Binder<T>& b) {
    // A template, so that the same two rules can be put on the binder of OpenCloseBehaviour and of
    // each school door. T must have both lists, linkedDoors and multipleDoors, or the call won't
    // compile.
    b.Rule("linkedDoors holds animated shutters (PersianaCustomAnimationBehaviour) only",
           [](const T& d) {
               // The list's element type doesn't tell which kind an entry is, so the cast looks at
               // the real object at run time. Empty entries are let through, which means that code
               // walking the list still has to test each one. One entry of another kind is enough
               // to fail the whole component.
               for (const auto& e : d.linkedDoors)
                   if (e && !dynamic_cast<const PersianaCustomAnimationBehaviour*>(e.get())) return false;
               return true;
           })
        .Rule("multipleDoors holds openables (OpenCloseBehaviour) only", [](const T& d) {
            // The cast also accepts subclasses, so any door derived from OpenCloseBehaviour may
            // stand in this list. Empty entries and an empty list pass, as with the linked doors.
            for (const auto& e : d.multipleDoors)
                if (e && !dynamic_cast<const OpenCloseBehaviour*>(e.get())) return false;
            return true;
        });
}

// The fields every openable kind shares; its subclasses extend it.
void OpenableFields(ComponentRegistry& r) {
    using O = OpenCloseBehaviour;
    using S = O::openState;
    using T = OpenCloseBehaviour;
    // Kept in a named variable because OpenableRules takes its binder by non-const reference,
    // which a temporary can't be bound to. The rules and the fields then go onto the same binder.
    auto b = r.Register<OpenCloseBehaviour>("OpenCloseBehaviour");
    OpenableRules(b);
    // The two tables are the full set of words for the type and the starting state, including
    // states in mid-movement such as CLOSING. A new enumerator can't be named by a level until it
    // is listed here. Opening and closing have separate times and curves, and both times must be
    // above zero. A field added to this chain is meant for all openables, since the school doors
    // extend this entry.
    b.Extends(r, "TouchableElement")
        .Field("type", &T::type,
               {{"LOCKER", O::objectType::LOCKER}, {"DOOR", O::objectType::DOOR}, {"DRAWER", O::objectType::DRAWER},
                {"TRAP_DOOR", O::objectType::TRAP_DOOR}, {"PERSIANA", O::objectType::PERSIANA},
                {"PALANCA", O::objectType::PALANCA}, {"TAKEABLE", O::objectType::TAKEABLE},
                {"WINDOW", O::objectType::WINDOW}, {"PERSIANA_SMALL", O::objectType::PERSIANA_SMALL},
                {"TAPA_VERTICAL", O::objectType::TAPA_VERTICAL}})
        .Field("startingState", &T::startingState,
               {{"OPENED", S::OPENED}, {"CLOSED", S::CLOSED}, {"CLOSING", S::CLOSING}, {"OPENING", S::OPENING},
                {"CLOSING_AUTOMATIC", S::CLOSING_AUTOMATIC}, {"CLOSED_BY_KEY", S::CLOSED_BY_KEY},
                {"CLOSED_BY_MACHINE_CODE", S::CLOSED_BY_MACHINE_CODE}, {"CLOSED_FOREVER", S::CLOSED_FOREVER},
                {"CLOSED_WITH_PLANK", S::CLOSED_WITH_PLANK}})
        .Field("trans", &T::trans)
        .Field("rotationOpened", &T::rotationOpened)
        .Field("rotationClosed", &T::rotationClosed)
        .Field("openedHeight", &T::openedHeight)
        .Field("closedHeight", &T::closedHeight)
        .Field("needObjectToOpen", &T::needObjectToOpen)
        .Field("neededObjectID", &T::neededObjectID)
        .Field("needObjectKeyMessage", &T::needObjectKeyMessage)
        .Field("keyUsedMessageKey", &T::keyUsedMessageKey)
        .Field("audioOpen", &T::audioOpen)
        .Field("audioClose", &T::audioClose)
        .Field("closeSoundOnStart", &T::closeSoundOnStart)
        .Field("actionTime", &T::actionTime).Above(0)
        .Field("closeTime", &T::closeTime).Above(0)
        .Field("openCurve", &T::openCurve)
        .Field("closeCurve", &T::closeCurve)
        .Field("colliders", &T::colliders)
        .Field("maxHearDistance", &T::maxHearDistance)
        .Field("openPositionForEnemie", &T::openPositionForEnemie)
        .Field("linkedDoors", &T::linkedDoors)
        .Field("multipleDoors", &T::multipleDoors)
        .Field("nunCanOpenIfClosed", &T::nunCanOpenIfClosed)
        .Field("openedOnDreamMode", &T::openedOnDreamMode)
        .Field("noiseLocalPosition", &T::noiseLocalPosition)
        .Field("noisePosition", &T::noisePosition)
        .Field("keyInDoor", &T::keyInDoor);
}

// Doors, lockers, drawers, shutters, trap doors and their companions.
void Openables(ComponentRegistry& r) {
    // Comes first so that the shared openable entry exists before any door that extends it by
    // name.
    OpenableFields(r);
    r.Register<DoorTrigger>("DoorTrigger").Field("door", &DoorTrigger::door);
    r.Register<DoorsManager>("DoorsManager").Field("doors", &DoorsManager::doors);
    r.Register<OpenPositionBehaviour>("OpenPositionBehaviour");
    // The cut's size goes through a setter because it is applied by calling SetRectangle, not by
    // writing a member.
    r.Register<NavMeshCut>("NavMeshCut")
        .Field("height", &NavMeshCut::height)
        .Field("center", &NavMeshCut::center)
        // Across and along, metres: the size of the cut a door's leaf carries with it.
        .Setter<std::vector<float>>("rectangle", [](NavMeshCut& cut, const std::vector<float>& size) {
            // Exactly two numbers are needed: [0.9, 0.1] makes a cut 0.9 m across and 0.1 m along.
            // A list of any other length is ignored, and the cut keeps the size it had.
            if (size.size() == 2) cut.SetRectangle({size[0], size[1]});
        });
    // A clip player of the level's own: its clips come from a clip set of the assets.
    r.Register<Animation>("Animation")
        .Setter<std::string>("clips", [](Animation& a, const std::string& set) { a.AddClips(set); })
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Rule("clip names a clip of its clip set",
              [](const Animation& a) { return a.clip.empty() || a.GetClip(a.clip); });
    // This is the kind that the linkedDoors rule of the openables demands. In the registry it
    // extends TouchableElement and not OpenCloseBehaviour, so the openable's names, such as
    // openCurve or startingState, are not available to it.
    r.Register<PersianaCustomAnimationBehaviour>("PersianaCustomAnimationBehaviour").Extends(r, "TouchableElement")
        .Field("anim", &PersianaCustomAnimationBehaviour::anim)
        .Field("col", &PersianaCustomAnimationBehaviour::col)
        .Field("n", &PersianaCustomAnimationBehaviour::n)
        .Field("key_message", &PersianaCustomAnimationBehaviour::key_message)
        .Field("doNoise", &PersianaCustomAnimationBehaviour::doNoise);
    using C = ContainerBehaviour;
    // A container has its own enums, apart from those of the openables even where the words are
    // the same. It knows only four states, so none of the openable's CLOSED_BY_KEY or
    // CLOSED_FOREVER can be given here. Its two times must be above zero, like a door's.
    r.Register<ContainerBehaviour>("ContainerBehaviour")
        .Field("type", &C::type, {{"DOOR", C::containerType::DOOR}, {"DRAWER", C::containerType::DRAWER}})
        .Field("startingState", &C::startingState,
               {{"OPENED", C::containerState::OPENED}, {"CLOSED", C::containerState::CLOSED},
                {"CLOSING", C::containerState::CLOSING}, {"OPENING", C::containerState::OPENING}})
        .Field("trans", &C::trans)
        .Field("rotationOpened", &C::rotationOpened)
        .Field("rotationClosed", &C::rotationClosed)
        .Field("drawerOpened", &C::drawerOpened)
        .Field("drawerClosed", &C::drawerClosed)
        .Field("actionTime", &C::actionTime).Above(0)
        .Field("closeTime", &C::closeTime).Above(0)
        .Field("openCurve", &C::openCurve)
        .Field("closeCurve", &C::closeCurve)
        .Field("collider", &C::collider);
}

// The school's own doors, hatches and shutters; each takes the openable's fields as well.
void SchoolDoors(ComponentRegistry& r) {
    // Puts the openable rules on a door's binder and makes the door extend the openable. It is
    // generic because every door type has its own binder type. The forwarding reference accepts
    // the result of Register directly, and decltype(auto) hands back just what Extends returns, so
    // a returned reference isn't turned into a copy and the chain goes on with the same binder.
    auto base = [&r](auto&& b) -> decltype(auto) {
        // Inside the lambda b has a name and is therefore an lvalue, so it fits the non-const
        // reference even when Register returned a temporary. Such a temporary lives until the end
        // of the full statement, so each door's fields must be chained in the same statement as
        // its base call.
        OpenableRules(b);
        return b.Extends(r, "OpenCloseBehaviour");
    };
    // The shared rules and the base are already in place when these fields are added, so only what
    // is special to this trap door is listed. A door registered without the base call would have
    // neither the checks on its door lists nor the openable's fields.
    base(r.Register<TrapDoorBehaviour>("TrapDoorBehaviour"))
        .Field("trigger", &TrapDoorBehaviour::trigger)
        .Field("nunEntranceTrigger", &TrapDoorBehaviour::nunEntranceTrigger)
        .Field("seeCollider", &TrapDoorBehaviour::seeCollider)
        .Field("gallineroTrapdoor", &TrapDoorBehaviour::gallineroTrapdoor)
        .Field("canUse", &TrapDoorBehaviour::canUse);
    base(r.Register<WoodTrapDoorBehaviour>("WoodTrapDoorBehaviour"))
        .Field("nunEntranceTrigger", &WoodTrapDoorBehaviour::nunEntranceTrigger)
        .Field("forceVector", &WoodTrapDoorBehaviour::forceVector)
        .Field("seeCollider", &WoodTrapDoorBehaviour::seeCollider)
        .Field("startMovement", &WoodTrapDoorBehaviour::startMovement)
        .Field("ladder", &WoodTrapDoorBehaviour::ladder);
    base(r.Register<PinkDoorBehaviour>("PinkDoorBehaviour")).Field("door", &PinkDoorBehaviour::door);
    base(r.Register<PaintPotClosetBehaviour>("PaintPotClosetBehaviour")).Field("candado", &PaintPotClosetBehaviour::candado);
    base(r.Register<StrongBoxBehaviour>("StrongBoxBehaviour"))
        .Field("manivela", &StrongBoxBehaviour::manivela)
        .Field("key", &StrongBoxBehaviour::key)
        .Field("keyTapa", &StrongBoxBehaviour::keyTapa)
        .Field("manivelaSound", &StrongBoxBehaviour::manivelaSound)
        .Field("openSafeBox", &StrongBoxBehaviour::openSafeBox);
    base(r.Register<PersianaElevatorBehaviour>("PersianaElevatorBehaviour")).Field("canUse", &PersianaElevatorBehaviour::canUse);
    base(r.Register<PersianaEntranceBehaviour>("PersianaEntranceBehaviour"))
        .Field("button", &PersianaEntranceBehaviour::button)
        .Field("mainDoor", &PersianaEntranceBehaviour::mainDoor)
        .Field("windowJump", &PersianaEntranceBehaviour::windowJump)
        .Field("secretaryDoor", &PersianaEntranceBehaviour::secretaryDoor);
    base(r.Register<LightSwitchBehaviour>("LightSwitchBehaviour")).Field("cable", &LightSwitchBehaviour::cable);
    base(r.Register<WindowBehaviour>("WindowBehaviour")).Field("camPosition", &WindowBehaviour::camPosition);
    // Has no fields of its own, but still goes through base, so it can be set up with all of the
    // openable's fields and has its lists checked.
    base(r.Register<ElevatorDoorBehaviour>("ElevatorDoorBehaviour"));
    base(r.Register<SecretDoorBehaviour>("SecretDoorBehaviour"))
        .Field("woodLocker", &SecretDoorBehaviour::woodLocker)
        .Field("buttonBehaviour", &SecretDoorBehaviour::buttonBehaviour)
        .Field("firstOpenCurve", &SecretDoorBehaviour::firstOpenCurve);
    // The link between the secret door and its wood is bound on both sides: door here, and
    // woodLocker on SecretDoorBehaviour. A level that changes one has to keep the other in step,
    // as no rule compares them.
    base(r.Register<SecretDoorLockerWoodBehaviour>("SecretDoorLockerWoodBehaviour"))
        .Field("door", &SecretDoorLockerWoodBehaviour::door)
        .Field("secretLaundryTrigger", &SecretDoorLockerWoodBehaviour::secretLaundryTrigger);
    // This and the window hole don't go through base, as they are registered without the
    // openable's fields: the text stands alone and the hole extends TouchableElement directly.
    r.Register<LevelStartText>("LevelStartText").Field("term", &LevelStartText::term);
    r.Register<WindowHoleBehaviour>("WindowHoleBehaviour").Extends(r, "TouchableElement").Field("camPosition", &WindowHoleBehaviour::camPosition);
}

// What burns, what its flames do, and the fire every burnable shares.
void Fire(ComponentRegistry& r) {
    using F = FireBehaviourBase;
    // Every other burnable below extends this entry, so its limits and its rule are written once.
    // burnTime must be above zero, while a delay, rate or size of zero is allowed, so an object
    // may catch fire at once. The level's name meshes is bound to the member meshObjects;
    // searching the code for the one won't find the other.
    r.Register<FireBehaviourBase>("FireBehaviourBase")
        .Field("burnTime", &F::burnTime).Above(0)
        .Field("useCustomRate", &F::useCustomRate)
        .Field("particlesRate", &F::particlesRate).AtLeast(0)
        .Field("useCustomSize", &F::useCustomSize)
        .Field("overrideSize", &F::overrideSize).AtLeast(0)
        .Field("timeToStartBurn", &F::timeToStartBurn).AtLeast(0)
        .Field("manualConfiguration", &F::manualConfiguration)
        .Field("meshes", &F::meshObjects)
        .Field("metallicBehaviour", &F::metallicBehaviour)
        .Field("destroyOnBurnt", &F::destroyOnBurnt)
        .Field("ownSound", &F::ownSound)
        .Rule("every object of meshes draws a shape (LevelShape or MeshRenderer)", [](const F& f) {
            // Each entry must be a real object with either of the two components; one is enough.
            // The empty entry is tested first, so GetComponent is never called on it. Unlike the
            // door lists, an empty entry fails here, but a list with no entries passes.
            for (const auto& go : f.meshObjects)
                if (!go || (!go->GetComponent<LevelShape>() && !go->GetComponent<MeshRenderer>())) return false;
            return true;
        });
    // Adds nothing to the shared fire fields; it is registered so that a level can choose this
    // behaviour by name. The touchable and the balloon below do the same.
    r.Register<FireBehaviourCloth>("FireBehaviourCloth").Extends(r, "FireBehaviourBase");
    r.Register<FireBehaviourHide>("FireBehaviourHide").Extends(r, "FireBehaviourBase")
        .Field("hide", &FireBehaviourHide::hide);
    r.Register<FireBehaviourTakeable>("FireBehaviourTakeable").Extends(r, "FireBehaviourBase")
        .Field("alwaysInteractuable", &FireBehaviourTakeable::alwaysInteractuable);
    r.Register<FireBehaviourTouchable>("FireBehaviourTouchable").Extends(r, "FireBehaviourBase");
    r.Register<FireBehaviourChicken>("FireBehaviourChicken").Extends(r, "FireBehaviourBase")
        .Field("chicken", &FireBehaviourChicken::chicken);
    r.Register<FireBehaviourBalloon>("FireBehaviourBalloon").Extends(r, "FireBehaviourBase");
    // The two positions are local, so they are measured from the parent of whatever is moved and
    // not from the level's origin.
    r.Register<FireBehaviourTorch>("FireBehaviourTorch").Extends(r, "FireBehaviourBase")
        .Field("startLocalPosition", &FireBehaviourTorch::startLocalPosition)
        .Field("finishLocalPosition", &FireBehaviourTorch::finishLocalPosition)
        .Field("parent", &FireBehaviourTorch::parent)
        .Field("anim", &FireBehaviourTorch::anim);
    r.Register<FireTrigger>("FireTrigger");
    r.Register<FireEmitter>("FireEmitter");
    r.Register<FireSettings>("FireSettings")
        .Field("burntColor", &FireSettings::burntColor)
        .Field("fireTemplate", &FireSettings::fireTemplate)
        .Field("shaderForTransition", &FireSettings::shaderForTransition)
        .Field("collisionPlayer", &FireSettings::collisionPlayer)
        .Field("noCollisionPlayer", &FireSettings::noCollisionPlayer);
}

// Dynamite, pots, the explosive doll's item and the one explosion service.
void Explosives(ComponentRegistry& r) {
    r.Register<EffectReferences>("EffectReferences")
        .Field("explosion", &EffectReferences::explosion)
        .Field("checkExplosionLayers", &EffectReferences::checkExplosionLayers);
    // The id isn't bound in this chain, yet the rule insists on 9870, and the pot box below
    // insists on 9871. Two boxes of different kinds therefore can't both be valid with the same
    // id. Anyone changing one of these numbers has to change the level's value with it, or the box
    // fails its rule.
    r.Register<DynamiteBoxBehaviour>("DynamiteBoxBehaviour").Extends(r, "TouchableElement")
        .Field("dynamite_template", &DynamiteBoxBehaviour::dynamite_template)
        .Rule("id 9870", [](const DynamiteBoxBehaviour& b) { return b.id == 9870; });
    r.Register<OllasBoxBehaviour>("OllasBoxBehaviour").Extends(r, "TouchableElement")
        .Field("olla_template", &OllasBoxBehaviour::olla_template)
        .Rule("id 9871", [](const OllasBoxBehaviour& b) { return b.id == 9871; });
    // Has only what it takes over from TakeableObject; nothing about the dynamite itself is set by
    // the level here.
    r.Register<DynamiteTakeable>("DynamiteTakeable").Extends(r, "TakeableObject");
    r.Register<OllaTakeable>("OllaTakeable").Extends(r, "TakeableObject")
        .Field("anim", &OllaTakeable::anim)
        .Field("particles", &OllaTakeable::particles);
    r.Register<OllaDetectorTrigger>("OllaDetectorTrigger").Field("olla", &OllaDetectorTrigger::olla);
    r.Register<ExplosiveDollTakeable>("ExplosiveDollTakeable").Extends(r, "TakeableObject")
        .Field("ammunitionGraphics", &ExplosiveDollTakeable::ammunitionGraphics)
        .Field("hasAmmunition", &ExplosiveDollTakeable::hasAmmunition);
}

// The extinguisher, the flame gun and the torch box.
void FireTools(ComponentRegistry& r) {
    // Only the particles are demanded by a rule; the trigger, the two tubes and the animation
    // carry none. The duration must be above zero, so an extinguisher that is empty from the start
    // can't be made by setting it to 0.
    r.Register<ExtintorTakeable>("ExtintorTakeable").Extends(r, "TakeableObject")
        .Field("anim", &ExtintorTakeable::anim)
        .Field("particles", &ExtintorTakeable::particles)
        .Field("gatillo", &ExtintorTakeable::gatillo)
        .Field("tubo_on", &ExtintorTakeable::tubo_on)
        .Field("tubo_off", &ExtintorTakeable::tubo_off)
        .Field("duration", &ExtintorTakeable::duration).Above(0)
        .Rule("its spray", [](const ExtintorTakeable& e) { return static_cast<bool>(e.particles); });
    // Follows the extinguisher: the particles must be set and the duration must be above zero.
    r.Register<FireGunTakeable>("FireGunTakeable").Extends(r, "TakeableObject")
        .Field("particles", &FireGunTakeable::particles)
        .Field("duration", &FireGunTakeable::duration).Above(0)
        .Rule("its flames", [](const FireGunTakeable& g) { return static_cast<bool>(g.particles); });
    r.Register<ExtintorParticlesBehaviour>("ExtintorParticlesBehaviour");
    r.Register<TorchTakeable>("TorchTakeable").Extends(r, "TakeableObject").Field("torchFire", &TorchTakeable::torchFire);
    // The rule asks only that the template isn't left empty. It doesn't check that the value leads
    // to a template that exists, so a misspelt one passes here.
    r.Register<TorchesBoxBehaviour>("TorchesBoxBehaviour").Extends(r, "TouchableElement")
        .Field("torch_template", &TorchesBoxBehaviour::torch_template)
        .Rule("torch_template set", [](const TorchesBoxBehaviour& b) { return !b.torch_template.empty(); });
}

// Takes the common NailedBoard, so one function serves each kind of board that has this rule. A
// board whose clavos list is empty passes, because there is no entry that could fail; the rule is
// about gaps in the list, not about having nails.
bool NailsNamed(const NailedBoard& b) {
    return std::all_of(b.clavos.begin(), b.clavos.end(), [](const Ref<GameObject>& n) { return static_cast<bool>(n); });
}

// Looks for the body on the board's own object. The result of gameObject() is used without a test,
// so the board must already be attached to an object when the rule runs.
bool FallsWith(const NailedBoard& b) { return b.gameObject()->GetComponent<Rigidbody>() != nullptr; }

// Nailed boards, the laundry hatch, the sewer's grate and river, the traps and the hint volumes.
void Traps(ComponentRegistry& r) {
    // Binding used lets a level place a board whose flag is already true, instead of always
    // starting from the class's default. The helpers take the base type, and the small lambdas
    // give them the exact type that this binder's rules work on.
    r.Register<TrapDoorBlockerBehaviour>("TrapDoorBlockerBehaviour").Extends(r, "TouchableElement")
        .Field("clavos", &TrapDoorBlockerBehaviour::clavos)
        .Field("used", &TrapDoorBlockerBehaviour::used)
        .Field("nunEntranceTrigger", &TrapDoorBlockerBehaviour::nunEntranceTrigger)
        .Field("seeCollider", &TrapDoorBlockerBehaviour::seeCollider)
        .Field("torque", &TrapDoorBlockerBehaviour::torque)
        .Field("enterCollider", &TrapDoorBlockerBehaviour::enterCollider)
        .Rule("every entry of clavos names a nail", [](const TrapDoorBlockerBehaviour& b) { return NailsNamed(b); })
        .Rule("a rigid body to fall with", [](const TrapDoorBlockerBehaviour& b) { return FallsWith(b); });
    // Carries the same two rules as the trap door's board, but has a force and an added position
    // where that one has a torque.
    r.Register<WoodBlockerBehaviour>("WoodBlockerBehaviour").Extends(r, "TouchableElement")
        .Field("clavos", &WoodBlockerBehaviour::clavos)
        .Field("used", &WoodBlockerBehaviour::used)
        .Field("colliderBlocking", &WoodBlockerBehaviour::colliderBlocking)
        .Field("addPosition", &WoodBlockerBehaviour::addPosition)
        .Field("force", &WoodBlockerBehaviour::force)
        .Rule("every entry of clavos names a nail", [](const WoodBlockerBehaviour& b) { return NailsNamed(b); })
        .Rule("a rigid body to fall with", [](const WoodBlockerBehaviour& b) { return FallsWith(b); });
    // The shutter has to be set, since freeing it is what this board is for; a board without one
    // fails before the game can start to use it.
    r.Register<ElevatorBlockerBehaviour>("ElevatorBlockerBehaviour").Extends(r, "TouchableElement")
        .Field("clavos", &ElevatorBlockerBehaviour::clavos)
        .Field("used", &ElevatorBlockerBehaviour::used)
        .Field("persiana", &ElevatorBlockerBehaviour::persiana)
        .Rule("the lift shutter it frees (persiana)", [](const ElevatorBlockerBehaviour& b) { return static_cast<bool>(b.persiana); })
        .Rule("a rigid body to fall with", [](const ElevatorBlockerBehaviour& b) { return FallsWith(b); });
    // A nail must belong to at least one of the two boards. Having both set also passes, so code
    // that uses them can't take one being set as proof that the other is empty.
    r.Register<ClavoBehaviour>("ClavoBehaviour").Extends(r, "TouchableElement")
        .Field("blocker", &ClavoBehaviour::blocker)
        .Field("laundryWood", &ClavoBehaviour::laundryWood)
        .Rule("a board it holds (blocker or laundryWood)",
              [](const ClavoBehaviour& n) { return n.blocker || n.laundryWood; });
    // The hatch tests rb and nunLaundryPos before using them, so neither needs a rule. Without rb
    // a touch only shifts the hatch and gives it no push, and without nunLaundryPos the nun isn't
    // sent. positionVector is an offset and not a destination: a hatch at height 3 with (0, -0.1,
    // 0) jumps to 2.9 when touched.
    r.Register<LaundryTrapDoor>("LaundryTrapDoor").Extends(r, "TouchableElement")
        .Field("rb", &LaundryTrapDoor::rb)
        .Field("positionVector", &LaundryTrapDoor::positionVector)
        .Field("nunLaundryPos", &LaundryTrapDoor::nunLaundryPos);
    r.Register<StairsBehaviour>("StairsBehaviour").Extends(r, "TouchableElement")
        .Field("tpPosition", &StairsBehaviour::tpPosition)
        .Field("alcantarillaOpened", &StairsBehaviour::alcantarillaOpened)
        .Field("alcantarilla", &StairsBehaviour::alcantarilla)
        .Field("desiredX", &StairsBehaviour::desiredX)
        .Field("desiredY", &StairsBehaviour::desiredY)
        .Field("zAngle", &StairsBehaviour::zAngle);
    r.Register<TriggerHitTubeBehaviour>("TriggerHitTubeBehaviour");
    r.Register<RiverBehaviour>("RiverBehaviour").Field("speed", &RiverBehaviour::speed);
    // The wall is valid only with its navigation cut set, so code running after the check can
    // count on nmc having been given.
    r.Register<GhostModeWall>("GhostModeWall").Field("nmc", &GhostModeWall::nmc)
        .Rule("nmc names a navigation cut", [](const GhostModeWall& w) { return static_cast<bool>(w.nmc); });
    r.Register<TriggerCrafterDoor>("TriggerCrafterDoor")
        .Field("door", &TriggerCrafterDoor::door)
        .Field("opened", &TriggerCrafterDoor::opened);
    r.Register<FallBehaviour>("FallBehaviour");
    // As with the boards, used is open to the level, so a message volume can be placed with its
    // flag already true. The developers' one below works alike.
    r.Register<WindowMessageTrigger>("WindowMessageTrigger").Field("used", &WindowMessageTrigger::used);
    r.Register<DevsMessageTrigger>("DevsMessageTrigger").Field("used", &DevsMessageTrigger::used);
    r.Register<SecretLaundryEntranceTrigger>("SecretLaundryEntranceTrigger");
    r.Register<RememberBunkerMessage>("RememberBunkerMessage").Field("lockDoor", &RememberBunkerMessage::lockDoor);
    r.Register<PrayTrigger>("PrayTrigger");
}

// What the grounds give the child to play on.
void Grounds(ComponentRegistry& r) {
    using T = TrampolineBehaviour;
    // Only the bed, collisionObject, is demanded by a rule. The distances, elasticity and gravity
    // have no limits and aren't compared, so nothing here stops a level from giving a
    // defaultDistance greater than maxDistance.
    r.Register<TrampolineBehaviour>("TrampolineBehaviour")
        .Field("elasticity", &T::elasticity)
        .Field("defaultDistance", &T::defaultDistance)
        .Field("maxDistance", &T::maxDistance)
        .Field("addJumpValue", &T::addJumpValue)
        .Field("gravity", &T::gravity)
        .Field("collisionObject", &T::collisionObject)
        .Field("spring_item", &T::spring_item)
        .Field("spring_disable", &T::spring_disable)
        .Rule("its bed", [](const T& t) { return static_cast<bool>(t.collisionObject); });
}

}  // namespace

// The one entry point; the group functions above are private to this source file. Openables has to
// stay ahead of SchoolDoors, whose types extend OpenCloseBehaviour by name. A new group takes
// effect only once it is called here, and it belongs after the group that registers its base.
void LevelComponents::Register(ComponentRegistry& r) {
    Engine(r);
    Look(r);
    Items(r);
    Openables(r);
    SchoolDoors(r);
    Fire(r);
    Explosives(r);
    FireTools(r);
    Traps(r);
    Grounds(r);
}
