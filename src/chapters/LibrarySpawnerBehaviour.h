#pragma once
#include "player/TouchableElement.h"

// A spot of the library that hands out a book when touched, while the level's books last.
class LibrarySpawnerBehaviour : public TouchableElement {
public:
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
