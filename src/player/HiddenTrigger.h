#pragma once
#include "player/HiddenElement.h"

class BoxCollider;

// The volume inside a locker or wardrobe. It watches the door: the child standing inside is hidden from
// the moment the door starts closing until it opens again; once it is shut, a nun who can see that door
// comes to check it. A nun standing inside keeps the door from being used.
class HiddenTrigger : public HiddenElement {
public:
    bool updatedOnClose = false;  // the shut-door step already ran for this stay

    // Every physics step while something stays inside.
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void PlayerStays();
    void PlayerLeaves();
    BoxCollider* DoorBox() const;
};
