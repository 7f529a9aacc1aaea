/*
 * Decides once, at its start, whether its object shows, comparing the player's name without regard
 * to case.
 */
#include "meta/PirrolatItemBehaviour.h"

#include <cctype>
#include <string>

#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"

void PirrolatItemBehaviour::Start() {
    std::string name = VariablesGlobales::playerOwnName.value_or("");
    // std::tolower is undefined for negative values, which a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    gameObject()->SetActive(VariablesGlobales::ownName && name == "pirrolat");
}
