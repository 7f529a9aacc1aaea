/*
 * Moves the pixel buffer into the picture instead of copying it.
 */
#include "platform/web/Picture.h"

#include <utility>

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}
