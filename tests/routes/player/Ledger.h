#pragma once
#include <string>
#include <vector>

// The save ledger as the queued events alone give it: the coins they add up to and the items they bought;
// and the faults found against the live wallet and shop.
struct Ledger {
    long long coins = 0;
    std::vector<int> bought;

    static Ledger FromQueue();
    std::vector<std::string> Faults() const;
};
