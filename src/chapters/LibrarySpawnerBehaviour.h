#pragma once
#include "player/TouchableElement.h"

// A spot of the bunker's library that hands out a book when touched; switched with the secret door.
class LibrarySpawnerBehaviour : public TouchableElement {};
