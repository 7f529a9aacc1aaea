#pragma once

class Collider;
class GameObject;

// The hatches fall through the player and the nun: collisions of a hatch's collider with the body under
// control, the main nun's capsule and her ragdoll's colliders are switched together.
namespace TrapDoorBodies {
void SetCollisions(Collider* hatch, bool collide);
// Kinematic and discrete (standing), or dynamic and continuous (falling); false without a body.
bool SetFalling(GameObject& hatch, bool falling);
}  // namespace TrapDoorBodies
