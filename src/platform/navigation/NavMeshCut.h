#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// Takes a rectangle attached to its object out of the walkable area: a closed door, a blocked
// passage, a parked van. The rectangle turns with the object's yaw and spans `height` vertically
// around the object's position plus `center`; walkers keep their radius away from it, as from walls. The cut is in the mesh while the component is enabled,
// its object active and the rectangle not empty; every change through the operations below, and
// switching the component or its object, is applied before the call returns. When the object moves
// or turns, the next navigation step moves the cut with it.
class NavMeshCut : public Component {
public:
    ~NavMeshCut() override;

    // Full size across (x) and along (z) in metres; (0, 0) cuts nothing.
    const Vector2& rectangle() const { return rectangle_; }
    void SetRectangle(const Vector2& size);
    // Applies the object's current pose and the fields below at once.
    void Refresh();
    // The cut is in the current mesh.
    bool applied() const;

    float height = 2.0f;  // metres, centred on the cut's centre
    Vector3 center;       // offset from the object's position, in its frame (metres)

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    Vector2 rectangle_{1.0f, 1.0f};
    int appliedId_ = 0;
    std::uint64_t appliedGeneration_ = 0;
    Vector3 appliedCenter_;
    float appliedYaw_ = 0;
    Vector2 appliedRectangle_;
    float appliedHeight_ = 0;
};
