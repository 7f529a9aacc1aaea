/*
 * Keeps access to a line's points in bounds: a negative count empties the line, and indices are
 * checked before the cast to size_t.
 */
#include "platform/render/LineRenderer.h"

void LineRenderer::SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3::zero();
}
