/*
 * Takes the key like any item, then passes TvBehaviour the inDrawer flag.
 */
#include "chapters/NunKeyBehaviour.h"

#include "chapters/TvBehaviour.h"

void NunKeyBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
    TvBehaviour::TakenFromDrawer(inDrawer);
}
