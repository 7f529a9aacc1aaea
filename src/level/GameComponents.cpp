#include "level/GameComponents.h"

#include "ai/AiComponents.h"
#include "chapters/ChapterComponents.h"
#include "foundation/FoundationComponents.h"
#include "level/GroundsComponents.h"
#include "level/LevelComponents.h"
#include "level/MachinesComponents.h"
#include "meta/MetaComponents.h"
#include "player/PlayerComponents.h"
#include "progress/ProgressComponents.h"
#include "screens/ScreensComponents.h"
#include "services/ServicesComponents.h"

namespace {

// Each subsystem registers its own classes; the player's come before the level's and the chapters',
// whose touchable classes extend the touchable element's fields.
ComponentRegistry Make() {
    ComponentRegistry r;
    FoundationComponents::Register(r);
    ProgressComponents::Register(r);
    PlayerComponents::Register(r);
    AiComponents::Register(r);
    LevelComponents::Register(r);
    GroundsComponents::Register(r);
    MachinesComponents::Register(r);
    ChapterComponents::Register(r);
    ScreensComponents::Register(r);
    ServicesComponents::Register(r);
    MetaComponents::Register(r);
    return r;
}

}  // namespace

const ComponentRegistry& GameComponents::Registry() {
    static const ComponentRegistry registry = Make();
    return registry;
}
