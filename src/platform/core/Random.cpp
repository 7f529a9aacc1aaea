/*
 * Serves random draws from one process-wide Mersenne Twister, built at first use. Each draw
 * advances the shared sequence, so a repeatable run needs the same seed and the same order of
 * calls.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace {

uint32_t EntropySeed() {
    try {
        return std::random_device()();
    } catch (...) {
        // No entropy source: the clock still tells two runs apart.
        auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        return static_cast<uint32_t>(now ^ (now >> 32));
    }
}

struct Generator {
    // Must stay declared before engine, which is initialised from it.
    uint32_t seed = EntropySeed();
    std::mt19937 engine{seed};
};

Generator& generator() {
    static Generator g;
    return g;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    generator().seed = seed;
    generator().engine.seed(seed);
}

uint32_t Random::seed() { return generator().seed; }

float Random::value() {
    // The distribution excludes its upper bound, so the next float above 1 is passed to let 1 be
    // drawn.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(generator().engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator().engine);
}
