#pragma once
#include "platform/core/Behaviour.h"

// The burnable part of an element: catching fire, spreading and burning out come with the fire work.
class FireBehaviourBase : public Behaviour {};
