#pragma once
#include "platform/core/Behaviour.h"

// Marks a place of prayer in the level; nothing acts on it.
class PrayTrigger : public Behaviour {};
