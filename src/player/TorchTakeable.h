#pragma once
#include "player/TakeableObject.h"

// A torch: a carried item with a flame (its fire arrives with the level's fire).
class TorchTakeable : public TakeableObject {};
