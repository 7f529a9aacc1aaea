#pragma once

// Ctrl-C and SIGTERM end the run through the normal quit path (the final preferences save and checkpoint),
// headless or windowed. The handler only raises a flag; the frame loop reads it once a frame. A second
// signal of the same kind ends the program at once.
class QuitSignals {
public:
    // Installs the handlers for SIGINT and SIGTERM. Call once, before the frame loop (and before SDL starts,
    // so that it keeps ours).
    static void Install();
    // True once either signal has arrived.
    static bool Requested();
};
