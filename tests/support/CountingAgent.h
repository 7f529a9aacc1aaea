#pragma once
#include "platform/core/GameObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavPath.h"

// A path-following agent that counts its hooks; it can refuse searches and hold itself still.
class CountingAgent : public NavAgent {
public:
    int searches = 0, completions = 0, failedCompletions = 0, movementSteps = 0, arrivals = 0;
    bool allowSearch = true;
    bool hold = false;
    bool sawLink = false;

    // Puts an agent of 2 m/s on `go`, standing at `at`.
    static CountingAgent* PlaceOn(GameObject* go, const Vector3& at) {
        go->transform().SetPosition(at);
        auto* a = go->AddComponent<CountingAgent>();
        a->maxSpeed = 2.0f;
        return a;
    }

protected:
    bool OnSearchRequested() override {
        ++searches;
        return allowSearch;
    }
    void OnPathComplete(const NavPath& p) override {
        ++completions;
        if (p.error()) ++failedCompletions;
    }
    void OnMovementStep(Vector3& position, Quaternion& rotation) override {
        ++movementSteps;
        sawLink |= traversingLink();
        if (hold) {
            position = simulatedPosition();
            rotation = transform().rotation();
        }
    }
    void OnTargetReached() override { ++arrivals; }
};
