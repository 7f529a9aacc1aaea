#pragma once

class Collider;
class PlayerRagDollBehaviour;
class Scene;

// Assembles the child's death ragdoll: a hidden figure of simple shapes (hips, chest, head with the eyes the
// camera rides on, arms and legs), each part a kinematic body tied to the next by a limb joint, resting at
// the world origin until a death.
struct ChildRagDoll {
    // `body` is the child's capsule, which the fallen parts pass through.
    static PlayerRagDollBehaviour* Build(Scene& scene, Collider* body);
};
