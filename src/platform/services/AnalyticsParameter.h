#pragma once
#include <cstdint>
#include <string>
#include <variant>

// A named value of an analytics report: a text or an integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;

    static AnalyticsParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParameter Int(std::string name, int64_t value) { return {std::move(name), value}; }
};
