/*
 * Keeps a list of the people in the volume and asks the blue child to open when someone is added
 * and to close when the list empties. The nun is handled apart through a flag and never enters the
 * list.
 */
#include "ai/NearCarTriggersManager.h"

#include <algorithm>

#include "ai/BlueChildBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

bool NearCarTriggersManager::IsPerson(Collider* other) {
    GameObject* o = other->gameObject();
    // Tested first, so the blue child is left out whatever its tag.
    if (o->GetComponentInParent<BlueChildBehaviour>()) return false;
    if (o->CompareTag("Child")) return true;
    return o->CompareTag("Player") && o->GetComponentInParent<PlayerController>();
}

bool NearCarTriggersManager::Holds(GameObject* o) const {
    return std::any_of(people.begin(), people.end(), [o](const Ref<GameObject>& p) { return p.get() == o; });
}

void NearCarTriggersManager::OnTriggerStay(Collider* other) {
    if (!other) return;
    GameObject* o = other->gameObject();
    if (o->CompareTag("Nun") && o->GetComponentInParent<ZombieBehaviour>()) {
        nunInside = true;
        return;
    }
    // Stay events repeat while someone stands here; the list check keeps each person single and
    // sends one opening request per arrival.
    if (!IsPerson(other) || Holds(o)) return;
    people.push_back(o);
    if (blueChild) blueChild->NeedToBeOpened();
}

void NearCarTriggersManager::OnTriggerExit(Collider* other) {
    if (!other) return;
    GameObject* o = other->gameObject();
    if (o->CompareTag("Nun") && o->GetComponentInParent<ZombieBehaviour>()) {
        nunInside = false;
        return;
    }
    if (!Holds(o)) return;
    // References that have become empty are dropped along with the leaver, so they can't keep the
    // list from emptying.
    std::erase_if(people, [o](const Ref<GameObject>& p) { return !p || p.get() == o; });
    if (people.empty() && blueChild) blueChild->NeedToClose();
}
