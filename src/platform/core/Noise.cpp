/*
 * Computes smooth two-dimensional gradient noise scaled to 0..1. Perlin splits the point into a
 * grid cell and an offset within it, hashes the four corners of the cell to gradients, and blends
 * their contributions with faded weights. There is no state or seed, so the same point gives the
 * same value on every call.
 */
#include "platform/core/Noise.h"

#include <cmath>
#include <cstdint>

namespace {
// Ken Perlin's reference permutation of 0..255.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps the index inside the table for negative values too (-1 becomes 255), and makes
// the pattern repeat every 256 cells along each axis.
int hash(int i) { return kPermutation[i & 255]; }

// Quintic fade 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at the grid points.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Dot product of (x, y) with one of eight gradients picked by the hash.
float grad(int h, float x, float y) {
    // Only the low three bits count, so hashes 1 and 9 both pick -x + y; default is reached by 7
    // alone.
    switch (h & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float Noise::Perlin(float x, float y) {
    // Floor rather than a plain cast, so the offset stays non-negative left of zero: -0.25 falls
    // in cell -1 with offset 0.75, where truncation would give cell 0.
    float fx = std::floor(x), fy = std::floor(y);
    int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    x -= fx;
    y -= fy;
    float u = fade(x), v = fade(y);
    int a = hash(xi) + yi, b = hash(xi + 1) + yi;
    // Each corner gets the offset measured from itself, hence the -1 on the far sides. At whole
    // coordinates such as (3, 7) the near corner's offset and both weights are zero, so n is 0 and
    // the result 0.5.
    float n = lerp(lerp(grad(hash(a), x, y), grad(hash(b), x - 1, y), u),
                   lerp(grad(hash(a + 1), x, y - 1), grad(hash(b + 1), x - 1, y - 1), u), v);
    // n stays within [-1, 1] with these gradients.
    float r = (n + 1.0f) * 0.5f;
    return r < 0 ? 0 : (r > 1 ? 1 : r);
}
