#pragma once

// Whether the internet can be reached. Nothing here probes the network: the web layer sets it when
// it learns (a request that failed to connect, one that got through). Reachable until told otherwise,
// and again after StaticState::ResetAll().
struct Reachability {
    static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);
};
