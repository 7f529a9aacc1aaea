/*
 * Tells the registry how level files fill the room puzzles' components: for each type its name,
 * its fields and, where they apply, its base and the rules a level must keep. One helper per
 * puzzle does this, and Register calls them in turn. A rule is a description with a test that
 * returns true when the component is in order; the tests check references for null before looking
 * into them. Some types take their data as parallel lists, whose lengths are then compared.
 */
#include "chapters/RoomPuzzleComponents.h"

#include "chapters/ClockBehaviour.h"
#include "chapters/ClockButtonBehaviour.h"
#include "chapters/ClockDoorBehaviour.h"
#include "chapters/ClockHandBehaviour.h"
#include "chapters/CookiesBoxBehaviour.h"
#include "chapters/FinishLabyrinthTrigger.h"
#include "chapters/ManequinActionBehaviour.h"
#include "chapters/ManequinBehaviour.h"
#include "chapters/PinataAnimation.h"
#include "chapters/PinatasController.h"
#include "chapters/PulsadorBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/RoomCodeButtonBehaviour.h"
#include "chapters/SkeletonBehaviour.h"
#include "chapters/SkeletonLightBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/TextLabel.h"

namespace {

void Keypads(ComponentRegistry& r) {
    using K = RoomCodeBehaviour;
    r.Register<RoomCodeBehaviour>("RoomCodeBehaviour")
        .Field("text", &K::text)
        .Field("door", &K::door)
        .Field("codeType", &K::codeType,
               {{"NUN_ROOM", K::DoorCodeType::NUN_ROOM}, {"LAUNDRY", K::DoorCodeType::LAUNDRY}})
        .Rule("four digit labels in text", [](const K& k) {
            // UpdateDisplay would run with three labels too, but the oldest of four digits would
            // then have no label to show it.
            if (k.text.size() != K::kDigits) return false;
            for (const Ref<TextLabel>& t : k.text)
                if (!t) return false;
            return true;
        })
        .Rule("a door to open", [](const K& k) { return static_cast<bool>(k.door); });
    r.Register<RoomCodeButtonBehaviour>("RoomCodeButtonBehaviour")
        .Extends(r, "TouchableElement")
        .Field("number", &RoomCodeButtonBehaviour::number)
        .Rule("its parent holds the keypad (RoomCodeBehaviour)", [](const RoomCodeButtonBehaviour& b) {
            // A touched key looks for its keypad on its direct parent only; without one there, it
            // would move and do nothing else.
            const Transform* parent = b.transform().parent();
            return parent && parent->gameObject()->GetComponent<RoomCodeBehaviour>();
        });
}

// The clock's door is tested with a dynamic_cast, so a door of another type in that field is
// refused.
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
                  // Both hands share one class, so swapped references would still fit the fields;
                  // handType is what tells them apart.
                  return c.hoursHand && c.minutesHand && c.hoursHand->handType == H::ClockHand::HOURS &&
                         c.minutesHand->handType == H::ClockHand::MINUTES;
              })
        .Rule("the clock door (ClockDoorBehaviour) in door",
              [](const C& c) { return c.door && dynamic_cast<const ClockDoorBehaviour*>(c.door.get()); })
        .Rule("both time labels", [](const C& c) { return c.hoursColumnText && c.minutesColumnText; });
    // Above(0) belongs to the Field right before it, here smoothTime, so a field put between the
    // two would take over the bound.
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
            // SetCut silently skips a gate without a NavMeshCut, so the nuns' paths would not
            // follow that gate; empty entries are refused as well.
            auto cut = [](const Ref<GameObject>& g) { return g && g->GetComponent<NavMeshCut>(); };
            for (const auto* list : {&p.verjas, &p.verjasOnlyOpen})
                for (const Ref<GameObject>& g : *list)
                    if (!cut(g)) return false;
            // verjaFinal is required here, though the button's own code tolerates its absence; the
            // two gate lists may be empty.
            return cut(p.verjaFinal);
        });
    r.Register<FinishLabyrinthTrigger>("FinishLabyrinthTrigger")
        .Field("pulsador", &FinishLabyrinthTrigger::pulsador)
        .Rule("the labyrinth's button in pulsador", [](const FinishLabyrinthTrigger& t) { return static_cast<bool>(t.pulsador); });
}

// The skeleton's pieces come as parallel lists, "pieces.<field>" one entry per piece.
template <class V>
void PieceField(ComponentRegistry::Binder<SkeletonBehaviour>& b, const std::string& name, V SkeletonPiece::*field) {
    // field is captured by value, since the setter can outlive this call.
    b.Setter<std::vector<V>>("pieces." + name, [field](SkeletonBehaviour& s, const std::vector<V>& values) {
        // Grows only, so the lists may come in any order and a short one drops nothing: three
        // names and one validID2 give three pieces, the last two with validID2 still 0.
        if (s.pieces.size() < values.size()) s.pieces.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) s.pieces[i].*field = values[i];
    });
}

