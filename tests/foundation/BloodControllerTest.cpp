// Blood decals are shown only with blood on and outside dream mode, already in the first frame.
#include "foundation/BloodController.h"

#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

// The controller's list is filled after AddComponent has returned, so these tests need the
// controller to read it during the first Step, not while it is being added.
class BloodControllerTest : public TestWorld {
protected:
    // Two decals and their controller, as the level builds them.
    std::vector<GameObject*> MakeLevel() {
        std::vector<GameObject*> decals;
        auto* controller = Make("blood")->AddComponent<BloodController>();
        for (const char* name : {"decal_hall", "decal_kitchen"}) {
            GameObject* d = Make(name);
            d->AddComponent<MeshRenderer>();
            decals.push_back(d);
            controller->bloodDecals.push_back(d);
        }
        return decals;
    }
};

TEST_F(BloodControllerTest, DecalsFollowTheBloodSettingAndDreamMode) {
    struct Case {
        bool bloodEnabled;
        int difficultyMode;
        bool shown;
    };
    // Mode 5 is the one that hides the decals even with blood on, while 1 and 4 leave the choice
    // to the blood setting. The last row has both reasons to hide at once.
    for (Case c : {Case{true, 1, true}, Case{true, 4, true}, Case{false, 1, false}, Case{true, 5, false},
                   Case{false, 5, false}}) {
        // Both globals must be set before Step, because that is when the new controller applies
        // them. Each pass adds a fresh level to the same world and checks only the decals it has
        // just made.
        VariablesGlobales::bloodEnabled = c.bloodEnabled;
        VariablesGlobales::difficultyMode = c.difficultyMode;
        auto decals = MakeLevel();
        // The controller acts before the first frame is drawn.
        Step();
        for (GameObject* d : decals) {
            EXPECT_EQ(d->activeInHierarchy(), c.shown) << d->name << " blood " << c.bloodEnabled << " mode " << c.difficultyMode;
            EXPECT_EQ(d->GetComponentInChildren<MeshRenderer>() != nullptr, c.shown);
        }
    }
}

// The decal starts switched off, so the controller has to activate it; code that only ever hides
// decals would fail here.
TEST_F(BloodControllerTest, HiddenDecalsComeBackWhenBloodIsOn) {
    GameObject* decal = Make("decal");
    decal->SetActive(false);
    VariablesGlobales::bloodEnabled = true;
    Make("blood")->AddComponent<BloodController>()->bloodDecals.push_back(decal);
    Step();
    EXPECT_TRUE(decal->activeSelf());
}

TEST_F(BloodControllerTest, ADestroyedDecalIsSkipped) {
    GameObject* gone = Make("gone");
    GameObject* kept = Make("kept");
    VariablesGlobales::bloodEnabled = false;
    auto* controller = Make("blood")->AddComponent<BloodController>();
    controller->bloodDecals = {gone, kept};
    // The decal is destroyed after it was listed, so the controller meets a dead entry in its
    // first frame. That entry comes first, so kept is only hidden if the loop carries on past it.
    engine().DestroyImmediate(gone);
    Step();
    EXPECT_FALSE(kept->activeSelf());
}

}  // namespace
