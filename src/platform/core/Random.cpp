#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& rng() {
    static std::mt19937 g(0x5eed1234u);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { rng().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(rng()); }

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(rng());
}
