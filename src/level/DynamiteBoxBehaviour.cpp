/*
 * A touch runs the base box's handling first, then asks for a free stick.
 */
#include "level/DynamiteBoxBehaviour.h"

void DynamiteBoxBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    ExplosivesBoxBehaviour::Touched(byPlayer, trapPlayer, zb);
    SpawnAndTakeNewDynamiteForFree();
}
