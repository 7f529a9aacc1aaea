#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Answers a service owes its caller, held until the next frame so that they arrive on the main
// thread and never inside the call that asked for them. Post() may be called from any thread.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    // Runs what was posted before this call, oldest first; what those post waits for the next run.
    // Called on the main thread, once a frame.
    void RunPending();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};
