#pragma once
#include <string>

// The coin balance as stored under "currency_data": {"coins":n}.
struct CurrencyData {
    int coins = 0;

    CurrencyData() = default;
    explicit CurrencyData(int c) : coins(c) {}

    std::string ToJSON() const;
    // Stores ToJSON() under "currency_data"; false when the store refused the write.
    [[nodiscard]] bool Save() const;
    // A stored text that cannot be read gives false and leaves `out` as it was.
    static bool FromJSON(const std::string& text, CurrencyData& out);
};
