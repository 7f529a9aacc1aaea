#pragma once
#include <cmath>
#include <functional>
#include <string>

#include "ai/SecretChildBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "RouteWorld.h"

// The way to the laundry's code as a player comes to it: the special child walked from her toilet to her
// room, where her board shows the laundry keypad's code, and the code typed key by key on the keypad by the
// laundry's door to the gym.
class LaundryCodeRoute : public RouteWorld {
protected:
    // Walks with the special child, inside the ring where she notices him but never in her way: a step
    // behind her as she goes (or beside her, where the wall is behind her), until `done` holds.
    bool Escort(const std::function<bool()>& done, float seconds) {
        SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get();
        NavMesh* mesh = NavigationSystem::CurrentMesh();
        return player.WaitUntil([&] {
            if (done()) return true;
            if (!player.Playing()) return false;
            const Vector3 her = special->transform().position();
            Vector3 ahead = special->transform().forward();
            if (GameObject* home = special->lastHome()) {
                const NavPath path = mesh->FindPath(her, home->transform().position());
                for (const Vector3& corner : path.corners)
                    if (Vector3::Distance(Vector3(corner.x, 0, corner.z), Vector3(her.x, 0, her.z)) > 0.3f) {
                        ahead = corner - her;
                        break;
                    }
            }
            ahead.y = 0;
            ahead = ahead.normalized();
            const Vector3 side(ahead.z, 0, -ahead.x);
            for (const Vector3& offset : {ahead * -1.3f, side * 1.2f, side * -1.2f, (side - ahead) * 0.9f, (side * -1 - ahead) * 0.9f}) {
                const Vector3 want = her + offset;
                const NavMesh::Hit h = mesh->NearestPoint(want);
                if (!h.found || Across(h.position, want) > 0.35f || !mesh->IsPathPossible(player.Feet(), h.position)) continue;
                if (Across(player.Feet(), h.position) > 0.4f) player.WalkTo(h.position, 0.35f);
                break;
            }
            player.Wait(0.2f);
            return done();
        }, seconds);
    }
    // The laundry's door to the gym, that its keypad holds.
    OpenCloseBehaviour* LaundryDoor() {
        GameObject* leaf = player.Object("laundry code door leaf");
        return leaf ? leaf->GetComponent<OpenCloseBehaviour>() : nullptr;
    }
    bool LaundryOpen() {
        OpenCloseBehaviour* door = LaundryDoor();
        return door && door->state != OpenCloseBehaviour::openState::CLOSED_BY_KEY;
    }
    // Types `code` on the laundry's keypad, key by key, and accepts it.
    void TypeTheCode(const std::string& code) {
        GameObject* pad = player.Object("laundry keypad");
        auto* keypad = pad ? pad->GetComponent<RoomCodeBehaviour>() : nullptr;
        if (!keypad || code.size() != 4) return player.Note("no code to type: \"" + code + "\"");
        player.Note("types " + code);
        for (char digit : code) {
            GameObject& key = *pad->transform().Find(std::string("key ") + digit)->gameObject();
            const size_t typed = keypad->pressed.size();
            player.ActOn(key, [&] { return keypad->pressed.size() > typed; });
        }
        player.ActOn(*pad->transform().Find("key OK")->gameObject(), [&] { return LaundryOpen(); });
    }
    static float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};
