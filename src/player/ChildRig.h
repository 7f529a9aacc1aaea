#pragma once
#include <string>

#include "platform/core/Vector3.h"

class GameObject;
class PlayerController;
class PlayersManager;
class Scene;

// Assembles the child as the game scene has it: the capsule body with its controller and mover, eyes and
// feet points, the camera holder with the head bob, the look camera with the hands (simple drawn shapes)
// and the held-item anchor, and the players' manager that owns it and the level's doll body (when it has one).
struct ChildRig {
    PlayersManager* players = nullptr;
    PlayerController* child = nullptr;
    GameObject* camera = nullptr;  // the look camera (SimpleSmoothMouseLook)
    GameObject* start = nullptr;   // the start point of each day

    static constexpr float kRadius = 0.2f;  // the crawling capsule is a ball

    // The child stands with its feet at `feet`, facing `yaw` degrees; layer masks from the game's layers.
    static ChildRig Build(Scene& scene, const Vector3& feet, float yaw);
};
