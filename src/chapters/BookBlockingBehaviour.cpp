/*
 * Makes the pedestal touchable at the book's first touch, then hands each touch to the ordinary
 * item handling.
 */
#include "chapters/BookBlockingBehaviour.h"

#include "chapters/MagicLibraryBehaviour.h"

void BookBlockingBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    if (blocking) {
        blocking = false;
        if (pedestal) pedestal->interactuable = true;
    }
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}
