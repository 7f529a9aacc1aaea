#include "chapters/CookiesBoxBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/NunsManager.h"
#include "chapters/LoosePart.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

void CookiesBoxBehaviour::Initialize() {
    TakeableObject::Initialize();
    // The lid rides shut on the box, part of it, until the box breaks.
    if (tapa) {
        if (auto* box = tapa->GetComponent<BoxCollider>()) box->SetEnabled(false);
        if (auto* body = tapa->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
}

void CookiesBoxBehaviour::OnReleaseItem() {
    TakeableObject::OnReleaseItem();
    lastMaxHeight = transform().position().y;
}

void CookiesBoxBehaviour::LateUpdate() {
    if (box_broken || !rb || rb->isKinematic) return;
    lastMaxHeight = std::max(lastMaxHeight, transform().position().y);
}

void CookiesBoxBehaviour::OnCollisionEnter(const Collision& c) {
    const float y = transform().position().y;
    const bool floor = c.gameObject && c.gameObject->CompareTag("Floor");
    if (!box_broken) {
        const float drop = std::fabs(lastMaxHeight - y);
        if (floor) lastMaxHeight = y;
        if (drop >= kBreakingDrop && floor) OnBreakBox();
        else if (drop > kHintDrop) MessagesManager::ShowMessage("cookies_box_try_message", MessagesManager::kDefaultSeconds);
    }
    // Every landing is heard, not only the first after a throw; the item's own handling does the rest.
    if (!(c.collider && c.collider->CompareTag("Nun")))
        NunsManager::OnDidNoiseWithObject(c.contacts.empty() ? transform().position() : c.contacts.front().point,
                                          noiseDistance);
    canDoNoise = false;
    TakeableObject::OnCollisionEnter(c);
}

void CookiesBoxBehaviour::OnBreakBox() {
    MessagesManager::ShowMessage("cookies_box_opened_message", MessagesManager::kDefaultSeconds);
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle("CookiesBox", 0);
    box_broken = true;
    if (tapa) LoosePart::Release(*tapa);
    if (masterKey) {
        LoosePart::Release(*masterKey);
        masterKey->SetActive(true);
    }
    TipsManager::OnUsedItem(id);
}
