#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One piñata: whole until a blast bursts it, then its broken shell and its confetti instead.
struct Pinata {
    Ref<GameObject> pinata;         // the whole piñata
    Ref<GameObject> pinata_broken;  // the broken one
    Ref<GameObject> confeti;
    std::vector<Ref<GameObject>> ropes;
    bool hasMaskPiece = false;
    bool exploded = false;

    void OnExplode();
};
