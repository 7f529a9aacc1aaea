#pragma once
#include "platform/level/ComponentRegistry.h"

// The grounds' mechanisms and their creature, for level files: the laundry van and its trunk, the driver
// nun, the telephone, the garage's door buttons, lift and alarm, the laundry's props and the security zones.
// Registered after the level's own classes: the touchable ones extend the touchable element's fields.
class GroundsComponents {
public:
    static void Register(ComponentRegistry& r);
};
