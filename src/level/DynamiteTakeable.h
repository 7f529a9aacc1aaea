#pragma once
#include "player/TakeableObject.h"

// A dynamite stick: set alight, it explodes 0.5 s later unless it is put out; a blast near it sets it off
// at once. Whoever holds it when it goes off dies.
class DynamiteTakeable : public TakeableObject {
public:
    static constexpr float kFuseSeconds = 0.5f;

    void OnStartFire() override;
    void OnRestoreFromFire() override;
    // Timer "Explode", or a blast's chain: the holder's death, the explosion at the stick, the stick gone.
    // A stick goes off once.
    void Explode();

private:
    bool exploded_ = false;
};
