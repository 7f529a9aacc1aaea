#pragma once
#include "platform/core/Behaviour.h"

// A marker the level may put on fire volumes; nothing reads it.
class FireTrigger : public Behaviour {};
