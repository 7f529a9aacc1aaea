#pragma once
#include "level/FireBehaviourBase.h"

// A curtain, a sheet, a cardboard box: burns exactly as any burnable does.
class FireBehaviourCloth : public FireBehaviourBase {};
