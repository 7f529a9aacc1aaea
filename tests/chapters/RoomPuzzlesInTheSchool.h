#pragma once
// The school with its hub and the child, for the tests that drive the child through the room puzzles: the
// child stands before a thing, aims at one of its parts and presses the action key.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "chapters/HubInTheSchool.h"
#include "chapters/RoomCodeBehaviour.h"
#include "platform/render/TextLabel.h"
#include "screens/MessagesManager.h"

class RoomPuzzles : public HubInTheSchool {
protected:
    // The school with the chapters `done`; the nun stands in the kitchen's far corner, held there without
    // her rounds but still listening, so that she never steps between the child and what it works.
    void Open(const std::set<int>& done) {
        HubInTheSchool::Open(done);
        ZombieBehaviour* nun = Nun();
        ASSERT_NE(nun, nullptr);
        nun->StopSenses();
        nun->CancelInvoke();
        nun->canMove = false;
        nun->SetSimulatedPosition({1.5f, 0.8f, 1.5f});
        nun->state = ZombieBehaviour::NunState::IDLE;
        StepPhysics(1);
    }
    // The child before `target`, 0.6 m out along `out` (the way the thing faces), looking at it.
    void StandBefore(GameObject* target, const Vector3& out) {
        const Vector3 at = target->transform().position();
        Vector3 feet = at + out * 0.6f;
        feet.y = std::floor(at.y / 3.6f + 0.01f) * 3.6f;  // the storey's floor
        PutAt(feet, 0);
        AimAt(target->transform().position());
    }
    void AimAt(const Vector3& point) {
        const Vector3 d = point - look->transform().position();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        Face(std::atan2(d.x, d.z) * 57.29578f, -std::atan2(d.y, flat) * 57.29578f);
        StepPhysics(3);
    }
    // Aims at the element's middle and presses the action key; false when the hand ray did not find it.
    bool Press(GameObject* target) { return PressAt(target, target->transform().position()); }
    // Aims at `point` on the element and presses the action key; false when the hand ray did not find it.
    bool PressAt(GameObject* element, const Vector3& point) {
        AimAt(point);
        if (!child->current || child->current->gameObject() != element) {
            ADD_FAILURE() << "aiming at " << element->name << " finds "
                          << (child->current ? child->current->gameObject()->name : "nothing");
            return false;
        }
        Tap(KeyCode::E);
        StepPhysics(40);  // the child's hand ready again
        return true;
    }
    GameObject* Key(const std::string& keypad, const std::string& key) { return Object(keypad + "/key " + key); }
    // Types `keys` ("0" to "9", "C", "OK") on the keypad, the child standing before it.
    void Type(const std::string& keypad, const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            if (!Press(Key(keypad, k))) return;
    }
    std::vector<std::string> Display(RoomCodeBehaviour* pad) {
        std::vector<std::string> out;
        for (const Ref<TextLabel>& t : pad->text) out.push_back(t ? t->text : "?");
        return out;
    }
    const MessagesManager& Messages() const { return *MessagesManager::instance; }
    ZombieBehaviour* Nun() { return GameObject::FindObjectOfType<ZombieBehaviour>(); }
    // The keypad's local X faces the room.
    Vector3 Out(GameObject* thing) { return thing->transform().right(); }
};
