/*
 * Describes to the registry the classes a level may place around the van, the garage and the
 * laundry. Each Register call opens a chain: Field ties a name in the level to a member, and Rule
 * pairs a text of what is required with a test of the object. Classes that extend TouchableElement
 * build on its fields, so that class has to be in the registry before Register is called here.
 */
#include "level/GroundsComponents.h"

#include "ai/DriverNunFigure.h"
#include "ai/NunDriverController.h"
#include "level/BaulBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "level/GarageDoorButtonBehaviour.h"
#include "level/GarageElevatorAlarmBehaviour.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/GarageTouchable.h"
#include "level/CarTriggerBehaviour.h"
#include "level/LaundryAnimationEvents.h"
#include "level/LaundryCarController.h"
#include "level/PlanchaBehaviour.h"
#include "level/SecurityCamsManager.h"
#include "level/SecurityZone.h"
#include "level/TelephoneBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/navigation/NavMeshCut.h"

namespace {

bool Named(const Ref<GameObject>& o) { return static_cast<bool>(o); }

// An empty list passes, so the rules below test the size as well: three entries with one empty
// fail here, two filled ones fail on the size.
template <class T>
bool AllNamed(const std::vector<Ref<T>>& list) {
    for (const Ref<T>& o : list)
        if (!o) return false;
    return true;
}

// The van and what stops on its way: the driver nun and her spots, the trunk, the lift and the garage door.
void Van(ComponentRegistry& r) {
    using V = LaundryCarController;
    // Members without a rule, such as lights or entranceDoor, may be left unset as far as this
    // registration goes. In the clip rule anim is tested first because GetClip is called through
    // it.
    r.Register<V>("LaundryCarController")
        .Field("anim", &V::anim)
        .Field("driver", &V::driver)
        .Field("nmc", &V::nmc)
        .Field("carBlockingNavMesh", &V::carBlockingNavMesh)
        .Field("backDoorRight", &V::backDoorRight)
        .Field("backDoorLeft", &V::backDoorLeft)
        .Field("driverDoor", &V::driverDoor)
        .Field("baskets", &V::baskets)
        .Field("cleanBaskets", &V::cleanBaskets)
        .Field("lights", &V::lights)
        .Field("entranceDoor", &V::entranceDoor)
        .Field("baul", &V::baul)
        .Field("carNearTriggers", &V::carNearTriggers)
        .Field("blockNunSightCollider", &V::blockNunSightCollider)
        .Rule("the van's clips \"enter\" and \"exit\" (anim)",
              [](const V& v) { return v.anim && v.anim->GetClip("enter") && v.anim->GetClip("exit"); })
        .Rule("the van drives its first child: the van's object has a child",
              [](const V& v) { return v.transform().childCount() > 0; })
        .Rule("a driver (NunDriverController), a trunk (baul) and the parked van's cut (nmc)",
              [](const V& v) { return v.driver && v.baul && v.nmc; })
        .Rule("three dirty baskets (baskets) and three clean ones (cleanBaskets), each naming an object",
              [](const V& v) {
                  return v.baskets.size() == 3 && v.cleanBaskets.size() == 3 && AllNamed(v.baskets) && AllNamed(v.cleanBaskets);
              })
        .Rule("its back doors and driver door name objects",
              [](const V& v) { return Named(v.backDoorRight) && Named(v.backDoorLeft) && Named(v.driverDoor); });

    // One of the two sides is enough, and both together pass as well; a trigger without a van
    // fails whatever its side.
    r.Register<CarTriggerBehaviour>("CarTriggerBehaviour")
        .Field("car", &CarTriggerBehaviour::car)
        .Field("front", &CarTriggerBehaviour::front)
        .Field("back", &CarTriggerBehaviour::back)
        .Rule("a van (car, LaundryCarController) and a side (front or back)",
              [](const CarTriggerBehaviour& t) { return t.car && (t.front || t.back); });

    using N = NunDriverController;
    r.Register<DriverNunFigure>("DriverNunFigure");
    r.Register<N>("NunDriverController")
        .Field("laundryPosition", &N::laundryPosition)
        .Field("carDoorPosition", &N::carDoorPosition)
        .Field("carBackPosition", &N::carBackPosition)
        .Field("sleepPosition", &N::sleepPosition)
        .Field("carParent", &N::carParent)
        .Field("parkingPosition", &N::parkingPosition)
        .Field("car", &N::car)
        .Field("baul", &N::baul)
        .Field("gdoorBehaviourExterior", &N::gdoorBehaviourExterior)
        .Field("gdoorBehaviourInterior", &N::gdoorBehaviourInterior)
        .Field("elevatorDoor", &N::elevatorDoor)
        .Rule("her stops name objects: laundryPosition, carDoorPosition, carBackPosition, sleepPosition, carParent, "
              "parkingPosition",
              [](const N& n) {
                  // The six stops share one rule, so one empty reference fails the whole, and the
                  // text names them all, not the one at fault.
                  return Named(n.laundryPosition) && Named(n.carDoorPosition) && Named(n.carBackPosition) &&
                         Named(n.sleepPosition) && Named(n.carParent) && Named(n.parkingPosition);
              })
        .Rule("her van (car), its trunk (baul), the lift's door (elevatorDoor) and both garage buttons",
              [](const N& n) {
                  return n.car && n.baul && Named(n.elevatorDoor) && n.gdoorBehaviourExterior && n.gdoorBehaviourInterior;
              });

    using B = BaulBehaviour;
    // The packs must be exactly three, while nunDirtyClothes, nunCleanClothes and the renderers
    // carry no rule here.
    r.Register<B>("BaulBehaviour").Extends(r, "TouchableElement")
        .Field("tapa", &B::tapa)
        .Field("baul_sucio", &B::baul_sucio)
        .Field("baul_tapa_sucio", &B::baul_tapa_sucio)
        .Field("rendererBaul", &B::rendererBaul)
        .Field("rendererTapaBaul", &B::rendererTapaBaul)
        .Field("driver", &B::driver)
        .Field("nunDirtyClothes", &B::nunDirtyClothes)
        .Field("nunCleanClothes", &B::nunCleanClothes)
        .Field("dirtyClothPacks", &B::dirtyClothPacks)
        .Field("camPosition", &B::camPosition)
        .Field("positionToLookInEscape", &B::positionToLookInEscape)
        .Rule("three clothes packs (dirtyClothPacks), each naming an object",
              [](const B& b) { return b.dirtyClothPacks.size() == 3 && AllNamed(b.dirtyClothPacks); })
        .Rule("its lid (tapa), the view from inside (camPosition) and the escape's view (positionToLookInEscape)",
              [](const B& b) { return Named(b.tapa) && Named(b.camPosition) && Named(b.positionToLookInEscape); });
    r.Register<TelephoneBehaviour>("TelephoneBehaviour").Extends(r, "TouchableElement");
}

void Garage(ComponentRegistry& r) {
    using G = GarageDoorButtonBehaviour;
    // button can stay unset: the press movement is then skipped. The clip "open" is required, as
    // its length times how long both buttons stay busy; without it that time would be 0 s.
    r.Register<G>("GarageDoorButtonBehaviour").Extends(r, "TouchableElement")
        .Field("doorAnimation", &G::doorAnimation)
        .Field("other", &G::other)
        .Field("position", &G::position)
        .Field("button", &G::button)
        .Rule("the door's clip player with its clip \"open\" (doorAnimation), the paired button (other) and the spot "
              "where a nun presses it (position)",
              [](const G& g) { return g.doorAnimation && g.doorAnimation->GetClip("open") && g.other && Named(g.position); });
    // A side left unset makes GetAvailableButtonFrom return null for it: with no exterior, a
    // normal of z = -1 gives no button.
    r.Register<GarageTouchable>("GarageTouchable")
        .Field("interior", &GarageTouchable::interior)
        .Field("exterior", &GarageTouchable::exterior);
    using A = GarageElevatorAlarmBehaviour;
    // None of these is required here, and the alarm tests each before use: without anim there is
    // no bell, yet the nun is still woken; without the cables only the visible cut is lost.
    r.Register<A>("GarageElevatorAlarmBehaviour").Extends(r, "TouchableElement")
        .Field("anim", &A::anim)
        .Field("normalCable", &A::normalCable)
        .Field("brokenCable", &A::brokenCable);
    using L = GarageElevatorBehaviour;
    r.Register<L>("GarageElevatorBehaviour")
        .Field("cestasArribaLimpias", &L::cestasArribaLimpias)
        .Field("cestasArribaSucias", &L::cestasArribaSucias)
        .Field("ropaMonjasArriba", &L::ropaMonjasArriba)
        .Field("cestasAbajoLimpias", &L::cestasAbajoLimpias)
        .Field("cestasAbajoSucias", &L::cestasAbajoSucias)
        .Rule("three of each load at the top of the lift (cestasArribaLimpias, cestasArribaSucias, ropaMonjasArriba)",
              [](const L& l) {
                  // Only the top lists have a fixed length, and only the length is tested: an
                  // empty entry passes and is skipped when the load is switched. The bottom lists
                  // may be shorter, as an index outside a list does nothing.
                  return l.cestasArribaLimpias.size() == 3 && l.cestasArribaSucias.size() == 3 &&
                         l.ropaMonjasArriba.size() == 3;
              });
}

// Finishes a chain already begun for a laundry prop, T being taken from the binder, so the fields
// both props have in common are described once.
template <class T>
void TaskProp(ComponentRegistry::Binder<T> b) {
    // Words a level may use for a garment's kind: "ROJA" is read as clothType::ROJA. A new kind
    // needs its line here before a level can name it.
    const std::initializer_list<std::pair<const char*, clothType>> kinds = {
        {"NONE", clothType::NONE},         {"CUADROS", clothType::CUADROS},
        {"ROJA", clothType::ROJA},         {"AMARILLA", clothType::AMARILLA},
        {"AMARILLA_FLORES", clothType::AMARILLA_FLORES}, {"AZUL_FLORES", clothType::AZUL_FLORES},
        {"BLANCA", clothType::BLANCA},     {"SUCIA", clothType::SUCIA},
    };
    // The garments come as two lists that belong together by position, hence the equal lengths:
    // three objects with two types fail, two empty lists pass.
    b.Field("taskPosition", &T::taskPosition)
        .Field("clothes.cloth", &T::clothObjects)
        .Field("clothes.type", &T::clothTypes, kinds)
        .Rule("clothes.cloth and clothes.type of the same length",
              [](const T& t) { return t.clothObjects.size() == t.clothTypes.size(); })
        .Rule("where the child stands to work (taskPosition)", [](const T& t) { return Named(t.taskPosition); });
}

void Laundry(ComponentRegistry& r) {
    // The prop's own tool is added first and the binder it returns goes on to TaskProp; no rule
    // asks for the tool.
    TaskProp(r.Register<FregaderoBehaviour>("FregaderoBehaviour").Field("esponjaItem", &FregaderoBehaviour::esponjaItem));
    TaskProp(r.Register<PlanchaBehaviour>("PlanchaBehaviour").Field("planchaItem", &PlanchaBehaviour::planchaItem));
    r.Register<SecurityZone>("SecurityZone")
        .Field("camPosition", &SecurityZone::camPosition)
        .Field("laundry", &SecurityZone::laundry);
    r.Register<SecurityCamsManager>("SecurityCamsManager");
    r.Register<LaundryAnimationEvents>("LaundryAnimationEvents")
        .Field("camPosition", &LaundryAnimationEvents::camPosition)
        .Rule("where the fall is heard (camPosition)", [](const LaundryAnimationEvents& e) { return Named(e.camPosition); });
}

}  // namespace

void GroundsComponents::Register(ComponentRegistry& r) {
    // The three groups do not extend one another's classes, so their order is free.
    Van(r);
    Garage(r);
    Laundry(r);
}
