#pragma once
#include "player/TakeableObject.h"

// The paper with the locker's code: a plain carried item, tested by its id at the lock.
class LockerCodeBehaviour : public TakeableObject {};
