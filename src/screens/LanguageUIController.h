#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class CustomCheckBoxBehaviour;

// The language picker of the settings window: one Selection box per language, the box of the
// language in force selected. A tap on a box selects its language and reloads the main menu in it.
class LanguageUIController : public Behaviour {
public:
    static inline InstanceSlot<LanguageUIController> instance;

    struct LanguageItem {
        Ref<CustomCheckBoxBehaviour> item;
        std::string language;  // as the localisation layer names it
    };
    std::vector<LanguageItem> languages;
    const LanguageItem* selectedLanguage = nullptr;
    Ref<GameObject> window;

    void ShowWindow();
    void HideWindow();
    // Adopts the texts' language when none is chosen yet, and selects the box of the language in force.
    void OnInitialize();
    // A box was tapped (state: what it asks to become). A box not in the list falls back to the
    // language in force.
    void OnSwitchLanguage(CustomCheckBoxBehaviour* target, bool state);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const LanguageItem* ItemOf(const std::string& language) const;
};
