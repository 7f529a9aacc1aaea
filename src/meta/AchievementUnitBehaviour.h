#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// A unit row of the achievements window: its name, its count and a tick once complete.
class AchievementUnitBehaviour : public Behaviour {
public:
    Ref<Text> nameTxt, stepsTxt;
    Ref<GameObject> icon;  // the tick

    // A name that is not a term (a found easter egg) shows as it was typed, never as markup.
    void Configure(const std::string& name, const std::string& steps, bool isKey, bool completed);
};
