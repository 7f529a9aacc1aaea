#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// The play menu (scene 3). So far only the version check that the game server client calls; the
// menu arrives with the screens.
class MenuManager : public Behaviour {
public:
    static inline InstanceSlot<MenuManager> instance;

    // After a login reply named the newest version: an outdated game may not start record mode.
    void OnGetVersion();

    Ref<Text> currencyLabel;
    // The balance on the play menu's coin label.
    void UpdateCurrencyLabel(int coins);

    void Awake() override;
    void OnDestroy() override;
};