void Skeleton(ComponentRegistry& r) {
    using K = SkeletonBehaviour;
    // The binder is kept in a variable because PieceField needs it to add its setters between the
    // chained calls.
    auto b = r.Register<SkeletonBehaviour>("SkeletonBehaviour");
    b.Extends(r, "TouchableElement");
    PieceField(b, "name", &SkeletonPiece::name);
    PieceField(b, "validID", &SkeletonPiece::validID);
    PieceField(b, "validID2", &SkeletonPiece::validID2);
    // These two lists go into vectors of their own, not into pieces; SkeletonBehaviour::Awake
    // hands them out to the pieces by index.
    b.Field("pieces.item", &K::pieceItems)
        .Field("pieces.alternativeItem", &K::pieceAlternativeItems)
        .Rule("three pieces, each with the item it shows once set", [](const K& k) {
            // Three is also the count that ends the puzzle: SetPiece reports completion when items
            // reaches kPieces.
            if (k.pieces.size() != K::kPieces || k.pieceItems.size() != K::kPieces) return false;
            for (const Ref<GameObject>& g : k.pieceItems)
                if (!g) return false;
            // Alternatives may be fewer than three, or none: a piece without one does not accept
            // its validID2.
            return k.pieceAlternativeItems.size() <= K::kPieces;
        });
    r.Register<SkeletonLightBehaviour>("SkeletonLightBehaviour").Field("l", &SkeletonLightBehaviour::l);
}

void Mannequin(ComponentRegistry& r) {
    r.Register<ManequinActionBehaviour>("ManequinActionBehaviour")
        .Extends(r, "TouchableElement")
        .Field("manequin", &ManequinActionBehaviour::manequin)
        .Field("rope", &ManequinActionBehaviour::rope)
        .Rule("the mannequin in manequin and its rope", [](const ManequinActionBehaviour& m) {
            return m.manequin && m.rope;
        });
    r.Register<ManequinBehaviour>("ManequinBehaviour")
        .Field("manequin", &ManequinBehaviour::manequin)
        .Field("items", &ManequinBehaviour::items)
        .Rule("the mannequin's body (a rigid body) in manequin",
              [](const ManequinBehaviour& m) { return static_cast<bool>(m.manequin); })
        .Rule("every held item with a collider and a rigid body", [](const ManequinBehaviour& m) {
            // A null entry fails the rule, while an empty items list passes it.
            for (const Ref<GameObject>& g : m.items)
                if (!g || !g->GetComponent<Collider>() || !g->GetComponent<Rigidbody>()) return false;
            return true;
        });
}

void CookiesBox(ComponentRegistry& r) {
    r.Register<CookiesBoxBehaviour>("CookiesBoxBehaviour")
        .Extends(r, "TakeableObject")
        .Field("masterKey", &CookiesBoxBehaviour::masterKey)
        .Field("tapa", &CookiesBoxBehaviour::tapa)
        .Rule("a lid (tapa) with a box collider and a rigid body", [](const CookiesBoxBehaviour& b) {
            // The lid needs a BoxCollider by type, where the mannequin's held items are only asked
            // for a Collider.
            return b.tapa && b.tapa->GetComponent<BoxCollider>() && b.tapa->GetComponent<Rigidbody>();
        });
}

// A piñata is not one record in the level data but one index across parallel lists, so the rules
// compare the lengths before they rely on matching entries.
void Pinatas(ComponentRegistry& r) {
    using P = PinatasController;
    r.Register<PinatasController>("PinatasController")
        .Field("pinatas.pinata", &P::pinataObjects)
        .Field("pinatas.pinata_broken", &P::brokenObjects)
        .Field("pinatas.confeti", &P::confetiObjects)
        .Field("pinatas.ropes", &P::ropeObjects)
        .Field("pinatas.ropeCount", &P::ropeCounts)
        .Field("maskPiece", &P::maskPiece)
        .Rule("every piñata whole, broken and with its confetti", [](const P& p) {
            const size_t n = p.pinataObjects.size();
            // An empty list is refused too; after this line i is in range in all three lists.
            if (n == 0 || p.brokenObjects.size() != n || p.confetiObjects.size() != n) return false;
            for (size_t i = 0; i < n; ++i)
                if (!p.pinataObjects[i] || !p.brokenObjects[i] || !p.confetiObjects[i]) return false;
            return true;
        })
        .Rule("ropeCount counts every rope of ropes", [](const P& p) {
            // The ropes are one flat list: counts of 2, 1 and 3 for three piñatas require exactly
            // 6 entries in ropeObjects.
            int ropes = 0;
            for (int k : p.ropeCounts) ropes += k;
            return p.ropeCounts.size() == p.pinataObjects.size() && ropes == static_cast<int>(p.ropeObjects.size());
        })
        .Rule("the chapter's mask piece in maskPiece", [](const P& p) { return static_cast<bool>(p.maskPiece); });
    r.Register<PinataAnimation>("PinataAnimation").Field("anim", &PinataAnimation::anim);
}

}  // namespace

// Adding a puzzle takes a helper above and a call here; a helper left uncalled registers nothing.
void RoomPuzzleComponents::Register(ComponentRegistry& r) {
    Keypads(r);
    Clock(r);
    Labyrinth(r);
    Skeleton(r);
    Mannequin(r);
    CookiesBox(r);
    Pinatas(r);
}
