/*
 * Moves a character controller along the x axis through two overlapping kinematic trigger boxes,
 * the second a child of the first, and prints the events each box's probe logged at every stop. It
 * asserts nothing; the result is read from the output.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsWorldFixture.h"

TEST_F(PhysicsWorldFixture, ReproOverlap) {
    GameObject* hall = Make("hall");
    auto* hrb = hall->AddComponent<Rigidbody>(); hrb->isKinematic = true;
    auto* hb = hall->AddComponent<BoxCollider>(); hb->size = {10,4,10}; hb->isTrigger = true;
    auto* hp = hall->AddComponent<PhysicsProbe>();
    GameObject* cor = Make("corridor");
    cor->transform().SetParent(&hall->transform());
    // The hall spans x -5 to 5 and the corridor 4 to 12, so x=4.5 lies in both.
    cor->transform().localPosition = {8,0,0};
    auto* crb = cor->AddComponent<Rigidbody>(); crb->isKinematic = true;
    auto* cb = cor->AddComponent<BoxCollider>(); cb->size = {8,4,3}; cb->isTrigger = true;
    auto* cp = cor->AddComponent<PhysicsProbe>();
    GameObject* pl = Make("Player"); pl->tag = "Player";
    auto* cc = pl->AddComponent<CharacterController>(); cc->radius = 0.3f; cc->height = 1.8f;
    for (float x : {0.f, 4.5f, 8.f, 4.5f, 0.f, -5.5f, 0.f, -20.f}) {
        pl->transform().SetPosition({x, 0, 0});
        StepPhysics(3);
        printf("x=%g hall:", x); for (auto& e : hp->Events()) printf(" [%s]", e.c_str());
        printf(" cor:"); for (auto& e : cp->Events()) printf(" [%s]", e.c_str()); printf("\n");
        // Emptied so each printed line holds one stop's events.
        hp->log.clear(); cp->log.clear();
    }
}
