#pragma once
#include <functional>

// How the screens draw their small white line pictures in code (tinted by the image that shows them):
// a square picture (64 x 64 unless told) registered in the texture library, with soft edges.
struct LinePicture {
    static constexpr float kLine = 0.045f;  // half the stroke width, in picture units (0..1 across)

    // Registers `name`, whose ink covers the points (u, v in 0..1, v down) where `inside` is true; a
    // `border` of pixels makes it a nine-slice picture. A name stands for one drawing: while the library still
    // holds the picture painted for it at that size and border, it is not painted again.
    static void Paint(const char* name, const std::function<bool(float u, float v)>& inside, int size = 64,
                      int border = 0);
    // Distance from a point to the segment a-b, and to a circle.
    static float Segment(float px, float py, float ax, float ay, float bx, float by);
    static float Ring(float px, float py, float cx, float cy, float r);
};
