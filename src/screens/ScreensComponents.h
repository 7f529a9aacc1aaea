#pragma once
#include "platform/level/ComponentRegistry.h"

// The screens' classes a level places: the cut-scene runner and its camera's clip events.
namespace ScreensComponents {
void Register(ComponentRegistry& r);
}
