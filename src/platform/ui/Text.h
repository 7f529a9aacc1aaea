#pragma once
#include <string>

#include "platform/ui/Graphic.h"

// A label of plain text.
class Text : public Graphic {
public:
    std::string text;
};
