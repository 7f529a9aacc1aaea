#pragma once
#include "platform/core/Behaviour.h"

// Marks an enter point of a door: where a creature stands to open it from that side. It does nothing
// while the game runs.
class OpenPositionBehaviour : public Behaviour {};
