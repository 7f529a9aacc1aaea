#pragma once
#include "platform/core/Behaviour.h"

// Marks an object of the nun's for the level's own scripts; it does nothing of its own.
class ZombieSeeker : public Behaviour {};
