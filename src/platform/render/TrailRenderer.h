#pragma once
#include <deque>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Renderer.h"

// A fading ribbon behind a moving object: the points its object passed through in the last `time`
// seconds, from the newest (start width and colour) to the oldest (end width and colour).
class TrailRenderer : public Renderer {
public:
    using Roster = TrailRenderer;  // the renderer's list of what it draws
    float time = 5.0f;  // seconds a point of the trail lasts
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  // metres the object moves before a new point is laid

    struct Point {
        Vector3 position;
        float laidAt;  // seconds of game time
    };
    // Each drawn frame: lays a point where the object is now (while emitting and far enough from the
    // last one) and drops the points older than `time`. `now` in seconds of game time.
    void Sample(float now);
    const std::deque<Point>& points() const { return points_; }
    // Forgets every point.
    void Clear() { points_.clear(); }

private:
    std::deque<Point> points_;  // oldest first
};
