/*
 * Ages a trail from the front of its queue and lengthens it at the back, so expiry stops at the
 * first young point.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"

void TrailRenderer::Sample(float now) {
    while (!points_.empty() && now - points_.front().laidAt > time) points_.pop_front();
    if (!emitting) return;
    Vector3 here = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}
