#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// An off-mesh link for a ladder: joins the mesh at this object's position to the mesh at `end`'s
// position, walkable both ways. It is in the mesh while the component is enabled, its object active
// and `end` set; switching either is applied, areas relabelled, before the call returns. Moving an
// end is picked up by the next navigation step (or at once with Refresh).
class NavMeshLink : public Component {
public:
    ~NavMeshLink() override;

    Ref<GameObject> end;   // the far end
    float radius = 0.5f;   // metres: how far across from each end the mesh may lie for the link to join it

    void Refresh();
    bool applied() const;
    Vector3 startPoint() const;
    Vector3 endPoint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    int appliedId_ = 0;
    std::uint64_t appliedGeneration_ = 0;
    Vector3 appliedStart_, appliedEnd_;
    float appliedRadius_ = 0;
    bool appliedHasEnd_ = false;
};
