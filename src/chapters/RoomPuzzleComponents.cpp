#include "chapters/RoomPuzzleComponents.h"

#include "chapters/ClockBehaviour.h"
#include "chapters/ClockButtonBehaviour.h"
#include "chapters/ClockDoorBehaviour.h"
#include "chapters/ClockHandBehaviour.h"
#include "chapters/FinishLabyrinthTrigger.h"
#include "chapters/PulsadorBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/RoomCodeButtonBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/ui/Text.h"

namespace {

// The digit labels of the keypads and the clock's time are labels in the world; a level names them.
void Labels(ComponentRegistry& r) {
    if (r.Find("Text")) return;  // the world's labels may come registered with more of their fields
    r.Register<Text>("Text").Field("text", &Text::text).Field("fontSize", &Text::fontSize);
}

void Keypads(ComponentRegistry& r) {
    using K = RoomCodeBehaviour;
    r.Register<RoomCodeBehaviour>("RoomCodeBehaviour")
        .Field("text", &K::text)
        .Field("door", &K::door)
        .Field("codeType", &K::codeType,
               {{"NUN_ROOM", K::DoorCodeType::NUN_ROOM}, {"LAUNDRY", K::DoorCodeType::LAUNDRY}})
        .Rule("four digit labels in text", [](const K& k) {
            if (k.text.size() != K::kDigits) return false;
            for (const Ref<Text>& t : k.text)
                if (!t) return false;
            return true;
        })
        .Rule("a door to open", [](const K& k) { return static_cast<bool>(k.door); });
    r.Register<RoomCodeButtonBehaviour>("RoomCodeButtonBehaviour")
        .Extends(r, "TouchableElement")
        .Field("number", &RoomCodeButtonBehaviour::number)
        .Rule("its parent holds the keypad (RoomCodeBehaviour)", [](const RoomCodeButtonBehaviour& b) {
            const Transform* parent = b.transform().parent();
            return parent && parent->gameObject()->GetComponent<RoomCodeBehaviour>();
        });
}

void Clock(ComponentRegistry& r) {
    using C = ClockBehaviour;
    using H = ClockHandBehaviour;
    r.Register<ClockBehaviour>("ClockBehaviour")
        .Field("hoursHand", &C::hoursHand)
        .Field("minutesHand", &C::minutesHand)
        .Field("door", &C::door)
        .Field("hoursColumnText", &C::hoursColumnText)
        .Field("minutesColumnText", &C::minutesColumnText)
        .Rule("an HOURS hand in hoursHand and a MINUTES hand in minutesHand",
              [](const C& c) {
                  return c.hoursHand && c.minutesHand && c.hoursHand->handType == H::ClockHand::HOURS &&
                         c.minutesHand->handType == H::ClockHand::MINUTES;
              })
        .Rule("the clock door (ClockDoorBehaviour) in door",
              [](const C& c) { return c.door && dynamic_cast<const ClockDoorBehaviour*>(c.door.get()); })
        .Rule("both time labels", [](const C& c) { return c.hoursColumnText && c.minutesColumnText; });
    r.Register<ClockHandBehaviour>("ClockHandBehaviour")
        .Extends(r, "TouchableElement")
        .Field("handType", &H::handType, {{"HOURS", H::ClockHand::HOURS}, {"MINUTES", H::ClockHand::MINUTES}})
        .Field("currentRotation", &H::currentRotation)
        .Field("smoothTime", &H::smoothTime)
        .Above(0)
        .Field("hand", &H::hand)
        .Rule("currentRotation from 0 to 11",
              [](const H& h) { return h.currentRotation >= 0 && h.currentRotation < H::kPositions; })
        .Rule("a hand to turn", [](const H& h) { return static_cast<bool>(h.hand); });
    r.Register<ClockButtonBehaviour>("ClockButtonBehaviour")
        .Extends(r, "TouchableElement")
        .Field("clock", &ClockButtonBehaviour::clock)
        .Rule("a clock to confirm", [](const ClockButtonBehaviour& b) { return static_cast<bool>(b.clock); });
    r.Register<ClockDoorBehaviour>("ClockDoorBehaviour").Extends(r, "OpenCloseBehaviour");
}

void Labyrinth(ComponentRegistry& r) {
    using P = PulsadorBehaviour;
    r.Register<PulsadorBehaviour>("PulsadorBehaviour")
        .Extends(r, "TouchableElement")
        .Field("anim", &P::anim)
        .Field("verjas", &P::verjas)
        .Field("verjasOnlyOpen", &P::verjasOnlyOpen)
        .Field("verjaFinal", &P::verjaFinal)
        .Field("openGate", &P::openGate)
        .Field("closeGate", &P::closeGate)
        .Field("timeToClose", &P::timeToClose)
        .Above(0)
        .Rule("every gate carries a navigation cut (NavMeshCut)", [](const P& p) {
            auto cut = [](const Ref<GameObject>& g) { return g && g->GetComponent<NavMeshCut>(); };
            for (const auto* list : {&p.verjas, &p.verjasOnlyOpen})
                for (const Ref<GameObject>& g : *list)
                    if (!cut(g)) return false;
            return cut(p.verjaFinal);
        });
    r.Register<FinishLabyrinthTrigger>("FinishLabyrinthTrigger")
        .Field("pulsador", &FinishLabyrinthTrigger::pulsador)
        .Rule("the labyrinth's button in pulsador", [](const FinishLabyrinthTrigger& t) { return static_cast<bool>(t.pulsador); });
}

}  // namespace

void RoomPuzzleComponents::Register(ComponentRegistry& r) {
    Labels(r);
    Keypads(r);
    Clock(r);
    Labyrinth(r);
}
