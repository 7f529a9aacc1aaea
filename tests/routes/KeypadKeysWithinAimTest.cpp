// Every key of every keypad of the school within the child's aim: from where he can stand before the keypad (a
// spot of the navigation mesh straight out from it), his own use ray turned to a key's middle meets that key
// first, and his press, through the game's input, enters that key's digit (or clears, or accepts).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "chapters/RoomCodeBehaviour.h"
#include "chapters/RoomCodeButtonBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/navigation/NavigationSystem.h"
#include "player/PlayerController.h"
#include "PuzzleRouteWorld.h"

namespace {

class KeypadKeys : public PuzzleRouteWorld {
protected:
    void SetUp() override {
        Completed({1, 2, 3, 4, 5, 6, 7});
        ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    }
    // A spot of the mesh straight out from the keypad's face, on the floor below it, that he can walk to:
    // the nearest to the wall of those a little way out.
    bool InFrontOf(GameObject& pad, Vector3& feet) const {
        NavMesh* mesh = NavigationSystem::CurrentMesh();
        if (!mesh) return false;
        Vector3 out = pad.transform().right();
        out.y = 0;
        out = out.normalized();
        const NavMesh::Hit here = mesh->NearestPoint(player.Feet());
        for (float d = 0.3f; d <= 1.0f; d += 0.05f) {
            const Vector3 wanted = pad.transform().position() + out * d - Vector3::up() * 1.3f;
            const NavMesh::Hit h = mesh->NearestPoint(wanted);
            const Vector3 off = h.position - wanted;
            if (h.found && std::hypot(off.x, off.z) < 0.05f && std::fabs(off.y) < 0.3f && mesh->IsPathPossible(here, h))
                return feet = h.position, true;
        }
        return false;
    }
    // The middle of a key's box.
    static Vector3 Middle(GameObject& key) {
        auto* box = key.GetComponent<BoxCollider>();
        return box ? key.transform().TransformPoint(box->center) : key.transform().position();
    }
    // What his use ray meets now ("nothing" without a thing he could use).
    std::string InFront() const {
        PlayerController* c = player.child();
        return c && c->hasTouchableInFront && c->current ? c->current->gameObject()->name : "nothing";
    }
    // The key turned to and pressed once; `pressedAs` is what the keypad shows for it. "" when it went so,
    // else what went wrong.
    std::string Press(RoomCodeBehaviour& pad, GameObject& key, const std::function<bool()>& pressedAs) {
        const Vector3 at = Middle(key);
        if (!player.AimAt(key, at, 2.0f)) {
            char line[160];
            std::snprintf(line, sizeof line, "aimed at its middle (%.3f %.3f %.3f) from %.2f %.2f %.2f, the use ray meets %s",
                          at.x, at.y, at.z, player.Feet().x, player.Feet().y, player.Feet().z, InFront().c_str());
            return line;
        }
        player.Wait(0.6f);  // the press waits a little after the one before; the key springs back
        player.Tap(KeyCode::E);
        if (!player.WaitUntil(pressedAs, 1.0f)) return "pressed, the keypad shows \"" + pad.GetCodeString() + "\"";
        return "";
    }
};

}  // namespace

TEST_F(KeypadKeys, EveryKeyOfEveryKeypadIsMetByTheChildsUseRayFromBeforeItAndPressedEntersIt) {
    std::vector<RoomCodeBehaviour*> pads = GameObject::FindObjectsOfType<RoomCodeBehaviour>();
    ASSERT_GE(pads.size(), 2u) << "the nun room's and the laundry's keypads";
    for (RoomCodeBehaviour* pad : pads) {
        GameObject& padObject = *pad->gameObject();
        SCOPED_TRACE(padObject.name);
        Vector3 feet;
        ASSERT_TRUE(InFrontOf(padObject, feet)) << "no spot of the mesh before " << padObject.name;
        ASSERT_TRUE(player.WalkTo(feet, 0.08f)) << player.Journal(8);
        std::vector<std::pair<GameObject*, int>> keys;
        for (Transform* child : padObject.transform().children())
            if (auto* button = child->gameObject()->GetComponent<RoomCodeButtonBehaviour>())
                keys.emplace_back(child->gameObject(), button->number);
        ASSERT_EQ(keys.size(), 12u) << "ten digits, clear and accept";
        GameObject* clear = nullptr;
        GameObject* accept = nullptr;
        for (auto& [key, number] : keys) {
            if (number == RoomCodeButtonBehaviour::kClear) clear = key;
            if (number == RoomCodeButtonBehaviour::kAccept) accept = key;
        }
        ASSERT_TRUE(clear && accept);
        // Each digit alone, then cleared.
        for (auto& [key, number] : keys) {
            if (number < 0) continue;
            const int digit = number;
            pad->pressed.clear();
            EXPECT_EQ(Press(*pad, *key, [&] { return pad->pressed.size() == 1 && pad->pressed[0] == digit; }), "")
                << key->name;
            EXPECT_EQ(Press(*pad, *clear, [&] { return pad->pressed.empty(); }), "") << clear->name;
        }
        // Four digits that are not the code, accepted: the keypad lets them go.
        pad->pressed.clear();
        const std::string wrong = pad->currentCode == "1111" ? "2222" : "1111";
        for (char c : wrong) pad->OnPressButton(c - '0');
        ASSERT_EQ(pad->GetCodeString(), wrong);
        EXPECT_EQ(Press(*pad, *accept, [&] { return pad->pressed.empty(); }), "") << accept->name;
    }
}
