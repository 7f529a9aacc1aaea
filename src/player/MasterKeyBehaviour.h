#pragma once
#include "player/TakeableObject.h"

// The master key of the exit's padlock: a plain carried item, tested by its id.
class MasterKeyBehaviour : public TakeableObject {};
