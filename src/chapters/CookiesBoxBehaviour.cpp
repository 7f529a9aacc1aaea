#include "chapters/CookiesBoxBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/NunsManager.h"
#include "chapters/LoosePart.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
// How far down and up a box collider reaches in the world, as its object lies now.
void Reach(const BoxCollider& box, float& low, float& high) {
    low = 1e9f;
    high = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(box.center.x + ((i & 1) ? 0.5f : -0.5f) * box.size.x,
                             box.center.y + ((i & 2) ? 0.5f : -0.5f) * box.size.y,
                             box.center.z + ((i & 4) ? 0.5f : -0.5f) * box.size.z);
        const float y = box.transform().TransformPoint(corner).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
}
}  // namespace

void CookiesBoxBehaviour::SetOut(GameObject& part, const Vector3& at) const {
    Transform& t = part.transform();
    t.SetRotation(Quaternion::Euler(0, transform().eulerAngles().y, 0));
    float bottom = t.position().y, high = bottom;
    if (auto* shape = part.GetComponent<BoxCollider>()) Reach(*shape, bottom, high);
    t.SetPosition(Vector3(at.x, t.position().y + at.y - bottom, at.z));
}

bool CookiesBoxBehaviour::RoomBeside(GameObject& part, const Vector3& middle, float low, Vector3& spot) const {
    auto* own = dynamic_cast<BoxCollider*>(col.get());
    auto* shape = part.GetComponent<BoxCollider>();
    if (!own || !shape) return false;
    const Vector3 box = Vector3::Scale(own->size, transform().lossyScale());
    const Vector3 lid = Vector3::Scale(shape->size, part.transform().lossyScale());
    const float round = 0.5f * box.magnitude();  // the box lies within this of its middle, however it is turned
    const float off = round + 0.5f * std::max(lid.x, lid.z) + kClearance;
    const Vector3 sides[4] = {Vector3::right(), Vector3::forward(), -Vector3::right(), -Vector3::forward()};
    for (const Vector3& side : sides) {
        const Vector3 at = Vector3(middle.x, low, middle.z) + side * off;
        // A floor under it no more than a little above where the box lies (a box landing hard sinks into the
        // floor a little), and nothing in the way out to its far edge.
        RaycastHit floor;
        if (!Physics::Raycast(at + Vector3::up() * 0.3f, Vector3::down(), floor, 0.5f, Physics::kDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore) ||
            floor.point.y > low + kStep)
            continue;
        const Vector3 lift = Vector3::up() * (floor.point.y + 0.05f - low);
        if (Physics::Linecast(Vector3(middle.x, low, middle.z) + side * round + lift, at + side * (0.5f * lid.x) + lift,
                              Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            continue;
        spot = Vector3(at.x, floor.point.y + kClearance, at.z);
        return true;
    }
    return false;
}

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
    // The tin bursts where it lands: it does not bounce on or roll over what falls out of it.
    if (rb) rb->velocity = rb->angularVelocity = Vector3::zero();
    // What falls out is set clear of the box, level, whichever way the box lies: let go where they sat in the
    // box, they would start inside the box's own collider and be pushed out towards its nearest side, the key
    // under the lid or down into the floor. The lid drops flat on the floor beside the box, where there is
    // room, so that it cannot come down over the key; the key onto the box.
    float low = transform().position().y, top = low;
    if (auto* own = dynamic_cast<BoxCollider*>(col.get())) Reach(*own, low, top);
    const Vector3 middle = transform().position();
    if (tapa) {
        LoosePart::Release(*tapa);
        Vector3 spot;
        if (RoomBeside(*tapa, middle, low, spot)) SetOut(*tapa, spot);
        else {
            SetOut(*tapa, Vector3(middle.x, top + kClearance, middle.z));
            float foot = 0;
            if (auto* shape = tapa->GetComponent<BoxCollider>()) Reach(*shape, foot, top);
        }
    }
    if (masterKey) {
        LoosePart::Release(*masterKey);
        SetOut(*masterKey, Vector3(middle.x, top + kClearance, middle.z));
        masterKey->SetActive(true);
    }
    TipsManager::OnUsedItem(id);
}
