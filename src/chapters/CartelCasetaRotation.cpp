/*
 * Turns by elapsed time, so a 0.02 s frame adds 0.2 degrees.
 */
#include "chapters/CartelCasetaRotation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CartelCasetaRotation::Update() { transform().Rotate(Vector3(0, Time::deltaTime() * kTurn, 0)); }
