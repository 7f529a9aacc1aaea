/*
 * Holds the carried items still, lets the body fall on OnAction, and frees the items at its first
 * contact with the floor. Start's disabled colliders and kinematic bodies are undone by
 * LoosePart::Release.
 */
#include "chapters/ManequinBehaviour.h"

#include "chapters/LoosePart.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "screens/MessagesManager.h"

void ManequinBehaviour::Start() {
    // What it holds is held fast until it lands.
    for (const Ref<GameObject>& item : items) {
        if (!item) continue;
        if (auto* c = item->GetComponent<Collider>()) c->SetEnabled(false);
        if (auto* rb = item->GetComponent<Rigidbody>()) rb->isKinematic = true;
    }
}

void ManequinBehaviour::OnAction() {
    if (manequin) {
        // Unparented with its world pose kept, so the fall begins where it hung.
        manequin->transform().SetParent(nullptr, true);
        manequin->isKinematic = false;
    }
    Invoke("Message", kMessageDelay, [this] { Message(); });
}

void ManequinBehaviour::Message() { MessagesManager::ShowMessage("mannequin_drop"); }

void ManequinBehaviour::OnCollisionEnter(const Collision& c) {
    // Contacts with anything not tagged "Floor" are ignored, and `used` keeps a bounce from
    // releasing the items twice.
    if (used || !c.gameObject || !c.gameObject->CompareTag("Floor")) return;
    used = true;
    for (const Ref<GameObject>& item : items)
        if (item) LoosePart::Release(*item);
}
