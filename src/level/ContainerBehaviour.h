#pragma once
#include <optional>

#include "ai/PositionPlace.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/InteractableElement.h"

class Collider;

// A plain cupboard door or drawer with a four-state machine of its own. No level code touches one: it
// takes its starting pose and collider at start.
class ContainerBehaviour : public InteractableElement {
public:
    enum class containerType { DOOR = 0, DRAWER = 1 };
    enum class containerState { OPENED = 0, CLOSED = 1, CLOSING = 2, OPENING = 3 };

    // Tuning (scene data).
    PositionPlace place = PositionPlace::START_ROOM;
    containerType type = containerType::DOOR;
    containerState startingState = containerState::CLOSED;
    Ref<GameObject> trans;
    Vector3 rotationOpened, rotationClosed;  // local Euler angles, degrees
    float drawerOpened = 0, drawerClosed = 0;  // local X of a drawer, m
    float actionTime = 0.5f, closeTime = 0.5f;  // s
    Ref<Collider> collider;
    std::optional<AnimationCurve> openCurve, closeCurve;

    containerState state = containerState::CLOSED;

    void Initialize() override;
    void Touched(bool byPlayer) override;
    virtual void OnFinishAction();
    void SetColliders(bool solid);
};
