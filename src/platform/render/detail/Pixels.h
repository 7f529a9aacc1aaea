#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// RGBA rows in the other order: GL counts rows from the bottom, pictures from the top.
inline std::vector<uint8_t> FlippedRows(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + static_cast<size_t>(y) * row, row, &out[static_cast<size_t>(height - 1 - y) * row]);
    return out;
}
