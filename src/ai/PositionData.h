#pragma once
#include <vector>

#include "ai/PositionPlace.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"

// One place of the level, gathered from its markers.
struct PositionData {
    PositionPlace place = PositionPlace::START_ROOM;
    Ref<GameObject> centerPosition;  // the centre marker; none until the centre registers
    std::vector<Ref<GameObject>> points;  // every marker, the centre included, in registration order
    PositionType type = PositionType::COMUN;
    bool canStartNun = false;
    bool onlyIfFollowingPlayer = false;
};
