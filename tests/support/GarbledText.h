#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Damaged copies of a data file's text for the readers' robustness tests: the text cut short every
// `step` bytes, and `rounds` copies with one to six bytes overwritten by JSON punctuation, digits and
// stray bytes (the same copies for the same seed).
inline std::vector<std::string> TruncatedTexts(const std::string& text, size_t step) {
    std::vector<std::string> out;
    for (size_t n = 0; n < text.size(); n += step) out.push_back(text.substr(0, n));
    return out;
}

inline std::vector<std::string> GarbledTexts(const std::string& text, int rounds, uint32_t seed) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char junk[] = "{}[]\",:0-9.e+ \x01\xff\xc3x";
    std::vector<std::string> out;
    for (int round = 0; round < rounds && !text.empty(); ++round) {
        std::string garbled = text;
        int flips = 1 + static_cast<int>(next() % 6);
        for (int i = 0; i < flips; ++i) garbled[next() % garbled.size()] = junk[next() % (sizeof junk - 1)];
        out.push_back(std::move(garbled));
    }
    return out;
}
