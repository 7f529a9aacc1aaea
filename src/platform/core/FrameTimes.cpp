/*
 * Collects frame times until their window is full, then turns them into one text line. Add starts
 * the clock at the beginning of the first frame, hands the full batch to Summarise and Line, and
 * begins the next window where this one ended. Summarise sorts its own copy, because NearestRank
 * reads by position.
 */
#include "platform/core/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The smallest time that at least `fraction` of the sorted times are not above.
double NearestRank(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    // Ranks count from 1: with ten times, 0.95 gives 9.5, rounded up to rank 10, index 9. The
    // clamp keeps a fraction of 0 on the first entry.
    auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

std::string FrameTimes::Add(double frameSeconds, double endedAt) {
    if (!started_) {
        start_ = endedAt - frameSeconds;
        started_ = true;
    }
    times_.push_back(frameSeconds);
    const double elapsed = endedAt - start_;
    if (elapsed < window_) return {};
    std::string line = Line(Summarise(std::move(times_), elapsed));
    times_.clear();
    start_ = endedAt;
    return line;
}

FrameTimes::Summary FrameTimes::Summarise(std::vector<double> frameSeconds, double windowSeconds) {
    Summary s;
    s.frames = static_cast<int>(frameSeconds.size());
    s.seconds = windowSeconds;
    std::sort(frameSeconds.begin(), frameSeconds.end());
    s.median = NearestRank(frameSeconds, 0.5);
    s.p95 = NearestRank(frameSeconds, 0.95);
    return s;
}

std::string FrameTimes::Line(const Summary& s) {
    char text[160];
    const double rate = s.seconds > 0 ? s.frames / s.seconds : 0;
    std::snprintf(text, sizeof text, "%d frames in %.1f s (%.1f a second), frame time median %.1f ms, 95th percentile %.1f ms",
                  s.frames, s.seconds, rate, s.median * 1000.0, s.p95 * 1000.0);
    return text;
}
