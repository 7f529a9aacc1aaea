/*
 * Registers itself with the library's manager, then turns each touch into a request for a book at
 * its own position. It asks canSpawn first, because SpawnAndTakeNewBook does not check the limit.
 */
#include "chapters/LibrarySpawnerBehaviour.h"

#include "chapters/LibrarySpawnerManager.h"

void LibrarySpawnerBehaviour::Initialize() {
    TouchableElement::Initialize();
    if (LibrarySpawnerManager* manager = LibrarySpawnerManager::instance) manager->AddSpawner(this);
}

void LibrarySpawnerBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    TouchableElement::Touched(byPlayer, trapPlayer, zb);
    LibrarySpawnerManager* manager = LibrarySpawnerManager::instance;
    if (manager && manager->canSpawn()) manager->SpawnAndTakeNewBook(transform().position());
}
