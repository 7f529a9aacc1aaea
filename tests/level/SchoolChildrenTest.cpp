// The laundry's children in the school: the level places eleven of them with the places their tasks use, and
// refuses a child without them, naming it; left to work, washers, ironers and carriers go round their cycles,
// wait their turn at the shared sink and ironing board, and hang and take the line's cloths. In a window the
// laundry shows them at work (with CLOISTER_SHOTS set to a folder, the view is saved there to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/ChildBehaviour.h"
#include "ai/ChildsManager.h"
#include "ai/TendereteBehaviour.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"
#include "support/TestWorld.h"

namespace {

using testlevels::Joined;
using State = ChildBehaviour::ChildState;
using Task = ChildBehaviour::ChildTask;

LevelRoot* School(Scene& scene) {
    LevelBuilder::Result built =
        LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(), scene);
    EXPECT_TRUE(built.ok()) << Joined(built.errors);
    return built.ok() ? built.root : nullptr;
}

class SchoolChildren : public TestWorld {};

TEST_F(SchoolChildren, ElevenChildrenWorkTheLaundryAndTakeTurnsAtItsSharedPlaces) {
    ASSERT_NE(School(scene()), nullptr);
    Step();
    ChildsManager* manager = ChildsManager::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->childs.size(), 11u);
    std::map<ChildBehaviour*, std::set<GameObject*>> arrived;
    std::map<ChildBehaviour*, Vector3> start;
    for (auto& c : manager->childs) start[c.get()] = c->transform().position();
    int queued = 0;
    for (float t = 0; t < 120.0f; t += 0.1f) {
        Advance(0.1f, 0.05f);
        for (auto& c : manager->childs) {
            if (c->state == State::ON_TASK && c->currentHome) arrived[c.get()].insert(c->currentHome.get());
            queued += c->state == State::QUEUE;
        }
    }
    for (auto& c : manager->childs) {
        SCOPED_TRACE(c->gameObject()->name);
        EXPECT_NE(c->state, State::DEAD);
        EXPECT_GT(Vector3::Distance(c->transform().position(), start[c.get()]), 0.3f);
        EXPECT_GE(arrived[c.get()].size(), 2u);  // more than the first place of its cycle
        if (c->task == Task::LAVAR || c->task == Task::PLANCHAR) {
            GameObject* workplace = (c->task == Task::LAVAR ? c->fregaderoPosition : c->planchaPosition).get();
            EXPECT_TRUE(arrived[c.get()].count(workplace)) << "never reached its sink or iron";
        }
    }
    EXPECT_GT(queued, 0);  // somebody waited behind another child
}

class SchoolChildData : public TestWorld {
protected:
    LevelRoot* Load(const std::string& objects, std::vector<std::string>& errors) {
        const std::string text = R"({"name": "laundry part", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]}], )" + objects + "}";
        return testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
    }
};

// A child whose task lacks a place it walks to is refused as the level loads, the child named.
TEST_F(SchoolChildData, AChildWithoutThePlacesOfItsTaskIsRefusedByName) {
    struct Case {
        const char* task;
        const char* fields;
        bool ok;
    };
    const Case cases[] = {
        {"LAVAR", R"("cestoSucioPosition": "spot", "fregaderoPosition": "spot")", true},
        {"LAVAR", R"("cestoSucioPosition": "spot")", false},
        {"PLANCHAR", R"("planchaPosition": "spot")", false},
        {"PLANCHAR", R"("planchaPosition": "spot", "cestoLimpioPosition": "spot")", true},
        {"ELEVATOR", R"("elevatorPosition": "spot", "cestoLimpioPosition": "spot")", false},
        {"SLEEP", R"("awakePosition": "spot")", false},
        {"HOME", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " " + c.fields);
        std::vector<std::string> errors;
        LevelRoot* root = Load(std::string(R"("objects": [{"name": "spot"}, {"name": "little one", "components": [
            {"class": "ChildBehaviour", "fields": {"task": ")") + c.task + "\"" + (*c.fields ? ", " : "") + c.fields + "}}]}]",
                               errors);
        EXPECT_EQ(root != nullptr, c.ok) << Joined(errors);
        if (!c.ok) {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find("little one"), std::string::npos) << errors[0];
        }
        if (root) root->gameObject()->SetActive(false);
    }
}

class LaundryScreen : public ScreenTest {
protected:
    LaundryScreen() : ScreenTest(640, 360) {}
};

TEST_F(LaundryScreen, TheLaundryShowsTheChildrenAtWork) {
    LevelRoot* root = School(scene());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(LevelLook::Apply(*root).empty());
    GameObject* eye = Make("eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 70;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 40;
    eye->transform().SetPosition({48.6f, 1.45f, 0.5f});
    eye->transform().SetEulerAngles({12, 40, 0});
    Advance(25.0f, 0.05f);
    Step(2);
    SaveShotIfAsked("laundry children");
    // Children in sight wear their navy pinafores: the pixel at a child's chest is dark blue, not the room.
    int seen = 0;
    for (auto& c : ChildsManager::instance->childs) {
        const Vector3 chest = c->transform().position() + Vector3(0, 0.15f, 0);
        const Vector3 p = camera->WorldToScreenPoint(chest);
        if (p.z <= 0 || p.x < 4 || p.x > 636 || p.y < 4 || p.y > 356) continue;
        const Color colour = Around(p, 1);
        seen += colour.b > colour.r * 1.2f;
    }
    EXPECT_GE(seen, 3);
}

}  // namespace
