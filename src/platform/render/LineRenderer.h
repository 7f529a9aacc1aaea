#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Renderer.h"

// A polyline through its points (world points, or the object's local ones when useWorldSpace is off),
// such as the mask's aiming arc. Widths in world units.
class LineRenderer : public Renderer {
public:
    using Roster = LineRenderer;  // the renderer's list of what it draws
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with zero points or drops the last points.
    void SetPositionCount(int n);
    // Out of range indices are ignored (and give the zero point when read).
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
};
