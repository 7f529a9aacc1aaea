#pragma once

class TakeableObject;

// How a carried explosive goes off (the dynamite and the pot alike): its holder dies first, if the body
// under control holds it and is not frozen; then the explosion at the item; then the item leaves the hand
// and is destroyed.
struct ExplosiveBlast {
    static void GoOff(TakeableObject& item);
};
