// The creators' collectibles in the school: each of the thirteen lies where the child can reach it, the
// child's look finds it, and the action key picks it away for the run (the portrait's cloth comes off instead).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelRules.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"
#include "platform/physics/Collider.h"
#include "player/PlayerWorld.h"
#include "player/TouchableElement.h"

namespace {

class SchoolCollectibles : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        StepPhysics(5);
    }
    // Puts the child on the floor `away` metres from the item in one of eight directions, looking at it, and
    // keeps the first stand from which his look finds it.
    bool Reach(TouchableElement* item, float floorY) {
        const Vector3 at = item->transform().position() + Vector3(0, 0.04f, 0);
        for (float away : {0.7f, 0.95f})
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
                const Vector3 feet(at.x + std::sin(a) * away, floorY, at.z + std::cos(a) * away);
                const float yaw = std::atan2(at.x - feet.x, at.z - feet.z) * 180.0f / 3.14159265f;
                PutAt(feet, yaw);
                const Vector3 eye = look->transform().position();
                const Vector3 flat(at.x - eye.x, 0, at.z - eye.z);
                const float pitch = -std::atan2(at.y - eye.y, flat.magnitude()) * 180.0f / 3.14159265f;
                Face(yaw, pitch);
                StepPhysics(3);
                if (child->current.get() == item) return true;
            }
        return false;
    }
};

}  // namespace

TEST_F(SchoolCollectibles, EachIsReachedByTheChildsLookAndTheActionKeyPicksItAway) {
    int found = 0;
    for (const char* cls : LevelRules::Collectibles()) {
        SCOPED_TRACE(cls);
        TouchableElement* item = nullptr;
        for (GameObject* g : scene().AllObjects())
            for (TouchableElement* t : g->GetComponents<TouchableElement>())
                if (TypeName::Of(typeid(*t)) == cls) item = t;
        ASSERT_NE(item, nullptr);
        ++found;
        GameObject* go = item->gameObject();
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(go->tag, "Touchable");
        const float floorY = go->transform().position().y > 3.0f ? 3.6f : 0.0f;
        ASSERT_TRUE(Reach(item, floorY)) << "at " << go->transform().position().x << ", " << go->transform().position().z;
        StepPhysics(40);  // past the half second after the last touch
        ASSERT_EQ(child->current.get(), item);
        Tap(KeyCode::E);
        StepPhysics(2);
        if (std::string(cls) == "SnorvelItemBehaviour") {
            GameObject* cloth = level().Placed(go->name + " cloth");
            ASSERT_NE(cloth, nullptr);
            EXPECT_FALSE(cloth->activeSelf()) << "its cloth comes off";
            EXPECT_TRUE(go->activeSelf());
        } else {
            EXPECT_FALSE(go->activeSelf()) << "picked away";
        }
    }
    EXPECT_EQ(found, 13);
}
