#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

// The play menu's name card: a window with the run's name, the ranking nickname and a street address.
class CardManager : public Behaviour {
public:
    static inline InstanceSlot<CardManager> instance;

    Ref<GameObject> cardWindow;

    void OpenCard();
    // Takes the name the card shows for the run, then hides the card.
    void CloseCard();

    void Awake() override;
    void OnDestroy() override;
};
