#pragma once
#include "player/TakeableObject.h"

// A video tape: a plain carried item, tested by its id.
class VhsBehaviour : public TakeableObject {};
