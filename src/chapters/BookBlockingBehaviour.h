#pragma once
#include "platform/core/Ref.h"
#include "player/TakeableObject.h"

class MagicLibraryBehaviour;

// The book lying on the library's pedestal: taking it the first time wakes the pedestal.
class BookBlockingBehaviour : public TakeableObject {
public:
    bool blocking = true;
    Ref<MagicLibraryBehaviour> pedestal;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
