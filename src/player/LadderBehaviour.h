#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A ladder's trigger volume: the child inside climbs instead of walking; a nun is told she is on it.
class LadderBehaviour : public Behaviour {
public:
    Ref<GameObject> nodelink;  // the navigation link that lets the nuns use the ladder

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void Touch(Collider* other, bool inside, bool entering);
};
