#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// One letter of a dream run: the floating letter in the school, its label in the interface's row, its
// key (the same as the floating letter's) and whether it has been found.
struct LetterItem {
    Ref<GameObject> letterCube;
    Ref<Text> letterText;
    std::string letter;
    bool taken = false;
};
