#pragma once
#include "level/OpenCloseBehaviour.h"

// The balloon hut's door: an ordinary door that the blue child opens and the balloon shuts.
class CasetaDoorBehaviour : public OpenCloseBehaviour {};
