/*
 * Lays out small levels from boxes and a capsule controller, then advances them in fixed steps. A
 * test places its objects first, moves them with Walk or StepPhysics, and afterwards reads the
 * probe's log or the height from Feet.
 */
#include "support/PhysicsWorldFixture.h"

#include <algorithm>

std::vector<std::string> PhysicsProbe::Events() const {
    std::vector<std::string> out;
    for (auto& l : log)
        if (l.rfind("stay ", 0) != 0) out.push_back(l);
    return out;
}

int PhysicsProbe::Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

BoxCollider* PhysicsWorldFixture::Box(const std::string& name, const Vector3& center, const Vector3& size, int layer,
                                      bool trigger) {
    GameObject* go = Make(name);
    go->layer = layer;
    go->transform().localPosition = center;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// Box takes a centre, so the 1 m thick slab sits half a metre lower: top 0 gives centre -0.5 and a
// slab from -1 to 0.
BoxCollider* PhysicsWorldFixture::Floor(float top, int layer) { return Box("floor", {0, top - 0.5f, 0}, {40, 1, 40}, layer); }

CharacterController* PhysicsWorldFixture::Controller(const std::string& name, const Vector3& feet) {
    GameObject* go = Make(name);
    go->transform().localPosition = feet + Vector3(0, 0.9f, 0);
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    cc->stepOffset = 0.3f;
    return cc;
}

float PhysicsWorldFixture::Feet(const CharacterController& cc) {
    return cc.transform().position().y + cc.center.y - cc.height * 0.5f;
}

void PhysicsWorldFixture::StepPhysics(int steps) { Step(steps, kStep); }

void PhysicsWorldFixture::Walk(CharacterController& cc, const Vector3& perSecond, int steps) {
    for (int i = 0; i < steps; ++i) {
        // One step's displacement: with perSecond.y at 0 the fall is 4 * 0.02 = 0.08 m, and a
        // perSecond.y of 4 cancels it.
        cc.Move(Vector3(perSecond.x, perSecond.y - 4.0f, perSecond.z) * kStep);
        StepPhysics();
    }
}
