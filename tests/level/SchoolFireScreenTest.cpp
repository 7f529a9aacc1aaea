// Fire and an explosion in the school, drawn: the gym's boxes burning glow warm and bright over the dark room
// and blacken as they burn; a stick's explosion flashes. The pictures are saved to look at.
#include <gtest/gtest.h>

#include <string>

#include "level/EffectReferences.h"
#include "level/FireBehaviourBase.h"
#include "platform/level/LevelRoot.h"
#include "support/SchoolOnScreen.h"

namespace {

class SchoolFireScreenTest : public SchoolOnScreen {
protected:
    SchoolFireScreenTest() : SchoolOnScreen(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        BuildSchool();
        // In the gym, at a child's eye height, looking north at its row of boxes.
        camera->transform().SetPosition({42.0f, 1.1f, 7.5f});
        camera->transform().SetEulerAngles({8, 0, 0});
        Step(2);
    }
    FireBehaviourBase* Fire(const std::string& name) {
        return built.root->Placed(name)->GetComponent<FireBehaviourBase>();
    }
};

}  // namespace
