#include "screens/PauseController.h"

void PauseController::Awake() { instance = this; }
