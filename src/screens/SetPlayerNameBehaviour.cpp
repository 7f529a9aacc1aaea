/*
 * Writes the run's chosen name into the label on the same object, after a delay.
 */
#include "screens/SetPlayerNameBehaviour.h"

#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void SetPlayerNameBehaviour::Start() { Invoke("SetNameDelayed", 1.0f, [this] { SetNameDelayed(); }); }

std::string SetPlayerNameBehaviour::DisplayName() {
    using V = VariablesGlobales;
    // The first flag that is set decides: if its name is unset the result is empty, and the later
    // names are not tried.
    if (V::randomYoutubeName) return V::youtuberName.value_or("");
    if (V::ownName) return V::playerOwnName.value_or("");
    return V::randomName.value_or("");
}

void SetPlayerNameBehaviour::SetNameDelayed() {
    if (Text* label = gameObject()->GetComponent<Text>()) label->text = Text::EscapeMarkup(DisplayName());
}
