#pragma once

// Smooth pseudo-random fields for flicker and wobble effects.
struct Noise {
    // 2D gradient (Perlin) noise, in [0, 1]: 0.5 on every whole-number grid point, continuous, and the
    // same for the same arguments in every run. Neighbouring arguments give neighbouring values; values
    // about one unit apart are unrelated.
    static float Perlin(float x, float y);
};
