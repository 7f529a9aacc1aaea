#pragma once
#include <cstdint>
#include <vector>

// A decoded picture: 8-bit RGBA pixels, rows from the top, ready to become a texture.
class Picture {
public:
    Picture(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height × 4 bytes.
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};
