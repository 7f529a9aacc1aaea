#pragma once
#include <string>

// The name card's street addresses in one language: variants separated by ";", the lines of a
// variant by ",".
struct StreetByLanguage {
    std::string language;  // as the localisation layer names the language
    std::string data;
};
