// The laundry props a child handles: the basket in its hands and the clothes line.
#include "ai/CestaChildBehaviour.h"
#include "ai/TendereteBehaviour.h"
#include "platform/core/Random.h"

namespace {

// Pairs the two lists by index and stops at the shorter one, so an object without a type is left
// out.
void Gather(std::vector<ClothVariant>& into, const std::vector<Ref<GameObject>>& objects, const std::vector<clothType>& types) {
    for (size_t i = 0; i < objects.size() && i < types.size(); ++i) into.push_back({objects[i], types[i]});
}

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void CestaChildBehaviour::Awake() { Gather(cleanCloths, clothObjects, clothTypes); }

void CestaChildBehaviour::EnableCesta(clothType type) {
    // Visits every variant, not just the match, so the cloth of an earlier load is hidden again.
    for (const ClothVariant& v : cleanCloths) Show(v.cloth, v.type == type);
    Show(dirtyCloth, type == clothType::SUCIA);
    gameObject()->SetActive(true);
}

void CestaChildBehaviour::DisableCesta() { gameObject()->SetActive(false); }

void TenderetePositionBehaviour::Awake() { Gather(clothes, clothObjects, clothTypes); }

void TenderetePositionBehaviour::SetCloth(clothType type) {
    for (const ClothVariant& v : clothes)
        if (v.type == type) {
            currentCloth = v;
            Show(v.cloth, true);
            // Only the first variant of the type is hung, and it is remembered so that TakeCloth
            // can hide the same object.
            break;
        }
    // Ends the reservation made by GetAvailablePosition; from here on the slot can be found by
    // GetClothPosition.
    busy = false;
    hasCloth = true;
}

clothType TenderetePositionBehaviour::TakeCloth() {
    const clothType type = currentCloth.type;
    busy = false;
    hasCloth = false;
    Show(currentCloth.cloth, false);
    return type;
}

void TendereteBehaviour::Awake() { instance = this; }

void TendereteBehaviour::Start() { HangFirstCloths(); }

void TendereteBehaviour::HangFirstCloths() {
    // Start and both searches come through here, so whichever runs first hangs the cloths and
    // later calls change nothing. The slots must have run their Awake by then, because SetCloth
    // looks through the list filled there.
    if (hung_) return;
    hung_ = true;
    for (auto& slot : tenderetePositions)
        if (slot) slot->SetCloth(static_cast<clothType>(Random::Range(1, 6)));
}

// Reserves the first empty slot by marking it busy, so two children can't walk to the same one.
// The slot stays reserved until a cloth is set on it; null means that none is free.
TenderetePositionBehaviour* TendereteBehaviour::GetAvailablePosition() {
    HangFirstCloths();
    for (auto& slot : tenderetePositions)
        if (slot && !slot->hasCloth && !slot->busy) {
            slot->busy = true;
            return slot.get();
        }
    return nullptr;
}

// The counterpart for fetching: the slot must hold a cloth, and it stays reserved until TakeCloth
// releases it.
TenderetePositionBehaviour* TendereteBehaviour::GetClothPosition() {
    HangFirstCloths();
    for (auto& slot : tenderetePositions)
        if (slot && slot->hasCloth && !slot->busy) {
            slot->busy = true;
            return slot.get();
        }
    return nullptr;
}

void TendereteBehaviour::OnArriveChildToSetCloth(TenderetePositionBehaviour* slot, clothType type) {
    if (slot) slot->SetCloth(type);
}

clothType TendereteBehaviour::OnArriveChildToTakeCloth(TenderetePositionBehaviour* slot) {
    // A child that arrives without a slot gets NONE.
    return slot ? slot->TakeCloth() : clothType::NONE;
}
