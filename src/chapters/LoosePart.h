#pragma once

class GameObject;

// A part a puzzle held fast (a mannequin's piece, a box's lid or key) let go: on its own in the world,
// solid again and falling, with continuous collision so that a quick fall does not pass through the floor.
class LoosePart {
public:
    static void Release(GameObject& part);
};
