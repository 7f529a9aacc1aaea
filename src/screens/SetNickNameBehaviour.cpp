#include "screens/SetNickNameBehaviour.h"

#include "meta/RankingManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void SetNickNameBehaviour::Start() { Invoke("SetNameDelayed", 0.1f, [this] { SetNameDelayed(); }); }

void SetNickNameBehaviour::SetNameDelayed() {
    Text* label = gameObject()->GetComponent<Text>();
    if (!label) return;
    std::string name = RankingManager::instance ? RankingManager::instance->rankingName : std::string();
    // A nickname comes from the player or the server: never markup.
    label->text = label->supportRichText ? Text::EscapeMarkup(name) : name;
}
