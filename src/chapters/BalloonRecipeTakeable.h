#pragma once
#include "player/TakeableObject.h"

// The balloon's recipe (id 99999): the blue child shows it, the crafter child asks for it.
class BalloonRecipeTakeable : public TakeableObject {};
