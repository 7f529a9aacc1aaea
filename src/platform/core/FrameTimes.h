#pragma once
#include <string>
#include <vector>

// The frame times of a run, gathered over windows of steady-clock time and reported once a window
// is full: the frames run in it and the median and 95th percentile of the time one took (nearest
// rank). The game's loop feeds it with --log. Times in seconds.
class FrameTimes {
public:
    struct Summary {
        int frames = 0;
        double seconds = 0;  // the window's length
        double median = 0, p95 = 0;
    };

    explicit FrameTimes(double windowSeconds = 5.0) : window_(windowSeconds) {}

    // After each frame: how long it took and when it ended. The report line when this frame fills
    // the window (the next window starts with the next frame), else empty.
    std::string Add(double frameSeconds, double endedAt);

    static Summary Summarise(std::vector<double> frameSeconds, double windowSeconds);
    // "300 frames in 5.0 s (60.0 a second), frame time median 4.2 ms, 95th percentile 7.9 ms"
    static std::string Line(const Summary& s);

private:
    double window_;
    double start_ = 0;
    bool started_ = false;
    std::vector<double> times_;
};
