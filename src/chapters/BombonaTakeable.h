#pragma once
#include "player/TakeableObject.h"

// A gas bottle for the balloon (id 88888), carried like any item.
class BombonaTakeable : public TakeableObject {};
