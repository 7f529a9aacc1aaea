#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

class WebRequest;

// Runs the web requests in flight. The runtime owns it, in the engine's web slot; at the start
// of every frame it moves every transfer on as far as it can without waiting and finishes the
// requests whose transfer has ended. Destroying it aborts the requests still in flight.
class WebSystem : public EngineSystem {
public:
    WebSystem();
    ~WebSystem() override;
    WebSystem(const WebSystem&) = delete;
    WebSystem& operator=(const WebSystem&) = delete;

    // The running engine's web system, or null.
    static WebSystem* Current();

    // Every frame, before timers and Update.
    void OnFrameBegin(float unscaledDt) override;

    // Waits until a transfer in flight has something to do, at most maxMs milliseconds; returns at
    // once when nothing is in flight. For drivers that run frames faster than real time (tests,
    // tools); the game's own frames never call it.
    void WaitForActivity(int maxMs);
    int inFlight() const { return static_cast<int>(inFlight_.size()); }

private:
    friend class WebRequest;
    // The transfer is curl's easy handle.
    bool Add(WebRequest* request, void* transfer);
    void Remove(WebRequest* request, void* transfer);

    void* multi_ = nullptr;  // curl's multi handle
    std::vector<WebRequest*> inFlight_;
};
