/*
 * Shows and hides what lies in a tomb. Reset puts a record's objects out of sight, and Initialize
 * brings them back with a new code, the overrides running the base step first. A child's record
 * may also take the shared ground stone into its body.
 */
#include "chapters/TombItem.h"

#include "chapters/ChildTombStonePosition.h"
#include "chapters/TombsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void TombItem::Initialize() {
    Show(body, true);
    // Drawn again at every call, so a copy of the code has to be taken after this one, as
    // TombsManager does after Configure.
    code = TombsManager::GetRandomGreekCode();
}

void TombItem::Reset() { Show(body, false); }

void NunTombItem::Initialize() {
    TombItem::Initialize();
    // This can only switch the urn on, so Reset must have hidden it before. A draw of 0.8 shows
    // it, 0.6 does not.
    if (urna && Random::value() > kUrnChance) urna->SetActive(true);
}

void NunTombItem::Reset() {
    TombItem::Reset();
    Show(urna, false);
}

void ChildTombItem::Initialize() {
    TombItem::Initialize();
    Show(hand, true);
    TombsManager* manager = TombsManager::instance;
    if (!body || !manager || !manager->ground_stone_takeable) return;
    // The body that hides the ground stone takes it in.
    if (auto* at = body->GetComponent<ChildTombStonePosition>()) {
        GameObject& stone = *manager->ground_stone_takeable;
        stone.transform().SetParent(&body->transform(), false);
        stone.transform().localPosition = at->localStonePosition;
        stone.transform().SetLocalEulerAngles(at->localStoneRotation);
        // It lies where it is put until the player takes it.
        if (auto* rb = stone.GetComponent<Rigidbody>()) rb->isKinematic = true;
    }
}

void ChildTombItem::Reset() {
    TombItem::Reset();
    Show(hand, false);
}
