/*
 * Shows or hides the lift's load, one slot or a whole list; empty references are passed over.
 */
#include "level/GarageElevatorBehaviour.h"

void GarageElevatorBehaviour::One(Objects& list, int i, bool show) {
    if (i < 0 || i >= static_cast<int>(list.size()) || !list[static_cast<size_t>(i)]) return;
    list[static_cast<size_t>(i)]->SetActive(show);
}

void GarageElevatorBehaviour::All(Objects& list, bool show) {
    for (const Ref<GameObject>& o : list)
        if (o) o->SetActive(show);
}
