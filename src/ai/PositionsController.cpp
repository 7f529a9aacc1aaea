/*
 * Gathers the level's markers into one record per place and answers the nun's questions by
 * scanning those records. AddPosition finds or creates the record by place, so a place's markers
 * may register in any order, and its centre fills in the kind and flags. The queries filter by
 * kind or flag, then take the nearest or a random match. The returned PositionData pointers lead
 * into the vector itself, so they hold only until a new place is added.
 */
#include "ai/PositionsController.h"

#include <functional>

#include "ai/NunSenses.h"
#include "ai/PositionBehaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

namespace {

// The kept place whose centre is nearest `point`; on a tie the earlier one.
const PositionData* Nearest(const std::vector<PositionData>& places, const Vector3& point,
                            const std::function<bool(const PositionData&)>& keep) {
    const PositionData* best = nullptr;
    float bestDistance = 0.0f;
    for (const PositionData& p : places) {
        // Distance is measured to the centre, so a place whose centre has not registered yet
        // cannot take part.
        if (!keep(p) || !p.centerPosition) continue;
        const float d = Vector3::Distance(p.centerPosition->transform().position(), point);
        // The first candidate is taken whatever its distance, so the initial 0 is never compared.
        // With distances 4, 2 and 2 the second place wins, as an equal distance does not replace
        // it.
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best;
}

bool IsRoom(const PositionData& p) { return p.type == PositionType::LOOK_ROOM; }
bool IsComun(const PositionData& p) { return p.type == PositionType::COMUN; }

}  // namespace

void PositionsController::Awake() { instance = this; }

PositionData& PositionsController::RecordOf(PositionPlace place) {
    for (PositionData& p : positions)
        if (p.place == place) return p;
    // A new record has the default kind COMUN but no centre, and the missing centre keeps it out
    // of the common-zone queries for now.
    positions.emplace_back().place = place;
    return positions.back();
}

void PositionsController::AddPosition(const PositionBehaviour& marker) {
    PositionData& record = RecordOf(marker.place);
    // Values set on other markers are ignored. A second centre for the same place would replace
    // the first one's centre and flags, while both stay in its points.
    if (marker.isCenter) {
        record.centerPosition = marker.gameObject();
        record.type = marker.type;
        record.canStartNun = marker.canStartNun;
        record.onlyIfFollowingPlayer = marker.onlyIfFollowingPlayer;
    }
    record.points.emplace_back(marker.gameObject());
}

const PositionData* PositionsController::GetNearRoomTo(const Vector3& point) const {
    // The flag is tested here but not in GetRoomNearPlayer, which may therefore return a room kept
    // for chases.
    return Nearest(positions, point, [](const PositionData& p) { return IsRoom(p) && !p.onlyIfFollowingPlayer; });
}

const PositionData* PositionsController::GetRoomNearPlayer() const {
    if (!PlayersManager::Current()) return nullptr;
    return Nearest(positions, NunSenses::PlayerFeet(), IsRoom);
}

const PositionData* PositionsController::GetComunZoneTo(const Vector3& point) const {
    return Nearest(positions, point, IsComun);
}

const PositionData* PositionsController::GetRandomComunZoneTo(const Vector3&) const {
    std::vector<const PositionData*> zones;
    for (const PositionData& p : positions)
        if (IsComun(p) && p.centerPosition) zones.push_back(&p);
    if (zones.empty()) return nullptr;
    // The upper bound is exclusive: three zones give an index from 0 to 2. An empty list has to
    // return earlier, having no valid index.
    return zones[Random::Range(0, static_cast<int>(zones.size()))];
}

GameObject* PositionsController::GetRandomAvailableComunPosition() const {
    std::vector<GameObject*> starts;
    for (const PositionData& p : positions)
        if (p.canStartNun && p.centerPosition) starts.push_back(p.centerPosition.get());
    if (starts.empty()) return nullptr;
    return starts[Random::Range(0, static_cast<int>(starts.size()))];
}

// Measures to every marker rather than to centres, so a room with its centre 10 m away but a
// marker 2 m away beats one whose nearest marker is at 3 m.
Vector3 PositionsController::GetNearestPositionToNoise(const Vector3& point) const {
    bool any = false;
    Vector3 best;
    float bestDistance = 0.0f;
    for (const PositionData& p : positions) {
        if (!IsRoom(p)) continue;
        for (const Ref<GameObject>& marker : p.points) {
            if (!marker) continue;
            const Vector3 at = marker->transform().position();
            const float d = Vector3::Distance(at, point);
            if (!any || d < bestDistance) {
                any = true;
                best = at;
                bestDistance = d;
            }
        }
    }
    return best;
}
