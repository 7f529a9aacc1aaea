#pragma once
#include <vector>

#include "ai/PositionData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

class PositionBehaviour;

// The registry of the level's places, filled once as the markers start. The nun asks it where to search
// and wander. Distances here are plain 3-D distances between a place's centre and the point.
class PositionsController : public Behaviour {
public:
    static inline InstanceSlot<PositionsController> instance;

    std::vector<PositionData> positions;  // in order of each place's first marker

    void AddPosition(const PositionBehaviour& marker);
    // The searchable room nearest to `point`, leaving out rooms kept for chases; null when none.
    const PositionData* GetNearRoomTo(const Vector3& point) const;
    // The searchable room nearest the feet of the body under control; null when none.
    const PositionData* GetRoomNearPlayer() const;
    const PositionData* GetComunZoneTo(const Vector3& point) const;
    // Any common zone, uniformly; `point` plays no part.
    const PositionData* GetRandomComunZoneTo(const Vector3& point) const;
    // The centre of a place where she may start a day, uniformly, whatever its kind; null when none.
    GameObject* GetRandomAvailableComunPosition() const;
    // The marker of a searchable room nearest to `point`; zero when there is no such room.
    Vector3 GetNearestPositionToNoise(const Vector3& point) const;

    void Awake() override;

private:
    PositionData& RecordOf(PositionPlace place);
};
