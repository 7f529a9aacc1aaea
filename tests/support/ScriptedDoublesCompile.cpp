// The scripted service doubles are header-only; this keeps each header compiling on its own.
#include "support/ScriptedAdService.h"
#include "support/ScriptedAnalytics.h"
#include "support/ScriptedGameServices.h"
#include "support/ScriptedNotifications.h"
#include "support/ScriptedStore.h"
