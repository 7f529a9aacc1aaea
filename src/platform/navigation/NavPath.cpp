/*
 * Adds up the straight distances between neighbouring corners; fewer than two give 0.
 */
#include "platform/navigation/NavPath.h"

float NavPath::Length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}
