#pragma once
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

// One gum ball of a gun's magazine (scene data of the gum gun and of the gallery's gun).
struct GumBallData {
    Ref<GameObject> ball;                          // the ball shown in the magazine
    PrimitiveShape ballMesh = PrimitiveShape::Sphere;  // the shape a fired ball takes
    Color color = Color::white();                  // painted on whatever the ball glues
    bool used = false;                             // fired since the last recharge
};
