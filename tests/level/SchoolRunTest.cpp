// Ten minutes of a night in the school, headless: the nun hunting from one of her starting spots and the
// child walking its rounds through both storeys, the stairs and the yard, with nothing written to the
// error log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/PositionBehaviour.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayerWorld.h"
#include "screens/CinematicsManager.h"

namespace {

using P = PositionPlace;

class SchoolRun : public PlayerWorld {
protected:
    Vector3 Centre(P place) {
        for (PositionBehaviour* m : GameObject::FindObjectsOfType<PositionBehaviour>())
            if (m->isCenter && m->place == place) return m->transform().position();
        ADD_FAILURE() << "no centre of place " << static_cast<int>(place);
        return {};
    }

    // Walks the child along the navigation mesh's path to `target`, the W key held and the view turned to
    // each corner in turn. A child that makes no headway for 4 s is put at the corner it was making for, so
    // that one snag does not end the round. Returns false once `until` seconds of game time have passed.
    bool WalkTo(const Vector3& target, float until) {
        caught = false;
        NavPath path = navMesh().FindPath(Feet(), target);
        if (path.empty()) {
            ++snags;
            PutAt(target, 0);
            return Time() < until;
        }
        Keys().PressKey(KeyCode::W);
        for (const Vector3& corner : path.corners) {
            float best = 1e9f, bestAt = Time();
            for (;;) {
                if (Time() >= until) {
                    Keys().ReleaseKey(KeyCode::W);
                    return false;
                }
                if (child->dead || child->blocked) {
                    Keys().ReleaseKey(KeyCode::W);
                    return AwaitNewDay(until);
                }
                const Vector3 feet = Feet();
                const float dx = corner.x - feet.x, dz = corner.z - feet.z;
                const float left = std::hypot(dx, dz);
                if (left < 0.35f && std::fabs(corner.y - feet.y) < 1.0f) break;
                if (left < best - 0.2f) {
                    best = left;
                    bestAt = Time();
                } else if (Time() - bestAt > 4.0f) {
                    ++snags;
                    PutAt(corner, 0);
                    break;
                }
                Face(std::atan2(dx, dz) * 57.29578f);
                StepPhysics();
            }
        }
        Keys().ReleaseKey(KeyCode::W);
        ++arrivals;
        return Time() < until;
    }

    // The nun caught the child: the run of days brings the next day, and the child wakes at his start.
    bool AwaitNewDay(float until) {
        ++catches;
        caught = true;
        while (child->dead || child->blocked) {
            if (Time() >= until) return false;
            StepPhysics();
        }
        // The fallen rig is put back, so that the next catch plays a death of its own.
        if (CameraMoveAnimation::instance && CameraMoveAnimation::instance->playerRagDoll)
            CameraMoveAnimation::instance->playerRagDoll->RestoreRagDoll();
        return Time() < until;
    }

    float Time() const { return steps_ * kStep; }
    void StepPhysics(int n = 1) {
        PlayerWorld::StepPhysics(n);
        steps_ += n;
    }

    int arrivals = 0, snags = 0, catches = 0;
    bool caught = false;  // the last walk ended in a catch

private:
    long steps_ = 0;
};

}  // namespace

TEST_F(SchoolRun, TenMinutesWithTheNunAndTheChildOnItsRoundsWriteNoError) {
    Log::SetAllEnabled(false);  // debug lines off: what is logged now is an error
    OnLevel("school");
    // The run of days as the game scene has it: the day counter and the new day's cut-scene.
    GameObject* run = Make("run");
    run->AddComponent<ProgressManager>();
    run->AddComponent<CinematicsManager>();
    ui->totalDaysAvailable = 1000;  // every catch of the night brings a new day
    ASSERT_TRUE(PositionsController::instance);
    StepPhysics(150);
    // The school's own nun, with her figure, whose attack clip's blow kills the child; her first day
    // started at one of her start places.
    ASSERT_TRUE(ZombieBehaviour::instance);
    EXPECT_NE(ZombieBehaviour::instance->state, ZombieBehaviour::NunState::NONE);
    EXPECT_TRUE(Playing("ambient_school_interior"));  // the building's ambience zone holds the dormitory

    // Down from the dormitory, through the hall and the gym, out to the park by the back door and up again.
    const P round[] = {P::START_ROOM_PASILLO, P::STAIRS_ZONE_FLOOR2, P::NUNS_ROOMS_PASILLO, P::CLASSROOM3,
                       P::STAIRS_ZONE_FLOOR2, P::STAIRS_ZONE_FLOOR1, P::MAIN_ENTRANCE_ROOM, P::FLOOR1_PASS3,
                       P::GYM, P::FLOOR1_PASS4, P::HOLE_ROOM, P::FLOOR1_PASS2, P::KITCHEN_BIG, P::PARK,
                       P::STAIRS_ZONE_FLOOR1, P::STAIRS_ZONE_FLOOR2, P::START_ROOM};
    const float tenMinutes = 600.0f;
    bool going = true;
    // A catch starts the round again from the dormitory, where the child wakes.
    while (going)
        for (P place : round)
            if (!(going = WalkTo(Centre(place), tenMinutes)) || caught) break;

    // The headless runtime's note that it plays no sound is no error.
    std::vector<std::string> errors;
    for (const std::string& line : logLines())
        if (line.rfind("[SoundManager] sound device", 0) != 0) errors.push_back(line);
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::printf("%d walks, %d snags, %d catches\n", arrivals, snags, catches);
    EXPECT_GE(arrivals, 20);
    EXPECT_LE(snags, arrivals / 4) << "the child was stuck " << snags << " times in " << arrivals << " walks";
}

TEST_F(SchoolRun, TheChildClimbsOutOfTheSewersByTheLadderIntoTheLaundry) {
    Log::SetAllEnabled(false);  // debug lines off: what is logged now is an error
    OnLevel("school");
    PutAt({50.6f, -3.6f, 3.6f}, 180, -45);  // at the ladder's foot, facing its rungs, looking up
    const bool climbed = ClimbUntil(-0.05f, 400);
    StepPhysics(25);  // over the edge
    Keys().ReleaseKey(KeyCode::W);
    StepPhysics(50);
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(movement->onLadder);
    EXPECT_NEAR(Feet().y, 0.0f, 0.1f);  // on the laundry's floor, beside the hole
    EXPECT_LT(Feet().z, 2.8f);
}
