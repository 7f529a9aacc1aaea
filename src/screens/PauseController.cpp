#include "screens/PauseController.h"

#include "platform/core/StaticState.h"

namespace {
const bool registered = StaticState::Register([] { PauseController::instance = nullptr; });
}

void PauseController::Awake() { instance = this; }
